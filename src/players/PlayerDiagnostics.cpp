/*
 * Passes each line to one process-wide sink, which is standard output until setSink replaces it.
 */
#include "players/PlayerDiagnostics.h"

#include <cstdio>
#include <mutex>

namespace {
void writeToStandardOutput(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

std::mutex& sinkLock() {
    static std::mutex lock;
    return lock;
}

PlayerDiagnostics::Sink& currentSink() {
    static PlayerDiagnostics::Sink sink = writeToStandardOutput;
    return sink;
}
}  // namespace

void PlayerDiagnostics::writeLine(std::string_view line) {
    // The lock stays held while the sink runs, so a sink must not call writeLine or setSink
    // itself: one thread cannot lock a std::mutex twice.
    std::lock_guard<std::mutex> guard(sinkLock());
    if (currentSink()) currentSink()(line);
}

PlayerDiagnostics::Sink PlayerDiagnostics::setSink(Sink sink) {
    std::lock_guard<std::mutex> guard(sinkLock());
    Sink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

void PlayerDiagnostics::resetSink() {
    setSink(writeToStandardOutput);
}

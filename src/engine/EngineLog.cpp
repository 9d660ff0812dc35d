/*
 * Counts each warning and, unless silenced, writes it to standard error.
 */
#include "engine/EngineLog.h"

#include <atomic>
#include <cstdio>
#include <string>

namespace {
std::atomic<int> warningCount{0};
std::atomic<bool> quietOutput{false};
}  // namespace

void EngineLog::warn(std::string_view subsystem, std::string_view message) {
    warningCount.fetch_add(1);
    if (quietOutput.load()) return;
    // The line is built whole and written by one fputs, so threads do not mix their parts.
    std::string line = "[engine/";
    line.append(subsystem).append("] ").append(message).append("\n");
    std::fputs(line.c_str(), stderr);
}

int EngineLog::getWarningCount() {
    return warningCount.load();
}

void EngineLog::setQuiet(bool quiet) {
    quietOutput.store(quiet);
}

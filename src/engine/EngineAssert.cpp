#include "engine/EngineAssert.h"

#include <cstdio>
#include <cstdlib>

#include "engine/Engine.h"
#include "engine/Scheduler.h"

void EngineAssert::expectMainThreadOf(const Scheduler& scheduler, const char* call) {
    if (scheduler.isOffMainThread()) failOffMainThread(call);
}

void EngineAssert::expectMainThreadOfCurrentEngine(const char* call) {
    if (Engine* engine = Engine::current()) expectMainThreadOf(engine->getScheduler(), call);
}

void EngineAssert::failOffMainThread(const char* call) {
    // Straight to stderr, not through EngineLog: a quiet log must not hide why the program ends.
    std::fprintf(stderr, "[engine/thread] %s called off the engine's main thread\n", call);
    std::fflush(stderr);
    std::abort();
}

#pragma once

class Scheduler;

// Checks of the engine's calling contract that are too costly, or too late, to leave to a
// crash: compiled into debug and sanitizer builds (QUILLMOOR_ENGINE_CHECKS), out of all others.
// Use the macros below, not the class, so that the checks vanish where they are off.
class EngineAssert {
public:
#ifdef QUILLMOOR_ENGINE_CHECKS
    static constexpr bool kChecksOn = true;
#else
    static constexpr bool kChecksOn = false;
#endif

    // Any thread. Stops the program, with one "[engine/thread]" line naming call, when the
    // caller is not the scheduler's main thread (a scheduler without one accepts any thread).
    static void expectMainThreadOf(const Scheduler& scheduler, const char* call);
    // Any thread. The same against the current engine; nothing when there is none.
    static void expectMainThreadOfCurrentEngine(const char* call);

private:
    [[noreturn]] static void failOffMainThread(const char* call);
};

#ifdef QUILLMOOR_ENGINE_CHECKS
#define QUILLMOOR_EXPECT_MAIN_THREAD(scheduler, call) EngineAssert::expectMainThreadOf(scheduler, call)
#define QUILLMOOR_EXPECT_ENGINE_MAIN_THREAD(call) EngineAssert::expectMainThreadOfCurrentEngine(call)
#else
#define QUILLMOOR_EXPECT_MAIN_THREAD(scheduler, call) ((void)0)
#define QUILLMOOR_EXPECT_ENGINE_MAIN_THREAD(call) ((void)0)
#endif

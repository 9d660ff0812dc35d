/*
 * Passes vibration requests to the current engine's backend, and copes with there being no engine.
 */
#include "engine/Device.h"

#include "engine/Engine.h"
#include "engine/EngineLog.h"

void Device::vibrate(double seconds) {
    Engine* engine = Engine::current();
    if (!engine) {
        EngineLog::warn("device", "no engine to vibrate");
        return;
    }
    engine->getBackend().vibrate(seconds > 0.0 ? seconds : 0.0);
}

// Without an engine the answer is false, with no log line, unlike vibrate.
bool Device::canVibrate() {
    Engine* engine = Engine::current();
    return engine && engine->getBackend().canVibrate();
}

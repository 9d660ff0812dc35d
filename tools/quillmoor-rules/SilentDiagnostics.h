#pragma once

#include "players/PlayerDiagnostics.h"

// Keeps the computer seats' diagnostic lines out of the JSON answers while it lives.
class SilentDiagnostics {
public:
    SilentDiagnostics();
    ~SilentDiagnostics();
    SilentDiagnostics(const SilentDiagnostics&) = delete;
    SilentDiagnostics& operator=(const SilentDiagnostics&) = delete;

private:
    PlayerDiagnostics::Sink previous;
};

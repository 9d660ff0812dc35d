/*
 * Swaps in an empty sink and restores the previous one on destruction.
 */
#include "SilentDiagnostics.h"

SilentDiagnostics::SilentDiagnostics() : previous(PlayerDiagnostics::setSink({})) {}

SilentDiagnostics::~SilentDiagnostics() {
    PlayerDiagnostics::setSink(previous);
}

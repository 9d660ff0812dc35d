/*
 * Anchors the interface's vtable in one object file by defining the destructor here.
 */
#include "engine/platform/PlatformHost.h"

PlatformHost::~PlatformHost() = default;

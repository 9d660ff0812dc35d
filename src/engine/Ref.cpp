/*
 * Counts owners and ends with delete this, so a counted object must come from new.
 */
#include "engine/Ref.h"

#include <cassert>

Ref::~Ref() = default;

void Ref::retain() {
    ++referenceCount_;
}

void Ref::release() {
    assert(referenceCount_ > 0);
    if (--referenceCount_ == 0) delete this;
}

/*
 * Keeps one pointer per thread to the innermost live context: the constructor installs itself and
 * the destructor puts the previous one back, so nested contexts must end in reverse order of
 * creation.
 */
#include "match/DealContext.h"

#include <utility>

namespace {
thread_local DealContext* currentContext = nullptr;
}  // namespace

DealContext::DealContext(DDZCardMutual* table, std::stop_token stop)
    : hasTable(table != nullptr), relay(table, std::move(stop)), previous(currentContext) {
    currentContext = this;
}

DealContext::~DealContext() {
    currentContext = previous;
}

DealContext* DealContext::current() {
    return currentContext;
}

DDZCardMutual* DealContext::tableFor(DDZCardMutual* fallback) {
    DealContext* context = currentContext;
    return context ? context->getTable() : fallback;
}

DDZCardMutual* DealContext::getTable() {
    // The relay calls through its target without a null check, so a missing table has to show up
    // as null here.
    return hasTable ? &relay : nullptr;
}

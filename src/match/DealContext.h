#pragma once

#include <stop_token>

#include "match/DealTableRelay.h"

class DDZCardMutual;

// What a deal's game thread knows about its own deal: its stop token and its table. While a
// context is in scope on a thread, every seat's getMutual() on that thread answers the deal's
// relay, so calls made by a stopped deal never reach a table, whatever the seats were handed
// since.
class DealContext {
public:
    // Installs the context on the calling thread until it is destroyed. `table` may be null.
    DealContext(DDZCardMutual* table, std::stop_token stop);
    ~DealContext();
    DealContext(const DealContext&) = delete;
    DealContext& operator=(const DealContext&) = delete;

    // The context of the calling thread, or null outside a deal's thread.
    static DealContext* current();
    // The table the calling thread must use: its deal's relay (null when the deal has no table),
    // or `fallback` outside a deal's thread.
    static DDZCardMutual* tableFor(DDZCardMutual* fallback);

    DDZCardMutual* getTable();
    // The deal's own stop token, the one its turn loop must poll.
    const std::stop_token& getStopToken() const { return relay.getStopToken(); }

private:
    bool hasTable;
    DealTableRelay relay;
    DealContext* previous;
};

#pragma once

class DDZCardMutual;
class EndOfDeal;
class TurnPrompt;
struct DDZTableLink;

// Leaving one table, once, whichever way the player goes: the quit button, the Back key, the
// result's OK button, or the table's scene being taken off the screen (the window closed). A
// deal whose result is shown is settled first, so leaving in the second before its dialog
// cannot dodge the result; then the deal is stopped (while the judge's seats are still this
// table's), every callback the game thread waits on is answered and every task still on its way
// is cut off. The scene that follows comes from goHome or goToNextDeal. Main thread.
class TableExit {
public:
    // All four belong to the table and must outlive this.
    TableExit(const DDZCardMutual& table, DDZTableLink& link, TurnPrompt& prompt, EndOfDeal& endOfDeal);
    TableExit(const TableExit&) = delete;
    TableExit& operator=(const TableExit&) = delete;

    // Leaves the table; false (and nothing done) when it was left before.
    bool leave();
    // A table going away without being left: its deal is stopped and its callbacks answered,
    // and nothing is settled.
    void release();
    bool hasLeft() const { return left; }

    // The scene after leaving, through a fade of fadeSeconds: the installed home scene (a fresh
    // table without one), or a fresh table for the next deal.
    static void goHome(float fadeSeconds);
    static void goToNextDeal(float fadeSeconds);

private:
    // True while the judge's seats are this table's (a newer table may have registered since).
    bool isJudgeTable() const;
    void stopAndRelease();

    const DDZCardMutual& table;
    DDZTableLink& link;
    TurnPrompt& prompt;
    EndOfDeal& endOfDeal;
    bool left = false;
};

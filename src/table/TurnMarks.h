#pragma once

#include <map>

#include "engine/Color4.h"

class Label;
class LayerColor;
class Node;
class TableSeats;

// What tells a newcomer how the deal goes, at the portraits: a frame of light behind the
// portrait of the seat whose turn it is (while it is), a short "先出" over the seat that leads
// the deal, and a badge with each seat's finishing place (头游, 二游, 三游) as it runs out of
// cards, kept until the table goes. Seats are numbered as PlayerPosition; the nodes are the
// portraits' children. Nothing here repeats or animates for ever, so an idle table stays idle.
// Main thread.
class TurnMarks {
public:
    static constexpr const char* kLeaderText = "先出";
    static constexpr float kLeaderSeconds = 2.0f;
    // How far the turn frame stands out around the portrait, in design points.
    static constexpr float kTurnFrameMargin = 5.0f;
    static constexpr Color4 kTurnFrameColour{255, 215, 0, 230};
    static constexpr int kBadgeZ = 20;

    // The marks go on the portraits of seats, which must outlive this.
    explicit TurnMarks(const TableSeats& seats);
    TurnMarks(const TurnMarks&) = delete;
    TurnMarks& operator=(const TurnMarks&) = delete;

    // The turn frame moves to seat.
    void showTurn(int seat);
    // No seat is to move (the deal is decided, or the table is left).
    void hideTurn();
    // The seat with the turn frame, or -1.
    int getTurnSeat() const { return turnSeat; }
    // The frame of seat, or null before it first had the turn.
    LayerColor* getTurnFrame(int seat) const;

    // "先出" over seat for kLeaderSeconds; once per deal (later calls do nothing).
    void showLeader(int seat);
    // The "先出" label while it shows, or null.
    Label* getLeaderLabel() const { return leaderLabel; }
    int getLeaderSeat() const { return leaderSeat; }

    // seat ran out of cards: it gets the next place's badge (a seat that has one keeps it).
    void showNextPlace(int seat);
    // The badge of seat, or null; its text is placeText of the place.
    Label* getPlaceBadge(int seat) const;
    // 1 → "头游", 2 → "二游", 3 → "三游"; "" for any other place.
    static const char* placeText(int place);

private:
    const TableSeats& seats;
    std::map<int, LayerColor*> frameBySeat;
    std::map<int, Label*> badgeBySeat;
    int turnSeat = -1;
    int leaderSeat = -1;
    Label* leaderLabel = nullptr;
    int placesGiven = 0;
};

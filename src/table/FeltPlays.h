#pragma once

#include <map>
#include <vector>

#include "engine/Size.h"
#include "engine/Vec2.h"

class DDZCard;
class DDZCardSprite;
class DDZPlayer;
class GLBaseLayer;
class Sprite;
class TableSeats;

// What lies on the felt in front of the seats: each seat's last play, laid out from its play
// anchor; the pass marks (the seats' ready marks with the pass picture); and at the end of a deal
// the computer seats' open hands. Seats are numbered as PlayerPosition. Main thread.
class FeltPlays {
public:
    static constexpr int kPlayedZ = 1000;
    static constexpr int kOpenHandZ = 1000;
    static constexpr int kOpenHandRowLength = 12;
    static constexpr float kPlayedScale = 0.55f;
    static constexpr float kHumanPlayedScale = 0.6f;
    static constexpr const char* kPassMarkFrame = "game_pass_tip.png";

    // The cards go on layer; both layer and seats must outlive the felt.
    FeltPlays(GLBaseLayer& layer, const TableSeats& seats);

    // A computer seat's play (its shotCards), replacing what the seat played before.
    void layOutPlay(DDZPlayer& player);
    // The human's play, centred on the human seat's anchor.
    void layOutHumanPlay(const std::vector<DDZCard*>& cards);
    // The seat's mark shows the pass picture; the human seat, which has no ready mark, gets a
    // pass mark of its own over its play anchor.
    void showPass(int seat);
    // The human seat's pass mark, or null before its first pass.
    Sprite* getHumanPassMark() const { return humanPassMark; }
    // The seat's last play leaves the felt.
    void clearPlay(int seat);
    // The seat's last play and its pass mark leave the felt.
    void clearSeat(int seat);
    // The cards still in the hands of the computer seats among players, face up below their
    // anchors: rows of kOpenHandRowLength for the side seats, one row for the top seat. cardSize
    // is a hand card's size before scaling.
    void openHands(const std::vector<DDZPlayer*>& players, Size cardSize);

    // The seat's anchor moved by shift (the window changed size): its cards on the felt follow.
    void moveSeat(int seat, Vec2 shift);

    const std::vector<DDZCardSprite*>& getPlayed(int seat) const;
    const std::vector<DDZCardSprite*>& getOpenHand(int seat) const;

private:
    GLBaseLayer& layer;
    const TableSeats& seats;
    std::map<int, std::vector<DDZCardSprite*>> playedBySeat;
    std::map<int, std::vector<DDZCardSprite*>> openHandBySeat;
    Sprite* humanPassMark = nullptr;
};

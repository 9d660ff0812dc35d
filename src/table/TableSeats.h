#pragma once

#include <map>

#include "engine/Vec2.h"

class DDZPortraitSprite;
class GLBaseLayer;
class Sprite;

// The four seats as the table drew them, by seat number (PlayerPosition's value): each seat's
// portrait, its ready mark (which is also its pass mark during a deal; the human seat has none)
// and the anchor its plays are laid out from. The nodes belong to the table layer. Main thread.
class TableSeats {
public:
    static constexpr const char* kReadyMarkFrame = "game_starticon.png";

    // Draws the four portraits on layer (the human's with humanGold), then the computer seats'
    // ready marks, laid out for the layer's visible size, and records every seat. A picture
    // that cannot be made leaves its seat without it.
    void addTo(GLBaseLayer& layer, int humanGold);
    // Places every seat again for the layer's (new) visible size: portraits, marks and play
    // anchors. Returns how far each seat's play anchor moved, by seat.
    std::map<int, Vec2> relayout(const GLBaseLayer& layer);
    // Records a seat; portrait and mark may be null.
    void addSeat(int seat, DDZPortraitSprite* portrait, Sprite* mark, Vec2 playAnchor);

    // Null (or the origin) for a seat that was not drawn.
    DDZPortraitSprite* getPortrait(int seat) const;
    Sprite* getMark(int seat) const;
    Vec2 getPlayAnchor(int seat) const;

    // The ready marks go when the deal starts.
    void hideMarks() const;
    // The computer seats' portraits slide in.
    void animatePortraitsOnCome() const;

private:
    std::map<int, Sprite*> readyIconBySeat;
    std::map<int, DDZPortraitSprite*> portraitBySeat;
    std::map<int, Vec2> playAnchorBySeat;
};

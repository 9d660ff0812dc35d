#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/Size.h"
#include "engine/widgets/MenuItem.h"
#include "table/PlayState.h"

class DDZCard;
class DDZPlayer;
class FeltPlays;
class HandFocus;
class HandSelection;
class Menu;
class Node;

// The human seat's turn on the table: the pass, hint and play buttons with their enabled states
// and what they do, what the seat is to do (lead or follow), and the game thread's callbacks that
// wait for the player: the end of the deal animation, a lead and a follow. Each callback is
// answered once, by the player's buttons or by release() when the table is left. Main thread.
class TurnPrompt {
public:
    using DealDone = std::function<void()>;
    using LeadAnswer = std::function<void(std::vector<DDZCard*>&)>;
    using FollowAnswer = std::function<void(bool, std::vector<DDZCard*>&)>;

    static constexpr int kPassItemTag = 0;
    static constexpr int kHintItemTag = 2;
    static constexpr int kPlayItemTag = 3;

    // What the three buttons call.
    struct Handlers {
        MenuItemCallback pass;
        MenuItemCallback hint;
        MenuItemCallback play;
    };

    // The play button follows hand's raised cards; a play goes onto felt; the keyboard's focus
    // shows over the hand while the buttons are up. All three must outlive this.
    TurnPrompt(HandSelection& hand, FeltPlays& felt, HandFocus& focus);
    TurnPrompt(const TurnPrompt&) = delete;
    TurnPrompt& operator=(const TurnPrompt&) = delete;

    // Adds the menu of the three buttons to layer, above the hand of a screen of visibleSize,
    // hidden until a turn asks for it.
    void addMenuTo(Node& layer, Size visibleSize, const Handlers& handlers);

    // ---- What the game thread waits for
    void awaitDeal(DealDone done) { onDealDone = std::move(done); }
    void awaitLead(LeadAnswer shot) { onShotDone = std::move(shot); }
    void awaitFollow(FollowAnswer answer) { onFollowDone = std::move(answer); }
    // The deal animation has ended: the seat hears it once.
    void finishDeal();

    // ---- The buttons for the human seat's turn
    // Shows the buttons for player's lead (no pass, no hint) or follow (pass, and the hint when
    // the seat has one); the play button is enabled while cards are raised.
    void offerLead(DDZPlayer* player);
    void offerFollow(DDZPlayer* player, bool hintEnabled);
    void hide();
    // True while the buttons are up for a turn.
    bool isShown() const;
    // The seat the buttons were shown for, or null.
    DDZPlayer* getMenuPlayer() const;

    // ---- What the buttons do
    // Pass: the buttons go, a waiting follow hears "no cards", the seat's voice says pass, its
    // pass mark shows and the raised cards go down.
    void pass();
    // Hint: the seat's next suggestion is raised instead of what was raised; without one, a pass.
    void hint();
    // Play: the raised cards, in the order they were raised, go to the rules; an accepted play is
    // announced, leaves the hand for the felt, and the waiting lead or follow hears it. False when
    // the rules refuse the cards (nothing changes then).
    bool play(const std::function<void(DDZPlayer*)>& announce);

    // ---- Answers
    // Answers every callback still waiting as a torn-down table does: the deal as done, a lead
    // and a follow with no cards.
    void release();
    bool hasPending() const;
    // A lead or a follow answered with no cards (an empty callback is left alone).
    static void answerNoLead(const LeadAnswer& shot);
    static void answerNoFollow(const FollowAnswer& answer);

    PlayState getPlayState() const { return playState; }
    Menu* getMenu() const { return playMenu; }

private:
    void show(DDZPlayer* player, bool passEnabled, bool hintEnabled);
    void updatePlayItem();
    void setItemEnabled(int tag, bool enabled);

    HandSelection& hand;
    FeltPlays& felt;
    HandFocus& focus;
    Menu* playMenu = nullptr;
    PlayState playState = PlayState::None;
    DealDone onDealDone;
    LeadAnswer onShotDone;
    FollowAnswer onFollowDone;
};

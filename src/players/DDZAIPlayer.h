#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "match/DDZPlayer.h"
#include "players/HandAnalysis.h"
#include "rules/CardComboType.h"
#include "rules/PlayMode.h"
#include "rules/RuleContext.h"

class DDZCardMgr;
class DDZCardMutual;
class DDZJudge;
class DDZPlayerMgr;

// The computer seat. At every deal it splits its hand into disjoint combinations (the analysis,
// one HandAnalysis value): joker groups, bombs, bomb straights, triples, triple straights, single
// straights, pairs, pair straights, and the single cards left over. Leading and following choose
// from these lists and take what they play out of them, so the lists always describe the cards
// still held.
//
// The analysis is greedy and runs in a fixed order (reviewCards); every step takes its cards out
// of restCards, the cards not yet placed, so each card of the hand sits in exactly one record,
// one joker group or restCards afterwards.
//
// Which cards are wild depends on the room, and the seat reads it from its RuleContext only: none
// in the normal room, the big jokers in HuoPin and JingBao, both jokers in QianBian. A wild joker
// may fill one gap of a single straight; it then stands for the rank held in its replace score.
//
// Choosing a play (DDZAIPlayerLead.cpp, DDZAIPlayerFollow.cpp): a lead starts from a key card
// (the lowest card outside bombs with many plays left, the highest with few) and plays the class
// whose end it is; an answer lets a partner's play stand unless covering it is worth it, beats
// the play with the same kind, breaking combinations where needed, and bombs only opponents. The
// analysis is not recomputed between plays; what a choice leaves of a broken straight stays
// playable: consecutive groups long enough remain straights, shorter ones return to the triples,
// pairs or singles.
//
// Threads: a seat's analysis and choices run on the game thread; the human seat re-analyses in
// the table's callback on the main thread while the game thread waits. A seat is never used by
// two threads at once.
class DDZAIPlayer : public DDZPlayer {
public:
    using Cards = std::vector<DDZCard*>;
    template <class Record>
    using RecordList = HandAnalysis::RecordList<Record>;

    // getSingleStraight without an upper bound: straights of five or more cards.
    static constexpr int kNoLengthLimit = 65535;
    // Four-card collections close into the five-card straights of the first pass.
    static constexpr int kFiveCardStraight = 4;

    DDZAIPlayer();
    ~DDZAIPlayer() override;

    // --- the seat interface -------------------------------------------------------------------

    // The number of plays the seat still needs, from its analysis.
    int getCardShots() override;
    // A computer seat never validates a selection: both answer false.
    bool isCanShotWithCard(Cards& cards) override;
    bool isCanFollowWithCard(Cards& cards) override;
    // A new deal: the room's wild cards from the judge, reset(), 27 cards from the deck manager,
    // reviewCards().
    void getHandCards() override;
    // Up to three more cards from the shoe, then a fresh analysis and the table told. No caller
    // in the match flow.
    void getHoleCards() override;
    // The whole analysis of handCards (which must be ascending by score).
    void reviewCards() override;
    CallLandLordType landLordOnCall(CallLandLordType previous) override;
    int landLordOnCall(int score) override;
    // A lead: chooseLead, then the table shows it.
    void shotCardOwn() override;
    // An answer to `last`: chooseFollow, then the table shows it (or the pass). True when played.
    bool followCardOwn(ShotCards& last) override;
    // Empties every analysis list and the joker groups, releasing the records.
    virtual void reset();

    // This seat's analysis of its hand, as the last analysis left it and the plays since reshaped it.
    const HandAnalysis& getAnalysis() const { return analysis; }

    // --- room, links and hands ----------------------------------------------------------------

    // Sets the room whose rules the analysis follows: the seat's rules become those a new deal in
    // that room starts with.
    void setPlayMode(PlayMode mode);
    PlayMode getPlayMode() const;
    // The room's rules this seat plays by (no play to beat in them).
    const RuleContext& getRoomRules() const { return rules; }
    // True when the card acts as a wild card in the current room.
    bool isWildCard(const DDZCard* card) const;

    // The manager whose judge gives the room and whose lastShotPlayer is the play to beat; null
    // (the default) means the process-wide one.
    void setPlayerMgr(DDZPlayerMgr* manager);
    DDZPlayerMgr* getPlayerMgr() const;
    // The deck the seat deals from; null (the default) means the process-wide one.
    void setCardMgr(DDZCardMgr* manager);
    DDZCardMgr* getCardMgr() const;
    // The room of the current deal as the judge holds it.
    PlayMode getJudgePlayMode() const;

    // Takes `cards` as the new hand in the current room (as a deal does after drawing): reset(),
    // the hand sorted with every card's replace score back to its initial value, reviewCards().
    void dealHand(const Cards& cards);

    // Writes the descriptive fields of this seat's play record.
    void setCardAssistant(CardComboType type, int firstScore, int lastScore, unsigned long cardCount);

    // --- choosing a play ------------------------------------------------------------------------

    // Chooses a lead from the analysis into shotCards and takes its cards out of the hand, without
    // telling the table. False only when the seat holds nothing to play.
    bool chooseLead();
    // Chooses an answer to `last` the same way; false (shotCards.cards empty) for a pass.
    bool chooseFollow(ShotCards& last);

    // Extraction routines: each appends a combination from the analysis to `cards` (the seat's
    // shotCards.cards), describes it in shotCards, takes it out of its list and returns true; false
    // when it found nothing.
    bool shotCardOwnWithSingleCard(Cards& cards, bool high);
    bool shotCardOwnWithDoublePair(Cards& cards);
    bool shotCardOwnWithSingleStraight(Cards& cards);
    bool shotCardOwnWithDoubleStraight(Cards& cards);
    // The first triple straight, whole (a lead passes attachType 2).
    bool shotCardOwnWithThreePair(Cards& cards, int attachType);
    // attachType bits: 1 triple, 2 triple straight, 4 bomb, 8 with singles, 16 with pairs.
    // groupCount: triples wanted (0 = any); beatScore: the score to beat (0 on a lead).
    bool shotCardOwnWithAttachType(Cards& cards, int attachType, int groupCount, int beatScore);
    // A triple or triple straight carrying groupCount pairs.
    bool shotCardOwnWithAttachPair(Cards& cards, int attachType, int groupCount, int beatScore);
    bool shotCardOwnWithKing(Cards& cards);
    bool shotCardOwnWithBombStraight(Cards& cards);

    // Follow routines: each appends its answer to `cards` and reshapes the analysis, or leaves
    // `cards` empty.
    bool followCardOwnWithSingle(ShotCards& last, Cards& cards);
    bool followCardOwnWithDoublePair(ShotCards& last, Cards& cards);
    bool followCardOwnWithSingleStraight(ShotCards& last, Cards& cards);
    bool followCardOwnWithDoubleStraight(ShotCards& last, Cards& cards);
    // A bomb-class answer; beatScore is the standing bomb's score, 0 when bombing a non-bomb play.
    bool followCardOwnWithBomb(ShotCards& last, Cards& cards, int beatScore);

    // --- analysis building blocks ---------------------------------------------------------------

    // Scans an ascending list for maximal runs of equal score and calls callback(runBegin, runEnd)
    // (indices, runEnd one past the run) for every run of at least minCount cards. The callback
    // may erase the run and move runEnd back; the scan goes on from runEnd and re-reads the
    // list's size after every call.
    template <class Callback>
    void reviewComboCard(Cards& cards, std::size_t minCount, Callback&& callback) {
        minCount = std::max<std::size_t>(minCount, 1);
        if (cards.size() < minCount) return;
        std::size_t runBegin = 0;
        while (runBegin < cards.size()) {
            const int score = cards[runBegin]->getScore();
            std::size_t runEnd = runBegin + 1;
            while (runEnd < cards.size() && cards[runEnd]->getScore() == score) ++runEnd;
            if (runEnd - runBegin >= minCount) {
                const std::size_t sizeBefore = cards.size();
                callback(runBegin, runEnd);
                // A callback that neither erased nor moved on would scan the same run forever.
                if (runEnd <= runBegin && cards.size() >= sizeBefore) runEnd = runBegin + 1;
            }
            runBegin = runEnd;
        }
    }

    // The straight finder. `cards` is ascending; the straights found are taken out of it and
    // returned in the order found. maxLength is kNoLengthLimit (straights of five or more cards)
    // or n (straights of exactly n + 1 cards). A wild joker, the last card of `cards`, may fill one
    // gap per straight; when it does, it also moves to its place in handCards and leaves
    // restCards. With sortRest, restCards follows `cards` and ends sorted.
    RecordList<CardSingleStraight> getSingleStraight(Cards& cards, int maxLength, bool sortRest);

    // The analysis steps, in the order reviewCards runs them.
    void reviewKing4();
    void reviewKing3();
    void reviewBombs();
    void reviewBombStraight();
    void reviewThreePair();
    void reviewThreeStraight();
    void reviewSingleStraight();
    void reviewSingleStraightSub();
    void reviewSingleStraightCombo(bool withStraights);
    void reviewDoublePair();
    void reviewDoubleStraight();
    void reviewDoubleStraightSub();
    void reviewDoubleStraightSub2();

    // The score a card counts with inside a straight: a wild joker's replace score, else its score.
    int getStraightScore(const DDZCard* card) const;

protected:
    // The table this seat's calls go to: the running deal's relay on a deal's thread, else the
    // table set on the seat (null: none).
    DDZCardMutual* getTable() const;
    DDZPlayer* getLastShooter() const;
    // True when `player` is on this seat's team (this seat included).
    bool isOwnTeam(const DDZPlayer* player) const;
    static bool holdsCards(const DDZPlayer* player, std::size_t count);
    // The fewest triples of a triple straight in the current room.
    int getLeastThreeStraight() const;

    // The lists the analysis steps fill and the choices take their plays from.
    HandAnalysis analysis;

private:
    // Lead and follow steps (DDZAIPlayerLead.cpp, DDZAIPlayerFollow.cpp).
    void removePlayFromHand();
    void insertRestCard(DDZCard* card);
    void insertDoublePair(std::unique_ptr<CardDoublePair> pair);
    // The lowest triple above beat (with danger, only the highest triple may serve), taken out
    // of the analysis; null when none beats.
    std::unique_ptr<CardThreePair> takeTripleAbove(int beat, bool danger);
    void sortThreePairs();
    void sortDoublePairs();
    void sortSingleStraights();
    void reshapeThreeStraight(std::size_t index);
    void reshapeDoubleStraight(std::size_t index);
    void takeSingle(Cards& cards, DDZCard* card);
    bool takeFromThreeStraight(Cards& cards, int attachType, int groupCount, int beatScore);
    bool takeTriple(Cards& cards, int attachType, int beatScore);
    bool borrowPairsFromStraights(std::size_t missing);
    bool isBombRank(int score) const;
    DDZCard* findKeyCard(bool unsafe, bool fewPlaysLeft) const;
    void leadByKeyCard(Cards& cards, bool unsafe, bool fewPlaysLeft);
    bool leadTriple(Cards& cards);
    void leadFallback(Cards& cards, bool fewPlaysLeft);
    void setSingleAnswer(Cards& cards, DDZCard* card);
    bool isSingleDanger() const;
    bool isPairDanger() const;
    int countBombGroups() const;
    void answerSameKind(ShotCards& last, Cards& cards, DDZPlayer* lastShooter, bool ownTeam);
    bool answerSingleFromPair(Cards& cards, std::size_t index);
    bool answerPairWithStraightEnd(int beat, Cards& cards);

    // --- analysis steps (DDZAIPlayer.cpp) -----------------------------------------------------

    // Appends what the straight finder finds to `found`, reusing pooled records.
    void findSingleStraights(Cards& cards, int maxLength, bool sortRest,
                             RecordList<CardSingleStraight>& found);
    // A wild joker that closed a straight moves from the end of the hand to the rank it stands for.
    void moveJokerInHand(DDZCard* joker);
    // Groups of equal score with at least minCount cards leave restCards as records.
    template <class Record>
    void takeEqualGroups(std::size_t minCount, RecordList<Record>& out);
    // Runs of consecutive group scores (at most an ace) of at least minRun groups become straights.
    template <class Group, class Straight>
    void takeGroupRuns(RecordList<Group>& groups, std::size_t minRun, bool sameSize,
                       RecordList<Straight>& out, RecordList<Group> Straight::*members);
    void lengthenSingleStraights();
    bool isRankOnlyWild(const CardSingleStraight& first, const CardSingleStraight& second) const;
    void joinSingleStraights();
    bool matchesSingleStraights(const RecordList<CardSingleStraight>& found) const;

    // The room's rules; a new seat plays the normal room until told otherwise.
    RuleContext rules;
    // Pairs that a triple's attachment needs while the triple is being taken.
    std::size_t reservedPairs = 0;
    DDZPlayerMgr* playerMgr = nullptr;
    DDZCardMgr* cardMgr = nullptr;
};

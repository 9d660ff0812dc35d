/*
 * Plays the screen's part in a simulated deal without waiting for anyone. A turn arrives through
 * shotCardOwn or one of the two follow calls. For the human seat the autopilot chooses, the seat's
 * own check tests the choice, and the callback receives it; a computer seat's play is read from
 * its shotCards and tested with CardRules. Both paths end in recordPlay or recordPass, which feed
 * the counters and the signature. Recording reads shotCards, so it has to come after the human's
 * callback has run.
 */
#include "HeadlessTable.h"

#include <algorithm>
#include <cstdio>

#include "match/DDZJudge.h"
#include "match/DDZPlayer.h"
#include "match/DDZPlayerMgr.h"
#include "match/DealOutcome.h"
#include "players/DDZUserPlayer.h"
#include "rules/CardList.h"
#include "rules/CardRules.h"
#include "rules/RuleContext.h"

namespace {
// Markers that keep the signature's records apart.
constexpr int64_t kPlayMark = 1;
constexpr int64_t kPassMark = 2;
constexpr int64_t kResultMark = 3;

// Prints each score, followed by "=" and the replacement score when the card stands for another
// one: score 5 replaced by 9 prints as " 5=9". A replacement of 0 counts as none.
void writeCards(const std::vector<DDZCard*>& cards) {
    for (const DDZCard* card : cards) {
        std::fprintf(stderr, " %d", card->getScore());
        if (card->getReplaceScore() != card->getScore() && card->getReplaceScore() != 0) {
            std::fprintf(stderr, "=%d", card->getReplaceScore());
        }
    }
}

void writeLastPlay(const ShotCards* last) {
    if (last) {
        std::fprintf(stderr, " | on type %d first %d last %d count %lu cards", static_cast<int>(last->type),
                     last->firstScore, last->lastScore, last->cardCount);
        writeCards(last->cards);
    }
    std::fputc('\n', stderr);
}

void writeRefusal(const DDZPlayer& player, const ShotCards& play, const ShotCards* last) {
    std::fprintf(stderr, "refused: seat %d type %d first %d last %d count %lu cards",
                 static_cast<int>(player.getPlayerPosition()), static_cast<int>(play.type), play.firstScore,
                 play.lastScore, play.cardCount);
    writeCards(play.cards);
    writeLastPlay(last);
}

// The autopilot hands over cards only, so its line has no type of its own to show.
void writeAutopilotRefusal(const DDZPlayer& player, const std::vector<DDZCard*>& choice,
                           const ShotCards* last) {
    std::fprintf(stderr, "refused: autopilot seat %d count %zu cards",
                 static_cast<int>(player.getPlayerPosition()), choice.size());
    writeCards(choice);
    writeLastPlay(last);
}

DDZCard* lowestCard(const std::vector<DDZCard*>& hand) {
    // min_element returns end() for an empty hand, which must not be dereferenced, so callers get
    // null and have to test for it.
    if (hand.empty()) return nullptr;
    return *std::min_element(hand.begin(), hand.end(), CardList::lowerScore);
}

// Null tells the callers that a computer holds the seat, and they branch on that alone.
DDZUserPlayer* asHuman(DDZPlayer* player) {
    if (!player || player->getPlayerHandler() != PlayerHandler::User) return nullptr;
    return dynamic_cast<DDZUserPlayer*>(player);
}
}  // namespace

HeadlessTable::HeadlessTable(DDZPlayerMgr& players, DDZJudge& dealJudge) : seats(players), judge(dealJudge) {}

void HeadlessTable::showHandCards(DDZPlayer*, std::function<void()> done) {
    // Calling an empty std::function throws, so each callback is tested before it is used.
    if (done) done();
}
void HeadlessTable::showHandCards(DDZPlayer*) {}
void HeadlessTable::landLordOnCall(DDZPlayer*, int) {}
void HeadlessTable::landLordOnCall(DDZPlayer*, CallLandLordType,
                                   std::function<void(CallLandLordType)> answer) {
    if (answer) answer(CallLandLordType::None);
}
void HeadlessTable::showLandLord(DDZPlayer*) {}
void HeadlessTable::insertHoleCard(DDZPlayer*, std::vector<DDZCard*>&) {}
void HeadlessTable::clearShotCardResponse(DDZPlayer*) {}
void HeadlessTable::showGrade(int, int, int) {}

void HeadlessTable::shotCardOwn(DDZPlayer* player, std::function<void(std::vector<DDZCard*>&)> shot) {
    if (DDZUserPlayer* human = asHuman(player)) {
        leadForHuman(*human, shot);
    } else {
        // A computer's play is already in its shotCards when the call arrives, so `shot` is not
        // used here; null selects the rules for a lead.
        checkComputerPlay(player, nullptr);
    }
    recordPlay(player);
}

void HeadlessTable::followCardOwn(DDZPlayer* player,
                                  std::function<void(bool, std::vector<DDZCard*>&)> answer) {
    answerFollow(player, answer);
}

void HeadlessTable::followCardOwnUnable(DDZPlayer* player,
                                        std::function<void(bool, std::vector<DDZCard*>&)> answer) {
    answerFollow(player, answer);
}

void HeadlessTable::answerFollow(DDZPlayer* player,
                                 const std::function<void(bool, std::vector<DDZCard*>&)>& answer) {
    DDZPlayer* lastShooter = seats.getLastShotPlayer();
    if (DDZUserPlayer* human = asHuman(player)) {
        // A computer seat that passed has no cards to check, and without a last shooter there is
        // no play to check against.
        followForHuman(*human, answer);
    } else if (!player->shotCards.cards.empty() && lastShooter) {
        checkComputerPlay(player, &lastShooter->shotCards);
    }
    // Empty shotCards mean a pass for both kinds of seat; for the human this holds only once the
    // answer above has been delivered.
    if (player->shotCards.cards.empty()) {
        recordPass(player);
    } else {
        recordPlay(player);
    }
}

void HeadlessTable::leadForHuman(DDZUserPlayer& human,
                                 const std::function<void(std::vector<DDZCard*>&)>& shot) {
    if (!shot) return;
    std::vector<DDZCard*> selection = autopilot.chooseLead(human);
    // Leading cannot be declined, so an empty choice counts as a refusal here, unlike in
    // followForHuman.
    if (selection.empty() || !human.isCanShotWithCard(selection)) {
        // Noted before the selection is cleared, so the log line still shows the refused cards.
        noteAutopilotRefusal(human, selection, nullptr);
        // The lowest single is always a legal lead.
        selection.clear();
        if (DDZCard* lowest = lowestCard(human.handCards)) selection.push_back(lowest);
        // The result is not used; checking the substitute makes it the last selection the seat
        // examined before it is handed over.
        if (!selection.empty()) human.isCanShotWithCard(selection);
    }
    shot(selection);
}

void HeadlessTable::followForHuman(DDZUserPlayer& human,
                                   const std::function<void(bool, std::vector<DDZCard*>&)>& answer) {
    if (!answer) return;
    std::vector<DDZCard*> selection = autopilot.chooseFollow(human);
    // An empty choice is an ordinary pass and is not counted as a refusal. A refused choice is
    // cleared and becomes a pass through the same answer below.
    if (!selection.empty() && !human.isCanFollowWithCard(selection)) {
        DDZPlayer* lastShooter = seats.getLastShotPlayer();
        noteAutopilotRefusal(human, selection, lastShooter ? &lastShooter->shotCards : nullptr);
        selection.clear();
    }
    answer(!selection.empty(), selection);
}

void HeadlessTable::noteAutopilotRefusal(const DDZUserPlayer& human, const std::vector<DDZCard*>& choice,
                                         const ShotCards* last) {
    ++autopilotIllegalPlays;
    if (showIllegal) writeAutopilotRefusal(human, choice, last);
}

// Only counts and reports: a refused computer play still stands and is recorded like any other. A
// null `last` means the seat led, which selects the lead rules instead of the follow rules.
void HeadlessTable::checkComputerPlay(const DDZPlayer* player, const ShotCards* last) {
    // A copy: the check sorts its selection and must leave the seat's record as it showed it.
    checkScratch.assign(player->shotCards.cards.begin(), player->shotCards.cards.end());
    const RuleContext rules = RuleContext::forMode(judge.getPlayMode(), last);
    const bool legal = last ? CardRules::isCanFollowWithCard(checkScratch, rules, checkRecord)
                            : CardRules::isCanShotWithCard(checkScratch, rules, checkRecord);
    if (legal) return;
    ++illegalPlays;
    if (showIllegal) writeRefusal(*player, player->shotCards, last);
}

void HeadlessTable::recordPlay(DDZPlayer* player) {
    const ShotCards& play = player->shotCards;
    ++turns;
    // Relies on the order of CardComboType: every type from Bomb upwards counts as a bomb. Pass is
    // excluded by name, so its place in that order does not matter.
    if (play.type >= CardComboType::Bomb && play.type != CardComboType::Pass) ++bombs;
    // The signature depends on which numbers are added and in what order, so changing either
    // changes the signature of every run with a play. A play adds six numbers and then two per
    // card: a single adds 8, a pair 10.
    signature.addNumber(kPlayMark);
    signature.addNumber(static_cast<int64_t>(player->getPlayerPosition()));
    signature.addNumber(static_cast<int64_t>(play.type));
    signature.addNumber(play.firstScore);
    signature.addNumber(play.lastScore);
    signature.addNumber(static_cast<int64_t>(play.cardCount));
    for (const DDZCard* card : play.cards) {
        signature.addNumber(card->getScore());
        signature.addNumber(static_cast<int64_t>(card->getSuit()));
    }
    // Runs last, so the observer sees counters and a signature that already include this turn.
    if (turnObserver) turnObserver(player, true);
}

void HeadlessTable::recordPass(DDZPlayer* player) {
    ++turns;
    signature.addNumber(kPassMark);
    signature.addNumber(static_cast<int64_t>(player->getPlayerPosition()));
    if (turnObserver) turnObserver(player, false);
}

// The result as the deal's outcome records it; `won` is what the table was told, the same side.
void HeadlessTable::showResult(bool, std::vector<DDZPlayer*>&) {
    // Both arguments are ignored; the outcome is asked of the seats' manager, so it has to be
    // settled there before this call.
    const DealOutcome outcome = seats.getDealOutcome();
    signature.addNumber(kResultMark);
    signature.addNumber(static_cast<int64_t>(outcome.result));
    signature.addNumber(outcome.humanWon() ? 1 : 0);
    // Hashing the order in which seats went out separates deals that share a result and a winner
    // but finished differently.
    for (PlayerPosition out : outcome.outOrder) signature.addNumber(static_cast<int64_t>(out));
}

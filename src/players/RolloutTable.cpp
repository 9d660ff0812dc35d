/*
 * Plays a deal to its end from a position and a full set of hands, and lists the moves worth
 * trying there. The seats, deck and manager belong to the table and are reused, so one call must
 * finish before another starts, and each entry point lays the table anew with setUp. Cards cross
 * the interface as indices into the deck's master list and become card pointers inside. In a
 * rollout playFrom runs the turns on a Loop, finishPlay records each play and its score, and
 * settle turns the final state into an Outcome.
 */
#include "players/RolloutTable.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "match/DealOutcome.h"
#include "match/GradeManager.h"
#include "rules/CardList.h"
#include "rules/CardRules.h"
#include "rules/RuleContext.h"

namespace {

constexpr int kSeats = ExpertPosition::kSeatCount;

// Turns run downwards: 0, 3, 2, 1 and back to 0. Adding kSeats first keeps the operand from going
// negative at seat 0, where -1 % 4 would be -1.
int nextSeat(int seat) {
    return (seat + kSeats - 1) % kSeats;
}
int partnerOf(int seat) {
    return (seat + 2) % kSeats;
}
bool arePartners(int a, int b) {
    return a % 2 == b % 2;
}
// Seats 1 and 3 are the human's team, whose multiple is the own one.
bool isHumanTeam(int seat) {
    return seat % 2 == 1;
}

// `out` lists the seats in the order they emptied their hands. {0, 2} is a Couple; {0, 1, 2} is
// Single, as the first and third are partners; {0, 1, 3} is a Standoff, as 1 and 3 are. Otherwise
// the deal goes on.
PlayResult decideResult(const std::vector<int>& out) {
    if (out.size() == 2 && arePartners(out[0], out[1])) return PlayResult::Couple;
    if (out.size() == 3) return arePartners(out[0], out[2]) ? PlayResult::Single : PlayResult::Standoff;
    return PlayResult::None;
}

// Keeps the higher multiple rather than multiplying; a current value of zero or less counts as
// unset and is replaced.
void raiseTo(int& current, int multiple) {
    if (current <= 0 || current < multiple) current = multiple;
}

}  // namespace

// The turn loop's state and the score of one rollout.
struct RolloutTable::Loop {
    int cursor = 0;
    // The seat whose play stands, or -1 for none. It may have emptied its hand already.
    int leader = -1;
    // The seat that leads once everyone still in play has passed on the play of a seat that went
    // out; -1 while there is none.
    int takeover = -1;
    // Seats still holding cards; finishPlay lowers it when a seat goes out and the deal is not yet
    // decided.
    int active = kSeats;
    // Passes since the last play, compared with `active` to see when a round has died out.
    int passes = 0;
    std::vector<int> out;
    PlayResult result = PlayResult::None;
    int ownMultiple = 1;
    int rivalMultiple = 1;
    std::array<int, kSeats> cbute{};
    // First index the seat, second the bomb's card count less 4.
    std::array<std::array<int, 4>, kSeats> bombCounts{};
};

RolloutTable::RolloutTable() {
    deck.initCardSet();
    const std::vector<DDZCard*>& cards = deck.getMasterCards();
    // The keys are the addresses of the master cards, so that list has to stay as it is for the
    // table's whole life.
    for (std::size_t i = 0; i < cards.size(); ++i) cardIndex.emplace(cards[i], static_cast<int>(i));
    for (int index = 0; index < kSeats; ++index) {
        auto player = std::make_unique<DDZAIPlayer>();
        player->setPlayerPosition(static_cast<PlayerPosition>(index));
        player->setPlayerIdentity(index % 2 == 0 ? PlayerIdentity::Team0 : PlayerIdentity::Team1);
        player->setPlayerMgr(&manager);
        player->setCardMgr(&deck);
        seats[static_cast<std::size_t>(index)] = std::move(player);
    }
    // A second loop, because the links point at seats that must already exist. The previous seat
    // is index + 1, as turns run downwards: seat 0 has 1 before it and 3 after it.
    for (int index = 0; index < kSeats; ++index) {
        seat(index).setPartnerPlayer(&seat(partnerOf(index)));
        seat(index).setPrePlayer(&seat((index + 1) % kSeats));
        seat(index).setNextPlayer(&seat(nextSeat(index)));
    }
    hintSeat.setPlayerMgr(&manager);
    hintSeat.setCardMgr(&deck);
}

RolloutTable::~RolloutTable() = default;

std::vector<int> RolloutTable::getCardScores() const {
    std::vector<int> scores;
    for (const DDZCard* card : deck.getMasterCards()) scores.push_back(card->getScore());
    return scores;
}

std::vector<DDZCard*> RolloutTable::cardsOf(const std::vector<int>& indices) const {
    const std::vector<DDZCard*>& master = deck.getMasterCards();
    std::vector<DDZCard*> cards;
    cards.reserve(indices.size());
    // Indices are not range-checked, so the -1 that indexOf gives for an unknown card must not
    // reach this.
    for (int index : indices) cards.push_back(master[static_cast<std::size_t>(index)]);
    return cards;
}

int RolloutTable::indexOf(const DDZCard* card) const {
    const auto found = cardIndex.find(card);
    return found == cardIndex.end() ? -1 : found->second;
}

RolloutTable::Play RolloutTable::recordOf(const ShotCards& shot) const {
    Play play;
    for (const DDZCard* card : shot.cards) {
        play.cards.push_back(indexOf(card));
        // The replace score sits on the shared card, where another play can change it, so the
        // record keeps its own copy.
        play.replaceScores.push_back(card->getReplaceScore());
    }
    play.type = shot.type;
    play.firstScore = shot.firstScore;
    play.lastScore = shot.lastScore;
    play.cardCount = shot.cardCount;
    return play;
}

void RolloutTable::setUp(const ExpertPosition& position, const Hands& hands) {
    for (int index = 0; index < kSeats; ++index) {
        DDZAIPlayer& player = seat(index);
        player.setPlayMode(position.mode);
        player.shotCards = ShotCards{};
        player.setContinuShot(position.continuShot[static_cast<std::size_t>(index)]);
        player.dealHand(cardsOf(hands[static_cast<std::size_t>(index)]));
    }
    // The previous rollout may have left a seat here; a position without a leader returns just
    // below with none set.
    manager.setLastShotPlayer(nullptr);
    if (position.leader < 0) return;
    // The standing play is written into the leader's own seat, where validate and the follow
    // choices read it.
    ShotCards& standing = seat(position.leader).shotCards;
    standing.cards = cardsOf(position.lastPlay.cards);
    for (std::size_t i = 0; i < standing.cards.size() && i < position.lastPlay.replaceScores.size(); ++i) {
        if (position.lastPlay.replaceScores[i] != 0)
            standing.cards[i]->setReplaceScore(position.lastPlay.replaceScores[i]);
    }
    standing.type = position.lastPlay.type;
    standing.firstScore = position.lastPlay.firstScore;
    standing.lastScore = position.lastPlay.lastScore;
    standing.cardCount = position.lastPlay.cardCount;
    manager.setLastShotPlayer(&seat(position.leader));
}

// Works on a copy of the cards, since it sorts them. When following, setUp must have laid the
// standing play first. `play` is written only if the selection is legal.
bool RolloutTable::validate(const ExpertPosition& position, std::vector<DDZCard*> cards, Play& play) {
    if (cards.empty()) return false;
    CardList::sortByScore(cards);
    ShotCards shot;
    const bool following = position.leader >= 0;
    const ShotCards* standing = following ? &seat(position.leader).shotCards : nullptr;
    const RuleContext rules = RuleContext::forMode(position.mode, standing);
    const bool legal = following ? CardRules::isCanFollowWithCard(cards, rules, shot)
                                 : CardRules::isCanShotWithCard(cards, rules, shot);
    if (!legal) return false;
    play = recordOf(shot);
    return true;
}

// Gathers selections from several sources, then filters them through validate. When following, the
// first move returned is what the classic seat would do, be it a play or a pass.
std::vector<RolloutTable::Play> RolloutTable::listCandidates(const ExpertPosition& position,
                                                             const Hands& hands) {
    const bool following = position.leader >= 0;
    std::vector<std::vector<DDZCard*>> selections;
    // 1. The classic seat's own choice, made with the seat's view of this sample.
    setUp(position, hands);
    DDZAIPlayer& self = seat(position.seat);
    if (following) {
        self.chooseFollow(seat(position.leader).shotCards);
    } else {
        self.chooseLead();
    }
    // Pushed even when empty, because step 5 takes index 0 for the classic choice. Choosing takes
    // cards out of the hand, which is why the table is laid again next.
    selections.push_back(self.shotCards.cards);
    // 2. The hints the human seat would be offered.
    setUp(position, hands);
    if (following) {
        hintSeat.setPlayMode(position.mode);
        hintSeat.setPlayerPosition(static_cast<PlayerPosition>(position.seat));
        hintSeat.setPlayerIdentity(position.seat % 2 == 0 ? PlayerIdentity::Team0 : PlayerIdentity::Team1);
        hintSeat.dealHand(cardsOf(position.ownHand));
        hintSeat.followCardOwnPick(seat(position.leader).shotCards);
        for (const auto& hint : hintSeat.getHints()) selections.push_back(hint);
        // The hint seat works with the same deck and manager, so the table is laid again before
        // the analysis is read.
        setUp(position, hands);
    }
    // 3. Every record of the seat's analysis, and three of a kind with the lowest pair.
    const HandAnalysis& analysis = self.getAnalysis();
    auto add = [&selections](const std::vector<DDZCard*>& cards) {
        if (!cards.empty()) selections.push_back(cards);
    };
    std::vector<DDZCard*> work;
    add(analysis.king4Cards);
    add(analysis.king3Cards);
    for (const auto& bomb : analysis.bombs) add(bomb->cards);
    for (const auto& run : analysis.bombStraights) {
        work.clear();
        run->appendCardsTo(work);
        add(work);
    }
    for (const auto& run : analysis.threeStraights) {
        work.clear();
        run->appendCardsTo(work);
        add(work);
    }
    for (const auto& triple : analysis.threePairs) {
        add(triple->cards);
        // Both the bare triple and the triple with a pair are offered; validate sorts out which
        // the room's rules allow.
        if (!analysis.doublePairs.empty()) {
            work = triple->cards;
            work.insert(work.end(), analysis.doublePairs.front()->cards.begin(),
                        analysis.doublePairs.front()->cards.end());
            add(work);
        }
    }
    for (const auto& run : analysis.singleStraights) add(run->cards);
    for (const auto& pair : analysis.doublePairs) add(pair->cards);
    for (const auto& run : analysis.doubleStraights) {
        work.clear();
        run->appendCardsTo(work);
        add(work);
    }
    for (DDZCard* card : analysis.restCards) add({card});
    // 4. The highest card of the hand as a single.
    if (!self.handCards.empty()) add({self.handCards.back()});
    // 5. Validate, keep the first of each distinct play; the pass goes right after the classic choice.
    std::vector<Play> moves;
    // The key uses ranks instead of card indices, so two singles of equal rank but different suit
    // count as one play, while the same ranks with another type, first or last score stay apart.
    std::set<std::tuple<int, int, int, unsigned long, std::vector<int>>> seen;
    const std::vector<int> scores = getCardScores();
    auto keep = [&](const Play& play) {
        std::vector<int> ranks;
        for (int index : play.cards) ranks.push_back(scores[static_cast<std::size_t>(index)]);
        std::sort(ranks.begin(), ranks.end());
        if (!seen.emplace(static_cast<int>(play.type), play.firstScore, play.lastScore, play.cardCount, ranks)
                 .second) {
            return;
        }
        moves.push_back(play);
    };
    bool classicKept = false;
    for (std::size_t i = 0; i < selections.size(); ++i) {
        Play play;
        if (validate(position, selections[i], play)) {
            keep(play);
            if (i == 0) classicKept = true;
        }
        // Done in the first round, while `moves` holds at most the classic play, so the list
        // starts either with that play and then the pass, or with the pass alone. A Play without
        // cards stands for a pass.
        if (i == 0 && following) {
            // A pass: the classic choice when it passed or was refused.
            if (!classicKept)
                moves.insert(moves.begin(), Play{});
            else
                moves.push_back(Play{});
        }
    }
    return moves;
}

// Does for a given move what a choosing seat does itself: fills shotCards and takes the cards out
// of the hand, which must contain them.
void RolloutTable::applyPlay(int index, const Play& play) {
    DDZAIPlayer& player = seat(index);
    ShotCards& shot = player.shotCards;
    shot.cards = cardsOf(play.cards);
    for (std::size_t i = 0; i < shot.cards.size() && i < play.replaceScores.size(); ++i) {
        if (play.replaceScores[i] != 0) shot.cards[i]->setReplaceScore(play.replaceScores[i]);
    }
    shot.type = play.type;
    shot.firstScore = play.firstScore;
    shot.lastScore = play.lastScore;
    shot.cardCount = play.cardCount;
    for (const DDZCard* card : shot.cards) CardList::removeCard(player.handCards, card);
    // The expert analyses what it keeps afresh after each play of its own.
    std::vector<DDZCard*> rest = player.handCards;
    player.dealHand(rest);
}

// A bomb can raise its team's multiple twice, by its size and by its strength; the higher figure
// stays.
void RolloutTable::scoreBomb(Loop& loop, int bomber) {
    const ShotCards& play = seat(bomber).shotCards;
    if (!isBombType(play.type)) return;
    int& multiple = isHumanTeam(bomber) ? loop.ownMultiple : loop.rivalMultiple;
    int strength = 0;
    if (play.type == CardComboType::Bomb) {
        const int count = static_cast<int>(play.cards.size());
        // Four cards give phase 0 and six give 2. A count above the last phase skips this part but
        // is still rated by strength below.
        const int phase = count - 4;
        if (phase >= 0 && phase <= static_cast<int>(BomobPhase::Seven)) {
            // Incremented before use, so the bomb just played is included: a seat's second
            // six-card bomb is looked up with made = 2.
            const int made =
                ++loop.bombCounts[static_cast<std::size_t>(bomber)][static_cast<std::size_t>(phase)];
            raiseTo(multiple, GradeManager::getPhaseMultiple(static_cast<BomobPhase>(phase), made));
        }
        strength = GradeManager::calStarsWithBomb(count, 1, play.type);
    } else if (play.type == CardComboType::BombStraight) {
        strength = GradeManager::calStarsWithBomb(4, play.lastScore - play.firstScore, play.type);
    } else {
        strength = GradeManager::calStarsWithBomb(0, 0, play.type);
    }
    const GradeManager::StrengthRow row = GradeManager::getStrengthRow(strength);
    raiseTo(multiple, row.multiple);
    if (strength < 6) return;
    for (int index = 0; index < kSeats; ++index) {
        // The bomber counts as its own partner here, so both seats of its team gain the reward and
        // both rivals pay the charge.
        loop.cbute[static_cast<std::size_t>(index)] += arePartners(index, bomber) ? row.reward : -row.charge;
    }
}

// After a play by loop.cursor: the score, the play standing, and the seat out when it emptied its
// hand. True when the deal is decided.
bool RolloutTable::finishPlay(Loop& loop) {
    // Scored before the result is checked, so a bomb that ends the deal still counts.
    scoreBomb(loop, loop.cursor);
    loop.passes = 0;
    loop.leader = loop.cursor;
    manager.setLastShotPlayer(&seat(loop.cursor));
    if (!seat(loop.cursor).handCards.empty()) return false;
    loop.out.push_back(loop.cursor);
    loop.result = decideResult(loop.out);
    if (loop.result != PlayResult::None) return true;
    --loop.active;
    // The partner still holds cards at this point: two partners out first end the deal as a
    // Couple, and a third seat out decides it in either case.
    loop.takeover = partnerOf(loop.cursor);
    return false;
}

RolloutTable::Outcome RolloutTable::settle(const ExpertPosition& position, const Loop& loop) const {
    std::vector<PlayerPosition> order;
    for (int index : loop.out) order.push_back(static_cast<PlayerPosition>(index));
    const DealOutcome outcome =
        DealOutcome::fromFigures(loop.result, order, loop.ownMultiple, loop.rivalMultiple,
                                 GradeManager::getBasisScore(position.mode), loop.cbute);
    const int own = position.seat;
    Outcome settled;
    settled.decided = true;
    // The team of the first seat out wins. `out` cannot be empty, since settle runs only after
    // finishPlay has decided the deal.
    settled.won = arePartners(loop.out.front(), own);
    // The amount is the team's: the deciding seat's share plus its partner's.
    settled.amount = static_cast<double>(outcome.amount[static_cast<std::size_t>(own)]) +
                     outcome.amount[static_cast<std::size_t>(partnerOf(own))];
    return settled;
}

RolloutTable::Outcome RolloutTable::playOut(const ExpertPosition& position, const Hands& hands,
                                            const Play& move) {
    return playFrom(position, hands, &move);
}

RolloutTable::Outcome RolloutTable::playOutClassic(const ExpertPosition& position, const Hands& hands) {
    return playFrom(position, hands, nullptr);
}

// A null move lets the classic seat choose, a move without cards is a pass, and other moves are
// played as given. When the deal cannot be carried to a result, a default Outcome comes back
// without passing through settle.
RolloutTable::Outcome RolloutTable::playFrom(const ExpertPosition& position, const Hands& hands,
                                             const Play* move) {
    setUp(position, hands);
    Loop loop;
    loop.cursor = position.seat;
    loop.leader = position.leader;
    loop.takeover = position.takeover;
    loop.passes = position.passes;
    loop.out = position.outOrder;
    loop.active = kSeats - static_cast<int>(position.outOrder.size());
    loop.ownMultiple = position.ownMultiple;
    loop.rivalMultiple = position.rivalMultiple;
    loop.cbute = position.cbute;
    loop.bombCounts = position.bombCounts;
    bool mustLead = false;
    // 1. The move under test (none: the seat's classic choice, as any other turn).
    if (!move) {
        mustLead = position.leader < 0;
        if (!mustLead) {
            // An answer: the loop below starts at the seat after this one, so step back to it.
            loop.cursor = (position.seat + 1) % kSeats;
            // For seat 2 the cursor becomes 3, or 0 when seat 3 is out, and the loop's first step
            // comes down to 2 again.
            while (seat(loop.cursor).handCards.empty() && loop.cursor != position.seat)
                loop.cursor = (loop.cursor + 1) % kSeats;
        }
    } else if (!move->cards.empty()) {
        applyPlay(position.seat, *move);
        // A play that answers another ends the seat's series of leads; a lead keeps the count it
        // has.
        if (position.leader >= 0) seat(position.seat).setContinuShot(0);
        if (finishPlay(loop)) return settle(position, loop);
    } else if (++loop.passes == loop.active) {
        // The tested pass completed the round: with seat 0 out, three seats are active, and the
        // third pass hands the lead to seat 2. An earlier pass has merely been counted by the
        // condition, and the loop moves on.
        loop.passes = 0;
        loop.cursor = loop.takeover;
        if (loop.cursor < 0) return Outcome{};
        mustLead = true;
    }
    // 2. The classic seats play on, as the real turn loop runs them.
    for (int turn = 0; turn < kTurnLimit; ++turn) {
        if (mustLead) {
            DDZAIPlayer& player = seat(loop.cursor);
            const std::size_t before = player.handCards.size();
            // A lead has to shrink the hand. Stopping here keeps a seat that plays nothing from
            // being recorded as the leader.
            if (before == 0 || !player.chooseLead() || player.handCards.size() >= before) return Outcome{};
            if (finishPlay(loop)) return settle(position, loop);
        }
        mustLead = false;
        int moves = 0;
        do {
            // Skips seats that are out; the count ends the search after one full circle.
            loop.cursor = nextSeat(loop.cursor);
        } while (seat(loop.cursor).handCards.empty() && ++moves < kSeats);
        if (seat(loop.cursor).handCards.empty()) return Outcome{};
        if (loop.cursor == loop.leader) {
            // Everyone still in play passed: the seat leads again, one more time in a row.
            seat(loop.cursor).setContinuShot(seat(loop.cursor).getContinuShot() + 1);
            mustLead = true;
            continue;
        }
        DDZAIPlayer& player = seat(loop.cursor);
        const std::size_t before = player.handCards.size();
        bool played = player.chooseFollow(seat(loop.leader).shotCards);
        // A follow counts only if it shows cards and the hand got smaller; anything else is
        // treated as a pass.
        if (played && (player.shotCards.cards.empty() || player.handCards.size() >= before)) played = false;
        if (played) {
            player.setContinuShot(0);
            if (finishPlay(loop)) return settle(position, loop);
            continue;
        }
        // Reached only when the leader is out: a leader still in play is met by the check above
        // after active - 1 passes.
        if (++loop.passes != loop.active) continue;
        loop.passes = 0;
        loop.cursor = loop.takeover;
        if (loop.cursor < 0) return Outcome{};
        mustLead = true;
    }
    // The turn limit ran out before the deal was decided.
    return Outcome{};
}

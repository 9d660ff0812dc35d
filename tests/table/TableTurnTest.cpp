// Turns on the table: the play menu's states, the human's plays, hints and passes, refused
// selections, the computer seats' plays and pass marks, the grade panel and the in-game menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "SpyUserPlayer.h"
#include "TableBench.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItem.h"
#include "match/DDZPlayer.h"
#include "match/DDZPlayerMgr.h"
#include "rules/CardOwner.h"
#include "rules/CardRules.h"
#include "rules/DDZCard.h"
#include "rules/GameRandom.h"
#include "rules/RuleContext.h"
#include "table/DDZPortraitSprite.h"
#include "table/TableRoutes.h"

namespace {

constexpr int kLeft = 0, kTop = 1, kRight = 2, kBottom = 3;

bool isItemEnabled(DDZGameLayer* table, int tag) {
    MenuItem* item = TableProbe(*table).getPlayMenu()->getItemByTag(tag);
    return item && item->isEnabled();
}

SpyUserPlayer* human() {
    return dynamic_cast<SpyUserPlayer*>(DDZPlayerMgr::getInstance()->getUserPlayer());
}

int countEffects(TableBench& bench, const std::string& file) {
    return bench.countEffect(file);
}

// The tips on screen: sprites of the tip picture at the tip's z-order.
int countTips(DDZGameLayer* table) {
    int tips = 0;
    for (const auto& child : table->getChildren()) tips += child->getLocalZOrder() == DDZGameLayer::kTipZ;
    return tips;
}

// The number a portrait's badge shows, read back from its digit frames (last digit first).
int readCardCount(TableBench& bench, DDZPortraitSprite& portrait) {
    SpriteFrameCache& frames = bench.engine().getSpriteFrameCache();
    int value = 0, scale = 1;
    for (const auto& child : portrait.getCountNumber()->getChildren()) {
        auto* digit = dynamic_cast<Sprite*>(child.get());
        int found = -1;
        for (int d = 0; d <= 9 && digit; ++d)
            if (digit->getSpriteFrame() == frames.getSpriteFrameByName("card_" + std::to_string(d) + ".png"))
                found = d;
        if (found < 0) return -1;
        value += found * scale;
        scale *= 10;
    }
    return value;
}

class TableTurnTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameRandom::shared().seed(seed);
        bench.start();
        ASSERT_TRUE(bench.dealHand());
    }

    // Plays on until the human is to move with playState `state`; false if the deal ends first.
    bool playUntilHumanState(PlayState state) {
        for (int turns = 0; turns < 300; ++turns) {
            if (!bench.waitForHumanTurnOrResult()) return false;
            DDZGameLayer* table = bench.layer();
            const TableProbe probe(*table);
            if (probe.isResultShown()) return false;
            if (probe.getPlayState() == state) return true;
            bench.playHumanTurn();
        }
        return false;
    }

    uint64_t seed = 7;
    TableBench bench;
};

TEST_F(TableTurnTest, LeadOffersOnlyThePlayButtonOnceACardIsRaised) {
    ASSERT_TRUE(playUntilHumanState(PlayState::Lead));
    DDZGameLayer* table = bench.layer();
    const TableProbe probe(*table);
    EXPECT_TRUE(probe.getPlayMenu()->isVisible());
    EXPECT_FALSE(isItemEnabled(table, DDZGameLayer::kPassItemTag));
    EXPECT_FALSE(isItemEnabled(table, DDZGameLayer::kHintItemTag));
    EXPECT_FALSE(isItemEnabled(table, DDZGameLayer::kPlayItemTag));
    bench.tap(bench.stripPointOf(0));
    EXPECT_TRUE(isItemEnabled(table, DDZGameLayer::kPlayItemTag));
    bench.tap(bench.stripPointOf(0));
    EXPECT_FALSE(isItemEnabled(table, DDZGameLayer::kPlayItemTag));
    EXPECT_EQ(probe.getPlayMenu()->getUserData(), human());
    // The play button itself, tapped on screen, plays the raised card.
    bench.tap(bench.stripPointOf(0));
    DDZCard* card = probe.getHandSprites()[0]->getCard();
    const size_t handBefore = probe.getHandSprites().size();
    bench.tapMenuItem(probe.getPlayMenu(), DDZGameLayer::kPlayItemTag);
    EXPECT_FALSE(probe.getPlayMenu()->isVisible());
    ASSERT_EQ(probe.getPlayedSprites(kBottom).size(), 1u);
    EXPECT_EQ(probe.getPlayedSprites(kBottom)[0]->getCard(), card);
    // One card lies 22 left of the anchor.
    EXPECT_FLOAT_EQ(probe.getPlayedSprites(kBottom)[0]->getPositionX(),
                    probe.getPlayAnchor(kBottom).x - 22.0f);
    EXPECT_EQ(probe.getHandSprites().size(), handBefore - 1);
}

TEST_F(TableTurnTest, FollowOffersPassAndAHintWhenTheSeatHasOne) {
    ASSERT_TRUE(playUntilHumanState(PlayState::Follow));
    DDZGameLayer* table = bench.layer();
    const TableProbe probe(*table);
    EXPECT_TRUE(isItemEnabled(table, DDZGameLayer::kPassItemTag));
    EXPECT_EQ(isItemEnabled(table, DDZGameLayer::kHintItemTag), human()->followCardOwnCanPeek());
    EXPECT_FALSE(isItemEnabled(table, DDZGameLayer::kPlayItemTag));
}

TEST_F(TableTurnTest, RefusedSelectionShowsTheTipForASecondAndKeepsTheCardsRaised) {
    ASSERT_TRUE(playUntilHumanState(PlayState::Lead));
    DDZGameLayer* table = bench.layer();
    const TableProbe probe(*table);
    const auto& hand = probe.getHandSprites();
    // Two cards of different ranks are no lead.
    size_t other = 1;
    while (other < hand.size() && hand[other]->getCard()->getScore() == hand[0]->getCard()->getScore())
        ++other;
    ASSERT_LT(other, hand.size());
    bench.tap(bench.stripPointOf(other));
    bench.tap(bench.stripPointOf(0));
    table->onShotCardMenuItemShot(nullptr);
    EXPECT_EQ(countTips(table), 1);
    EXPECT_TRUE(probe.getPlayMenu()->isVisible());
    EXPECT_EQ(probe.getSelectedSprites(), (std::vector<DDZCardSprite*>{hand[other], hand[0]}));
    EXPECT_TRUE(hand[0]->getAHead());
    EXPECT_TRUE(probe.hasPendingCallback());
    // The validation got the cards in the order they were raised.
    ASSERT_EQ(human()->received.size(), 2u);
    EXPECT_EQ(human()->received[0], hand[other]->getCard());
    EXPECT_EQ(human()->received[1], hand[0]->getCard());
    bench.pump(0.9);
    EXPECT_EQ(countTips(table), 1);
    bench.pump(0.2);
    EXPECT_EQ(countTips(table), 0);
}

TEST_F(TableTurnTest, ComputerPlaysLieAtTheirAnchorsAndPassMarksStayUntilCleared) {
    int playsSeen = 0, passesSeen = 0;
    for (int turns = 0; turns < 300 && (playsSeen < 3 || passesSeen < 1); ++turns) {
        if (!bench.waitForHumanTurnOrResult()) FAIL() << "hang";
        DDZGameLayer* table = bench.layer();
        const TableProbe probe(*table);
        if (probe.isResultShown()) break;
        for (int seat : {kLeft, kTop, kRight}) {
            DDZPlayer* player = DDZPlayerMgr::getInstance()->getPlayer(static_cast<PlayerPosition>(seat));
            const auto& played = probe.getPlayedSprites(seat);
            Sprite* mark = probe.getSeatMark(seat);
            if (!played.empty()) {
                ++playsSeen;
                EXPECT_FALSE(mark->isVisible());
                ASSERT_EQ(played.size(), player->shotCards.cards.size());
                const Vec2 anchor = probe.getPlayAnchor(seat);
                const int direction = seat == kRight ? -1 : 1;
                for (size_t i = 0; i < played.size(); ++i) {
                    EXPECT_EQ(played[i]->getCard(), player->shotCards.cards[i]);
                    EXPECT_FLOAT_EQ(played[i]->getPositionX(),
                                    anchor.x + 22.0f * direction * static_cast<float>(i));
                    EXPECT_FLOAT_EQ(played[i]->getPositionY(), anchor.y);
                    EXPECT_FLOAT_EQ(played[i]->getScale(), 0.55f);
                    EXPECT_EQ(played[i]->getLocalZOrder(), 1000 + direction * static_cast<int>(i));
                }
                DDZPortraitSprite* portrait = probe.getPortrait(seat);
                EXPECT_TRUE(portrait->getCountBadge()->isVisible());
                EXPECT_EQ(readCardCount(bench, *portrait), static_cast<int>(player->handCards.size()));
            } else if (mark->isVisible()) {
                ++passesSeen;
                EXPECT_TRUE(player->shotCards.cards.empty());
                ASSERT_NE(mark->getSpriteFrame(), nullptr);
                EXPECT_EQ(mark->getSpriteFrame(), bench.engine().getSpriteFrameCache().getSpriteFrameByName(
                                                      DDZGameLayer::kPassMarkFrame));
            }
        }
        bench.playHumanTurn();
    }
    EXPECT_GE(playsSeen, 3);
    EXPECT_GE(passesSeen, 1);
}

// A position set up directly, with no deal running: the human seat holds a scripted hand laid
// out on the table, a computer seat's play may lie on it, and a stand-in game thread asks the
// human seat for its turn as the turn loop does (the seat then waits for the table's buttons).
class ScriptedTurnTest : public ::testing::Test {
protected:
    void SetUp() override {
        bench.start();
        DDZPlayerMgr* seats = DDZPlayerMgr::getInstance();
        human()->setTurnStopToken(seats->getStopToken());
    }
    void TearDown() override {
        // A turn still waiting is let go by leaving the table.
        if (game.joinable()) {
            bench.layer()->onToolBarMenuItemGoBack(nullptr);
            finishTurn();
        }
        DDZPlayerMgr* seats = DDZPlayerMgr::getInstance();
        seats->setLastShotPlayer(nullptr);
        for (DDZPlayer* seat : seats->getPlayers()) {
            seat->handCards.clear();
            seat->shotCards = ShotCards{};
        }
    }

    // Cards of the scores, suits taking turns so equal scores differ.
    std::vector<DDZCard*> makeCards(std::initializer_list<int> scores) {
        std::vector<DDZCard*> made;
        for (int score : scores) {
            const auto suit = static_cast<CardSuit>(owned.size() % 4);
            owned.push_back(std::make_unique<DDZCard>(suit, static_cast<unsigned>(score), CardOwner{}));
            made.push_back(owned.back().get());
        }
        return made;
    }
    // The human seat holds cards of the scores (lowest first, as a dealt hand is sorted), on the
    // table and in the seat's hint analysis.
    void giveHuman(std::initializer_list<int> scores) {
        human()->handCards = makeCards(scores);
        human()->reviewCards();
        bench.probe().layOutHand(human()->handCards);
    }
    // seat's play lies on the table as the one to beat.
    DDZPlayer* lastPlay(PlayerPosition position, std::initializer_list<int> scores) {
        DDZPlayerMgr* seats = DDZPlayerMgr::getInstance();
        DDZPlayer* seat = seats->getPlayer(position);
        std::vector<DDZCard*> cards = makeCards(scores);
        EXPECT_TRUE(CardRules::isCanShotWithCard(cards, RuleContext{}, seat->shotCards));
        seats->setLastShotPlayer(seat);
        return seat;
    }
    // The human seat's lead or follow starts on the stand-in thread; true once the buttons are up.
    bool startLead() {
        game = std::thread([] { human()->shotCardOwn(); });
        return bench.pumpUntil([this] { return bench.isHumanTurn(); });
    }
    bool startFollow(DDZPlayer* shooter) {
        game = std::thread([shooter] { human()->followCardOwn(shooter->shotCards); });
        return bench.pumpUntil([this] { return bench.isHumanTurn(); });
    }
    // Waits until the stand-in thread has had its answer; false if it hangs.
    bool finishTurn() {
        const bool ended = bench.pumpUntil([this] { return !bench.probe().hasPendingCallback(); }, 0.0);
        if (game.joinable()) game.join();
        return ended;
    }

    std::vector<std::unique_ptr<DDZCard>> owned;  // outlives the table's sprites of them
    TableBench bench;
    std::thread game;
};

TEST_F(ScriptedTurnTest, FollowWithoutHintsKeepsTheHintButtonDisabled) {
    // Nothing in the hand beats a pair of kings, and it holds no bomb.
    giveHuman({3, 4, 5, 7, 9});
    DDZPlayer* left = lastPlay(PlayerPosition::Left, {13, 13});
    ASSERT_TRUE(startFollow(left));
    ASSERT_FALSE(human()->followCardOwnCanPeek());
    DDZGameLayer* table = bench.layer();
    const TableProbe probe(*table);
    EXPECT_EQ(probe.getPlayState(), PlayState::Follow);
    EXPECT_FALSE(isItemEnabled(table, DDZGameLayer::kHintItemTag));
    EXPECT_TRUE(isItemEnabled(table, DDZGameLayer::kPassItemTag));
    // Hint with nothing to offer passes.
    const size_t handBefore = probe.getHandSprites().size();
    table->onShotCardMenuItemPrompt(nullptr);
    EXPECT_FALSE(probe.getPlayMenu()->isVisible());
    EXPECT_EQ(probe.getHandSprites().size(), handBefore);
    ASSERT_TRUE(finishTurn());
    EXPECT_EQ(human()->handCards.size(), handBefore);
}

TEST_F(ScriptedTurnTest, ValidPlayIsLaidOutInTheOrderTheValidationLeftIt) {
    giveHuman({3, 4, 5, 6, 6, 8, 9, 10, 11, 12, 13, 14});
    ASSERT_TRUE(startLead());
    DDZGameLayer* table = bench.layer();
    const TableProbe probe(*table);
    ASSERT_EQ(probe.getPlayState(), PlayState::Lead);
    const auto& hand = probe.getHandSprites();
    // The pair of sixes; its higher-index card is raised second.
    const size_t first = 3;
    DDZCard* a = hand[first]->getCard();
    DDZCard* b = hand[first + 1]->getCard();
    ASSERT_EQ(a->getScore(), 6);
    ASSERT_EQ(b->getScore(), 6);
    bench.tap(bench.stripPointOf(first));
    bench.tap(bench.stripPointOf(first + 1));
    const size_t before = hand.size();
    table->onShotCardMenuItemShot(nullptr);
    EXPECT_EQ(human()->received, (std::vector<DDZCard*>{a, b}));
    EXPECT_FALSE(probe.getPlayMenu()->isVisible());
    EXPECT_EQ(probe.getHandSprites().size(), before - 2);
    EXPECT_TRUE(probe.getSelectedSprites().empty());
    const auto& played = probe.getPlayedSprites(kBottom);
    ASSERT_EQ(played.size(), 2u);
    const Vec2 anchor = probe.getPlayAnchor(kBottom);
    for (size_t i = 0; i < played.size(); ++i) {
        EXPECT_EQ(played[i]->getCard(), human()->validated[i]);
        EXPECT_FLOAT_EQ(played[i]->getPositionX(), anchor.x - 11.0f * 3 + 22.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(played[i]->getPositionY(), anchor.y);
        EXPECT_FLOAT_EQ(played[i]->getScale(), 0.6f);
        EXPECT_EQ(played[i]->getLocalZOrder(), 1000 + static_cast<int>(i));
    }
    // The hand closes up again.
    EXPECT_NEAR(probe.getCardSpacing(), std::min((844.0f - 96.0f) / static_cast<float>(before - 3), 96.0f),
                0.01f);
    EXPECT_LT(probe.getCardSpacing(), 96.0f) << "a hand long enough to overlap";
    // The pair is announced in the human's voice.
    EXPECT_EQ(
        countEffects(bench, "audio/effect/Audio_Card_Double_" + std::to_string(a->getScore()) + "_M.mp3"), 1);
    // The seat took the play: its hand lost the two cards.
    ASSERT_TRUE(finishTurn());
    EXPECT_EQ(human()->handCards.size(), before - 2);
}

TEST_F(ScriptedTurnTest, HintRaisesEachSuggestionInTurnAfterLoweringTheLastOne) {
    // Four singles beat a four: the hint steps through them.
    giveHuman({3, 6, 8, 9, 13});
    DDZPlayer* left = lastPlay(PlayerPosition::Left, {4});
    ASSERT_TRUE(startFollow(left));
    ASSERT_GE(human()->getHints().size(), 2u);
    DDZGameLayer* table = bench.layer();
    const TableProbe probe(*table);
    EXPECT_TRUE(isItemEnabled(table, DDZGameLayer::kHintItemTag));
    bench.tap(bench.stripPointOf(0));
    table->onShotCardMenuItemPrompt(nullptr);
    const auto firstHint = probe.getSelectedSprites();
    ASSERT_FALSE(firstHint.empty());
    EXPECT_TRUE(isItemEnabled(table, DDZGameLayer::kPlayItemTag));
    for (const DDZCardSprite* sprite : probe.getHandSprites())
        EXPECT_EQ(sprite->getAHead(),
                  std::find(firstHint.begin(), firstHint.end(), sprite) != firstHint.end());
    table->onShotCardMenuItemPrompt(nullptr);
    EXPECT_NE(probe.getSelectedSprites(), firstHint) << "the second press shows the next suggestion";
    for (const DDZCardSprite* sprite : probe.getHandSprites()) {
        const bool listed = std::find(probe.getSelectedSprites().begin(), probe.getSelectedSprites().end(),
                                      sprite) != probe.getSelectedSprites().end();
        EXPECT_EQ(sprite->getAHead(), listed);
        EXPECT_FLOAT_EQ(sprite->getPositionY(), 63.0f + (listed ? probe.getRaiseHeight() : 0.0f));
    }
    EXPECT_TRUE(probe.getPlayMenu()->isVisible());
    // Pass lowers everything and answers the game thread.
    table->onShotCardMenuItemPass(nullptr);
    EXPECT_FALSE(probe.getPlayMenu()->isVisible());
    EXPECT_TRUE(probe.getSelectedSprites().empty());
    EXPECT_FALSE(isItemEnabled(table, DDZGameLayer::kPlayItemTag));
    for (const DDZCardSprite* sprite : probe.getHandSprites()) EXPECT_FALSE(sprite->getAHead());
    EXPECT_FALSE(probe.hasPendingCallback());
    EXPECT_GE(countEffects(bench, "audio/effect/Audio_Pass2_M.mp3"), 1);
    ASSERT_TRUE(finishTurn());
}

TEST_F(ScriptedTurnTest, ClearingASeatTakesItsCardsOrItsPassMarkOffTheTable) {
    // The left seat's pair lies on the table and the top seat's pass mark shows.
    DDZGameLayer* table = bench.layer();
    const TableProbe probe(*table);
    DDZPlayer* left = lastPlay(PlayerPosition::Left, {9, 9});
    left->handCards = makeCards({3, 5});
    table->shotCardOwnWithAI(left);
    DDZPlayer* top = DDZPlayerMgr::getInstance()->getPlayer(PlayerPosition::Top);
    table->followCardOwnWithAI(top);
    ASSERT_EQ(probe.getPlayedSprites(kLeft).size(), 2u);
    ASSERT_TRUE(probe.getSeatMark(kTop)->isVisible());
    const size_t children = table->getChildrenCount();
    for (DDZPlayer* player : {left, top}) {
        const int seat = static_cast<int>(player->getPlayerPosition());
        // The game thread's call comes from a stand-in thread.
        std::thread caller([table, player] { table->clearShotCardResponse(player); });
        ASSERT_TRUE(bench.pumpUntil([probe, seat] {
            return probe.getPlayedSprites(seat).empty() && !probe.getSeatMark(seat)->isVisible();
        }));
        caller.join();
    }
    EXPECT_EQ(table->getChildrenCount(), children - 2);
}

TEST_F(TableTurnTest, GradeShowsBothMultiplesAndNotTheThirdValue) {
    DDZGameLayer* table = bench.layer();
    const TableProbe probe(*table);
    std::thread game([table] { table->showGrade(2, 4, 7); });
    ASSERT_TRUE(
        bench.pumpUntil([probe] { return probe.getOwnMultipleLabel()->getString() == "本方倍数: 2"; }));
    game.join();
    EXPECT_EQ(probe.getRivalMultipleLabel()->getString(), "对方倍数: 4");
    EXPECT_EQ(probe.getBaseScoreLabel()->getString(), "底分: 15");
}

TEST_F(TableTurnTest, MenuButtonSlidesThePanelInAndOutAndIgnoresTapsWhileItMoves) {
    DDZGameLayer* table = bench.layer();
    const TableProbe probe(*table);
    Sprite* panel = probe.getSettingPanel();
    ASSERT_NE(panel, nullptr);
    const Vec2 start = panel->getPosition();
    const float width = panel->getContentSize().width;
    const int clicksBefore = countEffects(bench, DDZGameLayer::kClickSound);
    table->onMenuItemPopup(nullptr);
    bench.pump(0.25);
    table->onMenuItemPopup(nullptr);
    EXPECT_TRUE(probe.isPanelOpen());
    bench.pump(0.3);
    EXPECT_FLOAT_EQ(panel->getPositionX(), start.x - width);
    table->onMenuItemPopup(nullptr);
    bench.pump(0.6);
    EXPECT_FALSE(probe.isPanelOpen());
    EXPECT_EQ(panel->getPosition(), start);
    EXPECT_EQ(countEffects(bench, DDZGameLayer::kClickSound), clicksBefore + 3);
}

TEST_F(TableTurnTest, SettingsButtonOpensTheRegisteredDialogOverTheTable) {
    DDZGameLayer* table = bench.layer();
    const TableProbe probe(*table);
    const int clicksBefore = countEffects(bench, DDZGameLayer::kClickSound);
    table->onMenuItemSetting(nullptr);
    EXPECT_EQ(countEffects(bench, DDZGameLayer::kClickSound), clicksBefore + 1);
    Node* openedOn = nullptr;
    TableRoutes routes;
    routes.openSettings = [&openedOn](Node* parent) { openedOn = parent; };
    TableRoutes::install(std::move(routes));
    table->onMenuItemSetting(nullptr);
    TableRoutes::install({});
    EXPECT_EQ(openedOn, bench.scene());
}

// A seat that plays whatever its record says, for the animations of plays no deal may bring.
TEST_F(TableTurnTest, BombPlaysItsVoiceAndAnimationAndVibratesOnceAtItsEnd) {
    DDZGameLayer* table = bench.layer();
    const TableProbe probe(*table);
    DDZPlayer bomber;
    bomber.setPlayerSex(PlayerSex::Female);
    bomber.shotCards.type = CardComboType::Bomb;
    bomber.shotCards.firstScore = 9;
    bench.backend().clearRecordings();
    table->playEffectAndAnimate(&bomber);
    EXPECT_EQ(countEffects(bench, "audio/FemaleSound/Audio_Card_Bomb_W.mp3"), 1);
    EXPECT_EQ(countEffects(bench, "audio/effect/CardType_Bomb.mp3"), 1);
    bench.pump(0.8);
    EXPECT_TRUE(bench.backend().getVibrations().empty());
    bench.pump(0.1);
    ASSERT_EQ(bench.backend().getVibrations().size(), 1u);
    EXPECT_DOUBLE_EQ(bench.backend().getVibrations()[0], 0.5);
    // A single has its voice and no animation.
    bomber.shotCards.type = CardComboType::Single;
    const size_t children = table->getChildrenCount();
    table->playEffectAndAnimate(&bomber);
    EXPECT_EQ(table->getChildrenCount(), children);
    EXPECT_EQ(countEffects(bench, "audio/FemaleSound/Audio_Card_Single_9_W.mp3"), 1);
}

}  // namespace

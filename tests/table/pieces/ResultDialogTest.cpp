// The end of a deal: the table's settler moves the stored balance once (never below 0), and the
// result dialog shows the same outcome: heading, amount, base score, multiple, the other seats'
// signed amounts, the result kind and the win or lose animation; its two buttons hand control
// back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "PiecesTestBench.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/TouchListener.h"
#include "engine/store/KeyValueStore.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItem.h"
#include "match/DealOutcome.h"
#include "profile/ProfileService.h"
#include "table/DDZPortraitSprite.h"
#include "table/DealSettler.h"
#include "table/ResultDialog.h"

namespace {

// What a deal leaves for the dialog: the four seats' bomb rewards, base and multiple.
struct Deal {
    // Tests that do not care about the figures pass {} and get these defaults: a couple's win of
    // 15 x 1 with no bomb rewards.
    bool won = true;
    PlayResult result = PlayResult::Couple;
    int basisScore = 15;
    int multiple = 1;
    std::array<int, 4> cbute{};  // by seat: left, top, right, bottom (the human)
};

// The outcome of deal: the human's team (or the left seat) went out first.
DealOutcome outcomeOf(const Deal& deal) {
    const PlayerPosition firstOut = deal.won ? PlayerPosition::Bottom : PlayerPosition::Left;
    // The multiple goes in before the base score, the reverse of their order in Deal. Both are
    // plain ints there, so a swap would still compile.
    return DealOutcome::fromFigures(deal.result, {firstOut}, deal.multiple, 1, deal.basisScore, deal.cbute);
}

// A store file of this test alone, never written before it starts.
std::filesystem::path freshStoreFile() {
    // The serial number separates tests within one process, and the process id separates processes
    // running side by side.
    static int serial = 0;
    const auto file =
        std::filesystem::temp_directory_path() /
        ("quillmoor-result-test-" + std::to_string(::getpid()) + "-" + std::to_string(serial++) + ".txt");
    // An earlier process may have had the same id and left its file behind. Removing a file that
    // does not exist is no error.
    std::filesystem::remove(file);
    return file;
}

class ResultDialogTest : public PiecesTest {
protected:
    // Each test starts with four portraits on the layer and a store of its own, so no balance
    // carries over from another test.
    ResultDialogTest()
        : storeFile(freshStoreFile()), storeOfTest(storeFile), profile(storeOfTest), use(profile) {
        // The order the table passes them in: the human, then top, left and right.
        const struct {
            const char* head;
            const char* name;
            PortraitPosition seat;
        } portraitsInOrder[] = {{"images/head/head_m_1.png", "Me", PortraitPosition::Bottom},
                                {"images/head/head_w_1.png", "Partner", PortraitPosition::Top},
                                {"images/head/head_m_2.png", "Lefty", PortraitPosition::Left},
                                {"images/head/head_w_2.png", "Righty", PortraitPosition::Right}};
        for (const auto& p : portraitsInOrder) {
            RefPtr<DDZPortraitSprite> portrait = DDZPortraitSprite::create(p.head, p.name, p.seat);
            layer()->addChild(portrait);
            // These are plain pointers. The local reference ends with each round, and the layer's
            // child list is what keeps the portrait alive.
            portraits.push_back(portrait.get());
        }
    }
    ~ResultDialogTest() override {
        std::error_code ignored;
        // The error_code overload reports a failed removal there instead of throwing, which must
        // not happen in a destructor.
        std::filesystem::remove(storeFile, ignored);
    }

    KeyValueStore& store() { return storeOfTest; }
    // The -1 marks a key that was never written. It cannot be mistaken for a settled balance,
    // which stops at 0.
    int balance() { return store().getInt("TotalScore", -1); }

    ResultContext contextOf(const Deal& deal) {
        ResultContext context;
        // The outcome is worked out afresh from the deal, so the dialog and the settler get equal
        // outcomes without sharing one object.
        context.outcome = outcomeOf(deal);
        context.portraits = portraits;
        return context;
    }

    // Settles deal over a stored balance as the table does (into `settled`), then builds its
    // dialog and puts it on the scene.
    RefPtr<ResultDialog> open(const Deal& deal, int storedBalance) {
        // The balance must be stored before settling, because settleOnce starts from it. Each call
        // uses a new DealSettler, so a test can open several deals in turn and each one moves the
        // balance.
        store().setInt("TotalScore", storedBalance);
        settled = DealSettler().settleOnce(outcomeOf(deal));
        // The first callback counts confirms and the second cancels. When no dialog is made, null
        // goes back to the caller and the scene is left alone, though the balance has already
        // moved.
        RefPtr<ResultDialog> dialog =
            ResultDialog::createWithCB([this] { ++confirms; }, [this] { ++cancels; }, contextOf(deal));
        if (dialog) scene()->addChild(dialog);
        return dialog;
    }

    // The digits a number sprite shows, left to right.
    std::string shownDigits(const NumSprite* number, const std::string& prefix) {
        // Digits go in at the front because the children run from the last digit to the first: 5
        // and then 4 read as "45".
        std::string digits;
        if (!number) return digits;
        for (const auto& child : number->getChildren()) {
            const auto* sprite = dynamic_cast<const Sprite*>(child.get());
            for (char d = '0'; d <= '9'; ++d)
                if (sprite && sprite->getSpriteFrame() ==
                                  engine().getSpriteFrameCache().getSpriteFrameByName(prefix + d + ".png"))
                    digits.insert(digits.begin(), d);
        }
        return digits;
    }

    // The strings of the labels directly under node, in child order.
    static std::vector<std::string> labelsOf(const Node& node) {
        // Children that are not labels are skipped, so a seat line with a head, a name and an
        // amount gives just the two texts, name first.
        std::vector<std::string> texts;
        for (const auto& child : node.getChildren())
            if (const auto* label = dynamic_cast<const Label*>(child.get()))
                texts.push_back(label->getString());
        return texts;
    }

    // Sprites under parent (one level) showing the sprite frame name.
    int countFrame(const Node& parent, const std::string& frame) {
        // Frames are compared as cache objects. Since one level is searched, the light must be
        // looked for on the dialog and the result kind on the panel.
        SpriteFrame* wanted = engine().getSpriteFrameCache().getSpriteFrameByName(frame);
        int count = 0;
        for (const auto& child : parent.getChildren()) {
            const auto* sprite = dynamic_cast<const Sprite*>(child.get());
            if (sprite && sprite->getSpriteFrame() == wanted) ++count;
        }
        return count;
    }

    // The menu hangs on the panel, not on the dialog itself. The result is null when the panel has
    // none.
    static Menu* menuOf(const ResultDialog& dialog) {
        for (const auto& child : dialog.getPanel()->getChildren())
            if (auto* menu = dynamic_cast<Menu*>(child.get())) return menu;
        return nullptr;
    }

    // Members are built in this order and destroyed in reverse: the store needs the file path, the
    // profile needs the store, and the override needs the profile. Moving one of them would let it
    // use another before it exists.
    std::filesystem::path storeFile;
    KeyValueStore storeOfTest;
    ProfileService profile;
    ProfileService::ScopedOverride use;
    std::vector<DDZPortraitSprite*> portraits;
    // Holds what the latest open call settled, and is overwritten by the next.
    DealSettlement settled;
    int confirms = 0;
    int cancels = 0;
};

TEST_F(ResultDialogTest, SettlesHeadingAmountAndStoredBalance) {
    struct Case {
        const char* what;
        Deal deal;
        int before;
        const char* heading;
        const char* digits;
        int after;
    };
    // A couple moves base x multiple, a single half of that and a standoff a third, in whole
    // numbers: 15 gives 15, 7 and 5. The human's own bomb figure, the last of the four, is then
    // added: 15 x 4 + 18 = 78. On a loss it counts against the amount lost: 15 x 8 - 18 = 102. A
    // loss of 4800 over a balance of 100 stores 0, yet the dialog still shows 4800.
    const Case cases[] = {
        {"couple won", {true, PlayResult::Couple, 15, 1, {}}, 1000, "恭喜您赢了", "15", 1015},
        {"single won", {true, PlayResult::Single, 15, 1, {}}, 1000, "恭喜您赢了", "07", 1007},
        {"standoff won", {true, PlayResult::Standoff, 15, 1, {}}, 1000, "恭喜您赢了", "05", 1005},
        {"couple lost", {false, PlayResult::Couple, 15, 1, {}}, 1000, "遗憾您输了", "15", 985},
        {"bomb rewards count",
         {true, PlayResult::Couple, 15, 4, {-6, 18, -6, 18}},
         200,
         "恭喜您赢了",
         "78",
         278},
        {"won with amount 0", {true, PlayResult::Couple, 15, 1, {0, 0, 0, -15}}, 500, "遗憾您输了", "0", 500},
        {"loss larger than the balance",
         {false, PlayResult::Couple, 1200, 4, {}},
         100,
         "遗憾您输了",
         "4800",
         0},
        {"loss of exactly the balance", {false, PlayResult::Single, 480, 2, {}}, 480, "遗憾您输了", "480", 0},
        {"loss from nothing", {false, PlayResult::Standoff, 72, 1, {}}, 0, "遗憾您输了", "24", 0},
        {"the team's own bombs soften a loss",
         {false, PlayResult::Couple, 15, 8, {-6, 18, -6, 18}},
         1000,
         "遗憾您输了",
         "102",
         898},
    };
    for (const Case& c : cases) {
        RefPtr<ResultDialog> dialog = open(c.deal, c.before);
        ASSERT_NE(dialog, nullptr) << c.what;
        EXPECT_EQ(balance(), c.after) << c.what;
        // The balance the settler returns must match the one read back from the store, also where
        // the loss was cut off at 0.
        EXPECT_EQ(settled.balance, c.after) << c.what;
        ASSERT_NE(dialog->getHeadingLabel(), nullptr);
        EXPECT_EQ(dialog->getHeadingLabel()->getString(), c.heading) << c.what;
        // A single digit is padded to two, as in "07", but an amount of 0 is drawn as one "0". No
        // sign is drawn; the heading tells gain from loss.
        EXPECT_EQ(shownDigits(dialog->getAmountNumber(), "ying_num_"), c.digits) << c.what;
        EXPECT_GE(balance(), 0);
        dialog->removeFromParent();
    }
}

TEST_F(ResultDialogTest, ANegativeAmountShowsItsSize) {
    // A human whose bomb charges outweigh the base: the amount is -5, drawn as 5.
    RefPtr<ResultDialog> dialog = open({true, PlayResult::Couple, 15, 1, {0, 0, 0, -20}}, 1000);
    ASSERT_NE(dialog, nullptr);
    // The settlement keeps both forms: 15 x 1 - 20 = -5 with its direction, and the size 5 for
    // drawing.
    EXPECT_EQ(settled.signedAmount, -5);
    EXPECT_EQ(settled.amount, 5);
    EXPECT_EQ(shownDigits(dialog->getAmountNumber(), "ying_num_"), "05");
    // The deal was won, yet the losing heading appears. It follows the human's amount and not the
    // winning team, and an amount of 0 also counts as losing.
    EXPECT_EQ(dialog->getHeadingLabel()->getString(), "遗憾您输了");
}

TEST_F(ResultDialogTest, ExtremeValuesAreClampedNotWrapped) {
    // The smallest int has no positive counterpart in an int: its size is one more than the
    // largest. The drawn amount therefore stops at the largest int.
    RefPtr<ResultDialog> dialog =
        open({true, PlayResult::Couple, std::numeric_limits<int>::min(), 1, {}}, 1000);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(balance(), 0) << "a win of a hugely negative amount floors at 0";
    EXPECT_EQ(shownDigits(dialog->getAmountNumber(), "ying_num_"),
              std::to_string(std::numeric_limits<int>::max()));
    dialog->removeFromParent();

    // Twice the largest int does not fit in an int. Wrapped to 32 bits it would be -2, and a loss
    // of -2 would raise the balance to 1002 instead of emptying it.
    dialog = open({false, PlayResult::Couple, std::numeric_limits<int>::max(), 2, {}}, 1000);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(balance(), 0);
}

TEST_F(ResultDialogTest, SettlesOnceNoMatterWhatFollows) {
    RefPtr<ResultDialog> dialog = open({false, PlayResult::Couple, 15, 2, {}}, 1000);
    ASSERT_NE(dialog, nullptr);
    // 15 x 2 = 30 is taken from 1000 before the dialog exists.
    EXPECT_EQ(balance(), 970);
    // Five seconds carry the dialog through its fly-in and into the animation after it, then both
    // button handlers run with a null sender. None of these may touch the balance again.
    advance(5.0);
    dialog->onMenuItemConfirm(nullptr);
    dialog->onMenuItemCancel(nullptr);
    EXPECT_EQ(balance(), 970);
}

TEST_F(ResultDialogTest, PanelAndHumanLineSitWhereTheyBelong) {
    RefPtr<ResultDialog> dialog = open({true, PlayResult::Couple, 15, 3, {}}, 1000);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getColor(), Color3(0, 0, 0));
    EXPECT_EQ(dialog->getOpacity(), 150);
    EXPECT_EQ(dialog->getContentSize(), Size(854, 480));

    Sprite* panel = dialog->getPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getSpriteFrame(),
              engine().getSpriteFrameCache().getSpriteFrameByName("game_result.png"));
    // Half of the 854 x 480 screen.
    EXPECT_EQ(panel->getPosition(), Vec2(427, 240));
    // The light added later has order 0, so this keeps the panel in front of it.
    EXPECT_EQ(panel->getLocalZOrder(), 10);
    // Heights grow upwards, so places measured from the panel's top are written as H minus a
    // distance.
    const float H = panel->getContentSize().height;

    // The head (76 x 76) at (85, H - 165); the heading below and right of it.
    Label* heading = dialog->getHeadingLabel();
    EXPECT_EQ(heading->getFontName(), "Arial");
    EXPECT_FLOAT_EQ(heading->getFontSize(), 30.0f);
    EXPECT_EQ(heading->getColor(), Color3(157, 116, 86));
    EXPECT_EQ(heading->getAnchorPoint(), Vec2(0, 1));
    EXPECT_NEAR(heading->getPositionX(), 85 + 38, 1e-3);
    // The head is drawn at 0.8 of its size, 60.8 high with its top at H - 165. The heading's top
    // edge is 5 below that, at H - 230.8. The 38 in its x is half the unscaled 76.
    EXPECT_NEAR(heading->getPositionY(), H - 165 - 0.8f * 76 - 5, 1e-3);

    // The drawn digits start 30 points right of the heading: their bottom-left corner is the anchor.
    NumSprite* amount = dialog->getAmountNumber();
    ASSERT_EQ(amount->getChildrenCount(), 2u) << "45";
    // The starting bounds lie far outside the panel, so the first digit replaces all three.
    float left = 1e9f, bottom = 1e9f, right = -1e9f;
    for (const auto& digit : amount->getChildren()) {
        // A digit's box is in the number sprite's coordinates, so the sprite's position is added
        // to reach the panel's. Its scale is left out here because two digits fit at full size;
        // the test for long amounts has to multiply by it.
        const Rect box = digit->getBoundingBox();
        left = std::min(left, amount->getPositionX() + box.getMinX());
        right = std::max(right, amount->getPositionX() + box.getMaxX());
        bottom = std::min(bottom, amount->getPositionY() + box.getMinY());
    }
    EXPECT_NEAR(left, heading->getPositionX() + heading->getContentSize().width + 30, 1e-3);
    // The heading hangs from its top-left corner, so its lower edge is its y less its height. The
    // digits' feet stand 20 above that edge.
    EXPECT_NEAR(bottom, heading->getPositionY() - heading->getContentSize().height + 20, 1e-3);
    EXPECT_NEAR(right - left, 2 * 26, 1e-3) << "two digits 26 wide, side by side";

    const std::vector<std::string> panelTexts = labelsOf(*panel);
    // The loop below checks nothing when no label carries this text, so its presence is tested
    // first.
    EXPECT_NE(std::find(panelTexts.begin(), panelTexts.end(), "Me"), panelTexts.end()) << "the human's name";
    for (const auto& child : panel->getChildren()) {
        const auto* label = dynamic_cast<const Label*>(child.get());
        if (label && label->getString() == "Me") {
            EXPECT_EQ(label->getAnchorPoint(), Vec2(0, 0.5f));
            // Five right of the drawn head: 85 + 60.8 + 5 = 150.8. Its middle is 2 below the
            // head's middle, 30.4 down from the top.
            EXPECT_NEAR(label->getPositionX(), 85 + 0.8f * 76 + 5, 1e-3);
            EXPECT_NEAR(label->getPositionY(), H - 165 - 0.4f * 76 - 2, 1e-3);
            EXPECT_FLOAT_EQ(label->getFontSize(), 20.0f);
        }
    }

    Label* basis = dialog->getBasisLabel();
    Label* multiple = dialog->getMultipleLabel();
    ASSERT_NE(basis, nullptr);
    ASSERT_NE(multiple, nullptr);
    EXPECT_EQ(basis->getString(), "底分 x 15");
    EXPECT_EQ(multiple->getString(), "倍数 x 3");
    EXPECT_FLOAT_EQ(basis->getFontSize(), 18.0f);
    EXPECT_EQ(basis->getPosition(), Vec2(heading->getPositionX(), H / 2 - 30));
    // One line height and a gap of 5 below the base score, so the spacing follows the font.
    EXPECT_NEAR(multiple->getPositionY(), H / 2 - 30 - basis->getContentSize().height - 5, 1e-3);
    EXPECT_EQ(multiple->getPositionX(), heading->getPositionX());
}

TEST_F(ResultDialogTest, LongAmountsStayLeftOfTheDividerAndKeepTheirCorner) {
    // The panel pictures divide the human's column from the other seats at 0.56 of their width.
    const struct {
        Deal deal;
        const char* digits;
    } cases[] = {
        {{true, PlayResult::Couple, 15, 3, {}}, "45"},
        {{false, PlayResult::Couple, 1200, 16, {0, 0, 0, 54}}, "19146"},
        {{true, PlayResult::Couple, 1200, 256, {}}, "307200"},
    };
    // The amounts are 15 x 3 = 45, then 1200 x 16 - 54 = 19146 and 1200 x 256 = 307200, so two,
    // five and six digits are tried. The stored million covers the loss in full.
    for (const auto& c : cases) {
        RefPtr<ResultDialog> dialog = open(c.deal, 1000000);
        ASSERT_NE(dialog, nullptr) << c.digits;
        NumSprite* amount = dialog->getAmountNumber();
        ASSERT_NE(amount, nullptr) << c.digits;
        EXPECT_EQ(shownDigits(amount, "ying_num_"), c.digits);
        const Label* heading = dialog->getHeadingLabel();
        float left = 1e9f, bottom = 1e9f, right = -1e9f;
        for (const auto& digit : amount->getChildren()) {
            const Rect box = digit->getBoundingBox();
            // The boxes do not include the number sprite's own scale, so it is multiplied in
            // before the position is added. Shrinking a long amount must leave its bottom-left
            // corner where a short one has it.
            left = std::min(left, amount->getPositionX() + amount->getScaleX() * box.getMinX());
            right = std::max(right, amount->getPositionX() + amount->getScaleX() * box.getMaxX());
            bottom = std::min(bottom, amount->getPositionY() + amount->getScaleY() * box.getMinY());
        }
        EXPECT_NEAR(left, heading->getPositionX() + heading->getContentSize().width + 30, 1e-3) << c.digits;
        EXPECT_NEAR(bottom, heading->getPositionY() - heading->getContentSize().height + 20, 1e-3)
            << c.digits;
        EXPECT_LT(right, dialog->getPanel()->getContentSize().width * 0.56f) << c.digits;
        // Both directions must shrink alike, or the digits would look squashed.
        EXPECT_FLOAT_EQ(amount->getScaleX(), amount->getScaleY()) << c.digits;
        dialog->removeFromParent();
    }
}

TEST_F(ResultDialogTest, OtherSeatsCarryTheirSignsAndAmounts) {
    struct Case {
        Deal deal;
        std::array<const char*, 3> amounts;  // top (partner), left, right
    };
    const Case cases[] = {
        // A bomb charge adds to a losing seat's loss; it never shrinks it.
        {{true, PlayResult::Couple, 15, 4, {-6, 18, -6, 18}}, {"+78分", "-66分", "-66分"}},
        {{false, PlayResult::Couple, 15, 4, {18, -6, 18, -6}}, {"-66分", "+78分", "+78分"}},
        {{true, PlayResult::Single, 15, 1, {}}, {"+7分", "-7分", "-7分"}},
        {{false, PlayResult::Standoff, 1200, 1, {}}, {"-400分", "+400分", "+400分"}},
    };
    // The rewards run left, top, right, bottom, but the expected texts run top, left, right. In
    // the first case the partner wins 15 x 4 + 18 = 78 and each opponent pays 60 + 6 = 66. In the
    // second the partner pays 60 + 6 and each opponent gains 60 + 18.
    for (const Case& c : cases) {
        RefPtr<ResultDialog> dialog = open(c.deal, 100000);
        ASSERT_NE(dialog, nullptr);
        const std::vector<Node*>& lines = dialog->getSeatLines();
        ASSERT_EQ(lines.size(), 3u);
        const float W = dialog->getPanel()->getContentSize().width;
        const float H = dialog->getPanel()->getContentSize().height;
        const char* names[] = {"Partner", "Lefty", "Righty"};
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(lines[i]->getPositionX(), W * 2 / 3, 1e-3);
            // The first line is 45 below two thirds of the panel's height, and each further line
            // is 55 lower.
            EXPECT_NEAR(lines[i]->getPositionY(), H * 2 / 3 - 45 - 55 * i, 1e-3);
            // The whole list is compared, so an extra label or a swapped name and amount fails
            // too.
            EXPECT_EQ(labelsOf(*lines[i]), (std::vector<std::string>{names[i], c.amounts[i]})) << i;
        }
        dialog->removeFromParent();
    }
}

TEST_F(ResultDialogTest, SeatLineShowsTheFlippedHeadNameAndAmount) {
    RefPtr<ResultDialog> dialog = open({}, 1000);
    ASSERT_NE(dialog, nullptr);
    // This adds a fourth line after the three the dialog made itself, so back() below is the new
    // one. The last argument asks for the winner mark.
    dialog->showAIPlayer({100, 100}, "images/head/head_w_2.png", "Test", "+1分", true);
    Node* line = dialog->getSeatLines().back();
    EXPECT_EQ(line->getPosition(), Vec2(100, 100));
    // The checks below go by child order: head, name, amount, then the mark.
    ASSERT_EQ(line->getChildrenCount(), 4u);
    auto* head = dynamic_cast<Sprite*>(line->getChildren()[0].get());
    ASSERT_NE(head, nullptr);
    EXPECT_TRUE(head->isFlippedX());
    EXPECT_EQ(head->getAnchorPoint(), Vec2(1, 0.5f));
    // The anchor is the middle of the right edge, so the head ends 10 left of the line's origin
    // and the texts start 2 right of it.
    EXPECT_EQ(head->getPosition(), Vec2(-10, 6));
    EXPECT_FLOAT_EQ(head->getScale(), 0.6f);
    auto* name = dynamic_cast<Label*>(line->getChildren()[1].get());
    auto* amount = dynamic_cast<Label*>(line->getChildren()[2].get());
    ASSERT_NE(name, nullptr);
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(name->getFontName(), "Consolas");
    EXPECT_EQ(name->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(name->getPosition(), Vec2(2, 1));
    EXPECT_EQ(amount->getAnchorPoint(), Vec2(0, 1));
    // The name's bottom is at 1 and the amount's top at -1, so the two meet around the line's
    // middle whatever their heights.
    EXPECT_EQ(amount->getPosition(), Vec2(2, -1));
    EXPECT_EQ(countFrame(*line, "winner.png"), 1);
    EXPECT_EQ(line->getChildren()[3]->getPosition(), Vec2(180, 0));

    for (Node* seatLine : dialog->getSeatLines()) {
        if (seatLine != line) {
            EXPECT_EQ(countFrame(*seatLine, "winner.png"), 0) << "the dialog never marks a winner";
        }
    }
}

TEST_F(ResultDialogTest, ResultKindFliesInThenTheWinAnimationPlays) {
    RefPtr<ResultDialog> dialog = open({true, PlayResult::Couple, 15, 1, {}}, 1000);
    ASSERT_NE(dialog, nullptr);
    Sprite* panel = dialog->getPanel();
    ASSERT_EQ(countFrame(*panel, "win_couple.png"), 1);
    // The dialog offers no getter for this sprite, so it is found by its frame, and the same
    // pointer is followed through the flight.
    Sprite* kind = nullptr;
    for (const auto& child : panel->getChildren()) {
        auto* sprite = dynamic_cast<Sprite*>(child.get());
        if (sprite &&
            sprite->getSpriteFrame() == engine().getSpriteFrameCache().getSpriteFrameByName("win_couple.png"))
            kind = sprite;
    }
    const Label* basis = dialog->getBasisLabel();
    // The resting place is a third of the panel's width plus 50, and one line height plus 10 below
    // the base score.
    const Vec2 target(panel->getContentSize().width / 3 + 50,
                      basis->getPositionY() - basis->getContentSize().height - 10);
    // The flight starts 100 to the right, far above the panel and at five times the size.
    EXPECT_EQ(kind->getPosition(), Vec2(target.x + 100, 800));
    EXPECT_FLOAT_EQ(kind->getScale(), 5.0f);

    advance(0.5);
    // A steady change from 5 to 1 would be at 3 halfway, so a scale still above 4.5 shows the slow
    // start.
    EXPECT_GT(kind->getScale(), 4.5f) << "eased in: slow at first";
    EXPECT_EQ(countFrame(*dialog, "zhuan_num0001.png"), 0);
    // The clock is now at 1.01 s, just after the landing. The light and the frame animation have
    // to be there by then, and not at 0.5 s.
    advance(0.51);
    EXPECT_NEAR(kind->getPositionX(), target.x, 1e-3);
    EXPECT_NEAR(kind->getPositionY(), target.y, 1e-3);
    EXPECT_NEAR(kind->getScale(), 1.0f, 1e-4);

    // The light behind the panel, on the dialog itself, and the 28 win frames from the panel's top.
    ASSERT_EQ(dialog->getChildrenCount(), 2u);
    // The light is added after the panel but comes first among the children, because they are kept
    // by z order and 0 is below 10.
    auto* light = dynamic_cast<Sprite*>(dialog->getChildren().front().get());
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->getLocalZOrder(), 0);
    EXPECT_EQ(light->getPosition(), Vec2(427, 240));
    EXPECT_FLOAT_EQ(light->getContentSize().width * light->getScale(), 720.0f)
        << "the rays reach around the panel, drawn from their half-size sheet";
    // The animation sprite is the newest child of the panel, so it is the last one.
    auto* frames = dynamic_cast<Sprite*>(panel->getChildren().back().get());
    ASSERT_NE(frames, nullptr);
    EXPECT_EQ(frames->getAnchorPoint(), Vec2(0.5f, 1.0f));
    EXPECT_EQ(frames->getPosition(), Vec2(panel->getContentSize().width / 2, panel->getContentSize().height));
    // By now the last of the 28 frames must be up. At a tenth of a second each it would appear 2.7
    // s after the start.
    advance(2.75);
    EXPECT_EQ(frames->getSpriteFrame(),
              engine().getSpriteFrameCache().getSpriteFrameByName("win_num0028.png"));
    // A repeating animation would be back among its early frames after another second.
    advance(1.0);
    EXPECT_EQ(frames->getSpriteFrame(),
              engine().getSpriteFrameCache().getSpriteFrameByName("win_num0028.png"))
        << "played once";
    EXPECT_NE(light->getNumberOfRunningActions(), 0u) << "the light turns for ever";
    EXPECT_EQ(newWarnings(), 0);
}

TEST_F(ResultDialogTest, ATallerWindowCentresPanelAndLight) {
    backend().injectResize(854, 600);
    // The new size is checked only after a step of the clock, and before the dialog is built,
    // because the dialog takes its size and centre from the screen it finds.
    advance();
    ASSERT_NEAR(engine().getDirector().getVisibleSize().height, 600.0f, 0.01f);
    RefPtr<ResultDialog> dialog = open({true, PlayResult::Single, 15, 1, {}}, 1000);
    ASSERT_NE(dialog, nullptr);
    EXPECT_NEAR(dialog->getContentSize().height, 600.0f, 0.01f) << "the dimming covers the whole screen";
    EXPECT_NEAR(dialog->getPanel()->getPositionY(), 300.0f, 0.01f);
    // The light is not there until the result kind has landed, so front() would be the panel
    // without this wait.
    advance(1.01);
    auto* light = dynamic_cast<Sprite*>(dialog->getChildren().front().get());
    ASSERT_NE(light, nullptr);
    EXPECT_NEAR(light->getPositionY(), 300.0f, 0.01f);
}

TEST_F(ResultDialogTest, ALostDealHasNoLightAndSixteenFrames) {
    RefPtr<ResultDialog> dialog = open({false, PlayResult::Standoff, 15, 1, {}}, 1000);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getPanel()->getSpriteFrame(),
              engine().getSpriteFrameCache().getSpriteFrameByName("game_result2.png"));
    EXPECT_EQ(countFrame(*dialog->getPanel(), "loss_standoff.png"), 1);
    advance(1.01);
    EXPECT_EQ(dialog->getChildrenCount(), 1u) << "only the panel";
    auto* frames = dynamic_cast<Sprite*>(dialog->getPanel()->getChildren().back().get());
    ASSERT_NE(frames, nullptr);
    // The losing animation has just begun and shows its first frame. The 1.6 s that follow bring
    // it to the sixteenth.
    EXPECT_EQ(frames->getSpriteFrame(),
              engine().getSpriteFrameCache().getSpriteFrameByName("loss_num01.png"));
    advance(1.6);
    EXPECT_EQ(frames->getSpriteFrame(),
              engine().getSpriteFrameCache().getSpriteFrameByName("loss_num16.png"));
    EXPECT_EQ(newWarnings(), 0);
}

TEST_F(ResultDialogTest, ResultKindPictureNames) {
    struct Case {
        bool won;
        PlayResult kind;
        const char* frame;
    };
    const Case cases[] = {
        {true, PlayResult::Couple, "win_couple.png"},     {false, PlayResult::Couple, "loss_couple.png"},
        {true, PlayResult::Single, "win_single.png"},     {false, PlayResult::Single, "loss_single.png"},
        {true, PlayResult::Standoff, "win_standoff.png"}, {false, PlayResult::Standoff, "loss_standoff.png"},
        {true, PlayResult::None, "win_single.png"},       {false, PlayResult::None, "loss_single.png"},
    };
    // None has no pictures of its own and shares those of Single, for a win as well as a loss.
    for (const Case& c : cases) EXPECT_EQ(ResultDialog::getResultKindFrame(c.won, c.kind), c.frame);
    EXPECT_EQ(ResultDialog::getResultFrames(true).size(), 28u);
    // The winning frames are numbered with four digits, the losing ones with two. A name built
    // with the wrong width finds no picture.
    EXPECT_EQ(ResultDialog::getResultFrames(true).back(), "win_num0028.png");
    EXPECT_EQ(ResultDialog::getResultFrames(false).size(), 16u);
    EXPECT_EQ(ResultDialog::getResultFrames(false).front(), "loss_num01.png");
    EXPECT_EQ(ResultDialog::getSunShineFrames().back(), "zhuan_num0004.png");
}

TEST_F(ResultDialogTest, OkStartsTheNextDealAndShowOnlyClicks) {
    RefPtr<ResultDialog> dialog = open({}, 1000);
    ASSERT_NE(dialog, nullptr);
    Menu* menu = menuOf(*dialog);
    ASSERT_NE(menu, nullptr);
    // The first item is OK and ends in the cancel callback; the second is show and ends in the
    // confirm callback. The counters below rely on this pairing.
    const std::vector<MenuItem*> items = menu->getItems();
    ASSERT_EQ(items.size(), 2u);

    // A row centred on (W / 2, button height + 30) with a gap of W / 10.
    const float W = dialog->getPanel()->getContentSize().width;
    EXPECT_EQ(menu->getPosition(), Vec2(W / 2, items[0]->getContentSize().height + 30));
    // Positions are item centres, so the distance is half of each button plus the gap between
    // them.
    EXPECT_NEAR(items[1]->getPositionX() - items[0]->getPositionX(),
                items[0]->getContentSize().width * 0.5f + W / 10 + items[1]->getContentSize().width * 0.5f,
                1e-3);
    // Item positions are relative to the menu, so centres that cancel out put two equal buttons
    // evenly around its middle.
    EXPECT_NEAR(items[0]->getPositionX() + items[1]->getPositionX(), 0.0f, 1e-3);

    backend().clearRecordings();
    items[1]->activate();  // show
    EXPECT_EQ(confirms, 1);
    EXPECT_EQ(cancels, 0);
    EXPECT_EQ(playedEffects(), std::vector<std::string>{"audio/common/Audio_Button_Click.mp3"});

    // A real tap on OK, through the scene's touch dispatch.
    const Vec2 ok = items[0]->convertToWorldSpace(
        {items[0]->getContentSize().width * 0.5f, items[0]->getContentSize().height * 0.5f});
    // Touches are given with y from the top of the screen, while the scene counts from the bottom,
    // hence 480 - y.
    backend().injectTouchDown(1, ok.x, 480 - ok.y);
    backend().injectTouchUp(1, ok.x, 480 - ok.y);
    // The injected touches take effect during this step, so the counters are read after it.
    advance();
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(confirms, 1);
    EXPECT_EQ(playedEffects().size(), 2u);
}

TEST_F(ResultDialogTest, EmptyCallbacksOnlyClick) {
    store().setInt("TotalScore", 1000);
    // open always passes callbacks, so the dialog is created directly. It is neither settled nor
    // put on the scene, and both handlers must still play their click and return.
    RefPtr<ResultDialog> dialog = ResultDialog::createWithCB({}, {}, contextOf({}));
    ASSERT_NE(dialog, nullptr);
    backend().clearRecordings();
    dialog->onMenuItemConfirm(nullptr);
    dialog->onMenuItemCancel(nullptr);
    EXPECT_EQ(playedEffects().size(), 2u);
}

TEST_F(ResultDialogTest, NothingBehindTheDialogHearsATouch) {
    int heardBehind = 0;
    RefPtr<TouchListener> behind = TouchListener::create();
    behind->onTouchBegan = [&](const Touch&) {
        ++heardBehind;
        // Returning true claims the touch, so this listener would react to whatever reaches it.
        return true;
    };
    layer()->addTouchListener(behind);
    // This first touch shows that the listener works. Without it, an unchanged counter later on
    // would prove nothing.
    backend().injectTouchDown(1, 20, 20);
    backend().injectTouchUp(1, 20, 20);
    advance();
    ASSERT_EQ(heardBehind, 1) << "the table hears touches before the dialog opens";

    RefPtr<ResultDialog> dialog = open({}, 1000);
    ASSERT_NE(dialog, nullptr);
    // Two points near opposite corners, the middle of the panel and one at the left edge: both the
    // dimmed area and the panel have to swallow touches.
    const std::pair<float, float> spots[] = {{20, 20}, {427, 240}, {840, 470}, {100, 300}};
    for (auto [x, y] : spots) {
        backend().injectTouchDown(2, x, y);
        backend().injectTouchUp(2, x, y);
        advance();
    }
    EXPECT_EQ(heardBehind, 1);
    // None of these points may set off a button either.
    EXPECT_EQ(cancels + confirms, 0);
}

TEST_F(ResultDialogTest, MissingPortraitsDoNotBreakIt) {
    store().setInt("TotalScore", 1000);
    ResultContext context = contextOf({true, PlayResult::Couple, 15, 2, {}});
    // The list is damaged in two ways: the human's entry is null, and the left and right seats lie
    // past its end. The partner alone can be looked up.
    context.portraits = {nullptr, portraits[1]};
    DealSettler().settleOnce(context.outcome);
    RefPtr<ResultDialog> dialog = ResultDialog::createWithCB({}, {}, context);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(balance(), 1030);
    ASSERT_EQ(dialog->getSeatLines().size(), 3u);
    EXPECT_EQ(labelsOf(*dialog->getSeatLines()[0]), (std::vector<std::string>{"Partner", "+30分"}));
    // A seat without a portrait keeps its line and amount, and its name is empty. The amounts come
    // from the outcome: 15 x 2 = 30.
    EXPECT_EQ(labelsOf(*dialog->getSeatLines()[2]), (std::vector<std::string>{"", "-30分"}));
}

TEST_F(ResultDialogTest, UnwrittenBalanceStartsFromAThousand) {
    ASSERT_FALSE(store().hasKey("TotalScore")) << "every test starts from a store of its own";
    DealSettler().settleOnce(outcomeOf({false, PlayResult::Couple, 15, 1, {}}));
    // 1000 - 15 = 985, so the settler itself supplies the starting thousand when the key is
    // absent.
    EXPECT_EQ(balance(), 985);
}

TEST_F(ResultDialogTest, ASettlerSettlesOnlyItsFirstOutcome) {
    store().setInt("TotalScore", 1000);
    DealSettler settler;
    EXPECT_FALSE(settler.isSettled());
    const DealOutcome lost = outcomeOf({false, PlayResult::Couple, 15, 2, {}});
    EXPECT_EQ(settler.settleOnce(lost).balance, 970);
    EXPECT_TRUE(settler.isSettled());
    // Another call, even with another outcome, leaves the balance where the first one put it.
    EXPECT_EQ(settler.settleOnce(outcomeOf({true, PlayResult::Couple, 15, 2, {}})).balance, 970);
    EXPECT_EQ(balance(), 970);
    // Reading an empty optional is undefined, so this check has to stop the test before the next
    // line.
    ASSERT_TRUE(settler.getSettlement().has_value());
    // Still the first deal's 15 x 2 lost. The second call would have recorded +30.
    EXPECT_EQ(settler.getSettlement()->signedAmount, -30);
}

}  // namespace

// The result-kind picture lands right of the score lines, even when a room's base of four digits
// makes "底分 x 1200" long, and stays left of the divider.
TEST_F(ResultDialogTest, TheResultKindClearsTheScoreLinesWhateverTheBase) {
    // The label grows with the base, from two digits to four. The resting place used for a base of
    // 15 may therefore be too far left for 1200.
    for (int basisScore : {15, 300, 1200}) {
        Deal deal;
        deal.won = false;
        deal.result = PlayResult::Couple;
        deal.basisScore = basisScore;
        deal.multiple = 4;
        RefPtr<ResultDialog> dialog = open(deal, 500000);
        ASSERT_NE(dialog, nullptr);
        // The boxes are measured after the landing, because in flight the picture is up to five
        // times as large and in another place.
        advance(ResultDialog::kResultKindFlySeconds + 0.05);
        Sprite* panel = dialog->getPanel();
        const std::string frame = ResultDialog::getResultKindFrame(false, PlayResult::Couple);
        Sprite* kind = nullptr;
        for (const auto& child : panel->getChildren()) {
            auto* sprite = dynamic_cast<Sprite*>(child.get());
            if (sprite &&
                sprite->getSpriteFrame() == engine().getSpriteFrameCache().getSpriteFrameByName(frame))
                kind = sprite;
        }
        ASSERT_NE(kind, nullptr) << basisScore;
        // Either score line may be the longer one, so the picture has to clear whichever reaches
        // further right.
        const float linesRight = std::max(dialog->getBasisLabel()->getBoundingBox().getMaxX(),
                                          dialog->getMultipleLabel()->getBoundingBox().getMaxX());
        // The 0.01 allows for float rounding when the picture sits exactly at the smallest gap.
        EXPECT_GE(kind->getBoundingBox().getMinX(), linesRight + ResultDialog::kResultKindGap - 0.01f)
            << basisScore;
        EXPECT_LE(kind->getBoundingBox().getMaxX(), panel->getContentSize().width * 0.56f) << basisScore;
        dialog->removeFromParent();
    }
}

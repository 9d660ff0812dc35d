/*
 * Builds the dialog in one pass from a copy of the deal's outcome, then plays the animations that
 * follow. Nearly everything hangs from the panel sprite, so it is placed in panel space and moves
 * with the panel; only the rotating light is a child of the layer itself. The heading's position
 * fixes the left edge of the score lines, and their right end limits where the result-kind picture
 * may land. That landing starts the win or lose frames, and for a won deal the light as well.
 * Buttons and Enter just click and call the callbacks, leaving the closing to the caller.
 */
#include "table/ResultDialog.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>

#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/KeyCode.h"
#include "engine/KeyListener.h"
#include "engine/SpriteFrame.h"
#include "engine/TouchListener.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/EaseExponentialIn.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemImage.h"
#include "match/PlayerPosition.h"
#include "table/DDZAudioMgr.h"
#include "table/DDZPortraitSprite.h"

namespace {

constexpr const char* kWonPanelFrame = "game_result.png";
constexpr const char* kLostPanelFrame = "game_result2.png";
constexpr const char* kOkFrame = "result_ok0.png";
constexpr const char* kOkPressedFrame = "result_ok1.png";
constexpr const char* kShowFrame = "show_normal.png";
constexpr const char* kShowPressedFrame = "show_press.png";
constexpr const char* kWinnerFrame = "winner.png";

constexpr Color4 kDimColour{0, 0, 0, 150};
constexpr Color3 kTextColour{157, 116, 86};
// The light is added after the panel, so it is the lower z-order that keeps it behind.
constexpr int kPanelZOrder = 10;
constexpr int kSunShineZOrder = 0;
// The factors 0.8 and 0.4 in addHumanHeading are this scale and its half, so they have to change
// together with it.
constexpr float kHumanHeadScale = 0.8f;
constexpr float kSeatHeadScale = 0.6f;
// Where the result-kind picture starts: high above the panel, five times its size.
constexpr float kResultKindStartY = 800.0f;
constexpr float kResultKindStartScale = 5.0f;
// The rays are soft gradients, so their sheet holds them at half their pixels (a quarter of the
// memory) and they are shown at twice the frames' size.
constexpr float kSunShineScale = 2.0f;
// The other seats' lines, top to bottom, in the order of the context's portraits after the human.
constexpr PlayerPosition kOtherSeats[] = {PlayerPosition::Top, PlayerPosition::Left, PlayerPosition::Right};

// The defaults are what the layout works with when there is no current engine.
struct VisibleArea {
    Size size{854.0f, 480.0f};
    Vec2 origin;
};

VisibleArea visibleArea() {
    VisibleArea area;
    if (Engine* engine = Engine::current()) {
        area.size = engine->getDirector().getVisibleSize();
        area.origin = engine->getDirector().getVisibleOrigin();
    }
    return area;
}

std::string formatted(const char* format, int value) {
    // snprintf cuts a longer text at 63 bytes instead of overrunning the buffer, so formats used
    // here must stay short.
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string formatted(const char* format, const char* a, int value) {
    char text[64];
    std::snprintf(text, sizeof text, format, a, value);
    return text;
}

// A short portrait list gives null here, and the callers then show an empty name instead of
// reading past the end.
DDZPortraitSprite* portraitAt(const std::vector<DDZPortraitSprite*>& portraits, std::size_t index) {
    return index < portraits.size() ? portraits[index] : nullptr;
}

RefPtr<Label> createLabel(const std::string& text, const char* font, float size, Color3 colour, Vec2 anchor) {
    RefPtr<Label> label = Label::createWithSystemFont(text, font, size);
    if (!label) return nullptr;
    label->setColor(colour);
    label->setAnchorPoint(anchor);
    return label;
}

// The amount without its sign; the most negative int has no positive twin and shows as the largest.
int sizeOfAmount(int amount) {
    return static_cast<int>(std::min<long long>(std::llabs(amount), std::numeric_limits<int>::max()));
}

// The panel pictures divide the human's column from the other seats' lines at this share of
// their width; the amount stays this far left of the divider.
constexpr float kDividerShare = 0.56f;
constexpr float kAmountDividerGap = 8.0f;

// Frames the cache does not have are skipped, so the animation gets shorter rather than failing.
// Without an engine it comes back with no frames at all.
RefPtr<Animation> animationOfFrames(const std::vector<std::string>& names, float secondsPerFrame) {
    RefPtr<Animation> animation = Animation::create(secondsPerFrame);
    Engine* engine = Engine::current();
    if (!engine) return animation;
    for (const std::string& name : names)
        if (SpriteFrame* frame = engine->getSpriteFrameCache().getSpriteFrameByName(name))
            animation->addFrame(frame);
    return animation;
}

}  // namespace

RefPtr<ResultDialog> ResultDialog::createWithCB(const std::function<void()>& confirm,
                                                const std::function<void()>& cancel,
                                                const ResultContext& context) {
    RefPtr<ResultDialog> dialog(new ResultDialog());
    if (!dialog->initWithCB(confirm, cancel, context)) return nullptr;
    return dialog;
}

ResultDialog::~ResultDialog() = default;

bool ResultDialog::initWithCB(const std::function<void()>& confirmCallback,
                              const std::function<void()>& cancelCallback, const ResultContext& context) {
    // 1. The dimmed layer and the two ways back to the table.
    const VisibleArea area = visibleArea();
    // The base layer has to exist before children and listeners are added to it. On failure
    // createWithCB returns null and drops the half-made dialog.
    if (!initWithColour(kDimColour, area.size.width, area.size.height)) return false;
    confirm = confirmCallback;
    cancel = cancelCallback;

    // 2. How the deal ended, as the table kept it when the deal was decided.
    outcome = context.outcome;
    // 3. The panel with the human's head, name, heading and amount.
    addPanel(outcome.humanWon());
    // The order of the steps matters from here on. addPanel has set panel, which the following
    // steps use without a check, and this call sets headingPosition, to which addScoreLabels
    // aligns its lines.
    addHumanHeading(context);
    // 4. Base score, multiple, the result kind and the other seats.
    addScoreLabels();
    addSeatLines(context);
    // 5. Buttons, and nothing behind the dialog reacts while it is open.
    addButtons();
    swallowTouches();
    listenForEnter();
    return true;
}

// The size comes from the argument but the origin from the director. Only the panel and the light
// need moving, since the rest is placed relative to the panel. Either may still be null: the light
// exists only after a won deal's animation has started.
void ResultDialog::relayout(const Size& visibleSize) {
    const VisibleArea area = visibleArea();
    const Vec2 middle(area.origin.x + visibleSize.width * 0.5f, area.origin.y + visibleSize.height * 0.5f);
    if (panel) panel->setPosition(middle);
    if (sunShine) sunShine->setPosition(middle);
    LayerColor::relayout(visibleSize);
}

void ResultDialog::addPanel(bool won) {
    const VisibleArea area = visibleArea();
    RefPtr<Sprite> background = Sprite::createWithSpriteFrameName(won ? kWonPanelFrame : kLostPanelFrame);
    if (!background) {
        background = Sprite::create();
        background->setContentSize(area.size);
    }
    background->setAnchorPoint({0.5f, 0.5f});
    background->setPosition(area.origin.x + area.size.width * 0.5f, area.origin.y + area.size.height * 0.5f);
    addChild(background, kPanelZOrder);
    // The pointer does not own the sprite. It stays valid because the sprite is a child of this
    // layer, as with the label pointers kept below.
    panel = background.get();
}

void ResultDialog::addHumanHeading(const ResultContext& context) {
    const Size panelSize = panel->getContentSize();
    // This is the middle of the head's top edge, because the picture is anchored at its top
    // centre.
    const Vec2 headAt(85.0f, panelSize.height - 165.0f);
    Size head;
    // If the file is missing, head stays 0 by 0 and the name and heading move up and left into the
    // free place.
    if (RefPtr<Sprite> picture = Sprite::createWithFile(kHumanHeadFile)) {
        head = picture->getContentSize();
        picture->setScale(kHumanHeadScale);
        picture->setAnchorPoint({0.5f, 1.0f});
        picture->setPosition(headAt);
        panel->addChild(picture);
    }

    const DDZPortraitSprite* human = portraitAt(context.portraits, 0);
    if (RefPtr<Label> name = createLabel(human ? human->getHeroName() : std::string(), "Arial", 20.0f,
                                         kTextColour, {0.0f, 0.5f})) {
        // The head's centre is at headAt.x, so its right edge lies 0.4 widths further on. The name
        // starts at 0.8 widths plus 5: for a picture 100 wide the edge is at 125 and the name at
        // 170. Vertically, 0.4 of the height is the middle of the scaled head.
        name->setPosition(headAt.x + kHumanHeadScale * head.width + 5.0f,
                          headAt.y - 0.4f * head.height - 2.0f);
        panel->addChild(name);
    }

    // 0.8 of the height is the bottom of the scaled head, and the heading's top edge hangs 5 below
    // it.
    headingPosition = Vec2(headAt.x + 0.5f * head.width, headAt.y - 0.8f * head.height - 5.0f);
    const int humanAmount = outcome.amountOf(PlayerPosition::Bottom);
    // A won deal whose amount came to nothing or less is not congratulated.
    const bool headingWon = outcome.humanWon() && humanAmount > 0;
    // Only the heading's text follows headingWon. The panel picture, the result-kind picture and
    // the animation go by humanWon() alone.
    RefPtr<Label> heading =
        createLabel(headingWon ? kWonHeading : kLostHeading, "Arial", 30.0f, kTextColour, {0.0f, 1.0f});
    Size headingSize;
    if (heading) {
        heading->setPosition(headingPosition);
        headingSize = heading->getContentSize();
        panel->addChild(heading);
        headingLabel = heading.get();
    }

    if (RefPtr<NumSprite> amount =
            NumSprite::createWithNumber(kAmountDigitPrefix, sizeOfAmount(humanAmount))) {
        // The digits grow to the left of the number's origin and have no box of their own, so
        // the bottom-left corner of the drawn digits is what sits at the point, right of the heading.
        const Vec2 corner(headingPosition.x + headingSize.width + 30.0f,
                          headingPosition.y - headingSize.height + 20.0f);
        // The big rooms' amounts run to five digits and more: such a number is drawn smaller
        // rather than across the divider and into the partner's line.
        const float room = panel->getContentSize().width * kDividerShare - kAmountDividerGap - corner.x;
        // Measured before any scale is set, so width and origin are in the number's own unscaled
        // units.
        const Rect digits = amount->getDigitsBox();
        const float width = digits.size.width;
        // With a panel 600 wide the room ends at 600 * 0.56 - 8 = 328. If corner.x is 200, that
        // leaves 128, and digits 160 wide are drawn at 0.8. When no room is left at all the scale
        // stays 1, since a zero or negative scale would hide or mirror the number.
        const float scale = width > room && room > 0.0f ? room / width : 1.0f;
        amount->setAnchorPoint({0.0f, 0.0f});
        amount->setScale(scale);
        // The digits begin left of the node's origin, so origin.x is negative and subtracting it
        // moves the node right. With origin.x = -120 and scale 0.8 the node goes 96 right of the
        // corner, and the first digit starts exactly on it.
        amount->setPosition(corner - digits.origin * scale);
        panel->addChild(amount);
        amountNumber = amount.get();
    }
}

void ResultDialog::addScoreLabels() {
    const Size panelSize = panel->getContentSize();
    // This value stands in for the label's lower edge if the label cannot be made. With a panel
    // 400 high, the base line's top is at 170; a label 20 high ends at 150, which puts the
    // multiple at 145 and the result kind at 140.
    float baseBottom = panelSize.height * 0.5f - 30.0f;
    if (RefPtr<Label> basis = createLabel(formatted("底分 x %d", outcome.basisScore), "Arial", 18.0f,
                                          kTextColour, {0.0f, 1.0f})) {
        basis->setPosition(headingPosition.x, panelSize.height * 0.5f - 30.0f);
        panel->addChild(basis);
        basisLabel = basis.get();
        baseBottom = basis->getPositionY() - basis->getContentSize().height;
    }
    float kindY = baseBottom - 10.0f;
    if (RefPtr<Label> multiple = createLabel(formatted("倍数 x %d", outcome.multiple()), "Arial", 18.0f,
                                             kTextColour, {0.0f, 1.0f})) {
        multiple->setPosition(headingPosition.x, baseBottom - 5.0f);
        panel->addChild(multiple);
        multipleLabel = multiple.get();
    }
    // The result kind lands beside the base-score line, just under it, and clear of the lines'
    // ends: a room's base of four digits makes "底分 x 1200" run as far as the picture's place.
    float labelsRight = headingPosition.x;
    for (const Label* label : {basisLabel, multipleLabel})
        if (label) labelsRight = std::max(labelsRight, label->getPositionX() + label->getContentSize().width);
    // Must be set before animateWithSK runs, which reads it to choose the landing point.
    resultKindLeftLimit = labelsRight + kResultKindGap;
    animateWithSK(Vec2(panelSize.width / 3.0f + 50.0f, kindY), panel, outcome.humanWon(), outcome.result);
}

void ResultDialog::addSeatLines(const ResultContext& context) {
    const Size panelSize = panel->getContentSize();
    for (std::size_t i = 0; i < std::size(kOtherSeats); ++i) {
        const PlayerPosition seat = kOtherSeats[i];
        // Index 0 is the human, so the other seats start at 1. kOtherSeats and the context's
        // portraits have to keep the same order, or a name would stand beside another seat's
        // amount.
        const DDZPortraitSprite* portrait = portraitAt(context.portraits, i + 1);
        // Each seat's own signed amount: the partner shares the human's outcome, the two
        // opponents have the other one, and every seat keeps its own bomb reward.
        const int signedAmount = outcome.amountOf(seat);
        // Zero counts as positive, so a seat that neither won nor lost shows "+0分".
        const bool positive = signedAmount >= 0;
        // std::abs of INT_MIN is undefined because its positive value does not fit an int, hence
        // the separate case.
        const int amount = signedAmount == INT_MIN ? INT_MAX : std::abs(signedAmount);
        // The lines stand 55 apart, going down. On a panel 450 high they are at 255, 200 and 145.
        const Vec2 at(panelSize.width * 2.0f / 3.0f, panelSize.height * 2.0f / 3.0f - 45.0f - 55.0f * i);
        showAIPlayer(at, portrait ? portrait->getHeroHead() : std::string(),
                     portrait ? portrait->getHeroName() : std::string(), formatSeatAmount(positive, amount),
                     false);
    }
}

void ResultDialog::addButtons() {
    const Size panelSize = panel->getContentSize();
    RefPtr<Menu> menu = Menu::create();
    // The names cross over here: the OK button leads to the cancel callback and the show button to
    // the confirm callback.
    RefPtr<MenuItemImage> ok = MenuItemImage::createWithFrameNames(
        kOkFrame, kOkPressedFrame, "", [this](MenuItem* item) { onMenuItemCancel(item); });
    RefPtr<MenuItemImage> show = MenuItemImage::createWithFrameNames(
        kShowFrame, kShowPressedFrame, "", [this](MenuItem* item) { onMenuItemConfirm(item); });
    float buttonHeight = 0.0f;
    // An item that could not be made is left out and the other one still works. buttonHeight ends
    // as the taller of the two, so the menu's height above the panel's bottom edge follows the
    // pictures.
    for (const RefPtr<MenuItemImage>& item : {ok, show}) {
        if (!item) continue;
        buttonHeight = std::max(buttonHeight, item->getContentSize().height);
        menu->addItem(item);
    }
    menu->alignItemsHorizontallyWithPadding(panelSize.width / 10.0f);
    menu->setPosition(panelSize.width * 0.5f, buttonHeight + 30.0f);
    panel->addChild(menu);
}

void ResultDialog::swallowTouches() {
    RefPtr<TouchListener> listener = TouchListener::create();
    listener->onTouchBegan = [](const Touch&) { return true; };
    listener->setSwallowTouches(true);
    addTouchListener(listener);
}

// Enter is the OK button: the keyboard goes on to the next deal as the button does.
void ResultDialog::listenForEnter() {
    RefPtr<KeyListener> keys = KeyListener::create();
    // There is no menu item behind a key press, so the sender is null; onMenuItemCancel must go on
    // ignoring it.
    keys->onKeyPressed = [this](KeyCode key) {
        if (key == KeyCode::Enter) onMenuItemCancel(nullptr);
    };
    addKeyListener(keys);
}

void ResultDialog::onMenuItemConfirm(MenuItem* sender) {
    DDZAudioMgr::getInstance()->playEffect(kClickSound, false, 1.0f, 0.0f, 1.0f);
    // An empty callback is allowed: the button then only clicks.
    if (confirm) confirm();
}

void ResultDialog::onMenuItemCancel(MenuItem* sender) {
    DDZAudioMgr::getInstance()->playEffect(kClickSound, false, 1.0f, 0.0f, 1.0f);
    if (cancel) cancel();
}

void ResultDialog::animateWithSK(Vec2 position, Node* parent, bool won, PlayResult kind) {
    if (!parent) return;
    // When the picture is missing there is no flight to wait for, so the win or lose animation
    // starts at once instead of being lost.
    RefPtr<Sprite> picture = Sprite::createWithSpriteFrameName(getResultKindFrame(won, kind));
    if (!picture) {
        animateWithResult(won);
        return;
    }
    // The limit is for the picture's left edge, so half its width is added to compare centres.
    // With a limit of 260 and a width of 120 the centre is at least 320, and a requested x of 250
    // is moved there. Before the score lines exist the limit is hugely negative and the requested
    // x stands.
    const Vec2 landing(std::max(position.x, resultKindLeftLimit + picture->getContentSize().width * 0.5f),
                       position.y);
    picture->setPosition(landing.x + 100.0f, kResultKindStartY);
    picture->setScale(kResultKindStartScale);
    parent->addChild(picture);
    // Spawn moves and shrinks the picture over the same second, both slow at first and fastest at
    // the end, and the Sequence holds the callback back until it has landed. The callback captures
    // this, so a parent other than the panel must not keep the action running after the dialog is
    // gone.
    picture->runAction(Sequence::create({
        Spawn::create({EaseExponentialIn::create(MoveTo::create(kResultKindFlySeconds, landing)),
                       EaseExponentialIn::create(ScaleTo::create(kResultKindFlySeconds, 1.0f))}),
        CallFunc::create([this, won] { animateWithResult(won); }),
    }));
}

// The light comes before the panel check because it is a child of the layer and needs no panel.
// The frame lists cannot be empty, as their counts are constants above zero, so front() is valid.
void ResultDialog::animateWithResult(bool won) {
    if (won) animateWithSunShine();
    if (!panel) return;
    const std::vector<std::string> frames = getResultFrames(won);
    RefPtr<Sprite> sprite = Sprite::createWithSpriteFrameName(frames.front());
    if (!sprite) return;
    const Size panelSize = panel->getContentSize();
    sprite->setAnchorPoint({0.5f, 1.0f});
    sprite->setPosition(panelSize.width * 0.5f, panelSize.height);
    panel->addChild(sprite);
    // With all frames present, a win runs 28 * 0.1 = 2.8 seconds and a loss 1.6.
    sprite->runAction(Animate::create(animationOfFrames(frames, kFrameSeconds)));
}

void ResultDialog::animateWithSunShine() {
    const std::vector<std::string> frames = getSunShineFrames();
    RefPtr<Sprite> light = Sprite::createWithSpriteFrameName(frames.front());
    if (!light) return;
    const VisibleArea area = visibleArea();
    light->setPosition(area.origin.x + area.size.width * 0.5f, area.origin.y + area.size.height * 0.5f);
    light->setScale(kSunShineScale);
    // Kept so that relayout can centre the light again after the window changes size.
    sunShine = light.get();
    addChild(light, kSunShineZOrder);
    light->runAction(RepeatForever::create(Animate::create(animationOfFrames(frames, kFrameSeconds))));
}

// The parts are placed around the line's own origin: the head's right edge ends 10 to its left,
// the name stands just above it and the amount hangs just below. An empty head path skips the
// picture without trying to load a file. addSeatLines passes false for winner, so its lines carry
// no mark.
void ResultDialog::showAIPlayer(Vec2 position, const std::string& head, const std::string& name,
                                const std::string& amount, bool winner) {
    if (!panel) return;
    RefPtr<Node> line = Node::create();
    line->setPosition(position);
    if (RefPtr<Sprite> picture = head.empty() ? nullptr : Sprite::createWithFile(head)) {
        picture->setFlippedX(true);
        picture->setAnchorPoint({1.0f, 0.5f});
        picture->setPosition(-10.0f, 6.0f);
        picture->setScale(kSeatHeadScale);
        line->addChild(picture);
    }
    if (RefPtr<Label> nameLabel = createLabel(name, "Consolas", 15.0f, kTextColour, {0.0f, 0.0f})) {
        nameLabel->setPosition(2.0f, 1.0f);
        line->addChild(nameLabel);
    }
    if (RefPtr<Label> amountLabel = createLabel(amount, "Consolas", 15.0f, kTextColour, {0.0f, 1.0f})) {
        amountLabel->setPosition(2.0f, -1.0f);
        line->addChild(amountLabel);
    }
    if (winner) {
        if (RefPtr<Sprite> mark = Sprite::createWithSpriteFrameName(kWinnerFrame)) {
            mark->setPosition(180.0f, 0.0f);
            line->addChild(mark);
        }
    }
    panel->addChild(line);
    // The order of calls is the order getSeatLines reports, here that of kOtherSeats.
    seatLines.push_back(line.get());
}

// Kinds other than Standoff and Couple take the "single" picture, so a new PlayResult value shows
// as that until it gets its own case.
std::string ResultDialog::getResultKindFrame(bool won, PlayResult kind) {
    std::string name = won ? "win_" : "loss_";
    switch (kind) {
        case PlayResult::Standoff:
            return name + "standoff.png";
        case PlayResult::Couple:
            return name + "couple.png";
        default:
            return name + "single.png";
    }
}

// Numbering starts at 1 and the two sets are padded differently: "win_num0001.png" to
// "win_num0028.png", but "loss_num01.png" to "loss_num16.png".
std::vector<std::string> ResultDialog::getResultFrames(bool won) {
    std::vector<std::string> names;
    const int count = won ? kWinFrameCount : kLossFrameCount;
    for (int i = 1; i <= count; ++i)
        names.push_back(formatted(won ? "win_num%04d.png" : "loss_num%02d.png", i));
    return names;
}

std::vector<std::string> ResultDialog::getSunShineFrames() {
    std::vector<std::string> names;
    for (int i = 1; i <= kSunShineFrameCount; ++i) names.push_back(formatted("zhuan_num%04d.png", i));
    return names;
}

std::string ResultDialog::formatSeatAmount(bool positive, int amount) {
    // The sign comes only from the flag, so amount must not be negative: false with 15 gives
    // "-15分", while false with -15 would give "--15分".
    return formatted("%s%d分", positive ? "+" : "-", amount);
}

// Built from the same constants and helpers the dialog draws with, so a changed count or name
// carries over by itself; a frame used in a new place has to be added by hand. The list has 7 + 6
// + 44 + 4 + 10 = 71 names. The head pictures are loaded as files and are not among them.
std::vector<std::string> ResultDialog::getAssetFrames() {
    std::vector<std::string> names = {kWonPanelFrame, kLostPanelFrame,   kOkFrame,    kOkPressedFrame,
                                      kShowFrame,     kShowPressedFrame, kWinnerFrame};
    for (bool won : {true, false}) {
        for (PlayResult kind : {PlayResult::Single, PlayResult::Couple, PlayResult::Standoff})
            names.push_back(getResultKindFrame(won, kind));
        const std::vector<std::string> frames = getResultFrames(won);
        names.insert(names.end(), frames.begin(), frames.end());
    }
    const std::vector<std::string> light = getSunShineFrames();
    names.insert(names.end(), light.begin(), light.end());
    for (int digit = 0; digit <= 9; ++digit)
        names.push_back(kAmountDigitPrefix + std::to_string(digit) + ".png");
    return names;
}

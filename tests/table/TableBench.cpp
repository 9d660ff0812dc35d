/*
 * Drives a table scene for tests: it builds an engine over a headless backend, moves a virtual
 * clock and turns design points into injected touches. Everything goes through pump(), which moves
 * the backend's clock and the engine by the same amount; the waiting methods repeat it until a
 * condition holds. The deal's own thread runs in real time beside this, so the waits yield to it
 * and are bounded by the steady clock, not the virtual one. The judge is a process-wide singleton
 * that outlives each bench, which is why the destructor lets a running deal end before the engine
 * goes.
 */
#include "TableBench.h"

#include <algorithm>
#include <string>

#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItem.h"
#include "match/NoGamePace.h"

namespace {
const char* const kSheets[] = {
    "images/home/room_new.plist",      "images/game_widgets.plist",  "images/game_resultplane.plist",
    "images/setting_dialog.plist",     "images/card_number.plist",   "images/base_all.plist",
    "images/sunshine_animation.plist", "images/win_animation.plist", "images/win_num.plist",
    "images/loss_animation.plist",     "images/table/table.plist",   "images/hua.plist",
};
}  // namespace

TableBench::TableBench() {
    // The engine takes ownership in the move, so the plain pointer is taken first; it stays valid
    // only as long as engine_ does.
    auto backend = std::make_unique<HeadlessBackend>();
    backend_ = backend.get();
    engine_ = std::make_unique<Engine>(std::move(backend));
    engine_->getFiles().setAssetRoot(QUILLMOOR_TEST_ASSET_DIR);
    for (const char* sheet : kSheets) engine_->getSpriteFrameCache().addSpriteFramesWithFile(sheet);
    DDZJudge::getInstance()->setGamePace(std::make_shared<NoGamePace>());
}

TableBench::~TableBench() {
    // After shutDown there is no engine left to pump, so nothing remains to be done here.
    if (!engine_) return;
    // Leave whatever table is up, let its thread end, then tear the engine down.
    if (DDZGameLayer* table = layer(); table && !TableProbe(*table).hasLeft())
        table->onToolBarMenuItemGoBack(nullptr);
    // This wait pumps the engine, which is why engine_ is reset last. The virtual second after it
    // can carry a scene change through, so layer() is asked again and may return another table
    // than the one left above.
    waitForGameThread();
    pump(1.0);
    if (DDZGameLayer* table = layer(); table && !TableProbe(*table).hasLeft())
        table->onToolBarMenuItemGoBack(nullptr);
    waitForGameThread();
    engine_.reset();
}

bool TableBench::shutDown(std::chrono::milliseconds limit) {
    // With the engine gone pump() can no longer be called, so the wait below is the judge's own
    // and not waitForGameThread.
    engine_.reset();
    backend_ = nullptr;
    return DDZJudge::getInstance()->waitForDealEnd(limit);
}

void TableBench::start(PlayMode mode) {
    // The mode goes in before create(), so the new table can already read it.
    DDZJudge::getInstance()->setPlayMode(mode);
    engine_->getDirector().runWithScene(DDZGameScene::create());
    pump();
}

DDZGameScene* TableBench::scene() const {
    return dynamic_cast<DDZGameScene*>(engine_->getDirector().getRunningScene());
}

DDZGameLayer* TableBench::layer() const {
    DDZGameScene* current = scene();
    return current ? current->getGameLayer() : nullptr;
}

TableProbe TableBench::probe() const {
    return TableProbe(*layer());
}

ResultDialog* TableBench::resultDialog() const {
    DDZGameScene* current = scene();
    if (!current) return nullptr;
    for (const auto& child : current->getChildren())
        if (auto* dialog = dynamic_cast<ResultDialog*>(child.get())) return dialog;
    return nullptr;
}

void TableBench::pump(double seconds) {
    backend_->advanceClock(seconds);
    engine_->advance(seconds);
}

bool TableBench::pumpUntil(const std::function<bool()>& done, double step, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the first pump, so one that already holds costs no virtual
    // time. A step of 0.0 polls for the game thread's calls with the clock standing still.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        pump(step);
        if (!done()) std::this_thread::yield();
    }
    return true;
}

bool TableBench::dealHand() {
    DDZGameLayer* table = layer();
    if (!table) return false;
    table->onMenuItemReady(nullptr);
    return pumpUntil([table] { return TableProbe(*table).isTouchEnabled(); });
}

bool TableBench::isHumanTurn() const {
    DDZGameLayer* table = layer();
    return table && TableProbe(*table).isHumanTurn();
}

bool TableBench::waitForHumanTurnOrResult() {
    // The layer is looked up on each pass, not captured, because the scene may change during the
    // wait.
    return pumpUntil([this] {
        DDZGameLayer* table = layer();
        return table && (isHumanTurn() || TableProbe(*table).isResultShown());
    });
}

void TableBench::playHumanTurn() {
    DDZGameLayer* table = layer();
    const TableProbe state(*table);
    if (state.getPlayState() == PlayState::Lead) {
        // One card (the rightmost, the lowest) is always a legal lead.
        tap(stripPointOf(0));
        table->onShotCardMenuItemShot(nullptr);
        return;
    }
    // The menu is checked again before each further button, since the press before may already
    // have ended the turn. If it is still up after the shot, or no card was raised, the human
    // passes.
    table->onShotCardMenuItemPrompt(nullptr);
    if (state.getPlayMenu()->isVisible() && !state.getSelectedSprites().empty())
        table->onShotCardMenuItemShot(nullptr);
    if (state.getPlayMenu()->isVisible()) table->onShotCardMenuItemPass(nullptr);
}

bool TableBench::playToResult() {
    // The cap turns a deal that never reaches a result into a failure instead of an endless loop.
    for (int turns = 0; turns < 400; ++turns) {
        if (!waitForHumanTurnOrResult()) return false;
        if (probe().isResultShown()) return true;
        playHumanTurn();
    }
    return false;
}

bool TableBench::waitForGameThread(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (DDZJudge::getInstance()->isDealRunning()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        // Zero seconds runs the thread's posted calls but leaves timers where they are, so a test
        // can still measure the result dialog's delay after this wait.
        pump(0.0);
        std::this_thread::yield();
    }
    return true;
}

// Through the director's mapping, so taps land right in a window of any size.
Vec2 TableBench::toPixels(Vec2 design) const {
    return engine_->getDirector().getDesignToPixelTransform().apply(design);
}

void TableBench::touchDown(Vec2 at) {
    const Vec2 pixel = toPixels(at);
    // Down, move and up share the finger id 1, so they form one touch; each is pumped before the
    // next is injected.
    backend_->injectTouchDown(1, pixel.x, pixel.y);
    pump();
}

void TableBench::touchMove(Vec2 at) {
    const Vec2 pixel = toPixels(at);
    backend_->injectTouchMove(1, pixel.x, pixel.y);
    pump();
}

void TableBench::touchUp(Vec2 at) {
    const Vec2 pixel = toPixels(at);
    backend_->injectTouchUp(1, pixel.x, pixel.y);
    pump();
}

void TableBench::tap(Vec2 at) {
    touchDown(at);
    touchUp(at);
}

void TableBench::slide(Vec2 from, Vec2 to, int steps) {
    touchDown(from);
    for (int i = 1; i <= steps; ++i) {
        // From x 100 to 180 in 4 steps the moves land on 120, 140, 160 and 180, so the last one is
        // already at the lifting point.
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        touchMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    touchUp(to);
}

void TableBench::tapMenuItem(Menu* menu, int tag) {
    MenuItem* item = menu ? menu->getItemByTag(tag) : nullptr;
    if (!item) return;
    tap(item->convertToWorldSpace(
        {item->getContentSize().width * 0.5f, item->getContentSize().height * 0.5f}));
}

Vec2 TableBench::stripPointOf(size_t index) const {
    const TableProbe table = probe();
    const DDZCardSprite* sprite = table.getHandSprites()[index];
    const Vec2 at = sprite->getPosition();
    // Neighbours cover all but a strip at a card's left edge, about 28.8 points wide in a hand of
    // 27, so 5 points in hits this card alone. The index must be below the hand's size.
    const float leftEdge = at.x - table.getCardSize().width * 0.5f;
    return {leftEdge + 5.0f, at.y - 20.0f};
}

int TableBench::countEffect(const std::string& name) const {
    int count = 0;
    for (const std::string& path : backend_->getPlayedEffects()) {
        // Matches the whole path or its tail after a slash: "click.mp3" matches "a/click.mp3" but
        // not "a/doubleclick.mp3". The size test comes first so that the index cannot wrap below
        // zero.
        const bool same =
            path == name || (path.size() > name.size() && path[path.size() - name.size() - 1] == '/' &&
                             path.compare(path.size() - name.size(), name.size(), name) == 0);
        count += same ? 1 : 0;
    }
    return count;
}

int TableBench::scaled(int normal) {
    const char* sanitized = std::getenv("QUILLMOOR_SANITIZED");
    // 400 becomes 20, and 10 becomes 1 because the quotient 0 is raised to the minimum.
    return sanitized && std::string(sanitized) == "1" ? std::max(1, normal / 20) : normal;
}

#pragma once

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "match/DDZJudge.h"
#include "match/DDZPlayerMgr.h"
#include "rules/PlayMode.h"
#include "table/DDZCardSprite.h"
#include "table/DDZGameLayer.h"
#include "table/DDZGameScene.h"
#include "table/ResultDialog.h"
#include "table/TableProbe.h"

// A headless engine over the real assets with a table scene on it, driven on the virtual clock.
// The game thread runs for real; pump() runs its posted calls on this (the main) thread.
class TableBench {
public:
    // A tap or slide step, in the table's design points (y up).
    static constexpr float kScreenHeight = 480.0f;

    TableBench();
    ~TableBench();

    // The engine, until shutDown.
    Engine& engine() { return *engine_; }
    HeadlessBackend& backend() { return *backend_; }

    // Enters a table of mode as the first scene.
    void start(PlayMode mode = PlayMode::Normal);
    // The table on screen now (the incoming one during a fade), or null.
    DDZGameLayer* layer() const;
    DDZGameScene* scene() const;
    // A probe over the table on screen (which must exist).
    TableProbe probe() const;
    // The result dialog on the table scene, or null.
    ResultDialog* resultDialog() const;

    // One pass of the loop after moving virtual time by seconds.
    void pump(double seconds = 0.0);
    // Pumps in steps of `step` virtual seconds until done() or the real-time limit; false on
    // time-out (a hang).
    bool pumpUntil(const std::function<bool()>& done, double step = 0.02,
                   std::chrono::milliseconds limit = std::chrono::seconds(20));

    // Presses the ready button and waits until the hand is dealt and takes touches.
    bool dealHand();
    // Waits until the human is to move (play menu up) or the deal is decided.
    bool waitForHumanTurnOrResult();
    bool isHumanTurn() const;
    // A lead with the lowest card, a follow with the first hint or a pass.
    void playHumanTurn();
    // Plays the current deal to its end; false on a hang.
    bool playToResult();
    // Waits until the deal's game thread has ended, running its calls meanwhile.
    bool waitForGameThread(std::chrono::milliseconds limit = std::chrono::seconds(10));
    // Ends the engine as closing the window does, without any button: the running scene goes
    // off the screen and the tables go. Then waits for the deal's thread; false if it hangs.
    bool shutDown(std::chrono::milliseconds limit = std::chrono::seconds(10));

    // Finger actions in design points.
    void touchDown(Vec2 at);
    void touchMove(Vec2 at);
    void touchUp(Vec2 at);
    void tap(Vec2 at);
    void slide(Vec2 from, Vec2 to, int steps = 4);
    void tapMenuItem(Menu* menu, int tag);

    // A point on the visible strip of hand card index.
    Vec2 stripPointOf(size_t index) const;

    // How many times the effect `name` (a path under the assets) was played.
    int countEffect(const std::string& name) const;

    // Loop counts scaled down under the sanitizers.
    static int scaled(int normal);

private:
    Vec2 toPixels(Vec2 design) const;

    HeadlessBackend* backend_ = nullptr;
    std::unique_ptr<Engine> engine_;
};

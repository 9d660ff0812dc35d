#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "engine/RefPtr.h"
#include "engine/Scene.h"
#include "players/DDZAutopilot.h"
#include "players/PlayerLevel.h"
#include "rules/PlayMode.h"

class DDZCard;
class DDZGameLayer;
struct DealOutcome;
class DDZGameScene;
class DDZHomeScene;
class Engine;
class ResultDialog;

// The --autoplay demo: plays the game through its own screens, as a player would. On the home
// screen it accepts the launch notices (the agreement first) and presses the chosen room's button;
// at the table it presses ready, plays every turn of the human seat with the autopilot by raising
// the chosen cards and pressing play (or pass), and, once a deal is settled and its result dialog up,
// writes one line for it and presses OK for the next deal. Lines on `out`: "autoplay: room R,
// TotalScore T" on entering the room, "deal N started" at each ready, and the settled deal's line
// (SettledDeal::formatLine). Everything goes through the same handlers the buttons call, so the
// demo walks the player's own path; it reads the table through TableProbe and the gold through
// ProfileService::shared().
//
// It looks at the running scene on a short global timer and does at most one thing per look.
// If the chosen room asks for more gold than the player has, it says so and ends the run with
// status 1. Main thread.
class AutoplayDriver {
public:
    // Time between two looks at the screen.
    static constexpr float kLookSeconds = 0.05f;
    // How long the human seat "thinks" before it plays, and how long a settled deal's result
    // stays on screen before OK, at the normal and at the --fast pace.
    static constexpr double kThinkSeconds = 0.4;
    static constexpr double kFastThinkSeconds = 0.05;
    static constexpr double kResultSeconds = 2.5;
    static constexpr double kFastResultSeconds = 1.0;
    // Exit status when the demo cannot go on (not enough gold for the room).
    static constexpr int kFailureExitStatus = 1;

    // How far the demo goes.
    enum class Reach {
        EveryDeal,   // plays the human seat, deal after deal
        FirstReady,  // stops looking once the first deal is started: the turns are the player's
    };

    // Lines for the settled deals go to out (not owned; stdout in the program).
    AutoplayDriver(Engine& engine, PlayMode room, bool fast, std::FILE* out = stdout,
                   Reach reach = Reach::EveryDeal);
    ~AutoplayDriver();
    AutoplayDriver(const AutoplayDriver&) = delete;
    AutoplayDriver& operator=(const AutoplayDriver&) = delete;

    // How the human seat's turns are chosen (classic by default); before start().
    void setLevel(PlayerLevel level) { autopilot.setLevel(level); }
    PlayerLevel getLevel() const { return autopilot.getLevel(); }
    // Wall-clock milliseconds of each of the human seat's expert choices, in order.
    const std::vector<double>& getDecisionMillis() const { return autopilot.getDecisionMillis(); }

    // Starts looking at the screen (a global timer on the engine's scheduler).
    void start();
    // Stops looking.
    void stop();
    // One look: does the next thing the running scene waits for, if any (tests call it directly).
    void step();

    int getStartedDeals() const { return startedDeals; }
    int getSettledDeals() const { return settledDeals; }
    // 0, or kFailureExitStatus once the demo has given up (it has asked the engine to quit).
    int getExitStatus() const { return exitStatus; }
    // The lines written so far, one per settled deal.
    const std::vector<std::string>& getDealLines() const { return dealLines; }

private:
    double now() const;
    void noticeSceneChange(Scene* scene);
    void stepOnHome(DDZHomeScene& scene);
    void stepOnTable(DDZGameScene& scene);
    bool dismissOneNotice(Scene& scene);
    void enterRoom(DDZHomeScene& scene);
    void playHumanTurn(DDZGameLayer& layer);
    void raiseOnly(DDZGameLayer& layer, const std::vector<DDZCard*>& cards);
    void leadLowestSingle(DDZGameLayer& layer);
    void reportSettledDeal(const DealOutcome& outcome);
    void say(const std::string& line);
    void giveUp(const std::string& message);

    Engine& engine;
    const PlayMode room;
    const double thinkSeconds;
    const double resultSeconds;
    const Reach reach;
    std::FILE* out;
    DDZAutopilot autopilot;
    bool looking = false;

    // What has been done on the scene on screen; a new scene starts afresh.
    RefPtr<Scene> scene;
    bool roomPressed = false;
    bool readyPressed = false;
    double turnSeenAt = -1.0;
    ResultDialog* settledDialog = nullptr;
    double settledAt = 0.0;
    bool okPressed = false;

    int startedDeals = 0;
    int settledDeals = 0;
    int exitStatus = 0;
    std::vector<std::string> dealLines;
};

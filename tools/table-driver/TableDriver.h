#pragma once

#include <chrono>
#include <memory>

#include "TableDriverOptions.h"
#include "engine/Application.h"

class DDZAutopilot;
class DDZGameLayer;
class Engine;
class ResultDialog;

// Opens a table in a room and, on request, plays the human seat and presses the table's buttons
// itself, takes a screenshot at a chosen moment and quits. Everything runs on the main thread
// from one global timer, so it survives the table scene being replaced by the next deal.
class TableDriver : public Application {
public:
    explicit TableDriver(const TableDriverOptions& options);
    ~TableDriver() override;

    bool onLaunched(Engine& engine) override;
    // True when a screenshot was asked for and could not be written.
    bool hasScreenshotFailed() const { return screenshotFailed; }

private:
    static constexpr float kTickSeconds = 0.05f;
    static constexpr std::chrono::milliseconds kHeadlessTickPause{2};
    // How long the driver waits before it presses a button, so a watcher can follow.
    static constexpr double kReadyDelay = 0.8;
    static constexpr double kTurnDelay = 0.6;
    static constexpr double kResultDelay = 4.0;
    // How long the result dialog needs to settle in before its screenshot.
    static constexpr double kResultSettled = 2.8;

    void loadSpriteSheets(Engine& engine);
    void tick();
    DDZGameLayer* currentTable() const;
    ResultDialog* currentResultDialog() const;
    void pressButtons(DDZGameLayer& table, double now);
    void playHumanTurn(DDZGameLayer& table);
    bool isMomentReached(DDZGameLayer& table, double now) const;
    bool isBombExploding(DDZGameLayer& table) const;
    // How many seats have cards lying on the table.
    static int countSeatsWithCards(DDZGameLayer& table);
    void quit();

    TableDriverOptions options;
    Engine* engine = nullptr;
    std::unique_ptr<DDZAutopilot> autopilot;
    const DDZGameLayer* seenTable = nullptr;
    double tableSince = 0.0;
    double turnSince = -1.0;
    double resultSince = -1.0;
    bool quitting = false;
    bool screenshotFailed = false;
};

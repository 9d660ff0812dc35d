#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "match/DealOutcome.h"
#include "match/PlayResult.h"
#include "table/NumSprite.h"
#include "table/ResultContext.h"

class MenuItem;

// The end-of-deal dialog. It shows the deal's outcome as the table hands it over (the table has
// settled it into the gold): the human's head, name, heading and amount, base score and
// multiple, one line per other seat, the flying picture of the kind of result and the win or
// lose animation. Its OK button (or Enter) calls `cancel` (the next deal), its show button
// `confirm`. It
// swallows every touch while open and never removes itself. Main thread only.
class ResultDialog : public LayerColor {
public:
    static constexpr const char* kWonHeading = "恭喜您赢了";
    static constexpr const char* kLostHeading = "遗憾您输了";
    static constexpr const char* kHumanHeadFile = "images/head/head_m_1.png";
    static constexpr const char* kAmountDigitPrefix = "ying_num_";
    static constexpr const char* kClickSound = "audio/common/Audio_Button_Click.mp3";
    // Seconds the result-kind picture takes to fly in, and per frame of the animations.
    static constexpr float kResultKindFlySeconds = 1.0f;
    static constexpr float kFrameSeconds = 0.1f;
    static constexpr int kWinFrameCount = 28;
    static constexpr int kLossFrameCount = 16;
    static constexpr int kSunShineFrameCount = 4;
    // Least room between the score lines and the result-kind picture, in design points.
    static constexpr float kResultKindGap = 4.0f;

    // A dialog for context; null when the layer itself cannot be made. A missing panel picture
    // leaves an empty panel of the screen's size, so the buttons remain.
    static RefPtr<ResultDialog> createWithCB(const std::function<void()>& confirm,
                                             const std::function<void()>& cancel,
                                             const ResultContext& context);
    ~ResultDialog() override;

    virtual bool initWithCB(const std::function<void()>& confirm, const std::function<void()>& cancel,
                            const ResultContext& context);

    // The window changed size: the dim covers the new visible area, the panel and its light
    // stay in the middle (a picture flying in lands on the panel, its parent).
    void relayout(const Size& visibleSize) override;

    // The show button: the click, then `confirm`.
    void onMenuItemConfirm(MenuItem* sender);
    // The OK button: the click, then `cancel`.
    void onMenuItemCancel(MenuItem* sender);

    // The picture of the kind of result flies from above into position on parent (moved right,
    // if it must be, to clear the score lines), then the win or lose animation starts.
    void animateWithSK(Vec2 position, Node* parent, bool won, PlayResult kind);
    // The win (after the sunshine) or lose frames, once, hanging from the panel's top centre.
    void animateWithResult(bool won);
    // The rotating light behind a won deal, for ever, at the centre of the screen behind the panel.
    void animateWithSunShine();
    // One line for another seat at position on the panel: flipped head, name and amount.
    void showAIPlayer(Vec2 position, const std::string& head, const std::string& name,
                      const std::string& amount, bool winner);

    // ---- What the dialog shows (for checks)
    const DealOutcome& getOutcome() const { return outcome; }
    // The sprite-frame names of the result-kind picture and of the win/lose animation frames.
    static std::string getResultKindFrame(bool won, PlayResult kind);
    static std::vector<std::string> getResultFrames(bool won);
    static std::vector<std::string> getSunShineFrames();
    // Every sprite-sheet frame the dialog may ask for (for asset checks).
    static std::vector<std::string> getAssetFrames();
    // The text of another seat's line: its sign and amount, e.g. "+15分".
    static std::string formatSeatAmount(bool positive, int amount);

    Sprite* getPanel() const { return panel; }
    Label* getHeadingLabel() const { return headingLabel; }
    NumSprite* getAmountNumber() const { return amountNumber; }
    Label* getBasisLabel() const { return basisLabel; }
    Label* getMultipleLabel() const { return multipleLabel; }
    // The other seats' lines in the order top, left, right.
    const std::vector<Node*>& getSeatLines() const { return seatLines; }

protected:
    ResultDialog() = default;

private:
    void addPanel(bool won);
    void addHumanHeading(const ResultContext& context);
    void addScoreLabels();
    void addSeatLines(const ResultContext& context);
    void addButtons();
    void swallowTouches();
    void listenForEnter();

    std::function<void()> confirm;
    std::function<void()> cancel;
    Sprite* panel = nullptr;
    Node* sunShine = nullptr;

    DealOutcome outcome;
    Vec2 headingPosition;
    Label* headingLabel = nullptr;
    NumSprite* amountNumber = nullptr;
    Label* basisLabel = nullptr;
    Label* multipleLabel = nullptr;
    std::vector<Node*> seatLines;
    // Where the result-kind picture may start at the earliest (panel space): right of the score
    // lines. Before they exist, anywhere.
    float resultKindLeftLimit = -1.0e9f;
};

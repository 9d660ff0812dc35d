#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Color3.h"
#include "engine/RefPtr.h"
#include "engine/widgets/RichText.h"
#include "table/GLBaseLayer.h"

class Label;
class Menu;

// The one layout of the compliance notices: a panel with a title, a body of rich text whose
// links open web pages, and a row of text buttons, each of which clicks when pressed. The last
// button of the row is the affirmative one (同意, 知道了, 确定): Enter presses it. While shown,
// nothing below it hears a touch. Subclasses give the texts and the buttons' actions. Main thread only.
class NoticeLayer : public GLBaseLayer {
public:
    // The window changed size: the panel stays in the middle.
    void relayout(const Size& visibleSize) override;

    static constexpr Color3 kButtonBlue{0, 60, 255};
    // A button without a colour of its own: dark, as the buttons sit on the panel's light
    // strip (white would vanish there).
    static constexpr Color3 kButtonPlain{91, 35, 14};

    // The body's text (for tests and screen readers): its runs joined.
    const std::string& getBodyText() const { return bodyText; }
    // The body's rich text (owned by the layer), or null when the panel failed to load.
    RichText* getBody() const { return body; }
    // The title (owned by the layer), or null.
    Label* getTitle() const { return titleLabel; }
    // The button row (owned by the layer), or null.
    Menu* getButtons() const { return buttons; }

protected:
    struct Button {
        std::string text;
        Color3 colour;
        std::function<void()> action;
    };
    struct BodyRun {
        std::string text;
        std::string url;  // empty for plain text
    };

    NoticeLayer() = default;
    // Back over the notice. By default nothing happens: the notice waits for one of its
    // buttons. A notice whose only button just closes it closes on Back as well.
    virtual void onBackKey() {}
    // Builds the notice; false only when the layer itself cannot be made.
    bool initNotice(const std::string& title, float bodyFontSize, const std::vector<BodyRun>& runs,
                    const std::vector<Button>& buttonRow);

private:
    void pressAffirmativeButton();
    void fitBodyBetween(const Node* heading, const Menu& buttonRow);

    Node* panelPicture = nullptr;
    Label* titleLabel = nullptr;
    RichText* body = nullptr;
    Menu* buttons = nullptr;
    std::string bodyText;
};

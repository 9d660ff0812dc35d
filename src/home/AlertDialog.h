#pragma once

#include <functional>
#include <string>

#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/RefPtr.h"

class MenuItem;

// A modal message with two buttons (cancel on the left, confirm on the right). Each button
// plays the click, runs its action when it has one, and closes the dialog. The creator adds
// it to a scene. Back works as the cancel button. Main thread only.
class AlertDialog : public LayerColor {
public:
    // A dialog holding copies of the two actions (either may be empty); null if init fails.
    static RefPtr<AlertDialog> createWithCB(const std::function<void()>& confirm,
                                            const std::function<void()>& cancel);

    bool init() override;
    // The window changed size: the dim covers the new visible area, the panel stays in the middle.
    void relayout(const Size& visibleSize) override;
    // Sets the message.
    void setContext(std::string text);
    const std::string& getContext() const;

    void onMenuItemConfirm(MenuItem* sender);
    void onMenuItemCancel(MenuItem* sender);

protected:
    AlertDialog() = default;

private:
    void closeRunning(const std::function<void()>& action);

    Label* messageLabel = nullptr;
    Node* panelBox = nullptr;
    std::function<void()> confirmAction;
    std::function<void()> cancelAction;
};

/*
 * Puts the two-button alert over a running home screen and checks which action each button runs,
 * that the alert closes, and that it blocks the screen below. show() adds an alert to the running
 * scene and button() finds its menu items, so the actions are reached by taps and not called
 * directly.
 */
#include "home/AlertDialog.h"

#include <gtest/gtest.h>

#include "HomeTestBench.h"

namespace {

class AlertDialogTest : public HomeTestBench {
protected:
    void SetUp() override {
        HomeTestBench::SetUp();
        runHome();
    }
    // The result is a plain pointer: once the local RefPtr is gone the scene keeps the dialog
    // alive, so don't use the pointer after the dialog has closed.
    AlertDialog* show(const std::function<void()>& confirm, const std::function<void()>& cancel) {
        RefPtr<AlertDialog> dialog = AlertDialog::createWithCB(confirm, cancel);
        EXPECT_NE(dialog, nullptr);
        dialog->setContext("确定要离开吗？");
        running()->addChild(dialog);
        engine_->advance();
        return dialog.get();
    }
    // Counts the menu items in drawing order and gives null when there are no more than index of
    // them.
    MenuItem* button(AlertDialog* dialog, int index) const {
        MenuItem* found = nullptr;
        int seen = 0;
        dialog->walkInDrawingOrder([&](Node* node) {
            if (auto* item = dynamic_cast<MenuItem*>(node)) {
                if (seen++ == index) found = item;
            }
        });
        return found;
    }
};

struct AlertCase {
    int button;  // 0 = cancel (left), 1 = confirm (right)
    int expectedConfirms;
    int expectedCancels;
};

class AlertButtonTest : public AlertDialogTest, public ::testing::WithParamInterface<AlertCase> {};

TEST_P(AlertButtonTest, EachButtonRunsItsOwnActionOnceAndCloses) {
    int confirms = 0, cancels = 0;
    AlertDialog* dialog = show([&confirms] { ++confirms; }, [&cancels] { ++cancels; });
    EXPECT_EQ(dialog->getContext(), "确定要离开吗？");
    tap(button(dialog, GetParam().button));
    EXPECT_EQ(confirms, GetParam().expectedConfirms);
    EXPECT_EQ(cancels, GetParam().expectedCancels);
    EXPECT_EQ(findOnScene<AlertDialog>(), nullptr);
    EXPECT_EQ(clickCount(), 1);
}

// Each case also gives the count for the other action, so a button that ran both would fail.
INSTANTIATE_TEST_SUITE_P(Buttons, AlertButtonTest, ::testing::Values(AlertCase{0, 0, 1}, AlertCase{1, 1, 0}));

TEST_F(AlertDialogTest, EmptyActionsOnlyClose) {
    // An empty std::function throws when called, so the dialog has to test each action before
    // running it.
    AlertDialog* dialog = show({}, {});
    tap(button(dialog, 1));
    EXPECT_EQ(findOnScene<AlertDialog>(), nullptr);
}

// An action may leave the screen while its dialog is still closing.
TEST_F(AlertDialogTest, AnActionThatReplacesTheSceneIsSafe) {
    AlertDialog* dialog = show([] { HomeRoutes::goToTable(); }, {});
    tap(button(dialog, 1));
    settle();
    EXPECT_EQ(tablesBuilt_, 1);
    EXPECT_NE(dynamic_cast<TableStandIn*>(running()), nullptr);
}

TEST_F(AlertDialogTest, TheDialogDimsTheScreenAndSwallowsTouches) {
    AlertDialog* dialog = show({}, {});
    EXPECT_EQ(dialog->getOpacity(), 150);
    EXPECT_EQ(dialog->getContentSize(), engine_->getDirector().getVisibleSize());
    tapAt(Vec2(20, 20));
    // The first room opens without any gold, so a touch that got through the dialog would build a
    // table.
    tap(homeLayer()->getRoomMenu()->getItems().at(0));
    settle();
    EXPECT_EQ(tablesBuilt_, 0);
    EXPECT_NE(findOnScene<AlertDialog>(), nullptr);
}

}  // namespace

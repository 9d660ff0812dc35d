// Keys go front to back like touches: a dialog drawn over a screen hears a key first, and a
// swallowing listener keeps it from the screen (Back closes the dialog, not the game).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestBench.h"
#include "engine/KeyListener.h"
#include "engine/Layer.h"
#include "engine/Scene.h"

namespace {

class KeyDialogSwallow : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        bench.engine().getDirector().runWithScene(scene);
    }

    // A listener on node that logs the keys it hears under name.
    RefPtr<KeyListener> listen(Node* node, const std::string& name, bool swallow) {
        RefPtr<KeyListener> keys = KeyListener::create();
        keys->setSwallowKeys(swallow);
        keys->onKeyPressed = [this, name](KeyCode) { log.push_back(name + ".pressed"); };
        keys->onKeyReleased = [this, name](KeyCode) { log.push_back(name + ".released"); };
        node->addKeyListener(keys);
        return keys;
    }

    void pressAndRelease(KeyCode key) {
        bench.backend().injectKeyDown(key);
        bench.backend().injectKeyUp(key);
        bench.engine().advance();
    }

    EngineTestBench bench;
    RefPtr<Scene> scene;
    std::vector<std::string> log;
};

TEST_F(KeyDialogSwallow, FrontListenersHearFirstAndSwallowingEndsTheWay) {
    struct Case {
        bool dialogSwallows;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {false, {"dialog.pressed", "screen.pressed", "dialog.released", "screen.released"}},
        {true, {"dialog.pressed", "dialog.released"}},
    };
    for (const Case& c : cases) {
        log.clear();
        RefPtr<Layer> screen = Layer::create();
        RefPtr<Layer> dialog = Layer::create();
        // The screen's listener is registered last: the drawing order, not the order of
        // registration, decides who hears first.
        scene->addChild(screen);
        scene->addChild(dialog);
        listen(dialog.get(), "dialog", c.dialogSwallows);
        listen(screen.get(), "screen", false);
        pressAndRelease(KeyCode::Back);
        EXPECT_EQ(log, c.expected) << "swallowing " << c.dialogSwallows;
        scene->removeAllChildren();
    }
}

TEST_F(KeyDialogSwallow, DialogClosingItselfOnBackLeavesTheScreenItsNextBack) {
    RefPtr<Layer> screen = Layer::create();
    scene->addChild(screen);
    listen(screen.get(), "screen", false);
    RefPtr<Layer> dialog = Layer::create();
    Layer* raw = dialog.get();
    RefPtr<KeyListener> keys = KeyListener::create();
    keys->setSwallowKeys(true);
    keys->onKeyReleased = [this, raw](KeyCode) {
        log.push_back("dialog.closed");
        raw->removeFromParent();
    };
    dialog->addKeyListener(keys);
    scene->addChild(dialog, 10);
    dialog = nullptr;  // the scene holds it alone: closing frees it inside its own handler

    bench.backend().injectKeyUp(KeyCode::Back);
    bench.engine().advance();
    EXPECT_EQ(log, std::vector<std::string>{"dialog.closed"});
    EXPECT_EQ(scene->getChildrenCount(), 1u);

    bench.backend().injectKeyUp(KeyCode::Back);
    bench.engine().advance();
    EXPECT_EQ(log, (std::vector<std::string>{"dialog.closed", "screen.released"}));
}

TEST_F(KeyDialogSwallow, DisabledOrRemovedSwallowerKeepsNothing) {
    RefPtr<Layer> screen = Layer::create();
    RefPtr<Layer> dialog = Layer::create();
    scene->addChild(screen);
    scene->addChild(dialog);
    listen(screen.get(), "screen", false);
    RefPtr<KeyListener> swallower = listen(dialog.get(), "dialog", true);
    swallower->setEnabled(false);
    pressAndRelease(KeyCode::Back);
    EXPECT_EQ(log, (std::vector<std::string>{"screen.pressed", "screen.released"}))
        << "a disabled dialog listener keeps nothing";
    log.clear();
    swallower->setEnabled(true);
    dialog->removeFromParent(false);
    pressAndRelease(KeyCode::Back);
    EXPECT_EQ(log, (std::vector<std::string>{"screen.pressed", "screen.released"}))
        << "a dialog off the scene keeps nothing";
}

}  // namespace

// The mouse's secondary button is no touch: it goes the way of the keys, in design points, so a
// dialog that swallows keys keeps it from the screen too.
TEST_F(KeyDialogSwallow, SecondaryClicksGoTheWayOfTheKeysInDesignPoints) {
    for (bool dialogSwallows : {false, true}) {
        log.clear();
        RefPtr<Layer> screen = Layer::create();
        RefPtr<Layer> dialog = Layer::create();
        scene->addChild(screen);
        scene->addChild(dialog);
        std::vector<Vec2> points;
        for (Layer* layer : {dialog.get(), screen.get()}) {
            RefPtr<KeyListener> keys = KeyListener::create();
            keys->setSwallowKeys(layer == dialog.get() && dialogSwallows);
            const std::string name = layer == dialog.get() ? "dialog" : "screen";
            keys->onSecondaryClick = [this, name, &points](Vec2 at) {
                log.push_back(name + ".click");
                points.push_back(at);
            };
            layer->addKeyListener(keys);
        }
        bench.backend().injectSecondaryClick(100.0f, 80.0f);
        bench.engine().advance();
        const std::vector<std::string> expected =
            dialogSwallows ? std::vector<std::string>{"dialog.click"}
                           : std::vector<std::string>{"dialog.click", "screen.click"};
        EXPECT_EQ(log, expected) << "swallowing " << dialogSwallows;
        for (Vec2 at : points) {
            EXPECT_FLOAT_EQ(at.x, 100.0f);
            EXPECT_FLOAT_EQ(at.y, 400.0f);  // design y grows upwards
        }
        scene->removeAllChildren();
    }
}

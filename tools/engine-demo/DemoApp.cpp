/*
 * Builds one scene that shows the engine's parts together: texts in several fonts, a moving
 * sprite, a menu button, a slider, a check box and a scrolling text. onLaunched sets up the
 * resolution and the sprite frames, lets each add method place its own part and then starts the
 * scene. A part that cannot be created is left out and the others still appear. Callbacks hold raw
 * pointers to labels and to this object, so the app has to outlive the scene. An optional timer
 * saves a screenshot and ends the program.
 */
#include "DemoApp.h"

#include <cstdio>
#include <string>

#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/widgets/ControlCheckBox.h"
#include "engine/widgets/ControlEvent.h"
#include "engine/widgets/ControlSlider.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemLabel.h"
#include "engine/widgets/ScrollView.h"

namespace {

constexpr const char* kScrollText =
    "游戏规则\n"
    "两副牌共一百零八张，每人二十七张，对家为同伴。\n"
    "出牌可以是单张、对子、三张、顺子、连对、炸弹。\n"
    "先出完牌的一方获胜，出完的先后决定输赢的多少。\n"
    "Rules: two decks, 108 cards, 27 to each seat; partners sit opposite.\n"
    "Lead a combination or beat the last play; bombs raise the stake.\n"
    "The team that empties both hands first wins the deal.\n"
    "拖动这段文字可以上下滚动。Drag this text to scroll it.";

}  // namespace

DemoApp::DemoApp(const DemoOptions& demoOptions, SdlBackend& sdlBackend)
    : options(demoOptions), backend(sdlBackend) {}

bool DemoApp::onLaunched(Engine& engine) {
    Director& director = engine.getDirector();
    // Set before the visible size is read, as all positions below are computed from that size.
    director.setDesignResolution(854, 480);
    // The slider and the check box ask for their images by frame name, so the sheet has to be
    // loaded before they are created.
    engine.getSpriteFrameCache().addSpriteFramesWithFile("images/setting_dialog.plist");

    RefPtr<Scene> scene = Scene::create();
    // The scene is the one part that cannot be left out; without it the launch is reported as
    // failed.
    if (!scene) return false;
    Size visible = director.getVisibleSize();
    // Taller than any window shows, so a window made taller by resizing stays green.
    if (auto background = LayerColor::create(Color4(24, 92, 64, 255), visible.width, visible.height * 3))
        scene->addChild(background, -1);

    // Heights count from the bottom edge. Texts and sprite hang from the top of the visible area,
    // the controls stand at fixed heights above the bottom.
    addTexts(*scene, visible.height - 40);
    addMovingSprite(*scene, visible.height - 190);
    addMenu(*scene, 180, 170);
    addSliderAndCheckBox(*scene, 180, 60);
    addScrollingLabel(*scene, 470, 30);
    director.runWithScene(scene);
    scheduleQuit(engine, *scene);
    return true;
}

void DemoApp::addTexts(Node& scene, float top) {
    const char* fonts[] = {"Arial", "Verdana-Bold", "Consolas"};
    const char* texts[] = {"Arial：你好，牌桌！金币 10000", "Verdana-Bold：炸弹 连对 顺子",
                           "Consolas：第一局 开始 0123"};
    for (int i = 0; i < 3; ++i) {
        auto label = Label::createWithSystemFont(texts[i], fonts[i], 24);
        if (!label) continue;
        // Anchored at the left edge, so all lines begin at x 30 whatever their width. The rows lie
        // 36 apart: top, top - 36, top - 72.
        label->setAnchorPoint({0.0f, 0.5f});
        label->setPosition(30, top - i * 36.0f);
        scene.addChild(label);
    }
}

void DemoApp::addMovingSprite(Node& scene, float y) {
    auto sprite = Sprite::createWithFile("images/head/head_m_1.png");
    if (!sprite) return;
    sprite->setPosition(80, y);
    scene.addChild(sprite);
    // The sprite is already in the scene here, so the still option keeps it visible and drops just
    // the movement, which makes screenshots repeatable.
    if (options.still) return;
    // Runs from x 80 to 760 and back in 4 seconds. The two moves cancel out, so endless repetition
    // does not drift off the screen.
    auto there = MoveBy::create(2.0, Vec2(680, 0));
    auto back = MoveBy::create(2.0, Vec2(-680, 0));
    sprite->runAction(RepeatForever::create(Sequence::create({there, back})));
}

void DemoApp::addMenu(Node& scene, float x, float y) {
    auto status = Label::createWithSystemFont("还没有点击 Not tapped yet", "Arial", 18);
    // The callback gets a plain pointer, taken before the label joins the scene. If the button or
    // menu fails, label and callback are dropped together.
    Label* statusLabel = status.get();
    auto button = MenuItemLabel::createWithText(
        "【点击我 Tap me】", "Verdana-Bold", 24, [this, statusLabel](MenuItem*) {
            ++taps;
            if (statusLabel != nullptr) statusLabel->setString("点击了 " + std::to_string(taps) + " 次 Taps");
        });
    if (!button) return;
    auto menu = Menu::createWithItems({button});
    if (!menu) return;
    menu->setPosition(x, y);
    scene.addChild(menu);
    // The label may be missing while the button works; taps are then counted without being shown.
    if (status) {
        status->setPosition(x, y - 32);
        scene.addChild(status);
    }
}

void DemoApp::addSliderAndCheckBox(Node& scene, float x, float y) {
    auto value = Label::createWithSystemFont("音量 Volume 50%", "Arial", 16);
    Label* valueLabel = value.get();
    auto slider =
        ControlSlider::createWithFrameNames("sliderTrack.png", "sliderProcess.png", "sliderThumb.png");
    if (slider) {
        slider->setPosition(x, y);
        // Set before the handler is added, so the starting value does not call it; the label
        // already says 50%.
        slider->setValue(0.5f);
        slider->addEventHandler(ControlEvent::ValueChanged, [valueLabel](Control* sender, ControlEvent) {
            // The cast holds because this handler is added to the slider alone. The percentage is
            // cut, not rounded: 0.999 shows as 99%.
            auto* control = static_cast<ControlSlider*>(sender);
            if (valueLabel != nullptr)
                valueLabel->setString("音量 Volume " +
                                      std::to_string(static_cast<int>(control->getValue() * 100)) + "%");
        });
        scene.addChild(slider);
    }
    if (value) {
        value->setPosition(x, y + 26);
        scene.addChild(value);
    }

    auto state = Label::createWithSystemFont("震动 开 Vibrate on", "Arial", 16);
    Label* stateLabel = state.get();
    auto box = ControlCheckBox::createWithFrameNames("setting_unselected.png", "setting_selected.png");
    if (box) {
        // As with the slider, the starting state comes before the handler and matches the label's
        // first text.
        box->setChecked(true);
        box->setPosition(x + 200, y);
        box->addEventHandler(ControlEvent::ValueChanged, [stateLabel](Control* sender, ControlEvent) {
            bool on = static_cast<ControlCheckBox*>(sender)->isChecked();
            if (stateLabel != nullptr)
                stateLabel->setString(on ? "震动 开 Vibrate on" : "震动 关 Vibrate off");
        });
        scene.addChild(box);
    }
    if (state) {
        state->setPosition(x + 200, y + 30);
        scene.addChild(state);
    }
}

void DemoApp::addScrollingLabel(Node& scene, float x, float y) {
    auto text = Label::createWithSystemFont(kScrollText, "Arial", 18, 340);
    if (!text) return;
    // The dark panel is added before the text so that it lies beneath it. It is 20 wider and 10
    // taller than the view and shifted by 10 and 5, which leaves an even margin on opposite sides.
    auto frame = LayerColor::create(Color4(0, 0, 0, 90), 360, 190);
    if (frame) {
        frame->setPosition(x - 10, y - 5);
        scene.addChild(frame);
    }
    // The text was wrapped at 340, the width of the view, so it overflows in height alone and
    // scrolls up and down.
    auto view = ScrollView::create(Size(340, 180), text);
    if (!view) return;
    view->setPosition(x, y);
    scene.addChild(view);
}

void DemoApp::scheduleQuit(Engine& engine, Node& scene) {
    // A negative time means that the demo stays open until the user closes it; 0 still sets the
    // timer.
    if (options.quitAfterSeconds < 0) return;
    scene.scheduleOnce(
        "quit",
        [this, &engine](float) {
            // The picture is taken before quitting is requested, while the scene is still there. A
            // failed screenshot is reported but does not keep the program from ending.
            if (!options.screenshotPath.empty() && !backend.saveScreenshot(options.screenshotPath))
                std::fprintf(stderr, "engine-demo: screenshot failed\n");
            engine.requestQuit();
        },
        static_cast<float>(options.quitAfterSeconds));
}

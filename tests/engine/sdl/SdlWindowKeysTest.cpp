// The window's own keys and the wheel as the SDL backend reports them, the window's icon, and
// the size a window opens at when it fits the display.
#include <SDL.h>
#include <gtest/gtest.h>

#include "SdlTestSupport.h"

namespace {

// Queues a key press in SDL itself, so the backend meets it through pollEvent as it would one from
// a keyboard. SDL copies the event, so the local one may go.
void pushKey(SDL_Keycode key, Uint16 modifiers = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    SDL_PushEvent(&event);
}

void pushWheel(float lines, int x, int y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.preciseY = lines;
    // The cast drops the fraction: 1.5 lines leaves y at 1 while preciseY keeps 1.5, so a test
    // that expects 1.5 fails if only y was read.
    event.wheel.y = static_cast<Sint32>(lines);
    event.wheel.direction = direction;
    event.wheel.mouseX = x;
    event.wheel.mouseY = y;
    SDL_PushEvent(&event);
}

std::vector<BackendEvent> drain(SdlBackend& backend) {
    std::vector<BackendEvent> events;
    BackendEvent event;
    while (backend.pollEvent(event)) events.push_back(event);
    return events;
}

class SdlWindowKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(backend, nullptr);
        // Opening a window can queue events of its own. They are dropped here because the tests
        // count events and match them by index.
        drain(*backend);
    }
    std::unique_ptr<SdlBackend> backend = openTestBackend(200, 100);
};

TEST_F(SdlWindowKeysTest, WindowAndPageKeysArriveAsTheirOwnCodes) {
    struct Case {
        SDL_Keycode key;
        Uint16 modifiers;
        KeyCode expected;
    };
    const Case cases[] = {
        {SDLK_F11, KMOD_NONE, KeyCode::ToggleFullscreen},
        {SDLK_RETURN, KMOD_LALT, KeyCode::ToggleFullscreen},
        {SDLK_KP_ENTER, KMOD_RALT, KeyCode::ToggleFullscreen},
        {SDLK_RETURN, KMOD_NONE, KeyCode::Enter},
        {SDLK_PAGEUP, KMOD_NONE, KeyCode::PageUp},
        {SDLK_PAGEDOWN, KMOD_NONE, KeyCode::PageDown},
        {SDLK_HOME, KMOD_NONE, KeyCode::Home},
        {SDLK_END, KMOD_NONE, KeyCode::End},
    };
    // All keys are queued before the first poll, so the index check below also covers their order.
    // Return is in the table twice: with Alt held it toggles fullscreen, alone it is Enter.
    for (const Case& c : cases) pushKey(c.key, c.modifiers);
    const auto events = drain(*backend);
    ASSERT_EQ(events.size(), std::size(cases));
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].kind, BackendEvent::Kind::KeyDown);
        EXPECT_EQ(events[i].key, cases[i].expected) << i;
    }
}

TEST_F(SdlWindowKeysTest, TheWheelCarriesLinesAndThePointer) {
    pushWheel(1.5f, 20, 30);
    pushWheel(1.0f, 5, 5, SDL_MOUSEWHEEL_FLIPPED);
    pushWheel(0.0f, 5, 5);  // a sideways scroll: nothing to report
    const auto events = drain(*backend);
    // Three wheel events went in and two come out, so the flipped one is at index 1.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, BackendEvent::Kind::Wheel);
    EXPECT_FLOAT_EQ(events[0].lines, 1.5f);
    EXPECT_FLOAT_EQ(events[0].x, 20.0f);
    EXPECT_FLOAT_EQ(events[0].y, 30.0f);
    EXPECT_FLOAT_EQ(events[1].lines, -1.0f) << "a flipped wheel turns the other way";
}

TEST(SdlWindowOpenTest, AWindowThatFitsTheDisplayIsSixteenByNineAndNoLargerThanAsked) {
    // The last argument 0 keeps a driver already named in the environment. This has to come before
    // create, as SDL reads the variable when its video starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SdlWindowOptions options;
    options.width = 1280;
    options.height = 720;
    options.sizing = SdlWindowSizing::FitDisplay;
    options.hidden = true;
    options.renderer = SdlRendererKind::Software;
    // An icon that cannot be read costs one log line, not the window.
    options.iconPath = "/nonexistent/quillmoor.png";
    std::unique_ptr<SdlBackend> backend = SdlBackend::create(options);
    ASSERT_NE(backend, nullptr);
    const Size pixels = backend->getWindowPixelSize();
    // The display may be smaller than 1280 by 720, so the size is only bounded from above. The
    // 0.01 leaves room for whole pixels: 1000 by 562 gives 1.7794 against 1.7778.
    EXPECT_LE(pixels.width, 1280.0f);
    EXPECT_LE(pixels.height, 720.0f);
    EXPECT_NEAR(pixels.width / pixels.height, 16.0f / 9.0f, 0.01f);
}

}  // namespace

/*
 * Pushes hand-made SDL events into SDL's own queue and checks which BackendEvents the backend
 * turns them into. The push helpers set only the fields a test cares about and leave the rest
 * zero, and drain then polls the backend until it has nothing more to report. Because the fixture
 * empties the queue before each test body, the tests can check exact event counts and positions in
 * the list.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <thread>

#include "SdlTestSupport.h"

namespace {

// SDL_PushEvent copies the event into the queue, so a local variable is enough here and in the
// helpers below.
void pushMouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
}

// The event's button state stays 0, so it does not say that a button is held. For the motion to
// count as a drag, the backend has to remember the press that came before it.
void pushMouseMotion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    SDL_PushEvent(&event);
}

// x and y are fractions of the window from 0 to 1, as SDL reports fingers, not pixels.
void pushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    SDL_PushEvent(&event);
}

void pushWindowEvent(Uint8 windowEvent) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = windowEvent;
    SDL_PushEvent(&event);
}

// Only the key code is set and the scancode stays 0, so the mapping under test has to work from
// keysym.sym.
void pushKey(Uint32 type, SDL_Keycode key) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

std::vector<BackendEvent> drain(SdlBackend& backend) {
    std::vector<BackendEvent> events;
    BackendEvent event;
    while (backend.pollEvent(event)) events.push_back(event);
    return events;
}

}  // namespace

// The backend is opened by its member initialiser, before SetUp runs, and googletest builds a new
// fixture for each test, so no held button, finger or background state carries over.
class SdlEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes googletest skip the test body, so the tests use backend
        // without checking it again.
        ASSERT_NE(backend, nullptr);
        drain(*backend);  // window events from opening
    }
    // The size matters to the tests: finger positions are scaled by 200 x 100, and the exposed
    // window must report it.
    std::unique_ptr<SdlBackend> backend = openTestBackend(200, 100);
};

TEST_F(SdlEventsTest, LeftMouseButtonIsTouchZero) {
    pushMouseMotion(5, 5);  // no button: not a touch
    pushMouseButton(SDL_MOUSEBUTTONDOWN, 10, 20);
    pushMouseMotion(30, 40);
    pushMouseButton(SDL_MOUSEBUTTONUP, 50, 60);
    // The right button is no touch: its press is a secondary click, its release nothing.
    pushMouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT);
    pushMouseButton(SDL_MOUSEBUTTONUP, 1, 1, SDL_BUTTON_RIGHT);
    pushMouseButton(SDL_MOUSEBUTTONDOWN, 2, 2, SDL_BUTTON_MIDDLE);
    auto events = drain(*backend);
    // Seven events go in and four come out: the motion before any press, the right button's
    // release and the middle button's press yield nothing.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, BackendEvent::Kind::TouchDown);
    EXPECT_EQ(events[1].kind, BackendEvent::Kind::TouchMove);
    EXPECT_EQ(events[2].kind, BackendEvent::Kind::TouchUp);
    EXPECT_EQ(events[3].kind, BackendEvent::Kind::SecondaryClick);
    EXPECT_FLOAT_EQ(events[3].x, 1);
    EXPECT_FLOAT_EQ(events[3].y, 1);
    for (auto& e : events) EXPECT_EQ(e.touchId, 0);
    EXPECT_FLOAT_EQ(events[0].x, 10);
    EXPECT_FLOAT_EQ(events[0].y, 20);
    EXPECT_FLOAT_EQ(events[2].x, 50);
}

TEST_F(SdlEventsTest, FingersAreTouchesFromOneInWindowPixels) {
    // Finger 77 becomes touch 1 and finger 78 touch 2. Once 77 is lifted its number is free, so
    // finger 79 becomes touch 1 and not 3. Touch 0 stays with the mouse.
    pushFinger(SDL_FINGERDOWN, 77, 0.5f, 0.5f);
    pushFinger(SDL_FINGERDOWN, 78, 0.25f, 0.0f);
    pushFinger(SDL_FINGERMOTION, 77, 1.0f, 1.0f);
    pushFinger(SDL_FINGERUP, 77, 1.0f, 1.0f);
    pushFinger(SDL_FINGERDOWN, 79, 0.0f, 0.0f);  // reuses the freed id
    auto events = drain(*backend);
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].touchId, 1);
    // 0.5 of the 200 pixel width is 100, and 0.5 of the 100 pixel height is 50.
    EXPECT_FLOAT_EQ(events[0].x, 100);
    EXPECT_FLOAT_EQ(events[0].y, 50);
    EXPECT_EQ(events[1].touchId, 2);
    EXPECT_EQ(events[2].kind, BackendEvent::Kind::TouchMove);
    EXPECT_EQ(events[2].touchId, 1);
    EXPECT_EQ(events[3].kind, BackendEvent::Kind::TouchUp);
    EXPECT_EQ(events[4].touchId, 1);
}

TEST_F(SdlEventsTest, KeysArriveAsTheGamesKeyCodesWithEscapeAndBackspaceAsBack) {
    struct Case {
        SDL_Keycode sdl;
        KeyCode expected;
    };
    for (Case c :
         {Case{SDLK_ESCAPE, KeyCode::Back}, Case{SDLK_BACKSPACE, KeyCode::Back},
          Case{SDLK_AC_BACK, KeyCode::Back}, Case{SDLK_RETURN, KeyCode::Enter},
          Case{SDLK_KP_ENTER, KeyCode::Enter}, Case{SDLK_TAB, KeyCode::Tab}, Case{SDLK_1, KeyCode::Digit1},
          Case{SDLK_KP_2, KeyCode::Digit2}, Case{SDLK_3, KeyCode::Digit3}, Case{SDLK_4, KeyCode::Digit4},
          Case{SDLK_h, KeyCode::H}, Case{SDLK_p, KeyCode::P}, Case{SDLK_5, KeyCode::Unknown},
          Case{SDLK_a, KeyCode::Unknown}}) {
        // Draining inside the loop ties one event to one key. Keys without a code of their own,
        // such as 5 and a, must still arrive, as Unknown.
        pushKey(SDL_KEYUP, c.sdl);
        auto events = drain(*backend);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].kind, BackendEvent::Kind::KeyUp);
        EXPECT_EQ(events[0].key, c.expected);
    }
}

TEST_F(SdlEventsTest, WakeUpFromAnotherThreadEndsTheWait) {
    // The delay makes it likely that the main thread is already waiting when the wake-up comes,
    // but the test does not depend on that order.
    std::thread waker([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        backend->wakeUp();
    });
    // Without the wake-up this would sleep for minutes; other events may end a wait earlier.
    bool woken = false;
    // A wait may end for some other event, so the loop waits again until a WakeUp has been
    // drained, at most 100 times.
    for (int attempt = 0; attempt < 100 && !woken; ++attempt) {
        backend->waitForEvents(600.0);
        for (const auto& event : drain(*backend)) woken = woken || event.kind == BackendEvent::Kind::WakeUp;
    }
    // The thread uses the fixture's backend, and destroying a std::thread that was not joined ends
    // the program, so this comes before the test can finish.
    waker.join();
    EXPECT_TRUE(woken);
}

TEST_F(SdlEventsTest, WindowCloseArrivesAsQuit) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    auto events = drain(*backend);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, BackendEvent::Kind::Quit);
}

TEST_F(SdlEventsTest, HidingAndShowingIsOneBackgroundTripEach) {
    pushWindowEvent(SDL_WINDOWEVENT_SHOWN);  // already in front: nothing to report
    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    pushWindowEvent(SDL_WINDOWEVENT_HIDDEN);
    pushWindowEvent(SDL_WINDOWEVENT_SHOWN);
    pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    pushWindowEvent(SDL_WINDOWEVENT_HIDDEN);
    pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    std::vector<BackendEvent::Kind> kinds;
    for (const auto& event : drain(*backend)) kinds.push_back(event.kind);
    using Kind = BackendEvent::Kind;
    // Seven window events shrink to four reports. MINIMIZED and HIDDEN in a row are one trip to
    // the background, and SHOWN and RESTORED in a row one return, because only a change of state
    // is reported.
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::EnterBackground, Kind::EnterForeground, Kind::EnterBackground,
                                        Kind::EnterForeground}));
}

TEST_F(SdlEventsTest, ExposedWindowAsksForARedrawAtItsSize) {
    pushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
    auto events = drain(*backend);
    ASSERT_EQ(events.size(), 1u);
    // The pushed event carries no size, so 200 x 100 has to come from the window itself.
    EXPECT_EQ(events[0].kind, BackendEvent::Kind::WindowResized);
    EXPECT_EQ(events[0].width, 200);
    EXPECT_EQ(events[0].height, 100);
}

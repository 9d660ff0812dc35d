/*
 * Keeps in memory what a real window, sound device and clock would do. Injected input goes into
 * one queue that pollEvent empties in order; full-screen changes and the idle timeout put their
 * events there too. Sound calls are listed with the volume of that moment, textures are ids mapped
 * to sizes, and batches last until the next beginFrame. The wake-up counters are guarded by
 * wakeMutex_ because wakeUp may come from another thread; the event queue has no lock.
 * waitForEvents looks at the queue and the counters first, and only then moves the clock or
 * sleeps.
 */
#include "engine/backend/headless/HeadlessBackend.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/EngineLog.h"
#include "engine/backend/headless/PngHeader.h"

namespace {

// Width of one character in font sizes: Latin narrow, multi-byte (CJK, symbols) square.
constexpr float kNarrowWidth = 0.55f;
constexpr float kWideWidth = 1.0f;
constexpr float kLineHeight = 1.2f;

struct Glyph {
    float width;
    bool isSpace;
    bool isNewline;
};

// Splits UTF-8 text into characters with their widths (in font sizes).
std::vector<Glyph> glyphsOf(const std::string& text) {
    std::vector<Glyph> glyphs;
    for (std::size_t i = 0; i < text.size();) {
        // The lead byte alone gives the length of the character, tested from the highest range
        // down; the bytes after it are skipped, not checked. A character cut off at the end of the
        // text still counts once, as i then passes the size and ends the loop.
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        if (lead >= 0xF0)
            length = 4;
        else if (lead >= 0xE0)
            length = 3;
        else if (lead >= 0xC0)
            length = 2;
        if (lead == '\n')
            glyphs.push_back({0.0f, false, true});
        else
            glyphs.push_back({length == 1 ? kNarrowWidth : kWideWidth, lead == ' ', false});
        i += length;
    }
    return glyphs;
}

}  // namespace

HeadlessBackend::HeadlessBackend(Size windowPixels) : window_(windowPixels) {}

void HeadlessBackend::injectTouchDown(int id, float x, float y) {
    injectEvent({BackendEvent::Kind::TouchDown, id, x, y, KeyCode::Unknown, 0, 0});
}

void HeadlessBackend::injectTouchMove(int id, float x, float y) {
    injectEvent({BackendEvent::Kind::TouchMove, id, x, y, KeyCode::Unknown, 0, 0});
}

void HeadlessBackend::injectTouchUp(int id, float x, float y) {
    injectEvent({BackendEvent::Kind::TouchUp, id, x, y, KeyCode::Unknown, 0, 0});
}

void HeadlessBackend::injectKeyUp(KeyCode key) {
    injectEvent({BackendEvent::Kind::KeyUp, 0, 0.0f, 0.0f, key, 0, 0});
}

void HeadlessBackend::injectKeyDown(KeyCode key) {
    injectEvent({BackendEvent::Kind::KeyDown, 0, 0.0f, 0.0f, key, 0, 0});
}

void HeadlessBackend::injectSecondaryClick(float x, float y) {
    injectEvent({BackendEvent::Kind::SecondaryClick, 0, x, y, KeyCode::Unknown, 0, 0});
}

void HeadlessBackend::injectResize(int width, int height) {
    // A size that is not positive leaves the window as it is, though the event still carries it.
    if (width > 0 && height > 0) window_ = {static_cast<float>(width), static_cast<float>(height)};
    injectEvent({BackendEvent::Kind::WindowResized, 0, 0.0f, 0.0f, KeyCode::Unknown, width, height});
}

void HeadlessBackend::injectWheel(float x, float y, float lines) {
    BackendEvent event;
    event.kind = BackendEvent::Kind::Wheel;
    event.x = x;
    event.y = y;
    event.lines = lines;
    injectEvent(event);
}

void HeadlessBackend::injectEvent(const BackendEvent& event) {
    events_.push_back(event);
}

std::vector<std::string> HeadlessBackend::getPlayedEffects() const {
    std::vector<std::string> played;
    for (const auto& call : sounds_)
        if (call.kind == SoundCall::Kind::PlayEffect) played.push_back(call.path);
    return played;
}

// Clears only these three lists; the wait timeouts, wake-up counts, triangle count and current
// music stay.
void HeadlessBackend::clearRecordings() {
    sounds_.clear();
    vibrations_.clear();
    fullscreenCalls_.clear();
}

int HeadlessBackend::getIdleWaitCount() const {
    std::lock_guard<std::mutex> lock(wakeMutex_);
    return idleWaits_;
}

int HeadlessBackend::getWakeUpCount() const {
    std::lock_guard<std::mutex> lock(wakeMutex_);
    return wakeUps_;
}

TextureId HeadlessBackend::loadTexture(const std::string& path, Size& pixelSize) {
    Size size;
    // On failure pixelSize keeps its old value. Ids count up from 1, so 0 can mean no texture.
    if (!PngHeader::readSize(path, size)) {
        EngineLog::warn("texture", "not a readable PNG: " + path);
        return 0;
    }
    const TextureId id = nextTexture_++;
    textures_[id] = size;
    pixelSize = size;
    return id;
}

Size HeadlessBackend::measureText(const TextRequest& request) {
    const float fontSize = request.fontSize > 0.0f ? request.fontSize : 12.0f;
    // Wrapping is worked out in font sizes, like the glyph widths; a wrap of 0 means lines break
    // only at newlines.
    const float wrap = request.wrapWidth > 0.0f ? request.wrapWidth / fontSize : 0.0f;
    int lines = 1;
    float widest = 0.0f;
    float lineWidth = 0.0f;
    float widthAtLastSpace = -1.0f;
    for (const Glyph& g : glyphsOf(request.text)) {
        if (g.isNewline) {
            widest = std::max(widest, lineWidth);
            lineWidth = 0.0f;
            widthAtLastSpace = -1.0f;
            ++lines;
            continue;
        }
        // Requiring lineWidth > 0 lets a character wider than the wrap stand on a line of its own.
        // With a wrap of 3, "aaa bbb" overflows at the second b: the line so far is 2.75 and its
        // last space is at 1.65, so the first line is 1.65 wide and 2.75 - 1.65 - 0.55 = 0.55, the
        // first b, moves to the next line.
        if (wrap > 0.0f && lineWidth > 0.0f && lineWidth + g.width > wrap) {
            // A space that does not fit becomes the break itself and takes no width on the new
            // line.
            if (g.isSpace) {
                widest = std::max(widest, lineWidth);
                lineWidth = 0.0f;
                widthAtLastSpace = -1.0f;
                ++lines;
                continue;
            }
            // Break at the last space of the line if there is one, else before this character.
            const float carried =
                widthAtLastSpace >= 0.0f ? lineWidth - widthAtLastSpace - kNarrowWidth : 0.0f;
            widest = std::max(widest, widthAtLastSpace >= 0.0f ? widthAtLastSpace : lineWidth);
            lineWidth = std::max(0.0f, carried);
            widthAtLastSpace = -1.0f;
            ++lines;
        }
        if (g.isSpace) widthAtLastSpace = lineWidth;
        lineWidth += g.width;
    }
    // The last line has no newline or break after it, so it is compared here. Empty text gives
    // width 0 and the height of one line.
    widest = std::max(widest, lineWidth);
    const float scale = fontSize * (request.pixelsPerPoint > 0.0f ? request.pixelsPerPoint : 1.0f);
    return {std::ceil(widest * scale), std::ceil(static_cast<float>(lines) * kLineHeight * scale)};
}

TextureId HeadlessBackend::renderText(const TextRequest& request, Size& pixelSize) {
    pixelSize = {};
    // Empty text makes no texture: the id is 0 and the size is zero.
    if (request.text.empty()) return 0;
    const Size size = measureText(request);
    const TextureId id = nextTexture_++;
    textures_[id] = size;
    pixelSize = size;
    return id;
}

void HeadlessBackend::unloadTexture(TextureId id) {
    textures_.erase(id);
}

void HeadlessBackend::beginFrame(Color4) {
    // Cleared here and not in present, so a finished frame's batches can still be read until the
    // next one begins.
    frameBatches_.clear();
}

void HeadlessBackend::drawBatch(const DrawBatch& batch) {
    // Three vertices make a triangle; the count runs on across frames.
    triangles_ += static_cast<int>(batch.vertices.size() / 3);
    frameBatches_.push_back(batch);
}

bool HeadlessBackend::pollEvent(BackendEvent& out) {
    if (events_.empty()) return false;
    out = events_.front();
    events_.pop_front();
    return true;
}

void HeadlessBackend::wakeUp() {
    {
        // Counting under the mutex means a waiter cannot miss the call between testing the count
        // and falling asleep. The notification follows once the lock is released, so the woken
        // thread can take it.
        std::lock_guard<std::mutex> lock(wakeMutex_);
        ++wakeUps_;
    }
    woken_.notify_all();
}

void HeadlessBackend::waitForEvents(double timeoutSeconds) {
    waits_.push_back(timeoutSeconds);
    std::unique_lock<std::mutex> lock(wakeMutex_);
    // Wake-ups that came before this wait are used up together: with wakeUps_ at 3 and
    // wakeUpsSeen_ at 1 this returns at once, and the next wait needs a fourth call.
    const bool alreadyWoken = wakeUps_ != wakeUpsSeen_;
    wakeUpsSeen_ = wakeUps_;
    if (!events_.empty() || alreadyWoken) return;
    // The clock jumps only when nothing was pending; a wait that returns early costs no virtual
    // time.
    if (timeoutSeconds >= 0.0) {
        clock_ += timeoutSeconds;
        return;
    }
    // Raised while the mutex is held, and the wait below releases it only on going to sleep.
    // Another thread that reads the new count therefore knows its wakeUp will reach this wait.
    ++idleWaits_;
    const bool wokenInTime =
        woken_.wait_for(lock, std::chrono::seconds(2), [this] { return wakeUps_ != wakeUpsSeen_; });
    wakeUpsSeen_ = wakeUps_;
    if (!wokenInTime) {
        // Unlocked first because neither the log nor the queue needs the mutex.
        lock.unlock();
        EngineLog::warn("headless", "loop idle with nothing to wake it; quitting");
        events_.push_back({BackendEvent::Kind::Quit, 0, 0.0f, 0.0f, KeyCode::Unknown, 0, 0});
    }
}

void HeadlessBackend::playMusic(const std::string& path, bool loop) {
    music_ = path;
    musicPaused_ = false;
    sounds_.push_back({SoundCall::Kind::PlayMusic, path, loop, musicVolume_, 1.0f, 0});
}

void HeadlessBackend::stopMusic() {
    // An empty path is what makes isMusicPlaying return false.
    music_.clear();
    sounds_.push_back({SoundCall::Kind::StopMusic, {}, false, musicVolume_, 1.0f, 0});
}

void HeadlessBackend::pauseMusic() {
    musicPaused_ = true;
    sounds_.push_back({SoundCall::Kind::PauseMusic, music_, false, musicVolume_, 1.0f, 0});
}

void HeadlessBackend::resumeMusic() {
    musicPaused_ = false;
    sounds_.push_back({SoundCall::Kind::ResumeMusic, music_, false, musicVolume_, 1.0f, 0});
}

SoundId HeadlessBackend::playEffect(const std::string& path, bool loop, float, float, float gain) {
    // Pitch and pan are not recorded. The gain is stored apart from the effects volume, not
    // multiplied into it.
    const SoundId id = nextSound_++;
    sounds_.push_back({SoundCall::Kind::PlayEffect, path, loop, effectsVolume_, gain, id});
    return id;
}

void HeadlessBackend::stopEffect(SoundId id) {
    sounds_.push_back({SoundCall::Kind::StopEffect, {}, false, effectsVolume_, 1.0f, id});
}

void HeadlessBackend::stopAllEffects() {
    sounds_.push_back({SoundCall::Kind::StopAllEffects, {}, false, effectsVolume_, 1.0f, 0});
}

bool HeadlessBackend::setFullscreen(bool fullscreen) {
    // Recorded before the checks, so refused and repeated requests are listed too.
    fullscreenCalls_.push_back(fullscreen);
    if (fullscreen && !fullscreenAvailable_) return false;
    // A repeated request succeeds without a resize event and cannot overwrite windowed_ with the
    // full-screen size.
    if (fullscreen == fullscreen_) return true;
    fullscreen_ = fullscreen;
    if (display_.width <= 0.0f || display_.height <= 0.0f) return true;
    // Saved before injectResize changes window_. An 854 x 480 window on a 1920 x 1080 display
    // becomes 1920 x 1080, and leaving full screen brings 854 x 480 back.
    if (fullscreen) windowed_ = window_;
    const Size next = fullscreen ? display_ : windowed_;
    injectResize(static_cast<int>(next.width), static_cast<int>(next.height));
    return true;
}

/*
 * Runs the window, drawing, text, sound and input on SDL. open starts video, makes the window and
 * renderer, then builds the painter, fonts, text and audio that the other methods use without
 * checks. A frame goes through beginFrame, drawBatch and present: with drawChangedPartOnly the
 * batches gather in the damage tracker and present redraws only what changed, otherwise they go
 * straight to the renderer. Textures are handed out as numbers, and one map from number to
 * SDL_Texture serves loading, text and drawing. The caller polls events until pollEvent returns
 * false, then may rest in waitForEvents.
 */
#include "engine/backend/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

#include "engine/EngineLog.h"
#include "engine/WindowFit.h"
#include "engine/backend/sdl/SdlAudio.h"
#include "engine/backend/sdl/SdlBatchPainter.h"
#include "engine/backend/sdl/SdlFontLibrary.h"
#include "engine/backend/sdl/SdlOpacityMap.h"
#include "engine/backend/sdl/SdlPngFile.h"
#include "engine/backend/sdl/SdlTextRenderer.h"
#include "engine/backend/sdl/SdlX11Presenter.h"

namespace {

// Used for starting and for quitting alike: SDL counts the starts of each subsystem, so a quit
// with other flags would leave one of them running.
constexpr Uint32 kVideoSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
// An input-method server name no server answers to: Xlib then sets up no input method at all,
// not even its built-in one that reads the whole compose table.
constexpr const char* kNoInputMethod = "@im=quillmoor-none";
// A session bus address of no known kind: libdbus refuses it at once. Without any address it
// would start a helper process (dbus-launch) to find or start a bus, and SDL wants the bus only
// for an input method and the screen saver, neither of which the game uses.
constexpr const char* kNoSessionBus = "quillmoor-none:";

// Sets an environment variable for the length of one call and then puts the user's value back,
// so programs started later (a web browser) get their own.
class TemporaryVariable {
public:
    // Set always, or only where the user has no value of their own.
    enum class When { Always, Unset };
    // Keeps `name` as a bare pointer, so the name must outlive the object; the uses here pass
    // literals.
    TemporaryVariable(const char* name, const char* value, When when) : name_(name) {
        const char* userValue = std::getenv(name);
        hadValue_ = userValue != nullptr;
        // Copied before setenv runs, because changing the variable may make the pointer from
        // getenv stale.
        if (hadValue_) kept_ = userValue;
        // With Unset, a value the user has, even an empty one, is left alone, and the destructor
        // then has nothing to undo.
        changed_ = when == When::Always || !hadValue_;
        if (changed_) setenv(name, value, 1);
    }
    ~TemporaryVariable() {
        if (!changed_) return;
        // A variable that did not exist is removed again, not left empty: programs can tell the
        // two apart.
        if (hadValue_)
            setenv(name_, kept_.c_str(), 1);
        else
            unsetenv(name_);
    }
    // A copy would restore the variable a second time, perhaps over a value set since.
    TemporaryVariable(const TemporaryVariable&) = delete;
    TemporaryVariable& operator=(const TemporaryVariable&) = delete;

private:
    const char* name_;
    std::string kept_;
    bool hadValue_ = false;
    bool changed_ = false;
};

// Starts SDL's video; without text input, with Xlib's input method left out (SDL reads the
// modifiers from XMODIFIERS while it starts). Where no session bus is named, none is looked for.
int startVideo(SdlTextInput textInput) {
    // Lives until the function returns, so it covers both of the starts below.
    const TemporaryVariable noBusSearch("DBUS_SESSION_BUS_ADDRESS", kNoSessionBus,
                                        TemporaryVariable::When::Unset);
    if (textInput == SdlTextInput::On) return SDL_InitSubSystem(kVideoSubsystems);
    int result = 0;
    {
        // The inner block ends this object's life as soon as SDL has started, so XMODIFIERS is the
        // user's own again before anything else runs; `result` is declared outside to survive it.
        const TemporaryVariable noInputMethod("XMODIFIERS", kNoInputMethod, TemporaryVariable::When::Always);
        result = SDL_InitSubSystem(kVideoSubsystems);
    }
    // SDL starts taking text by default; no text is wanted, so no key press is turned into any.
    if (result == 0) SDL_StopTextInput();
    return result;
}

// Works on SDL's keycodes, which follow the keyboard layout, so H and P are the keys that type
// those letters. Several keys may share a code, and a key without one becomes Unknown, which
// translateEvent still reports.
KeyCode keyCodeFor(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            return KeyCode::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Enter;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_1:
        case SDLK_KP_1:
            return KeyCode::Digit1;
        case SDLK_2:
        case SDLK_KP_2:
            return KeyCode::Digit2;
        case SDLK_3:
        case SDLK_KP_3:
            return KeyCode::Digit3;
        case SDLK_4:
        case SDLK_KP_4:
            return KeyCode::Digit4;
        case SDLK_h:
            return KeyCode::H;
        case SDLK_p:
            return KeyCode::P;
        // Window and page keys.
        case SDLK_F11:
            return KeyCode::ToggleFullscreen;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        default:
            return KeyCode::Unknown;
    }
}

// Alt+Enter toggles full screen, as F11 does.
KeyCode keyCodeFor(const SDL_Keysym& keysym) {
    // Tested before the table, which knows nothing of modifiers and would answer Enter. KMOD_ALT
    // holds both the left and the right Alt.
    const bool enter = keysym.sym == SDLK_RETURN || keysym.sym == SDLK_KP_ENTER;
    if (enter && (keysym.mod & KMOD_ALT) != 0) return KeyCode::ToggleFullscreen;
    return keyCodeFor(keysym.sym);
}

// How long a full-screen request may take to give the window the display's size.
constexpr Uint32 kFullscreenWaitMilliseconds = 300;
// Gives waitForDisplaySize about 300 / 10 = 30 looks at the window before it gives up.
constexpr Uint32 kFullscreenPollMilliseconds = 10;

// The mode returned is a request: a renderer may refuse the composed one, and renderBatch then
// falls back to plain blending.
SDL_BlendMode sdlBlendFor(BlendMode mode) {
    switch (mode) {
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Premultiplied:
            // The colour already carries its alpha, so it is added as it is and only the
            // background is scaled. Colour 100 with alpha 128 over 200 gives 100 + 200 * 127 /
            // 255, about 200; ordinary alpha blending would scale the 100 a second time and come
            // out too dark.
            return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                              SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                              SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
        case BlendMode::Alpha:
        default:
            return SDL_BLENDMODE_BLEND;
    }
}

// SDL falls back to drivers that show nothing when no display answers; a window there would run
// unseen until killed. They are taken only when SDL_VIDEODRIVER names them.
bool isInvisibleVideoDriver(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

// Walks the comma-separated hint, which SDL also reads from the environment, and ignores case. For
// "x11,Dummy" and the driver "dummy", the first turn takes "x11" and drops four characters, the
// second takes "Dummy" and matches.
bool isVideoDriverAskedFor(std::string_view driver) {
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    // An unset hint becomes an empty list: the loop does not run and the answer is false.
    std::string_view list = asked != nullptr ? asked : "";
    while (!list.empty()) {
        std::string_view name = list.substr(0, list.find(','));
        // The + 1 takes the comma along. The last name has none, and min keeps remove_prefix
        // within the view, beyond which its behaviour is undefined.
        list.remove_prefix(std::min(list.size(), name.size() + 1));
        // The lengths are compared first, since the comparison covers only name.size() characters:
        // without that, "off" would pass for "offscreen".
        if (name.size() == driver.size() && SDL_strncasecmp(name.data(), driver.data(), name.size()) == 0)
            return true;
    }
    return false;
}

// The layout of DrawVertex is handed to SDL as it is, without copying.
static_assert(sizeof(SDL_Color) == 4 && offsetof(DrawVertex, a) == offsetof(DrawVertex, r) + 3);

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::create(const SdlWindowOptions& options) {
    std::unique_ptr<SdlBackend> backend(new SdlBackend());
    // Each failing way out of open quits the video it started, and the destructor quits only where
    // a window exists, so nothing is quit twice.
    if (!backend->open(options)) return nullptr;
    return backend;
}

// The order matters: hints come before what reads them, the renderer before the painter, the fonts
// before the text. Without video, a window or a renderer it undoes its own steps and returns
// false; a font engine, icon or full-screen mode that fails does not stop the start.
bool SdlBackend::open(const SdlWindowOptions& options) {
    // Touches arrive as touches and the mouse as the mouse: no synthesised duplicates.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL reads this hint when a texture is made, so it has to be set before the first one. Scaled
    // pictures are then smoothed.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // SDL otherwise holds the screen saver off for as long as its video runs.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (startVideo(options.textInput) != 0) {
        EngineLog::warn("sdl", std::string("cannot start video: ") + SDL_GetError());
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    // A string_view must not be built from a null pointer. An empty name is not among the
    // invisible drivers, so the start goes on.
    const std::string_view driverName = driver != nullptr ? driver : "";
    if (isInvisibleVideoDriver(driverName) && !isVideoDriverAskedFor(driverName)) {
        EngineLog::warn("sdl",
                        "no display could be opened (SDL offered only the \"" + std::string(driverName) +
                            "\" driver, which shows nothing; SDL_VIDEODRIVER=" + std::string(driverName) +
                            " allows it)");
        SDL_QuitSubSystem(kVideoSubsystems);
        return false;
    }
    // Fontconfig reads its configuration and caches while the window opens (after the
    // environment's temporary changes are undone); joined on every way out of here.
    std::jthread fontconfigStart = SdlFontLibrary::startLoadingConfiguration();
    // With high-DPI allowed, the renderer's output can have more pixels than the window has
    // points. This is why sizes are asked of the renderer, and why mouse positions are converted
    // in translateEvent.
    Uint32 windowFlags = SDL_WINDOW_ALLOW_HIGHDPI | (options.resizable ? SDL_WINDOW_RESIZABLE : 0) |
                         (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    // Working copies: chooseWindowSize may change them, and keepRememberedPixels needs the chosen
    // size again once the renderer exists.
    int width = options.width;
    int height = options.height;
    chooseWindowSize(options, width, height);
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                              height, windowFlags);
    if (window == nullptr) {
        EngineLog::warn("sdl", std::string("cannot open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(kVideoSubsystems);
        return false;
    }
    // -1 lets SDL take the first renderer that works. When none does, or another kind was asked
    // for, `renderer` stays null and the software one below is made.
    if (options.renderer == SdlRendererKind::Automatic) renderer = SDL_CreateRenderer(window, -1, 0);
    if (renderer == nullptr) {
        // The software renderer draws into the window's own pixels; without this SDL would copy
        // every frame through an OpenGL texture, which costs more than the drawing itself.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer == nullptr) {
        EngineLog::warn("sdl", std::string("cannot create a renderer: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        window = nullptr;
        SDL_QuitSubSystem(kVideoSubsystems);
        return false;
    }
    // A remembered size is in pixels; on a high-density display the window's units are larger.
    if (options.sizing == SdlWindowSizing::KeepOnDisplay) keepRememberedPixels(width, height);
    SDL_RendererInfo info{};
    // Asked of the renderer itself, not taken from the options: Automatic can end at the software
    // renderer too.
    softwareRenderer = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // Redrawing only a part relies on the rest of the window's pixels lasting from frame to frame.
    // The software renderer's window surface keeps them; a hardware renderer may drop its back
    // buffer at each present. The hint, which can also come from the environment, turns full
    // redraws back on.
    drawChangedPartOnly =
        softwareRenderer && SDL_GetHintBoolean("QUILLMOOR_SDL_FULL_REDRAW", SDL_FALSE) == SDL_FALSE;
    // Joined here and not just at the end of the scope, so that the configuration is loaded before
    // the font objects are made.
    fontconfigStart.join();
    if (TTF_Init() != 0)
        EngineLog::warn("font", std::string("cannot start the font engine: ") + TTF_GetError());
    painter = std::make_unique<SdlBatchPainter>(renderer);
    painter->setBakeScaledCopies(drawChangedPartOnly);
    painter->setWindowFormat(SDL_GetWindowPixelFormat(window));
    // Tells the tracker which parts of a batch hide what is under them. A batch whose texture is
    // unknown reports none, because renderBatch draws nothing for it: counted as a cover, it would
    // leave old pixels in its place. The function uses `painter` and the texture map, so it is set
    // only once the painter exists.
    damage.setCoverFinder([this](const DrawBatch& batch, std::vector<PixelClip>& rects) {
        SDL_Texture* texture = findTexture(batch.texture);
        if (batch.texture == 0 || texture != nullptr) painter->addOpaqueRects(batch, texture, rects);
    });
    // `text` is built on *fonts, so the fonts are made first here and go last in the destructor.
    fonts = std::make_unique<SdlFontLibrary>();
    text = std::make_unique<SdlTextRenderer>(*fonts);
    audio = std::make_unique<SdlAudio>();
    // When SDL has no event numbers left this is (Uint32)-1; wakeUp and translateEvent both test
    // for that before using it.
    wakeUpEventType = SDL_RegisterEvents(1);
    if (!options.iconPath.empty()) loadWindowIcon(options.iconPath);
    // Comes last, as it works on the finished window. The result is not needed: a refused request
    // leaves an ordinary window.
    if (options.fullscreen) setFullscreen(true);
    return true;
}

// Exact leaves width and height as the caller filled them. The other sizings are measured against
// the first display, less the room its panels take; if SDL cannot tell that room, `area` goes on
// as a default Size.
void SdlBackend::chooseWindowSize(const SdlWindowOptions& options, int& width, int& height) const {
    if (options.sizing == SdlWindowSizing::Exact) return;
    SDL_Rect usable{};
    Size area;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
        area = Size(static_cast<float>(usable.w), static_cast<float>(usable.h));
    const Size asked(static_cast<float>(options.width), static_cast<float>(options.height));
    // The two functions take their sizes in opposite order, and both are plain Size values, so the
    // compiler would not notice a swap.
    const Size chosen = options.sizing == SdlWindowSizing::FitDisplay ? WindowFit::chooseDefault(area, asked)
                                                                      : WindowFit::keepOnDisplay(asked, area);
    width = static_cast<int>(chosen.width);
    height = static_cast<int>(chosen.height);
}

// Turns a size in pixels into window points, so it needs the renderer to exist. A remembered 1600
// x 1200 opens as 1600 points; if the output is then 3200 pixels wide, the ratio is 2 and the
// window is set to 800 x 600 points, which is 1600 x 1200 pixels again.
void SdlBackend::keepRememberedPixels(int width, int height) {
    int outputWidth = 0, outputHeight = 0, pointWidth = 0, pointHeight = 0;
    SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
    SDL_GetWindowSize(window, &pointWidth, &pointHeight);
    // Equal widths need no conversion, and a width of zero would end in a division by zero.
    if (outputWidth <= 0 || pointWidth <= 0 || outputWidth == pointWidth) return;
    const double pixelsPerPoint = static_cast<double>(outputWidth) / pointWidth;
    SDL_SetWindowSize(window, static_cast<int>(width / pixelsPerPoint),
                      static_cast<int>(height / pixelsPerPoint));
}

// A missing or broken icon is only logged; the window keeps the one it has.
void SdlBackend::loadWindowIcon(const std::string& path) {
    std::string error;
    SDL_Surface* icon = SdlPngFile::load(path, error);
    if (icon == nullptr) {
        EngineLog::warn("sdl", "cannot load the window icon " + path + ": " + error);
        return;
    }
    SDL_SetWindowIcon(window, icon);
    // SDL makes its own copy of the icon, so this surface can go at once.
    SDL_FreeSurface(icon);
}

// Takes things down in the reverse order of their dependence: users of textures before the
// textures, textures before the renderer, and fonts before the font engine stops.
SdlBackend::~SdlBackend() {
    presenter.reset();  // before the display connection closes
    painter.reset();
    // Must come before the renderer goes: SDL frees the textures still belonging to a renderer
    // along with it, and these pointers would then be freed twice.
    for (auto& [id, texture] : textures) SDL_DestroyTexture(texture);
    textures.clear();
    // Both go before TTF_Quit, since a font must not be closed after its engine has stopped.
    text.reset();
    fonts.reset();
    audio.reset();
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (window != nullptr) SDL_DestroyWindow(window);
    // The pointer is only tested here, not followed. Non-null means that open got past the point
    // where it cleans up after itself, so the quitting falls to the destructor.
    if (window != nullptr) {
        TTF_Quit();
        SDL_QuitSubSystem(kVideoSubsystems);
    }
}

// From here the map owns the texture, until unloadTexture or the destructor frees it.
TextureId SdlBackend::addTexture(SDL_Texture* texture) {
    TextureId id = nextTextureId++;
    // Id 0 stands for "no texture" in every lookup, so a counter that wraps round to it moves on
    // to 1.
    if (nextTextureId == 0) nextTextureId = 1;
    textures[id] = texture;
    return id;
}

// Returns 0 on failure and leaves pixelSize untouched. With the software renderer the picture is
// decoded straight into the texture instead of through a surface of its own.
TextureId SdlBackend::loadTexture(const std::string& path, Size& pixelSize) {
    if (softwareRenderer) return loadStreamingTexture(path, pixelSize);
    std::string error;
    SDL_Surface* surface = SdlPngFile::load(path, error);
    if (surface == nullptr) {
        EngineLog::warn("texture", "cannot load " + path + ": " + error);
        return 0;
    }
    // Taken while the surface still holds the pixels, and given to the painter only if the upload
    // worked, as the map is filed under the texture's pointer.
    SdlOpacityMap opacity = SdlOpacityMap::of(surface);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (texture != nullptr) painter->setOpacity(texture, std::move(opacity));
    int width = surface->w;
    int height = surface->h;
    // Freed before the check below, so that success and failure both pass here; the size was read
    // first for the same reason.
    SDL_FreeSurface(surface);
    if (texture == nullptr) {
        EngineLog::warn("texture", "cannot upload " + path + ": " + SDL_GetError());
        return 0;
    }
    pixelSize = Size(static_cast<float>(width), static_cast<float>(height));
    return addTexture(texture);
}

// The texture can be made only once the picture's size is known, so loadInto gets a function that
// makes and locks it. Should loading fail, the texture may be missing, made, or made and locked,
// and the clean-up tells the three apart.
TextureId SdlBackend::loadStreamingTexture(const std::string& path, Size& pixelSize) {
    SDL_Texture* texture = nullptr;
    SdlPngTarget locked;
    int width = 0, height = 0;
    auto lockNewTexture = [&](int pictureWidth, int pictureHeight) -> SdlPngTarget {
        width = pictureWidth;
        height = pictureHeight;
        texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
        // An empty target tells loadInto that there is no memory to decode into.
        if (texture == nullptr || SDL_LockTexture(texture, nullptr, &locked.pixels, &locked.pitch) != 0)
            return {};
        return locked;
    };
    std::string error;
    if (!SdlPngFile::loadInto(path, SdlPngPixels::Argb8888, lockNewTexture, error)) {
        if (texture != nullptr) {
            // `pixels` is set only by a lock that worked, so it shows whether there is one to
            // undo.
            if (locked.pixels != nullptr) SDL_UnlockTexture(texture);
            SDL_DestroyTexture(texture);
        }
        EngineLog::warn("texture", "cannot load " + path + ": " + error);
        return 0;
    }
    // The opacity is read from the texture's own pixels, through a surface that only points at them.
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(locked.pixels, width, height, 32, locked.pitch,
                                                           SDL_PIXELFORMAT_ARGB8888);
    // Has to happen before the unlock, after which the pixel pointer is no longer valid. Reading
    // locked pixels back works here because the software renderer keeps them in ordinary memory.
    painter->setOpacity(texture, SdlOpacityMap::of(view));
    // Frees only the surface's header: SDL does not own pixels that were passed in from outside.
    SDL_FreeSurface(view);
    SDL_UnlockTexture(texture);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    pixelSize = Size(static_cast<float>(width), static_cast<float>(height));
    return addTexture(texture);
}

// The size is cleared first, so a failure gives both id 0 and an empty size. The flag is set even
// if nothing comes of the request, because font files may have been read for it.
TextureId SdlBackend::renderText(const TextRequest& request, Size& pixelSize) {
    pixelSize = Size();
    textMadeSinceRest = true;
    if (softwareRenderer) return renderStreamingText(request, pixelSize);
    SDL_Surface* surface = text->render(request);
    if (surface == nullptr) return 0;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    int width = surface->w;
    int height = surface->h;
    SDL_FreeSurface(surface);
    if (texture == nullptr) {
        EngineLog::warn("font", std::string("cannot upload a text picture: ") + SDL_GetError());
        return 0;
    }
    pixelSize = Size(static_cast<float>(width), static_cast<float>(height));
    return addTexture(texture);
}

// The same scheme as loadStreamingTexture, with a surface laid over the locked texture for the
// text to be drawn on.
TextureId SdlBackend::renderStreamingText(const TextRequest& request, Size& pixelSize) {
    SDL_Texture* texture = nullptr;
    SDL_Surface* view = nullptr;
    auto lockNewTexture = [&](int width, int height) -> SDL_Surface* {
        texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
        void* pixels = nullptr;
        int pitch = 0;
        if (texture == nullptr || SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return nullptr;
        // The software renderer's texture starts with every byte zero: transparent.
        view = SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
        return view;
    };
    const bool drawn = text->renderOnto(request, lockNewTexture);
    // Stands before the check of `drawn`, so the view is freed and the texture unlocked whether
    // the drawing worked or not. The size comes from the view, because the lambda's width and
    // height are gone by now.
    if (view != nullptr) {
        pixelSize = Size(static_cast<float>(view->w), static_cast<float>(view->h));
        SDL_FreeSurface(view);
        SDL_UnlockTexture(texture);
    }
    if (!drawn) {
        // If no texture was made there is nothing to free, and the caller just gets 0 and an empty
        // size.
        if (texture != nullptr) {
            EngineLog::warn("font", std::string("cannot make a text picture: ") + SDL_GetError());
            SDL_DestroyTexture(texture);
        }
        pixelSize = Size();
        return 0;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return addTexture(texture);
}

// Measuring reads the font files as well, so it too makes waitForEvents give their pages back.
Size SdlBackend::measureText(const TextRequest& request) {
    textMadeSinceRest = true;
    return text->measure(request);
}

void SdlBackend::setBundledFont(const std::string& path) {
    fonts->setBundledFont(path);
    // Measurements taken with the earlier font no longer hold. Textures already made from text
    // keep their look until they are rendered anew.
    text->forgetMeasurements();
}

// An unknown id, 0 among them, is ignored. Batches hold the id and not the pointer, so one still
// waiting for present is skipped by renderBatch once its texture is gone.
void SdlBackend::unloadTexture(TextureId id) {
    auto found = textures.find(id);
    if (found == textures.end()) return;
    // The painter files what it knows by pointer. SDL may give a later texture the same address,
    // which would then inherit this one's opacity.
    painter->forgetTexture(found->second);
    SDL_DestroyTexture(found->second);
    textures.erase(found);
}

Size SdlBackend::getWindowPixelSize() {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    return Size(static_cast<float>(width), static_cast<float>(height));
}

void SdlBackend::beginFrame(Color4 clearColour) {
    // Nothing is drawn yet on this path: the tracker keeps the clear colour and the batches until
    // present. The size is passed on at each frame because the window may have been resized.
    if (drawChangedPartOnly) {
        const Size pixels = getWindowPixelSize();
        painter->setFrameSize(static_cast<int>(pixels.width), static_cast<int>(pixels.height));
        damage.beginFrame(clearColour, pixels);
        return;
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, clearColour.r, clearColour.g, clearColour.b, clearColour.a);
    SDL_RenderClear(renderer);
}

// The empty PixelClip is a disabled one, so on the direct path only the batch's own clip applies.
void SdlBackend::drawBatch(const DrawBatch& batch) {
    if (drawChangedPartOnly)
        damage.addBatch(batch);
    else
        renderBatch(batch, PixelClip{});
}

// Draws one batch where its own clip and `limit` overlap. With a clip from x 10, 100 wide, and a
// limit from x 50, 100 wide, what remains starts at x 50 and is 60 wide.
void SdlBackend::renderBatch(const DrawBatch& batch, const PixelClip& limit) {
    // Fewer than three vertices make no triangle.
    if (batch.vertices.size() < 3) return;
    SDL_Texture* texture = findTexture(batch.texture);
    if (batch.texture != 0 && texture == nullptr) return;  // freed or never made: nothing to draw with
    if (!painter->meetsLimit(batch, limit)) return;        // nothing of it in the area: no state changes
    SDL_Rect clip{};
    bool clipped = batch.clip.isEnabled() || limit.isEnabled();
    if (batch.clip.isEnabled())
        clip = SDL_Rect{batch.clip.x, batch.clip.y, batch.clip.width, batch.clip.height};
    if (limit.isEnabled()) {
        SDL_Rect area{limit.x, limit.y, limit.width, limit.height};
        // Clip and limit share no pixel, so the batch has nothing to show in this area.
        if (batch.clip.isEnabled() && !SDL_IntersectRect(&clip, &area, &clip)) return;
        if (!batch.clip.isEnabled()) clip = area;
    }
    // Set for every batch that gets here, with null where there is no clip: the renderer keeps the
    // previous batch's rectangle otherwise.
    SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
    SDL_BlendMode blend = sdlBlendFor(batch.blend);
    if (texture != nullptr && SDL_SetTextureBlendMode(texture, blend) != 0)
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);  // renderer without custom blending
    // Shapes without a texture take their blending from the renderer, not from a texture, so both
    // are set.
    if (SDL_SetRenderDrawBlendMode(renderer, blend) != 0)
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    // The painter gets the clip as well, because SDL's clip rectangle has no effect on what it
    // writes into the direct target itself.
    painter->paint(batch, texture, clipped ? PixelClip{clip.x, clip.y, clip.w, clip.h} : PixelClip{});
}

// Null stands both for id 0 and for an id that is not known; callers that must tell them apart
// look at the id too.
SDL_Texture* SdlBackend::findTexture(TextureId id) const {
    if (id == 0) return nullptr;
    auto found = textures.find(id);
    return found == textures.end() ? nullptr : found->second;
}

// Brings the window up to date by redrawing, for each changed area, just the batches that can
// still be seen there. The clip in renderBatch keeps this from touching pixels outside the area.
void SdlBackend::presentChangedPart() {
    SdlDamageTracker::Damage changed = damage.finishFrame();
    if (changed.isEmpty()) return;  // the window already shows this frame
    // The whole window becomes one area, so the loop below serves both cases; the flag stays set
    // and picks the way of sending at the end.
    if (changed.whole) {
        Size windowSize = getWindowPixelSize();
        changed.areas.assign(
            1, PixelClip{0, 0, static_cast<int>(windowSize.width), static_cast<int>(windowSize.height)});
    }
    Color4 clear = damage.getClearColour();
    // The software renderer draws into the window's own surface: turned sprites are filled there.
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    prefaulter.prepare(surface);
    painter->setDirectTarget(surface);
    changedBoxes.clear();
    const std::span<const DrawBatch> batches = damage.getBatches();
    for (const PixelClip& area : changed.areas) {
        changedBoxes.push_back(SDL_Rect{area.x, area.y, area.width, area.height});
        // What lies under the last opaque cover of a piece (the clear colour included) is
        // painted over in whole: drawing starts at the cover.
        planner.plan(area, damage.getCovers(), batches.size(), pieces);
        for (const SdlRedrawPlanner::Piece& piece : pieces) {
            // A `first` equal to the number of batches means that no batch covers the piece, so
            // the clear colour has to lie beneath it.
            if (piece.first == batches.size()) {
                SDL_Rect box{piece.area.x, piece.area.y, piece.area.width, piece.area.height};
                SDL_RenderSetClipRect(renderer, &box);
                // Without blending the fill replaces last frame's pixels, even when the clear
                // colour is not fully opaque.
                SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, clear.a);
                SDL_RenderFillRect(renderer, &box);
            }
            // With 5 batches, a `first` of 3 draws batches 3 and 4, the cover itself included; a
            // `first` of 5 has just filled the piece and draws 0 to 4.
            for (std::size_t i = piece.first == batches.size() ? 0 : piece.first; i < batches.size(); ++i)
                renderBatch(batches[i], piece.area);
        }
    }
    // SDL queues drawing calls. Without the flush the last of them could still be waiting when the
    // window's pixels are sent.
    SDL_RenderFlush(renderer);
    // The window's surface is replaced when the window changes size, so the painter must not hold
    // on to it; it is fetched anew at each changed frame.
    painter->setDirectTarget(nullptr);
    // The software renderer draws straight into the window's pixels: send only the boxes.
    if (changed.whole)
        SDL_UpdateWindowSurface(window);
    else if (!presentBoxesOurselves(surface))
        SDL_UpdateWindowSurfaceRects(window, changedBoxes.data(), static_cast<int>(changedBoxes.size()));
}

// Returns false when there is no presenter or it could not send the boxes, and the caller then
// lets SDL do it.
bool SdlBackend::presentBoxesOurselves(SDL_Surface* surface) {
    // Set up at the first frame that changes only a part, not before the first frame.
    if (!presenterTried) {
        // Set before the attempt, so that one that fails is not repeated at each frame.
        presenterTried = true;
        if (SDL_GetHintBoolean("QUILLMOOR_SDL_X11_PRESENT", SDL_TRUE) == SDL_TRUE)
            presenter = SdlX11Presenter::forWindow(window);
    }
    return presenter != nullptr && presenter->present(surface, changedBoxes);
}

void SdlBackend::present() {
    if (drawChangedPartOnly)
        presentChangedPart();
    else
        SDL_RenderPresent(renderer);
    // Runs for unchanged frames too: presentChangedPart returns early, but the frame still counts
    // and the observer still hears of it.
    painter->finishFrame();
    ++presentedFrames;
    if (presentObserver) presentObserver(presentedFrames);
}

bool SdlBackend::saveScreenshot(const std::string& path) {
    Size size = getWindowPixelSize();
    int width = static_cast<int>(size.width);
    int height = static_cast<int>(size.height);
    if (width <= 0 || height <= 0) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) return false;
    SDL_RenderSetClipRect(renderer, nullptr);
    bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                                   surface->pitch) == 0;
    // Taken right after the read, before another SDL call can replace the message. If the read
    // worked, save fills `error` itself.
    std::string error = ok ? "" : SDL_GetError();
    if (ok) ok = SdlPngFile::save(surface, path, error);
    if (!ok) EngineLog::warn("sdl", "cannot save a screenshot to " + path + ": " + error);
    SDL_FreeSurface(surface);
    return ok;
}

// A finger keeps its number until it is lifted, when translateEvent removes it. With 1 and 3 in
// use, the search finds 1 taken, moves to 2, finds it free and returns 2.
int SdlBackend::touchIdFor(long long fingerId) {
    auto found = fingerTouchIds.find(fingerId);
    if (found != fingerTouchIds.end()) return found->second;
    // The smallest free id from 1: touch 0 belongs to the mouse.
    int id = 1;
    for (bool taken = true; taken; ++id) {
        taken = false;
        for (auto& [finger, used] : fingerTouchIds)
            if (used == id) taken = true;
        // Leaves before the loop's ++id, which would step past the free number just found.
        if (!taken) break;
    }
    fingerTouchIds[fingerId] = id;
    return id;
}

// Returns false for events that mean nothing to the game. It also keeps state (the left button,
// the fingers, the background flag), so each event must pass through once and in order.
bool SdlBackend::translateEvent(const void* sdlEvent, BackendEvent& out) {
    const SDL_Event& event = *static_cast<const SDL_Event*>(sdlEvent);
    out = BackendEvent();
    // Mouse positions are in window points; drawing is in pixels (they differ on high-DPI).
    auto toPixels = [this](int x, int y, float& px, float& py) {
        int windowWidth = 1, windowHeight = 1;
        SDL_GetWindowSize(window, &windowWidth, &windowHeight);
        Size pixels = getWindowPixelSize();
        // In a window 800 points wide with 1600 pixels of output, x = 100 becomes 200. The max
        // avoids a division by zero when the window has no size.
        px = static_cast<float>(x) * pixels.width / static_cast<float>(std::max(1, windowWidth));
        py = static_cast<float>(y) * pixels.height / static_cast<float>(std::max(1, windowHeight));
    };
    switch (event.type) {
        case SDL_QUIT:
            out.kind = BackendEvent::Kind::Quit;
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // A mouse event that SDL made from a touch: the finger events already report it.
            if (event.button.which == SDL_TOUCH_MOUSEID) return false;
            if (event.button.button == SDL_BUTTON_RIGHT) {
                // A right click is one event, given at the press; its release is dropped.
                if (event.type != SDL_MOUSEBUTTONDOWN) return false;
                out.kind = BackendEvent::Kind::SecondaryClick;
                toPixels(event.button.x, event.button.y, out.x, out.y);
                return true;
            }
            if (event.button.button != SDL_BUTTON_LEFT) return false;
            // Remembered so that motion counts only during a press. The mouse acts as touch 0, and
            // a touch must not move before it is down.
            leftButtonDown = event.type == SDL_MOUSEBUTTONDOWN;
            out.kind = leftButtonDown ? BackendEvent::Kind::TouchDown : BackendEvent::Kind::TouchUp;
            out.touchId = 0;
            toPixels(event.button.x, event.button.y, out.x, out.y);
            return true;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || !leftButtonDown) return false;
            out.kind = BackendEvent::Kind::TouchMove;
            out.touchId = 0;
            toPixels(event.motion.x, event.motion.y, out.x, out.y);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            Size pixels = getWindowPixelSize();
            out.kind = event.type == SDL_FINGERDOWN ? BackendEvent::Kind::TouchDown
                       : event.type == SDL_FINGERUP ? BackendEvent::Kind::TouchUp
                                                    : BackendEvent::Kind::TouchMove;
            out.touchId = touchIdFor(static_cast<long long>(event.tfinger.fingerId));
            // Finger positions are fractions of the window from 0 to 1, so they go straight to
            // pixels: 0.5 in 1600 pixels is 800.
            out.x = event.tfinger.x * pixels.width;
            out.y = event.tfinger.y * pixels.height;
            // Removed after the id was read, so the TouchUp still carries it; from then on the
            // next finger may take the number.
            if (event.type == SDL_FINGERUP)
                fingerTouchIds.erase(static_cast<long long>(event.tfinger.fingerId));
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key repeats; only its first press is passed on.
            if (event.key.repeat != 0) return false;
            out.kind = event.type == SDL_KEYDOWN ? BackendEvent::Kind::KeyDown : BackendEvent::Kind::KeyUp;
            out.key = keyCodeFor(event.key.keysym);
            return true;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return false;
            // With "natural" scrolling SDL reports the values turned round and marks them as
            // flipped; negating them gives one meaning for both settings.
            const float lines = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.preciseY
                                                                                : event.wheel.preciseY;
            // A purely sideways scroll has no vertical part.
            if (lines == 0.0f) return false;
            out.kind = BackendEvent::Kind::Wheel;
            out.lines = lines;
            toPixels(event.wheel.mouseX, event.wheel.mouseY, out.x, out.y);
            return true;
        }
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_EXPOSED: {
                    // An exposed window lost its pixels: reported like a resize so it is redrawn.
                    damage.invalidate();
                    Size pixels = getWindowPixelSize();
                    out.kind = BackendEvent::Kind::WindowResized;
                    out.width = static_cast<int>(pixels.width);
                    out.height = static_cast<int>(pixels.height);
                    return true;
                }
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    // Reported once per trip: minimising also hides on some window managers.
                    if (inBackground) return false;
                    inBackground = true;
                    out.kind = BackendEvent::Kind::EnterBackground;
                    return true;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    // These events also come without a trip to the background, as when the window
                    // is first shown. The first of them after such a trip clears the flag, and the
                    // others are dropped.
                    if (!inBackground) return false;
                    inBackground = false;
                    damage.invalidate();
                    out.kind = BackendEvent::Kind::EnterForeground;
                    return true;
                default:
                    return false;
            }
        default:
            // The number is known only at run time, so it cannot be a case label. 0 and (Uint32)-1
            // mean there is no wake-up event to compare with.
            if (wakeUpEventType != 0 && wakeUpEventType != static_cast<Uint32>(-1) &&
                event.type == wakeUpEventType) {
                out.kind = BackendEvent::Kind::WakeUp;
                return true;
            }
            return false;
    }
}

// Must be called until it returns false: that ends the round, and the next call decides afresh
// whether reading can be skipped. `readingEvents` marks a round under way, in which the question
// is not asked again.
bool SdlBackend::pollEvent(BackendEvent& out) {
    if (!readingEvents) {
        if (canSkipReadingEvents()) return false;
        readingEvents = true;
        lastEventRead = SDL_GetTicks64();
    }
    SDL_Event event;
    // Events that translate to nothing are passed over here, so they do not end the round while
    // others wait behind them.
    while (SDL_PollEvent(&event) != 0) {
        if (translateEvent(&event, out)) return true;
    }
    readingEvents = false;
    return false;
}

bool SdlBackend::canSkipReadingEvents() const {
    // SDL's read of the X connection costs a dozen calls into the kernel even when nothing came,
    // and an animation asks every frame. Nothing came when the connection holds nothing and no
    // event waits in SDL's queue (other threads' wake-ups go there). SDL also finishes some of
    // its own work when it reads (a change of focus it holds back for a moment), so it reads at
    // least every kLongestSkipMilliseconds.
    constexpr Uint64 kLongestSkipMilliseconds = 50;
    // Without a presenter there is no connection to look at, so events are read every time. With a
    // call every 16 ms and nothing arriving, a read at 0 is followed by skips at 16, 32 and 48 and
    // a read at 64.
    return presenter != nullptr && presenter->hasNothingToRead() &&
           SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_FALSE &&
           SDL_GetTicks64() - lastEventRead < kLongestSkipMilliseconds;
}

// A negative timeout waits without limit, zero returns after the housekeeping, and a positive one
// rests at most about that long. Events are only waited for, not taken.
void SdlBackend::waitForEvents(double timeoutSeconds) {
    audio->releaseIfMissing();
    // Text made since the last rest: the font files' pages read for it are given back (a page
    // needed again comes from the system's file cache at the cost of a minor fault).
    if (textMadeSinceRest) {
        textMadeSinceRest = false;
        fonts->releaseFilePages();
    }
    if (timeoutSeconds < 0) {
        // A null event leaves what arrived in the queue, where pollEvent finds it.
        SDL_WaitEvent(nullptr);
        return;
    }
    // Rounded up: 0.0004 s becomes 1 ms. Rounded down it would be 0, and a caller waiting for that
    // moment would spin.
    int milliseconds = static_cast<int>(std::ceil(timeoutSeconds * 1000.0));
    if (milliseconds <= 0) return;
    // Between the frames of an animation: the events were read just before this frame.
    if (frameWait.canSleep(milliseconds) && SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_FALSE) {
        // This sleep does not watch SDL's queue, which is why it starts only when the queue is
        // empty and why wakeUp has to end it separately.
        frameWait.sleep(milliseconds);
        return;
    }
    SDL_WaitEventTimeout(nullptr, milliseconds);
}

void SdlBackend::wakeUp() {
    if (wakeUpEventType == 0 || wakeUpEventType == static_cast<Uint32>(-1)) return;
    SDL_Event event{};
    event.type = wakeUpEventType;
    // Pushed before frameWait is woken, so the event is already in the queue when the sleeper
    // looks. The push ends a wait inside SDL, and the wake ends one in frameWait.
    SDL_PushEvent(&event);
    frameWait.wake();
}

// Counts from an unspecified start, so only the difference between two readings has a meaning.
double SdlBackend::getClockSeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// This and the sound calls after it are handed on without a null check: `audio` exists from a
// successful open until the destructor.
void SdlBackend::preloadMusic(const std::string& path) {
    audio->preloadMusic(path);
}
void SdlBackend::playMusic(const std::string& path, bool loop) {
    audio->playMusic(path, loop);
}
void SdlBackend::stopMusic() {
    audio->stopMusic();
}
void SdlBackend::pauseMusic() {
    audio->pauseMusic();
}
void SdlBackend::resumeMusic() {
    audio->resumeMusic();
}
bool SdlBackend::isMusicPlaying() {
    return audio->isMusicPlaying();
}
void SdlBackend::setMusicVolume(float volume) {
    audio->setMusicVolume(volume);
}
void SdlBackend::unloadEffect(const std::string& path) {
    audio->unloadEffect(path);
}
SoundId SdlBackend::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    return audio->playEffect(path, loop, pitch, pan, gain);
}
void SdlBackend::stopEffect(SoundId id) {
    audio->stopEffect(id);
}
void SdlBackend::pauseEffect(SoundId id) {
    audio->pauseEffect(id);
}
void SdlBackend::resumeEffect(SoundId id) {
    audio->resumeEffect(id);
}
void SdlBackend::stopAllEffects() {
    audio->stopAllEffects();
}
void SdlBackend::setEffectsVolume(float volume) {
    audio->setEffectsVolume(volume);
}

bool SdlBackend::setFullscreen(bool fullscreen) {
    // More than a shortcut: entering a second time would overwrite the remembered window place
    // with the full-screen one.
    if (fullscreen == isFullscreen()) return true;
    return fullscreen ? enterFullscreen() : leaveFullscreen();
}

// Tries SDL's desktop full screen first, then a borderless window over the display, and otherwise
// stays in the window and returns false. The place and size are saved before the first try, for
// leaveFullscreen.
bool SdlBackend::enterFullscreen() {
    SDL_GetWindowPosition(window, &windowedX, &windowedY);
    SDL_GetWindowSize(window, &windowedWidth, &windowedHeight);
    // SDL can accept the request without the window ever growing, so success also needs the
    // display's size to be reached.
    if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0 && waitForDisplaySize())
        return true;
    // Without a window manager nobody grants the request: the window itself covers the display.
    SDL_SetWindowFullscreen(window, 0);
    if (coverDisplayBorderless()) {
        EngineLog::warn("sdl", "no full-screen mode granted; a borderless window covers the display");
        return true;
    }
    EngineLog::warn("sdl", std::string("cannot go full screen; staying in a window: ") + SDL_GetError());
    return false;
}

bool SdlBackend::waitForDisplaySize() {
    SDL_Rect display{};
    // Without the display's bounds there is nothing to compare with, so the request is taken as
    // granted.
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &display) != 0) return true;
    const Uint32 start = SDL_GetTicks();
    for (;;) {
        int width = 0, height = 0;
        SDL_GetWindowSize(window, &width, &height);
        if (width == display.w && height == display.h) return true;
        // Checked after the size, so a window that fits at the last look still counts. The
        // unsigned difference stays right when the tick counter wraps.
        if (SDL_GetTicks() - start >= kFullscreenWaitMilliseconds) return false;
        SDL_Delay(kFullscreenPollMilliseconds);
        // Events read here stay in the queue for pollEvent.
        SDL_PumpEvents();
    }
}

bool SdlBackend::coverDisplayBorderless() {
    SDL_Rect display{};
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &display) != 0) return false;
    SDL_SetWindowBordered(window, SDL_FALSE);
    SDL_SetWindowPosition(window, display.x, display.y);
    SDL_SetWindowSize(window, display.w, display.h);
    SDL_RaiseWindow(window);
    // SDL's window flags do not show this mode, so isFullscreen and leaveFullscreen depend on the
    // flag.
    borderlessFullscreen = true;
    return true;
}

// Undoes whichever way the window went full screen, then gives it back its old size and place. If
// SDL refuses, the window stays full screen and the saved values stay as they are.
bool SdlBackend::leaveFullscreen() {
    if (borderlessFullscreen) {
        borderlessFullscreen = false;
        SDL_SetWindowBordered(window, SDL_TRUE);
    } else if (SDL_SetWindowFullscreen(window, 0) != 0) {
        EngineLog::warn("sdl", std::string("cannot leave full screen: ") + SDL_GetError());
        return false;
    }
    // A size of zero means that no windowed size was saved.
    if (windowedWidth > 0 && windowedHeight > 0) {
        SDL_SetWindowSize(window, windowedWidth, windowedHeight);
        SDL_SetWindowPosition(window, windowedX, windowedY);
    }
    return true;
}

// SDL_WINDOW_FULLSCREEN_DESKTOP is made of two bits, one of them shared with exclusive full
// screen, so the whole mask is compared and not just tested for non-zero.
bool SdlBackend::isFullscreen() const {
    return borderlessFullscreen ||
           (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void SdlBackend::vibrate(double seconds) {}

// SDL's own name for the renderer, such as "opengl" or "software", or empty when SDL cannot tell.
// The null test matters because a std::string must not be built from a null pointer.
std::string SdlBackend::getRendererName() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr) return "";
    return info.name;
}

// Unlike the other sound calls this one tests the pointer, so it answers false when open has not
// made the audio.
bool SdlBackend::isAudioAvailable() const {
    return audio && audio->isAvailable();
}

// Frame time of a busy table-like scene on the SDL backend: 200 sprites (from four pictures,
// batched as the engine batches them) and 20 labels, drawn with the software
// renderer. Reports the median and the 99th percentile of the frame time.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlPngFile.h"
#include "engine/backend/sdl/SdlStretcher.h"
#include "engine/backend/sdl/SdlTriangleFiller.h"

namespace {

constexpr int kSprites = 200;
constexpr int kLabels = 20;
// Sprites take pictures in runs of ten, so 200 sprites make 20 runs that cycle through the four
// pictures five times.
constexpr int kPictures = 4;

// A picture made in memory and written to a temporary PNG, since the backend loads files.
TextureId makePicture(SdlBackend& backend, int index) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 90, 32, SDL_PIXELFORMAT_ARGB8888);
    // The index shifts the border colour: picture 3 gets red 190 and green 80. Red passes 255 from
    // index 5 on, so a larger kPictures needs other factors.
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 40 + index * 50, 200 - index * 40, 120, 255));
    // Leaves a border of 4 pixels on each side: 64 - 8 = 56 and 90 - 8 = 82.
    SDL_Rect inner{4, 4, 56, 82};
    SDL_FillRect(surface, &inner, SDL_MapRGBA(surface->format, 250, 250, 240, 255));
    std::string path = "/tmp/quillmoor-bench-picture-" + std::to_string(index) + ".png";
    std::string error;
    SdlPngFile::save(surface, path, error);  // the backend loads PNG files only
    SDL_FreeSurface(surface);
    Size size;
    TextureId id = backend.loadTexture(path, size);
    // The file is needed only until loadTexture has returned; from then on the picture is used
    // through its id.
    std::remove(path.c_str());
    return id;
}

// Appends one quad, centred on (cx, cy), as six vertices; the caller sets the batch's texture.
// Scale is folded into the sine and cosine, so each corner is turned and scaled in one step.
// Upright at scale 1, a 64 x 90 quad centred on (100, 100) runs from (68, 55) to (132, 145).
void addQuad(DrawBatch& batch, float cx, float cy, float w, float h, float radians, float scale) {
    const float c = std::cos(radians) * scale;
    const float s = std::sin(radians) * scale;
    auto corner = [&](float x, float y, float u, float v) {
        DrawVertex vertex;
        vertex.x = cx + x * c - y * s;
        vertex.y = cy + x * s + y * c;
        vertex.u = u;
        vertex.v = v;
        return vertex;
    };
    DrawVertex tl = corner(-w / 2, -h / 2, 0, 0), tr = corner(w / 2, -h / 2, 1, 0);
    DrawVertex br = corner(w / 2, h / 2, 1, 1), bl = corner(-w / 2, h / 2, 0, 1);
    // Two triangles that share the diagonal from top left to bottom right, both wound the same
    // way.
    batch.vertices.insert(batch.vertices.end(), {tl, tr, br, tl, br, bl});
}

// Argument 0: sprites upright, as cards on the table lie; 1: every sprite turned and scaled
// each frame (the worst case: the software renderer then fills triangles pixel by pixel).
void BM_SdlFrame200Sprites20Labels(benchmark::State& state) {
    const bool turned = state.range(0) != 0;
    // The final 0 keeps a value that is already set, so a driver can be chosen from outside. Both
    // variables must be set before the backend is created, because SDL reads them when it starts
    // its video and audio.
    if (std::getenv("DISPLAY") == nullptr) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SdlWindowOptions options;
    options.renderer = SdlRendererKind::Software;
    auto backend = SdlBackend::create(options);
    if (!backend) {
        state.SkipWithError("no SDL video");
        return;
    }
    std::vector<TextureId> pictures;
    for (int i = 0; i < kPictures; ++i) pictures.push_back(makePicture(*backend, i));
    struct LabelPicture {
        TextureId id;
        Size size;
    };
    std::vector<LabelPicture> labels;
    for (int i = 0; i < kLabels; ++i) {
        TextRequest request;
        request.fontName = i % 2 ? "Arial" : "Verdana-Bold";
        request.fontSize = 22;
        request.text = "金币 " + std::to_string(10000 + i * 137) + " Gold";
        LabelPicture label{};
        // Text is rendered once here, and renderText also fills in the size that the quads use
        // later. The timed loop then draws finished pictures, so text layout is not part of the
        // frame time.
        label.id = backend->renderText(request, label.size);
        labels.push_back(label);
    }

    // Every frame's time is kept because the median and the 99th percentile cannot be derived from
    // a running average.
    std::vector<double> frameTimes;
    double phase = 0;
    for (auto _ : state) {
        double start = backend->getClockSeconds();
        // A step of 0.01 moves the sprites one pixel per frame, since x uses phase * 100, wrapping
        // after 40 pixels.
        phase += 0.01;
        backend->beginFrame(Color4(20, 90, 60, 255));
        // Sprites in drawing order; consecutive sprites of one picture share a batch.
        DrawBatch batch;
        for (int i = 0; i < kSprites; ++i) {
            TextureId picture = pictures[(i / 10) % kPictures];
            // A change of picture ends the batch, which must be drawn before its texture is
            // replaced. The check for vertices keeps the first sprite from drawing an empty batch.
            if (batch.texture != picture && !batch.vertices.empty()) {
                backend->drawBatch(batch);
                batch.vertices.clear();
            }
            batch.texture = picture;
            // Every sprite slides each frame, so the whole scene is redrawn.
            float x = 60.0f + static_cast<float>((i * 53) % 1120) +
                      static_cast<float>(std::fmod(phase * 100.0, 40.0));
            // The multipliers scatter the sprites without random numbers, so each run draws the
            // same scene: sprite 30 has x = 530 plus the slide and y = 570.
            float y = 60.0f + static_cast<float>((i * 37) % 600);
            // When turned, neighbours differ by 0.1 radian and the scale swings between 0.8 and
            // 1.2, so sprites are not all at one angle or size.
            if (turned)
                addQuad(batch, x, y, 64, 90, static_cast<float>(phase + i * 0.1),
                        1.0f + 0.2f * std::sin(phase + i));
            else
                addQuad(batch, x, y, 64, 90, 0.0f, 1.0f);
        }
        // Batches are drawn in the loop only when the picture changes, so the last run, sprites
        // 190 to 199, is still waiting here.
        backend->drawBatch(batch);
        // Each label has its own texture and so needs its own draw call. They stand in four
        // columns and five rows: label 19 is centred on (950, 560).
        for (int i = 0; i < kLabels; ++i) {
            DrawBatch text;
            text.texture = labels[i].id;
            addQuad(text, 200.0f + (i % 4) * 250.0f, 80.0f + (i / 4) * 120.0f, labels[i].size.width,
                    labels[i].size.height, 0.0f, 1.0f);
            backend->drawBatch(text);
        }
        backend->present();
        // The clock is read before push_back runs, so growing the vector does not count towards
        // the frame's recorded time.
        frameTimes.push_back(backend->getClockSeconds() - start);
    }
    std::sort(frameTimes.begin(), frameTimes.end());
    if (!frameTimes.empty()) {
        state.counters["median_ms"] = frameTimes[frameTimes.size() / 2] * 1000.0;
        // Of 200 sorted frames this takes index 198, the second slowest. With 100 frames or fewer
        // the index falls on the slowest frame, so the figure is then simply the maximum.
        state.counters["p99_ms"] =
            frameTimes[std::min(frameTimes.size() - 1, frameTimes.size() * 99 / 100)] * 1000.0;
    }
    state.SetLabel(backend->getRendererName());
}
BENCHMARK(BM_SdlFrame200Sprites20Labels)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The same scene built from engine nodes (200 sprites, 20 labels in a scene) and drawn by the
// director, so node traversal and batching are counted too. Argument 1 moves every sprite
// each frame (the whole window changes); argument 0 moves one (as a card sliding across).
void BM_EngineFrame200Sprites20Labels(benchmark::State& state) {
    const bool moveAll = state.range(0) != 0;
    if (std::getenv("DISPLAY") == nullptr) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SdlWindowOptions options;
    options.renderer = SdlRendererKind::Software;
    auto backend = SdlBackend::create(options);
    if (!backend) {
        state.SkipWithError("no SDL video");
        return;
    }
    // Taken before the move below, which leaves backend empty. The engine then owns the object, so
    // this reference is good for as long as engine lives.
    SdlBackend& sdl = *backend;
    Engine engine(std::move(backend));
    engine.getFiles().setAssetRoot(QUILLMOOR_BENCH_ASSET_DIR);
    RefPtr<Scene> scene = Scene::create();
    const char* pictures[] = {"images/head/head_m_1.png", "images/head/head_m_2.png",
                              "images/head/head_w_1.png", "images/head/head_w_2.png"};
    // Plain pointers for moving the sprites in the loop; the scene keeps them alive as its
    // children after each local handle is gone.
    std::vector<Sprite*> sprites;
    for (int i = 0; i < kSprites; ++i) {
        auto sprite = Sprite::createWithFile(pictures[(i / 10) % kPictures]);
        if (!sprite) {
            state.SkipWithError("assets missing");
            return;
        }
        sprite->setScale(0.5f);
        sprite->setPosition(30.0f + static_cast<float>((i * 53) % 800),
                            30.0f + static_cast<float>((i * 37) % 420));
        sprites.push_back(sprite.get());
        scene->addChild(sprite);
    }
    for (int i = 0; i < kLabels; ++i) {
        auto label = Label::createWithSystemFont("金币 " + std::to_string(10000 + i * 137) + " Gold",
                                                 i % 2 ? "Arial" : "Verdana-Bold", 18);
        label->setPosition(120.0f + (i % 4) * 180.0f, 60.0f + (i / 4) * 80.0f);
        scene->addChild(label);
    }
    engine.getDirector().runWithScene(scene);
    // One advance before the loop keeps the work of starting the scene out of the measured frames.
    engine.advance();

    std::vector<double> frameTimes;
    float step = 0;
    for (auto _ : state) {
        double start = sdl.getClockSeconds();
        // step runs from 0 to 41 and starts again, so the single sprite goes from x = 30 to x =
        // 440 in jumps of 10.
        step = step > 40 ? 0 : step + 1;
        if (moveAll) {
            // The base wraps at 760 instead of the 800 used in the set-up, which leaves room for
            // step: the largest x is 30 + 759 + 41 = 830.
            for (std::size_t i = 0; i < sprites.size(); ++i)
                sprites[i]->setPositionX(30.0f + static_cast<float>((i * 53) % 760) + step);
        } else {
            sprites[0]->setPositionX(30.0f + step * 10);
        }
        // No redraw is requested here, unlike in the headless benchmark; the changed positions are
        // all that differs from the frame before.
        engine.getDirector().drawFrame();
        frameTimes.push_back(sdl.getClockSeconds() - start);
    }
    // Ranked as in the batch benchmark above, so the two sets of figures can be compared directly.
    std::sort(frameTimes.begin(), frameTimes.end());
    if (!frameTimes.empty()) {
        state.counters["median_ms"] = frameTimes[frameTimes.size() / 2] * 1000.0;
        state.counters["p99_ms"] =
            frameTimes[std::min(frameTimes.size() - 1, frameTimes.size() * 99 / 100)] * 1000.0;
    }
    state.SetLabel(sdl.getRendererName());
}
BENCHMARK(BM_EngineFrame200Sprites20Labels)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Texels of a width x height picture with some of everything: colours, soft and clear parts.
std::vector<Uint32> patternedTexels(int width, int height, bool blended) {
    std::vector<Uint32> texels(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            texels[static_cast<std::size_t>(y * width + x)] =
                (blended ? static_cast<Uint32>((x + y) % 256) << 24 : 0xff000000u) |
                static_cast<Uint32>((x * 7) & 0xff) << 16 | static_cast<Uint32>((y * 3) & 0xff) << 8 |
                static_cast<Uint32>((x ^ y) & 0xff);
    return texels;
}

// A screen's background (854 x 480) drawn whole into a 1152 x 648 window, as the default window
// draws it: by SdlStretcher (arg 0: opaque, copied; 1: soft-edged, blended) and, for comparison,
// by SDL's software renderer with linear scaling (arg 2: opaque; 3: blended).
void BM_StretchBackgroundToWindow(benchmark::State& state) {
    const int width = 854, height = 480, windowWidth = 1152, windowHeight = 648;
    const bool blended = state.range(0) % 2 == 1, bySdl = state.range(0) >= 2;
    const std::vector<Uint32> texels = patternedTexels(width, height, blended);
    SDL_Surface* window =
        SDL_CreateRGBSurfaceWithFormat(0, windowWidth, windowHeight, 32, SDL_PIXELFORMAT_RGB888);
    SdlStretcher stretcher;
    SdlStretcher::Copy copy;
    copy.source = PixelClip{0, 0, width, height};
    copy.target = PixelClip{0, 0, windowWidth, windowHeight};
    copy.blend = blended ? SdlStretcher::Blend::Alpha : SdlStretcher::Blend::None;
    SDL_Renderer* renderer = bySdl ? SDL_CreateSoftwareRenderer(window) : nullptr;
    SDL_Texture* texture = nullptr;
    if (renderer != nullptr) {
        texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
        SDL_UpdateTexture(texture, nullptr, texels.data(), width * 4);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(texture, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    }
    for (auto _ : state) {
        if (renderer != nullptr) {
            SDL_RenderCopy(renderer, texture, nullptr, nullptr);
            SDL_RenderFlush(renderer);
        } else {
            stretcher.draw(window, PixelClip{},
                           SdlStretcher::Texels{texels.data(), width, width, height, false}, copy);
        }
        benchmark::DoNotOptimize(window->pixels);
    }
    if (texture != nullptr) SDL_DestroyTexture(texture);
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(window);
}
BENCHMARK(BM_StretchBackgroundToWindow)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Writes bytes of memory, pushing what was cached out as a frame's 16 ms sleep among other
// programs does: arg 0 evicts 2 MiB (more than one core's second-level cache), 1 evicts 64 MiB
// (more than the shared one too).
void evictCaches(std::vector<unsigned char>& memory) {
    for (std::size_t i = 0; i < memory.size(); i += 64) memory[i] = static_cast<unsigned char>(memory[i] + 1);
    benchmark::DoNotOptimize(memory.data());
}

// The animating home screen's painting in small: five 56 x 56 areas of a 1152 x 648 window, each
// redrawn from an opaque background and a soft-edged picture (both scaled up as the default
// window scales them) and a turned sprite of a small sheet, with cold caches every frame (the
// eviction is not timed). The second arg: 0 draws it all, 1 the scaled pictures only, 2 the
// turned sprites only.
void BM_PaintSmallAreasColdCache(benchmark::State& state) {
    const int windowWidth = 1152, windowHeight = 648;
    std::vector<Uint32> background = patternedTexels(854, 480, false);
    std::vector<Uint32> leaf = patternedTexels(420, 300, true);
    std::vector<Uint32> sheet = patternedTexels(96, 80, true);
    std::vector<unsigned char> evicted(state.range(0) == 0 ? 2u << 20 : 64u << 20);
    SDL_Surface* window =
        SDL_CreateRGBSurfaceWithFormat(0, windowWidth, windowHeight, 32, SDL_PIXELFORMAT_RGB888);
    SdlStretcher stretcher;
    SdlStretcher::Copy opaque;
    opaque.source = PixelClip{0, 0, 854, 480};
    opaque.target = PixelClip{0, 0, windowWidth, windowHeight};
    opaque.blend = SdlStretcher::Blend::None;
    SdlStretcher::Copy soft;
    soft.source = PixelClip{0, 0, 420, 300};
    soft.target = PixelClip{300, 200, 567, 405};
    long long frame = 0;
    for (auto _ : state) {
        evictCaches(evicted);
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 5; ++i) {
            const int x = 320 + i * 97 + static_cast<int>(frame % 40), y = 220 + i * 61;
            const PixelClip area{x, y, 56, 56};
            if (state.range(1) != 2) {
                stretcher.draw(window, area, SdlStretcher::Texels{background.data(), 854, 854, 480, false},
                               opaque);
                stretcher.draw(window, area, SdlStretcher::Texels{leaf.data(), 420, 420, 300, false}, soft);
            }
            if (state.range(1) == 1) continue;
            DrawBatch petal;
            addQuad(petal, static_cast<float>(x + 28), static_cast<float>(y + 28), 32.0f, 40.0f,
                    0.3f + 0.01f * static_cast<float>(frame % 100), 1.0f);
            for (DrawVertex& corner : petal.vertices) {
                corner.u = 0.25f + corner.u * 0.25f;
                corner.v = 0.5f * corner.v;
            }
            for (std::size_t t = 0; t < petal.vertices.size(); t += 3)
                SdlTriangleFiller::fill(window, area, &petal.vertices[t], sheet.data(), 96, 80);
        }
        ++frame;
        benchmark::DoNotOptimize(window->pixels);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    SDL_FreeSurface(window);
}
BENCHMARK(BM_PaintSmallAreasColdCache)
    ->ArgsProduct({{0, 1}, {0, 1, 2}})
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();

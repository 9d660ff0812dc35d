// The engine demo: a window showing sprites, labels in several system fonts (Chinese included),
// a menu, a slider, a check box and a scrolling label. See DemoOptions.h for its options.
#include <cstdio>
#include <memory>
#include <string>

#include "DemoApp.h"
#include "DemoOptions.h"
#include "engine/Engine.h"
#include "engine/backend/sdl/SdlBackend.h"

int main(int argc, char** argv) {
    DemoOptions options;
    std::string error;
    if (!options.parse(argc, argv, error)) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), DemoOptions::usage());
        return 2;
    }
    SdlWindowOptions window;
    window.title = "Quillmoor engine demo";
    window.renderer = options.softwareRenderer ? SdlRendererKind::Software : SdlRendererKind::Automatic;
    std::unique_ptr<SdlBackend> backend = SdlBackend::create(window);
    if (!backend) return 1;
    SdlBackend& sdl = *backend;
    if (options.reportFirstFrame) {
        sdl.setPresentObserver([](long long frames) {
            if (frames != 1) return;
            std::printf("first-frame\n");
            std::fflush(stdout);
        });
    }
    Engine engine(std::move(backend));
    engine.getFiles().setAssetRoot(options.assetDir.empty() ? QUILLMOOR_DEMO_ASSET_DIR : options.assetDir);
    DemoApp app(options, sdl);
    if (!engine.launch(app)) return 1;
    return engine.run();
}

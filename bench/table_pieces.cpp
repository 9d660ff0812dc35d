// What the table does with its pieces many times per deal: a hand of 27 card sprites dealt and
// tinted by a slide, the portraits built, every play animation run to its end, and the result
// dialog built from a deal's outcome.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "match/DealOutcome.h"
#include "rules/DDZCard.h"
#include "table/DDZCardSprite.h"
#include "table/DDZPlayAnimations.h"
#include "table/DDZPortraitSprite.h"
#include "table/ResultDialog.h"

namespace {

// A headless engine over the committed assets, every sheet loaded, one layer in the running scene.
struct Table {
    Table() : engine(std::make_unique<HeadlessBackend>()) {
        EngineLog::setQuiet(true);
        engine.getFiles().setAssetRoot(QUILLMOOR_ASSET_DIR);
        // Only lines whose first word is "sheet" load anything: "sheet images/hua.plist" would
        // load that sheet, while blank lines and other kinds are passed over. If the manifest
        // can't be opened, the loop makes no pass and no sheet is loaded.
        std::ifstream manifest(std::string(QUILLMOOR_ASSET_DIR) + "/manifest.txt");
        std::string line;
        while (std::getline(manifest, line)) {
            std::istringstream words(line);
            std::string kind, sheet;
            words >> kind >> sheet;
            if (kind == "sheet") engine.getSpriteFrameCache().addSpriteFramesWithFile(sheet);
        }
        scene = Scene::create();
        engine.getDirector().runWithScene(scene);
        layer = Layer::create();
        scene->addChild(layer);
        engine.advance();
    }
    // Declared first so that it is destroyed last: the scene and layer references are released
    // while the engine still exists.
    Engine engine;
    RefPtr<Scene> scene;
    RefPtr<Layer> layer;
};

// The suit repeats every 4 cards and the value every 13, so a pair could recur only after 52 and
// all 27 differ. Cards 0, 13 and 26 share the value 3 but have suits 0, 1 and 2. The returned
// vector owns the cards.
std::vector<std::unique_ptr<DDZCard>> makeHand() {
    std::vector<std::unique_ptr<DDZCard>> hand;
    for (int i = 0; i < 27; ++i)
        hand.push_back(std::make_unique<DDZCard>(static_cast<CardSuit>(i % 4), 3 + i % 13, CardOwner::Shoe));
    return hand;
}

void BM_DealHandOfCardSprites(benchmark::State& state) {
    Table table;
    auto hand = makeHand();
    for (auto _ : state) {
        for (const auto& card : hand) table.layer->addChild(DDZCardSprite::create(card.get()));
        // Clearing inside the loop keeps the layer from growing from pass to pass, so the time
        // covers removing the sprites as well as building them.
        table.layer->removeAllChildren();
    }
    state.SetItemsProcessed(state.iterations() * 27);
}
BENCHMARK(BM_DealHandOfCardSprites);

void BM_SlideTintOverHand(benchmark::State& state) {
    Table table;
    auto hand = makeHand();
    // Bare pointers are enough because the layer holds the sprites as its children throughout the
    // loop.
    std::vector<DDZCardSprite*> sprites;
    for (const auto& card : hand) {
        RefPtr<DDZCardSprite> sprite = DDZCardSprite::create(card.get());
        sprites.push_back(sprite.get());
        table.layer->addChild(sprite);
    }
    bool on = true;
    for (auto _ : state) {
        for (DDZCardSprite* sprite : sprites) sprite->setSelected(on);
        // Flipping the flag makes each pass change the state the previous one left, instead of
        // setting the same state again.
        on = !on;
    }
    state.SetItemsProcessed(state.iterations() * 27);
}
BENCHMARK(BM_SlideTintOverHand);

void BM_BuildFourPortraits(benchmark::State& state) {
    Table table;
    const PortraitPosition seats[] = {PortraitPosition::Left, PortraitPosition::Right, PortraitPosition::Top,
                                      PortraitPosition::Bottom};
    for (auto _ : state) {
        for (PortraitPosition seat : seats)
            table.layer->addChild(DDZPortraitSprite::create("images/head/head_m_1.png", "Wren", seat));
        // The four portraits go before the next pass, so their removal is timed too.
        table.layer->removeAllChildren();
    }
}
BENCHMARK(BM_BuildFourPortraits);

// One animation from its start until its last node is gone, at 60 frames a second.
void BM_RunPlayAnimation(benchmark::State& state) {
    Table table;
    const auto type = static_cast<CardComboType>(state.range(0));
    // The extra 0.05 s, three frames at 60 a second, carries the clock past the animation's stated
    // duration, leaving time for its last nodes to go before the next pass starts another.
    const float seconds =
        DDZPlayAnimations::getDurationOfKind(DDZPlayAnimations::getKindForCardType(type)) + 0.05f;
    for (auto _ : state) {
        DDZPlayAnimations::animateWithCardType(type, table.layer.get(), {854, 480}, {0, 0});
        table.engine.advance(seconds);
    }
    // Counted after the last pass: a number above 0 means that nodes stayed on the layer, so later
    // passes may have carried leftovers from earlier ones.
    state.SetLabel(std::to_string(table.layer->getChildrenCount()) + " nodes left");
}
BENCHMARK(BM_RunPlayAnimation)
    ->Arg(static_cast<int>(CardComboType::SingleStraight))
    ->Arg(static_cast<int>(CardComboType::DoubleStraight))
    ->Arg(static_cast<int>(CardComboType::ThreeStraightAttachPair))
    ->Arg(static_cast<int>(CardComboType::Bomb))
    ->Arg(static_cast<int>(CardComboType::Rocket))
    ->Unit(benchmark::kMicrosecond);

// Only building and releasing the dialog is timed: it is never added to the scene, and the outcome
// and portraits are set up once beforehand.
void BM_BuildResultDialog(benchmark::State& state) {
    Table table;
    ResultContext context;
    context.outcome = DealOutcome::fromFigures(PlayResult::Couple,
                                               {PlayerPosition::Bottom, PlayerPosition::Top}, 2, 2, 72, {});
    for (int seat = 0; seat < 4; ++seat) {
        RefPtr<DDZPortraitSprite> portrait = DDZPortraitSprite::create("images/head/head_w_1.png", "Wren",
                                                                       static_cast<PortraitPosition>(seat));
        table.layer->addChild(portrait);
        // Pushed in seat order, so portraits[2] is the one created with position 2. The layer
        // keeps the portraits alive behind these bare pointers.
        context.portraits.push_back(portrait.get());
    }
    for (auto _ : state) {
        RefPtr<ResultDialog> dialog = ResultDialog::createWithCB({}, {}, context);
        benchmark::DoNotOptimize(dialog.get());
    }
}
BENCHMARK(BM_BuildResultDialog)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

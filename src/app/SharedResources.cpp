#include "app/SharedResources.h"

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace {

// One shared sheet (frame descriptions and their texture) or plain texture.
struct Resource {
    std::string name;
    bool isSheet;
    bool firstScreen;  // the home screen draws from it
};

// In launch order: the twelve sheets and the card texture. The sign-in's twenty gold-coin frames
// (13.8 MB decoded) are not among them: that dialog loads them when it first plays them, and
// a table never needs them.
std::vector<Resource> makeResources() {
    std::vector<Resource> list = {
        {"images/home/room_new.plist", true, true},
        {"images/game_widgets.plist", true, false},
        {"images/game_resultplane.plist", true, false},
        {"images/setting_dialog.plist", true, true},
        {"images/card_number.plist", true, false},
        {"images/base_all.plist", true, true},
        {"images/sunshine_animation.plist", true, false},
        {"images/win_animation.plist", true, false},
        {"images/win_num.plist", true, false},
        {"images/loss_animation.plist", true, false},
        {"images/table/table.plist", true, true},
        {"images/hua.plist", true, true},
        {"images/card.png", false, false},
    };
    return list;
}

const std::vector<Resource>& resources() {
    static const std::vector<Resource> list = makeResources();
    return list;
}

// Positions in resources() still to load, in order.
std::vector<std::size_t>& waiting() {
    static std::vector<std::size_t> list;
    return list;
}

void load(Engine& engine, const Resource& resource) {
    if (resource.isSheet) {
        engine.getSpriteFrameCache().addSpriteFramesWithFile(resource.name);
    } else {
        engine.getTextureCache().addImage(resource.name);
    }
}

void loadNextWaiting(Engine& engine) {
    std::vector<std::size_t>& list = waiting();
    if (list.empty()) return;
    const std::size_t next = list.front();
    list.erase(list.begin());
    load(engine, resources()[next]);
}

}  // namespace

void SharedResources::loadAll(Engine& engine) {
    waiting().clear();
    for (const Resource& resource : resources()) load(engine, resource);
}

void SharedResources::loadForFirstScreen(Engine& engine) {
    waiting().clear();
    for (std::size_t i = 0; i < resources().size(); ++i) {
        if (resources()[i].firstScreen) {
            load(engine, resources()[i]);
        } else {
            waiting().push_back(i);
        }
    }
}

void SharedResources::finishLoading(Engine& engine) {
    while (!waiting().empty()) loadNextWaiting(engine);
}

std::size_t SharedResources::getWaitingCount() {
    return waiting().size();
}

#include "app/SharedResources.h"

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace {

constexpr const char* kTimerKey = "quillmoor.shared-resources";

// When a shared picture is loaded.
enum class When {
    FirstFrame,       // the home screen draws from it at once
    AfterFirstFrame,  // a home dialog draws from it: in the frame after the first
    WithATable,       // only a table draws from it: when the first table is built
};

// One shared sheet (frame descriptions and their texture) or plain texture.
struct Resource {
    std::string name;
    bool isSheet;
    When when;
};

// In launch order: the twelve sheets and the card texture. The sign-in's twenty gold-coin frames
// (13.8 MB decoded) are not among them: that dialog loads them when it first plays them, and
// a table never needs them.
std::vector<Resource> makeResources() {
    std::vector<Resource> list = {
        {"images/home/room_new.plist", true, When::FirstFrame},
        {"images/game_widgets.plist", true, When::WithATable},
        {"images/game_resultplane.plist", true, When::WithATable},
        {"images/setting_dialog.plist", true, When::AfterFirstFrame},
        {"images/card_number.plist", true, When::WithATable},
        {"images/base_all.plist", true, When::FirstFrame},
        {"images/sunshine_animation.plist", true, When::WithATable},
        {"images/win_animation.plist", true, When::WithATable},
        {"images/win_num.plist", true, When::WithATable},
        {"images/loss_animation.plist", true, When::WithATable},
        {"images/table/table.plist", true, When::FirstFrame},
        {"images/hua.plist", true, When::FirstFrame},
        {"images/card.png", false, When::WithATable},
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

// Loads, in order, every waiting resource to be loaded after the first frame.
void loadThoseAfterTheFirstFrame(Engine& engine) {
    std::vector<std::size_t>& list = waiting();
    for (auto it = list.begin(); it != list.end();) {
        if (resources()[*it].when == When::AfterFirstFrame) {
            load(engine, resources()[*it]);
            it = list.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace

void SharedResources::loadAll(Engine& engine) {
    waiting().clear();
    engine.getScheduler().unscheduleTimer(nullptr, kTimerKey);
    for (const Resource& resource : resources()) load(engine, resource);
}

void SharedResources::loadForFirstScreen(Engine& engine) {
    waiting().clear();
    for (std::size_t i = 0; i < resources().size(); ++i) {
        if (resources()[i].when == When::FirstFrame) {
            load(engine, resources()[i]);
        } else {
            waiting().push_back(i);
        }
    }
    // Checked at every update; the first one after a frame was drawn loads them.
    Engine* owner = &engine;
    engine.getScheduler().scheduleTimer(
        nullptr, kTimerKey,
        [owner](float) {
            if (owner->getDirector().getFrameCount() == 0) return;
            loadThoseAfterTheFirstFrame(*owner);
            owner->getScheduler().unscheduleTimer(nullptr, kTimerKey);
        },
        0.0f, kRepeatForever, 0.0f);
}

void SharedResources::finishLoading(Engine& engine) {
    while (!waiting().empty()) loadNextWaiting(engine);
    engine.getScheduler().unscheduleTimer(nullptr, kTimerKey);
}

std::size_t SharedResources::getWaitingCount() {
    return waiting().size();
}

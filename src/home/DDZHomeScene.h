#pragma once

#include "engine/RefPtr.h"
#include "engine/Scene.h"

class DDZHomeLayer;

// The scene of the home screen: its one layer, built anew on every visit. The notices of a
// launch are laid over it by LaunchNotices.
class DDZHomeScene : public Scene {
public:
    // Null when the scene itself cannot be made; a layer that fails leaves it empty.
    static RefPtr<DDZHomeScene> create();
    bool init() override;
    // The home screen (owned by the scene), or null.
    DDZHomeLayer* getHomeLayer() const { return layer; }

protected:
    DDZHomeScene() = default;

private:
    DDZHomeLayer* layer = nullptr;
};

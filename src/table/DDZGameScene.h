#pragma once

#include "engine/RefPtr.h"
#include "engine/Scene.h"

class DDZGameLayer;

// The scene of one deal: it holds the table layer. Main thread only.
class DDZGameScene : public Scene {
public:
    // A scene with a fresh table; null when the table cannot be built.
    static RefPtr<DDZGameScene> create();
    bool init() override;

    // The table layer (owned by the scene), or null.
    DDZGameLayer* getGameLayer() const { return gameLayer; }

protected:
    DDZGameScene() = default;

private:
    DDZGameLayer* gameLayer = nullptr;
};

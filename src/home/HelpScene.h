#pragma once

#include "engine/RefPtr.h"
#include "engine/Scene.h"

class HelpLayer;

// The scene of the help page: its one layer.
class HelpScene : public Scene {
public:
    // Null when the scene itself cannot be made; a layer that fails leaves it empty.
    static RefPtr<HelpScene> create();
    bool init() override;
    // The page (owned by the scene), or null.
    HelpLayer* getHelpLayer() const { return layer; }

protected:
    HelpScene() = default;

private:
    HelpLayer* layer = nullptr;
};

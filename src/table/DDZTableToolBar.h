#pragma once

#include "engine/Size.h"
#include "engine/widgets/MenuItem.h"

class Label;
class Menu;
class Node;
class Sprite;

// The top of the table: at the top right a menu button that slides a small panel with a quit and
// a settings button in from the right edge, and at the top left the grade panel with both teams'
// multiples and the room's base score. Building only; the table owns what the buttons do.
// Main thread only.
class DDZTableToolBar {
public:
    // What was built (owned by the layer's tree); null where a picture was missing.
    struct Parts {
        Menu* menu = nullptr;
        Sprite* panel = nullptr;
        Menu* panelMenu = nullptr;
        Label* ownMultiple = nullptr;
        Label* rivalMultiple = nullptr;
        Label* baseScore = nullptr;
        Sprite* strip = nullptr;
        Sprite* grade = nullptr;
    };
    struct Handlers {
        MenuItemCallback popup;
        MenuItemCallback quit;
        MenuItemCallback setting;
    };

    static constexpr int kMenuZ = 199;
    static constexpr int kStripZ = 178;
    static constexpr int kPanelZ = 150;

    // Adds the tool bar and the grade panel to layer, laid out for its visible size.
    static Parts addTo(Node& layer, Size visibleSize, int basisScore, const Handlers& handlers);
    // Everything hangs from the top edge: the parts follow a change of the visible height
    // (design points) without stopping the panel's slide.
    static void followHeightChange(const Parts& parts, float heightChange);
    // The grade panel shows both teams' multiples (labels may be null).
    static void showMultiples(Label* ownLabel, Label* rivalLabel, int ownMultiple, int rivalMultiple);

private:
    DDZTableToolBar() = delete;
    static void addGradePanel(Node& layer, Size visibleSize, int basisScore, Parts& parts);
};

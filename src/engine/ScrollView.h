#pragma once

#include "engine/Component.h"

class SceneObject;
class Scrollbar;

// A viewport over a larger content object that scrolls along one or both axes.
class ScrollView : public Component {
public:
    bool HasFrameHooks() const override { return false; }
    SceneObject* content = nullptr;
    Scrollbar* horizontalScrollbar = nullptr;
    Scrollbar* verticalScrollbar = nullptr;
    bool horizontal = true;
    bool vertical = true;
};

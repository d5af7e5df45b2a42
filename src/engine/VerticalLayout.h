#pragma once

#include "engine/Component.h"

// Stacks the active children from the top of the object downwards, each at
// its own height, `spacing` apart, stretched to the object's width less `padding`.
class VerticalLayout : public Component {
public:
    float spacing = 0.0f;
    float padding = 0.0f;

    void Arrange();

protected:
    void OnLateUpdate() override { Arrange(); }
};

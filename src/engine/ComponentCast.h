#pragma once

#include "engine/Component.h"
#include "engine/RememberedCast.h"

// dynamic_cast<T*> for components, remembered per component class.
template <typename T>
inline T* ComponentCast(Component* component) {
    return RememberedCast<T, Component>::Of(component);
}

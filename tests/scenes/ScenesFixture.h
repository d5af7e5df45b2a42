#pragma once

#include "support/TestWorld.h"

#include "core/CoreTemplates.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A headless world with the app's screens registered and the shipped content.
// Taps go through the real event system as mouse presses at a control's centre.
class ScenesFixture : public ::testing::Test {
protected:
    ScenesFixture();
    ~ScenesFixture() override;

    // Loads `scene` and runs its first frame.
    void Open(const char* scene);
    // The object named `name` (ignoring case) in the loaded scenes; fails the test when there is none.
    SceneObject& Find(const std::string& name);
    bool Has(const std::string& name);
    template <typename T>
    T& FindComponent(const std::string& name) {
        T* component = Find(name).GetComponent<T>();
        EXPECT_NE(component, nullptr) << name;
        return *component;
    }
    // Presses and releases the mouse over the centre of `object`, one frame each.
    void Tap(SceneObject& object);
    void Tap(const std::string& name) { Tap(Find(name)); }
    // Presses and releases Escape.
    void Escape();
    const std::string& ActiveScene() const { return t.world.ActiveScene(); }
    // The clips played since the last call.
    std::vector<std::string> TakeClips();

    static const std::string kClick;
    static const std::string kCoin;

    LogCapture log;
    TestWorld t;
};

#pragma once

#include "support/TestWorld.h"

#include "core/CoreTemplates.h"
#include "core/Singleton.h"
#include "engine/Log.h"
#include "view/CardTemplates.h"

#include <gtest/gtest.h>

// A headless world with the root services, the shipped content and the view
// templates, stepped in frames of exactly one fixed step.
class ViewFixture : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    ViewFixture() {
        CoreTemplates::Register(t.resources);
        CardTemplates::Register(t.resources);
        Singleton::Init();
    }

    // `steps` frames of one fixed step each.
    void Steps(int steps) { t.platform.StepFrames(t.world, steps, kStep); }
    void Frame(float seconds) { t.platform.StepFrame(t.world, seconds); }

    LogCapture log;
    TestWorld t;
};

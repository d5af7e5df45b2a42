#pragma once

#include "support/TestWorld.h"

#include "core/CoreTemplates.h"
#include "core/Singleton.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

// A headless world with the core templates registered and the shipped content.
// The preferences are in memory unless a test opens a file store first.
class CoreFixture : public ::testing::Test {
protected:
    CoreFixture() { CoreTemplates::Register(t.resources); }

    void Start() { Singleton::Init(); }

    LogCapture log;
    TestWorld t;
};

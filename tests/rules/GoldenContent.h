#pragma once

#include "core/GVar.h"
#include "data/DataLoader.h"
#include "rules/RuleContent.h"
#include "sim/PlaySession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

// The frozen golden content, read once for a test suite (a session only reads
// it) and shared as the rules' content.
class GoldenContent : public testing::Test {
protected:
    static std::filesystem::path Golden() { return TAPCRAWL_GOLDEN_DIR; }
    static std::filesystem::path Folder() { return Golden() / "content"; }

    static void SetUpTestSuite() {
        std::string error;
        s_session = PlaySession::Open(SessionOptions::ForBatch(Folder()), error);
        ASSERT_TRUE(s_session) << error;
        s_content = std::make_unique<rules::RuleContent>(GVar::Data());
    }
    static void TearDownTestSuite() {
        s_content.reset();
        s_session.reset();
    }
    static const rules::RuleContent& Content() { return *s_content; }

private:
    static inline std::unique_ptr<PlaySession> s_session;
    static inline std::unique_ptr<rules::RuleContent> s_content;
};

#include "DataTestSupport.h"

#include "data/ContentCheck.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

// The content the game ships loads in every language and breaks no rule.
TEST(ShippedContentTest, LoadsAndChecksCleanInEveryLanguage) {
    LogCapture log;
    LoaderWorld w(ResourceStore::DefaultRoot());
    for (const char* lang : {"ENG", "KOR"}) {
        w.loader.SetLanguageSource([lang] { return std::string(lang); });
        ASSERT_TRUE(w.loader.Load()) << lang << ": " << w.loader.LastError();
        EXPECT_EQ(ContentCheck::Run(w.loader), std::vector<std::string>{}) << lang;
    }
}

/*
 * Checks that a server secret is made once and then reused, that its file is open to the owner
 * alone, and that a file which is missing or readable by the group is refused.
 */
#include "server/ServerSecret.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;

TEST(ServerSecretTest, IsMadeOnceOwnerOnlyAndFilesOpenToOthersAreRefused) {
    TempDir dir;
    const fs::path file = dir.Path() / "data" / "server.secret";
    const std::string made = ServerSecret::LoadOrCreate(file);
    EXPECT_GE(made.size(), ServerSecret::kMinimumLength);
    EXPECT_EQ(ServerSecret::LoadOrCreate(file), made);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

    const fs::path shared = dir.Path() / "shared.secret";
    std::ofstream(shared) << "a-secret-of-some-length\n";
    fs::permissions(shared, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_THROW(ServerSecret::FromFile(shared), std::runtime_error);
    fs::permissions(shared, fs::perms::owner_read | fs::perms::owner_write);
    // The same file is taken once the group bit is gone, which ties the refusal to the
    // permissions. Its trailing newline is not part of the secret.
    EXPECT_EQ(ServerSecret::FromFile(shared), "a-secret-of-some-length");
    EXPECT_THROW(ServerSecret::FromFile(dir.Path() / "missing"), std::runtime_error);
}

}  // namespace

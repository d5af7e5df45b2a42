#pragma once

#include <filesystem>

// The service's database holds password and token hashes: its file and
// SQLite's files beside it (-wal, -shm, -journal) are for the owner alone.
class PrivateFiles {
public:
    // Creates `database` empty with mode 0600 when it does not exist, and
    // takes the group's and others' access away from it and its journals
    // when they have any. SQLite gives the journals it creates the mode of
    // the database file. Throws std::runtime_error when the file cannot be made.
    static void Prepare(const std::filesystem::path& database);
};

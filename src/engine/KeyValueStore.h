#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

// The player's persistent preferences: integer and string values by key, in a
// SQLite file. Every write is its own transaction (or part of a Batch), so a
// process killed in the middle of a save leaves the old value or the new one.
// A file that is not a readable store is moved aside and a fresh one is used.
class KeyValueStore {
public:
    // Opens (or creates) the store at `file`; never fails: when the file is
    // unusable it is moved aside, and when even a fresh file cannot be made the
    // store lives in memory for this process. Each of those events is logged.
    explicit KeyValueStore(const std::filesystem::path& file);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // The default folder for the player's data: $XDG_DATA_HOME/tapcrawl, or
    // ~/.local/share/tapcrawl.
    static std::filesystem::path DefaultDataDir();
    static constexpr std::string_view kFileName = "player.sqlite";
    // The file name that opens a store held in memory, private to this process.
    static constexpr std::string_view kInMemoryFile = ":memory:";

    // Whether the store holds no key at all. A store only this process can
    // reach (in memory) knows it without a query, and its reads of an empty
    // store then answer at once.
    bool IsEmpty() const;
    bool HasKey(std::string_view key) const;
    std::optional<std::int64_t> GetInt(std::string_view key) const;
    std::optional<std::string> GetString(std::string_view key) const;
    int GetInt(std::string_view key, int fallback) const;
    std::string GetString(std::string_view key, std::string_view fallback) const;
    void SetInt(std::string_view key, std::int64_t value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    // Removes every key: the store then reads as a freshly made one.
    void Clear();

    // Groups writes into one transaction: all of them land, or none.
    class Batch {
    public:
        explicit Batch(KeyValueStore& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        KeyValueStore& m_store;
    };

    const std::filesystem::path& File() const { return m_file; }
    bool InMemory() const { return m_inMemory; }

private:
    // The statements the reads and writes run, prepared on first use and kept
    // for the connection's life: preparing costs far more than running one.
    enum class eQuery { HasKey, GetInt, GetString, Write, DeleteKey, AnyKey, Clear, Count };
    class Query;

    sqlite3_stmt* Prepared(eQuery query) const;
    void FinalizeQueries();
    bool OpenAt(const std::filesystem::path& file, std::string& error);
    void MoveAside(const std::string& reason);
    void Write(std::string_view key, const std::optional<std::int64_t>& number, const std::optional<std::string_view>& text);
    void Exec(const char* sql);

    std::filesystem::path m_file;
    sqlite3* m_db = nullptr;
    mutable std::array<sqlite3_stmt*, static_cast<std::size_t>(eQuery::Count)> m_queries{};
    bool m_inMemory = false;
    // An in-memory database: nothing outside this object can write it, so
    // whether it holds any key is known here without a query.
    bool m_private = false;
    bool m_knownEmpty = false;
    int m_batchDepth = 0;
};

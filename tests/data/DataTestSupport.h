#pragma once

#include "data/DataLoader.h"
#include "data/JsonFields.h"
#include "engine/Random.h"
#include "support/TestWorld.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

// The minimal full content set the data tests load.
inline std::filesystem::path ContentFixture() {
    return std::filesystem::path(TAPCRAWL_TEST_FIXTURES) / "data" / "content";
}

// A headless world with a data loader on a root object, reading content from `root`.
struct LoaderWorld {
    explicit LoaderWorld(std::filesystem::path root = ContentFixture())
        : t(std::move(root)), loader(t.world.CreateObject("Data").AddComponent<DataLoader>()) {}

    TestWorld t;
    DataLoader& loader;
};

// A copy of the content fixture in a fresh folder, to break one table at a time.
class ContentCopy {
public:
    ContentCopy() {
        std::filesystem::copy(ContentFixture(), m_dir.Path(), std::filesystem::copy_options::recursive);
    }

    const std::filesystem::path& Root() const { return m_dir.Path(); }
    std::filesystem::path File(std::string_view table) const {
        return Root() / "Json" / (std::string(table) + ".json");
    }

    void Write(std::string_view table, std::string_view text) const {
        std::ofstream(File(table), std::ios::binary | std::ios::trunc) << text;
    }
    void Remove(std::string_view table) const { std::filesystem::remove(File(table)); }
    // Rewrites a table after `edit` changed its document.
    void Edit(std::string_view table, const std::function<void(nlohmann::json&)>& edit) const {
        std::ifstream in(File(table));
        nlohmann::json document = nlohmann::json::parse(in);
        edit(document);
        Write(table, document.dump(2));
    }

private:
    TempDir m_dir;
};

// A table that is not a card table, read from `json` and completed.
template <typename T>
std::shared_ptr<T> BuildGroup(std::string_view json, ResourceStore& resources) {
    auto table = std::make_shared<T>();
    table->Map(JsonFields(nlohmann::json::parse(json)));
    table->PostSerialize(resources);
    return table;
}

// A card table of kind `type`, read from `json` and completed.
template <typename T>
std::shared_ptr<T> BuildCards(eCardType type, std::string_view json, ResourceStore& resources) {
    auto table = std::make_shared<T>();
    table->Map(JsonFields(nlohmann::json::parse(json)));
    table->PostSerialize(type, resources);
    return table;
}

// For every r in [0, total), a seed after which the rule generator's next
// Range(0, total) is r: a draw can then be tested at each r.
inline std::map<int, std::uint64_t> SeedsForEachDraw(int total) {
    std::map<int, std::uint64_t> seeds;
    for (std::uint64_t seed = 0; static_cast<int>(seeds.size()) < total; ++seed) {
        Random probe(seed);
        seeds.emplace(probe.Range(0, total), seed);
    }
    return seeds;
}

#pragma once

#include "board/CellIndex.h"
#include "command/Command.h"
#include "data/eCardType.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// A scripted run: the content, seed and hero it starts with, cards that
// replace cells of the first board, and the steps to play, each a player
// command or a number of frames to let pass.
struct Scenario {
    // One card of the first board: the record at `index` of the `kind`'s table.
    struct Card {
        CellIndex cell = CellIndex::invalid;
        eCardType kind = eCardType::None;
        int index = 0;
    };
    struct Step {
        std::optional<Command> command;  // none for a wait
        int frames = 0;                  // frames to run before coming to rest
    };

    std::filesystem::path content;  // resolved against the scenario's folder
    std::uint64_t seed = 1;
    int hero = 1;
    std::vector<Card> board;
    std::vector<Step> steps;

    // Reads a scenario; `folder` resolves a relative "content" and `defaultContent` is used without one.
    static std::optional<Scenario> FromJson(const std::string& text, const std::filesystem::path& folder,
                                            const std::filesystem::path& defaultContent, std::string& error);
    static std::optional<Scenario> Load(const std::filesystem::path& file, const std::filesystem::path& defaultContent,
                                        std::string& error);
};

#pragma once

#include "sim/IBot.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The bots by name.
class Bots {
public:
    Bots() = delete;

    static std::vector<std::string> Names();
    // The bot called `name`, or none.
    static std::unique_ptr<IBot> Create(std::string_view name);
};

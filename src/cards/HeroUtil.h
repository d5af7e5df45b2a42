#pragma once

#include "data/eHeroType.h"

#include <string>

class DataHero;

// The hero's display name, from the tooltip its record names.
class HeroUtil {
public:
    HeroUtil() = delete;

    static std::string GetCharacterName(const DataHero& data);
    static std::string GetCharacterName(int id, const std::string& defaultValue);
    static std::string GetCharacterName(eHeroType heroType, const std::string& defaultValue);
};

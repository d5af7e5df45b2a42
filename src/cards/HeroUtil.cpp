/*
 * Looks up a hero by id or type, then its tooltip text, with a separate fallback for each step.
 */
#include "cards/HeroUtil.h"

#include "core/GVar.h"
#include "data/DataLoader.h"

std::string HeroUtil::GetCharacterName(const DataHero& data) {
    const auto& tooltips = GVar::Data().Tooltips;
    const DataTooltipRef tooltip = tooltips ? tooltips->Find(data.tooltip_name) : nullptr;
    // Without a tooltip the id itself shows, as a missing text shows its key.
    return tooltip ? tooltip->text : data.tooltip_name;
}

std::string HeroUtil::GetCharacterName(int id, const std::string& defaultValue) {
    return GetCharacterName(static_cast<eHeroType>(id), defaultValue);
}

std::string HeroUtil::GetCharacterName(eHeroType heroType, const std::string& defaultValue) {
    const auto& heroes = GVar::Data().Heroes;
    const DataHeroRef hero = heroes ? heroes->Find(heroType) : nullptr;
    // The default serves only when no hero record is found; a hero without a tooltip still yields
    // its tooltip_name.
    return hero ? GetCharacterName(*hero) : defaultValue;
}

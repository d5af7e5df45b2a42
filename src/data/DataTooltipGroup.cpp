/*
 * Builds the table path from a language code: "en" gives "Json/Tooltips_en".
 */
#include "data/DataTooltipGroup.h"

std::string DataTooltipGroup::GetPath(std::string_view lang) { return "Json/Tooltips_" + std::string(lang); }

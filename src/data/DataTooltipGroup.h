#pragma once

#include "data/DataKeyedGroup.h"
#include "data/DataTooltip.h"

#include <string>
#include <string_view>

// The tooltip table of one language ("Json/Tooltips_" and the language code).
class DataTooltipGroup : public DataKeyedGroup<DataTooltip> {
public:
    static std::string GetPath(std::string_view lang);

    // The tooltip under `id`, or none.
    DataTooltipRef Find(std::string_view id) const { return FindData(id); }
};

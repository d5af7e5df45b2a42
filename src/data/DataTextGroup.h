#pragma once

#include "data/DataKeyedGroup.h"
#include "data/DataText.h"

#include <string>
#include <string_view>

// The text table of one language ("Json/Texts_" and the language code).
class DataTextGroup : public DataKeyedGroup<DataText> {
public:
    static std::string GetPath(std::string_view lang);

    // The text under `id`; the key itself when the table has none, so that a
    // missing text shows its key on screen.
    std::string Find(std::string_view id) const;
};

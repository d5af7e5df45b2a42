#pragma once

#include "data/DataSkill.h"
#include "data/IDataGroup.h"

#include <string_view>
#include <vector>

class DataTooltipGroup;

// The skill table ("Json/Skills"). It must hold the "skipturn" record that
// every hero gets and the "none" record that an empty key finds.
class DataSkillGroup : public IDataGroup {
public:
    std::vector<DataSkillRef> data;

    void Map(const JsonFields& fields);
    void PostSerialize(ResourceStore& resources) override;
    void CheckRules(RuleCheck& check) const override;
    std::vector<IDataRef> GetJson() const override;

    // The first record whose type_name is `type` exactly (letter case
    // counts); the empty key finds "none".
    DataSkillRef Find(std::string_view type) const;
    void Link(const DataTooltipGroup& tooltips);
};

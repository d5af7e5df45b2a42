/*
 * Completes the skill records, looks them up by type name and attaches their tooltips. Linking
 * needs the tooltip table to be loaded already, and a skill's own rules need the link, while the
 * table's rule only asks for at least one record.
 */
#include "data/DataSkillGroup.h"

#include "data/DataTooltipGroup.h"
#include "data/JsonError.h"
#include "data/JsonFields.h"
#include "data/RuleCheck.h"

void DataSkillGroup::Map(const JsonFields& fields) { fields.ReadList("data", data); }

void DataSkillGroup::PostSerialize(ResourceStore& resources) {
    for (std::size_t i = 0; i < data.size(); ++i) {
        try {
            data[i]->PostSerialize(resources);
        } catch (const JsonError& error) {
            // Adds the record's place to the error, so a bad type_name in the third record is
            // reported under data[2].
            throw error.Within(JsonPath().Key("data").Index(i));
        }
    }
}

void DataSkillGroup::CheckRules(RuleCheck& check) const { check.Require(!data.empty(), "the table must not be empty"); }

std::vector<IDataRef> DataSkillGroup::GetJson() const { return {data.begin(), data.end()}; }

// A linear search, so the earliest of duplicate names wins; an unknown name gives null.
DataSkillRef DataSkillGroup::Find(std::string_view type) const {
    if (type.empty()) {
        type = "none";
    }
    for (const DataSkillRef& skill : data) {
        if (skill->type_name == type) {
            return skill;
        }
    }
    return nullptr;
}

void DataSkillGroup::Link(const DataTooltipGroup& tooltips) {
    for (const DataSkillRef& skill : data) {
        skill->SetTooltip(tooltips.Find(skill->tooltip));
    }
}

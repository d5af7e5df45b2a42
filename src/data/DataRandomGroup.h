#pragma once

#include "data/DataCardTable.h"
#include "data/DataRandom.h"

#include <array>
#include <set>
#include <string>
#include <vector>

// The random-box table ("Json/Randoms"), with the kinds its boxes may turn into.
class DataRandomGroup : public DataCardTable<DataRandom> {
public:
    std::vector<std::string> types;  // kind names, any letter case

    void Map(const JsonFields& fields);
    // The base completion, then the kinds of `types` that parse.
    void PostSerialize(eCardType type, ResourceStore& resources) override;
    // The base rules, and every box turns into a kind listed in `types`.
    void CheckRules(RuleCheck& check) const override;

    // Per kind, the summed dice of the boxes of PickCards(group) that turn into it.
    std::array<int, static_cast<std::size_t>(eCardType::Count)> GetDices(int group) const;
    const std::set<eCardType>& Types() const { return m_types; }

private:
    std::set<eCardType> m_types;
};

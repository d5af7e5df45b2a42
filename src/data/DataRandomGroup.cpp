/*
 * Reads the table's kind names, turns them into a set of kinds on completion, and then requires
 * the kind each box spawns to be in that set. Completion must therefore come before the rule
 * check, or the set is still empty. A separate query totals dice per spawned kind.
 */
#include "data/DataRandomGroup.h"

#include "data/RuleCheck.h"

void DataRandomGroup::Map(const JsonFields& fields) {
    DataCardTable::Map(fields);
    fields.Read("types", types);
}

void DataRandomGroup::PostSerialize(eCardType type, ResourceStore& resources) {
    DataCardGroup::PostSerialize(type, resources);
    m_types.clear();
    for (const std::string& name : types) {
        // A name that does not parse adds nothing to the set and raises no error here.
        if (const auto kind = ParseCardType(name)) {
            m_types.insert(*kind);
        }
    }
}

void DataRandomGroup::CheckRules(RuleCheck& check) const {
    DataCardGroup::CheckRules(check);
    for (std::size_t i = 0; i < data.size(); ++i) {
        check.Require(m_types.count(data[i]->SpawnType) > 0,
                      "data[" + std::to_string(i) + "] spawn_type \"" + data[i]->spawn_type + "\" must be listed in types");
    }
}

std::array<int, static_cast<std::size_t>(eCardType::Count)> DataRandomGroup::GetDices(int group) const {
    std::array<int, static_cast<std::size_t>(eCardType::Count)> dices{};
    for (const DataCardRef& card : PickCards(group)) {
        const auto& box = static_cast<const DataRandom&>(*card);
        const int kind = static_cast<int>(box.SpawnType);
        // Keeps values outside the enumeration's counted range from indexing past the array. Two
        // boxes of one kind with dice 3 and 2 give that kind 5.
        if (kind >= 0 && kind < static_cast<int>(eCardType::Count)) {
            dices[static_cast<std::size_t>(kind)] += box.dice;
        }
    }
    return dices;
}

#pragma once

#include "data/IData.h"

#include <vector>

class ResourceStore;
class RuleCheck;

// A content table that is not a card table.
class IDataGroup {
public:
    virtual ~IDataGroup() = default;

    // Completes the table after it was read; throws JsonError for content that
    // the table cannot be built from (a duplicate id).
    virtual void PostSerialize(ResourceStore& resources) = 0;
    // Whether the table's own rules hold and every record is valid.
    bool IsValid() const;
    // The table's own rules, without those of its records.
    virtual void CheckRules(RuleCheck& check) const = 0;
    // The table's records.
    virtual std::vector<IDataRef> GetJson() const = 0;
};

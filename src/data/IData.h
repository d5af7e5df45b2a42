#pragma once

#include <memory>

class ResourceStore;
class RuleCheck;

// A record of a content table (stage, loot, offer, text, tooltip, skill).
class IData {
public:
    virtual ~IData() = default;

    // Completes the record after its fields were read: derived fields, pictures.
    virtual void PostSerialize(ResourceStore& resources) = 0;
    // Whether the record satisfies its table's rules.
    bool IsValid() const;
    // Checks the rules one by one, so that a content check can name the broken ones.
    virtual void CheckRules(RuleCheck& check) const = 0;
};

using IDataRef = std::shared_ptr<IData>;

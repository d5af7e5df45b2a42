#pragma once

#include "data/IData.h"

#include <string>

class JsonFields;

// A text of one language under its key: the shape shared by the text and
// the tooltip tables.
class DataKeyedText : public IData {
public:
    std::string id;
    std::string text;

    void Map(const JsonFields& fields);
    void PostSerialize(ResourceStore&) override {}
    void CheckRules(RuleCheck& check) const override;
};

/*
 * Reads an id and its text from JSON fields and states that neither may be empty, without
 * rejecting the record itself.
 */
#include "data/DataKeyedText.h"

#include "data/JsonFields.h"
#include "data/RuleCheck.h"

void DataKeyedText::Map(const JsonFields& fields) {
    fields.Read("id", id);
    fields.Read("text", text);
}

void DataKeyedText::CheckRules(RuleCheck& check) const {
    check.Require(!id.empty(), "id must not be empty");
    check.Require(!text.empty(), "text must not be empty");
}

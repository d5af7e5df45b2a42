/*
 * Answers validity by running the record's own CheckRules on a fresh RuleCheck.
 */
#include "data/IData.h"

#include "data/RuleCheck.h"

bool IData::IsValid() const {
    RuleCheck check;
    CheckRules(check);
    return check.Passed();
}

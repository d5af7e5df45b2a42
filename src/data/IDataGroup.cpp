/*
 * Checks the table's own rules first, then its records in order, stopping at the first invalid
 * record.
 */
#include "data/IDataGroup.h"

#include "data/RuleCheck.h"

bool IDataGroup::IsValid() const {
    RuleCheck check;
    CheckRules(check);
    if (!check.Passed()) {
        return false;
    }
    for (const IDataRef& record : GetJson()) {
        if (!record->IsValid()) {
            return false;
        }
    }
    return true;
}

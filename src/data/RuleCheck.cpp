/*
 * A failure sticks: rules that hold later do not reset it.
 */
#include "data/RuleCheck.h"

bool RuleCheck::Require(bool holds, std::string_view rule) {
    if (!holds) {
        m_passed = false;
        if (m_broken != nullptr) {
            m_broken->emplace_back(rule);
        }
    }
    return holds;
}

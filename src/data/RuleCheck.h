#pragma once

#include <string>
#include <string_view>
#include <vector>

// The outcome of checking a record or table against its rules. IsValid()
// only needs to know whether every rule holds; the content check also lists
// the rules that do not, in plain words ("hp must be > 0").
class RuleCheck {
public:
    // Collects the broken rules into `broken` when it is given.
    explicit RuleCheck(std::vector<std::string>* broken = nullptr) : m_broken(broken) {}

    // Notes `rule` as broken unless `holds`; answers `holds`.
    bool Require(bool holds, std::string_view rule);
    bool Passed() const { return m_passed; }

private:
    std::vector<std::string>* m_broken;
    bool m_passed = true;
};

#pragma once

#include "data/eCardType.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class DataCard;
class DataLoader;
class RuleCheck;

// Walks every table and record a DataLoader holds after Load() and lists
// what breaks the content rules, one problem a line, each naming the table's
// resource path, the record and the rule:
//   "Json/Monsters data[4] (group 2): hp must be > 0".
class ContentCheck {
public:
    // The problems of the loaded content; empty when it is clean.
    static std::vector<std::string> Run(const DataLoader& loader);
    // Records that are valid but can never be dealt: their weight is covered
    // by the records before them in the group's draw.
    static std::vector<std::string> Warnings(const DataLoader& loader);

private:
    explicit ContentCheck(const DataLoader& loader) : m_loader(loader) {}

    void CheckStages();
    void CheckTexts();
    void CheckTooltips();
    void CheckItemBuys();
    void CheckSkills();
    void CheckLoots();
    void CheckCards(eCardType type);
    void CheckDrawable(std::string_view path, const std::vector<std::shared_ptr<DataCard>>& records);
    void CheckHeroLinks();

    // Reports each rule that `check` found broken, for `record` of `table`
    // (no record for the table's own rules).
    void Report(std::string_view table, const std::string& record, const std::vector<std::string>& broken);
    void Report(std::string_view table, const std::string& record, const std::string& problem);
    template <typename Checked>
    void CheckRulesOf(std::string_view table, const std::string& record, const Checked& checked);

    const DataLoader& m_loader;
    std::vector<std::string> m_problems;
};

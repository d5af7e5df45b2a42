#pragma once

#include "data/DataCardTables.h"
#include "data/DataHeroGroup.h"
#include "data/DataItemBuyGroup.h"
#include "data/DataLootGroup.h"
#include "data/DataSkillGroup.h"
#include "data/DataStageGroup.h"
#include "data/DataTextGroup.h"
#include "data/DataTooltipGroup.h"
#include "data/DataTrashGroup.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// While one lives, every table load of the same content folder and language
// after the first reuses the first load's tables instead of reading and
// building them again: a batch of simulated runs opens one session per run on
// the same content. The records are shared read-only (the rules copy what
// they change), and a reused load writes the same log lines as the first.
class DataTableShare {
public:
    // Everything one successful load produced.
    struct Tables {
        std::filesystem::path root;
        std::string language;
        std::shared_ptr<DataStageGroup> stages;
        std::shared_ptr<DataTextGroup> texts;
        std::shared_ptr<DataTooltipGroup> tooltips;
        std::shared_ptr<DataItemBuyGroup> itemBuys;
        std::shared_ptr<DataSkillGroup> skills;
        std::shared_ptr<DataLootGroup> loots;
        std::shared_ptr<DataHeroGroup> heroes;
        std::shared_ptr<DataTrashGroup> trashes;
        DataCardTables cards;
        std::vector<std::string> logLines;
    };

    DataTableShare();
    ~DataTableShare();
    DataTableShare(const DataTableShare&) = delete;
    DataTableShare& operator=(const DataTableShare&) = delete;

    // True while some share lives, so that loads keep what they build.
    static bool IsActive();
    // The kept load of `root` in `language`, or none.
    static const Tables* Find(const std::filesystem::path& root, const std::string& language);
    // Keeps a successful load for the loads after it (while a share lives).
    static void Keep(Tables tables);

private:
    std::optional<Tables> m_kept;
    DataTableShare* m_outer = nullptr;
};

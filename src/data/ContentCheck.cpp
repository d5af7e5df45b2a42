/*
 * Turns the tables held by a loaded DataLoader into readable problem lines. Run and Warnings each
 * build a short-lived ContentCheck around the loader, let its methods append to the shared
 * m_problems and move that list out. Broken rules come from the CheckRules of the tables and
 * records; required records, text keys and links between tables are tested here on top of them. In
 * Run, a table that is not loaded costs one line and ends only its own check, so a single pass
 * still covers the rest. Running sums and linked skills are read, not computed, so the tables must
 * be completed first.
 */
#include "data/ContentCheck.h"

#include "data/DataHero.h"
#include "data/DataLoader.h"
#include "data/RuleCheck.h"

#include <map>

namespace {

// The text keys the program looks up.
const char* const kTextKeys[] = {
    "login_anonymous", "login_update", "menu_welcome", "menu_play", "menu_score", "menu_config", "menu_rank_top",
    "loading_now", "menu_bgm", "menu_soundfx", "menu_vibration", "prepare_go", "prepare_buy", "prepare_buy_gold",
    "yes", "no",
    "exit_text", "buy_gold_required", "itembuy_cancel", "tutorial_donotshow", "stage_format", "challenge_mode",
    "turn_format", "score_format", "gold_format", "topscore_other_format", "topscore_my_format", "info_hp",
    "info_armor", "info_damage", "floater_damage", "floater_hp", "floater_weapon", "floater_armor", "floater_gold",
    "floater_score", "boss_spawn", "blocker_wait", "random_gold", "result_stage_format", "result_turn_format",
    "result_score_format", "result_move_format", "result_gold_format", "result_kill_format",
    "result_playtime_format", "result_touch_format", "result_rank_format", "result_revive", "result_retry",
    "result_prepare", "result_share", "result_share_format", "itembuy_message", "itembuy_random",
    "itembuy_potion_format", "itembuy_shield_format", "itembuy_weapon_format", "itembuy_heart_format",
    "itembuy_gold_format", "itembuy_price", "itembuy_potion_get", "itembuy_shield_get", "itembuy_weapon_get",
    "itembuy_heart_get", "itembuy_gold_get", "result_share_copied", "resume_question", "resume_now",
    "login_account", "login_account_title", "login_account_name", "login_account_password", "login_account_signin",
    "login_account_create", "login_account_cancel", "login_account_empty", "login_account_wait",
    "login_account_wrong", "login_account_taken", "login_account_invalid", "login_account_failed",
    "buy_gold_short", "ok", "result_retry_question", "result_prepare_question", "skill_wait_lethal_question",
    "resume_discard_question", "ranking_empty", "ranking_unavailable", "ranking_guest",
    "result_share_unranked_format", "banner_continue", "menu_tutorial",
};

// Run and Warnings both walk this list, so a kind left out would be neither checked nor reported.
// Its order is also the order of the card problems.
const eCardType kCardKinds[] = {eCardType::Gold,   eCardType::Hero,   eCardType::Monster,  eCardType::Boss,
                                eCardType::Potion, eCardType::Poison, eCardType::Shield,   eCardType::Weapon,
                                eCardType::Heart,  eCardType::Random, eCardType::Antidote, eCardType::Blocker,
                                eCardType::Trash};

// The index is the zero-based place in the whole list, not within a group: the fifth record of
// data, belonging to group 2, reads data[4] (group 2).
std::string At(const std::string& field, std::size_t index, const std::string& detail) {
    return field + "[" + std::to_string(index) + "] (" + detail + ")";
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

const std::string kNotLoaded = "the table is not loaded";

}  // namespace

std::vector<std::string> ContentCheck::Run(const DataLoader& loader) {
    ContentCheck check(loader);
    check.CheckStages();
    check.CheckTexts();
    check.CheckTooltips();
    check.CheckItemBuys();
    check.CheckSkills();
    check.CheckLoots();
    for (eCardType type : kCardKinds) {
        check.CheckCards(type);
    }
    check.CheckHeroLinks();
    // m_problems is a member, so returning it without std::move would copy the list; check is
    // about to be destroyed and can give it up.
    return std::move(check.m_problems);
}

// An empty record marks a problem of the table as a whole and drops the separating space, as in
// "Json/Loots: the table is not loaded".
void ContentCheck::Report(std::string_view table, const std::string& record, const std::string& problem) {
    std::string line(table);
    if (!record.empty()) {
        line += " " + record;
    }
    m_problems.push_back(line + ": " + problem);
}

// Each rule is a std::string, so the inner call picks the single-problem overload and does not
// recurse; an empty list adds nothing.
void ContentCheck::Report(std::string_view table, const std::string& record, const std::vector<std::string>& broken) {
    for (const std::string& rule : broken) {
        Report(table, record, rule);
    }
}

// Needs only a CheckRules(RuleCheck&) member, so tables and records can share it without a common
// base. Being private and called only from this file, the template can keep its body here instead
// of in the header.
template <typename Checked>
void ContentCheck::CheckRulesOf(std::string_view table, const std::string& record, const Checked& checked) {
    std::vector<std::string> broken;
    RuleCheck check(&broken);
    checked.CheckRules(check);
    Report(table, record, broken);
}

void ContentCheck::CheckStages() {
    const std::string_view path = "Json/_Stages";
    const auto& stages = m_loader.Stages;
    if (!stages) {
        Report(path, "", kNotLoaded);
        return;
    }
    CheckRulesOf(path, "", *stages);
    for (const DataStageRef& stage : stages->data) {
        CheckRulesOf(path, "level " + std::to_string(stage->level), *stage);
    }
}

// Covers only the table of the loader's language; a missing key in another language shows up only
// when that language is loaded and checked.
void ContentCheck::CheckTexts() {
    const std::string path = DataTextGroup::GetPath(m_loader.Language());
    const auto& texts = m_loader.Texts;
    if (!texts) {
        Report(path, "", kNotLoaded);
        return;
    }
    CheckRulesOf(path, "", *texts);
    for (const IDataRef& record : texts->GetJson()) {
        // The cast is unchecked: it relies on this table handing out nothing but DataText records.
        CheckRulesOf(path, "id " + Quoted(static_cast<const DataText&>(*record).id), *record);
    }
    // A key newly used by the program has to be added to kTextKeys as well, or its absence goes
    // unnoticed here.
    for (const char* key : kTextKeys) {
        if (!texts->FindData(key)) {
            Report(path, "", "the text " + Quoted(key) + " is missing");
        }
    }
}

void ContentCheck::CheckTooltips() {
    const std::string path = DataTooltipGroup::GetPath(m_loader.Language());
    const auto& tooltips = m_loader.Tooltips;
    if (!tooltips) {
        Report(path, "", kNotLoaded);
        return;
    }
    CheckRulesOf(path, "", *tooltips);
    for (const IDataRef& record : tooltips->GetJson()) {
        CheckRulesOf(path, "id " + Quoted(static_cast<const DataTooltip&>(*record).id), *record);
    }
}

void ContentCheck::CheckItemBuys() {
    const std::string_view path = "Json/ItemBuys";
    const auto& itemBuys = m_loader.ItemBuys;
    if (!itemBuys) {
        Report(path, "", kNotLoaded);
        return;
    }
    CheckRulesOf(path, "", *itemBuys);
    for (std::size_t i = 0; i < itemBuys->items.size(); ++i) {
        const DataItemGoods& goods = *itemBuys->items[i];
        CheckRulesOf(path, At("items", i, "id " + std::to_string(goods.id)), goods);
    }
    bool hasFirstLevel = false;
    for (std::size_t i = 0; i < itemBuys->data.size(); ++i) {
        const DataItemBuy& offer = *itemBuys->data[i];
        const std::string record = At("data", i, "group " + std::to_string(offer.group));
        CheckRulesOf(path, record, offer);
        // Tested in addition to the offer's own rules, so one offer can produce several lines.
        if (offer.Items().empty()) {
            Report(path, record, "ad_randoms must list a goods of items for the surprise slot");
        }
        // Only an exact 1 counts: offers of groups 2 and 3 alone leave the flag false and add a
        // problem for the whole table.
        hasFirstLevel = hasFirstLevel || offer.group == 1;
    }
    if (!hasFirstLevel) {
        Report(path, "", "an offer with group 1 must exist, so that every level has one");
    }
}

void ContentCheck::CheckSkills() {
    const std::string_view path = "Json/Skills";
    const auto& skills = m_loader.Skills;
    if (!skills) {
        Report(path, "", kNotLoaded);
        return;
    }
    CheckRulesOf(path, "", *skills);
    for (std::size_t i = 0; i < skills->data.size(); ++i) {
        const DataSkill& skill = *skills->data[i];
        CheckRulesOf(path, At("data", i, skill.type_name), skill);
    }
    // Both names are looked up even when the first is missing, so each absent record gets its own
    // line.
    for (const char* required : {"skipturn", "none"}) {
        if (!skills->Find(required)) {
            Report(path, "", "a record with type_name " + Quoted(required) + " must exist");
        }
    }
}

void ContentCheck::CheckLoots() {
    const std::string_view path = "Json/Loots";
    const auto& loots = m_loader.Loots;
    if (!loots) {
        Report(path, "", kNotLoaded);
        return;
    }
    CheckRulesOf(path, "", *loots);
    for (std::size_t i = 0; i < loots->data.size(); ++i) {
        const DataLoot& entry = *loots->data[i];
        CheckRulesOf(path, At("data", i, "group " + std::to_string(entry.group)), entry);
    }
}

void ContentCheck::CheckCards(eCardType type) {
    const std::string_view path = DataLoader::CardTablePath(type);
    const auto table = m_loader.Cards.Find(type);
    if (!table) {
        Report(path, "", kNotLoaded);
        return;
    }
    CheckRulesOf(path, "", *table);
    const std::vector<DataCardRef> records = table->GetJson();
    for (std::size_t i = 0; i < records.size(); ++i) {
        const DataCard& card = *records[i];
        // The cast gives null for every kind but heroes. Heroes are named by id, the value they
        // are picked by, and the others by the group they are drawn from.
        const auto* hero = dynamic_cast<const DataHero*>(&card);
        const std::string detail = hero ? "id " + std::to_string(hero->id) : "group " + std::to_string(card.group);
        CheckRulesOf(path, At("data", i, detail), card);
    }
}

// Expects completed tables, because CheckDrawable reads AccumulatedDice. A table that is not
// loaded is passed over without a line, as Run reports it.
std::vector<std::string> ContentCheck::Warnings(const DataLoader& loader) {
    ContentCheck check(loader);
    // Heroes are picked by id and trash uniformly; every other kind by weight.
    for (eCardType type : kCardKinds) {
        const auto table = loader.Cards.Find(type);
        if (table && type != eCardType::Hero && type != eCardType::Trash) {
            check.CheckDrawable(DataLoader::CardTablePath(type), table->GetJson());
        }
    }
    return std::move(check.m_problems);
}

// Replays every possible draw of a group. Weights 1, 1, 1 give sums 1, 2, 3 and draws 0 to 2: the
// first record takes 0 and 1, the second takes 2, and the third is reported. Weights 2 and 3 give
// sums 2 and 5: the first takes 0 to 2, the second 3 and 4.
void ContentCheck::CheckDrawable(std::string_view path, const std::vector<DataCardRef>& records) {
    // A record wins the draws r with r <= its running sum; one whose range is
    // empty (the last of a group whose weights are all 1, for example) is
    // never dealt although it has a weight.
    std::map<int, std::vector<std::size_t>> groups;
    // Keeps indices rather than records so that a report can name the place in the whole table.
    // They stay in table order, the order in which PostSerialize built the sums, so the last one
    // of a group holds its total.
    for (std::size_t i = 0; i < records.size(); ++i) {
        groups[records[i]->group].push_back(i);
    }
    constexpr int kLargestCheckedTotal = 1000000;
    for (const auto& [group, indices] : groups) {
        const int total = records[indices.back()]->AccumulatedDice;
        // A total of 0 or less leaves no draw to replay. Above the limit the group is skipped and
        // gets no warning, since the loops can cost total times the number of records.
        if (total <= 0 || total > kLargestCheckedTotal) {
            continue;
        }
        std::vector<bool> wins(indices.size(), false);
        for (int r = 0; r < total; ++r) {
            for (std::size_t k = 0; k < indices.size(); ++k) {
                const DataCard& card = *records[indices[k]];
                // The first match takes the draw and ends the search, so a later record wins only
                // what the earlier ones leave over.
                if (card.dice > 0 && card.AccumulatedDice >= r) {
                    wins[k] = true;
                    break;
                }
            }
        }
        for (std::size_t k = 0; k < indices.size(); ++k) {
            if (records[indices[k]]->dice > 0 && !wins[k]) {
                Report(path, At("data", indices[k], "group " + std::to_string(group)),
                       "is never drawn: the records before it in its group cover every draw");
            }
        }
    }
}

void ContentCheck::CheckHeroLinks() {
    // Returns without a line because CheckCards has already reported a hero table that is not
    // loaded.
    const auto heroes = m_loader.Cards.FindAs<DataHeroGroup>(eCardType::Hero);
    if (!heroes) {
        return;
    }
    const std::string_view path = DataLoader::CardTablePath(eCardType::Hero);
    for (std::size_t i = 0; i < heroes->data.size(); ++i) {
        const DataHero& hero = *heroes->data[i];
        const std::string record = At("data", i, "id " + std::to_string(hero.id));
        for (std::size_t slot = 0; slot < hero.Skills->size(); ++slot) {
            // A null entry is a link that found no skill. Its slot tells which one:
            // DefaultSkillCount is the place of skill1, and any other empty slot is reported as
            // the skip-turn skill.
            if ((*hero.Skills)[slot]) {
                continue;
            }
            Report(path, record,
                   slot == DataHero::DefaultSkillCount ? "skill1 " + Quoted(hero.skill1) + " must name a skill record"
                                                       : "the skip-turn skill is missing");
        }
        // Without the tooltip table every hero would fail here, so the test is skipped;
        // CheckTooltips already reports the missing table.
        if (m_loader.Tooltips && !m_loader.Tooltips->Find(hero.tooltip_name)) {
            Report(path, record, "tooltip_name " + Quoted(hero.tooltip_name) + " must name a tooltip");
        }
    }
}

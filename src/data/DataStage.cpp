/*
 * Turns a stage record's dice fields into weights that grow while a kind is not dealt, and draws a
 * card kind from them. Map reads the raw numbers, then PostSerialize pairs them with their kinds,
 * derives the growth factors and fills a table of weights for small waiting counts. A pick adds up
 * the weights for the current waiting counts and takes the first running sum that reaches a random
 * number. Until PostSerialize has run the dice are empty, and a pick answers None.
 */
#include "data/DataStage.h"

#include "data/JsonFields.h"
#include "data/RuleCheck.h"
#include "engine/Random.h"
#include "engine/ResourceStore.h"

#include <algorithm>
#include <cmath>

// PostSerialize lists its fields in this order and the arrays are indexed by it, so moving a kind
// here means moving it there, and adding one means raising KindCount too.
const std::vector<eCardType>& DataStage::DiceKinds() {
    static const std::vector<eCardType> kinds{eCardType::Monster, eCardType::Potion, eCardType::Poison,
                                              eCardType::Antidote, eCardType::Shield, eCardType::Weapon,
                                              eCardType::Heart, eCardType::Random, eCardType::Blocker};
    return kinds;
}

void DataStage::Map(const JsonFields& fields) {
    fields.Read("level", level);
    fields.Read("score", score);
    fields.Read("monster_dice", monster_dice);
    fields.Read("potion_dice", potion_dice);
    fields.Read("poison_dice", poison_dice);
    fields.Read("antidote_dice", antidote_dice);
    fields.Read("shield_dice", shield_dice);
    fields.Read("weapon_dice", weapon_dice);
    fields.Read("heart_dice", heart_dice);
    fields.Read("random_dice", random_dice);
    fields.Read("blocker_dice", blocker_dice);
    fields.Read("monster_dice_mult", monster_dice_mult);
    fields.Read("potion_dice_mult", potion_dice_mult);
    fields.Read("poison_dice_mult", poison_dice_mult);
    fields.Read("antidote_dice_mult", antidote_dice_mult);
    fields.Read("shield_dice_mult", shield_dice_mult);
    fields.Read("weapon_dice_mult", weapon_dice_mult);
    fields.Read("heart_dice_mult", heart_dice_mult);
    fields.Read("random_dice_mult", random_dice_mult);
    fields.Read("blocker_dice_mult", blocker_dice_mult);
    fields.Read("boss_turn", boss_turn);
    fields.Read("top_bg_path", top_bg_path);
    fields.Read("main_bg_path", main_bg_path);
}

void DataStage::PostSerialize(ResourceStore& resources) {
    const int dices[] = {monster_dice, potion_dice, poison_dice, antidote_dice, shield_dice,
                         weapon_dice,  heart_dice,  random_dice, blocker_dice};
    const int mults[] = {monster_dice_mult, potion_dice_mult, poison_dice_mult, antidote_dice_mult, shield_dice_mult,
                         weapon_dice_mult,  heart_dice_mult,  random_dice_mult, blocker_dice_mult};
    // Emptied first, so that completing a record again does not append a second set.
    m_dices.clear();
    m_dicesMult.clear();
    for (std::size_t i = 0; i < DiceKinds().size(); ++i) {
        m_dices.emplace_back(DiceKinds()[i], dices[i]);
        // Single precision: the integer sum converted to float, times the float 0.01.
        m_dicesMult.emplace_back(DiceKinds()[i], static_cast<float>(mults[i] + 100) * 0.01f);
    }
    // Must follow the loop above, because GrownWeight reads both the dice and the factors.
    for (std::size_t i = 0; i < KindCount; ++i) {
        for (int n = 0; n < KeptWaitingCounts; ++n) {
            m_keptWeights[i][static_cast<std::size_t>(n)] = GrownWeight(i, n);
        }
    }
    TopSprite = resources.LoadSprite(top_bg_path);
    MainSprite = resources.LoadSprite(main_bg_path);
}

void DataStage::CheckRules(RuleCheck& check) const {
    check.Require(!m_dices.empty(), "the dice must be set");
    check.Require(boss_turn > 0, "boss_turn must be > 0");
    check.Require(TopSprite != nullptr, "top_bg_path must name a picture");
    check.Require(MainSprite != nullptr, "main_bg_path must name a picture");
}

// Compounds the base once per waiting card and rounds up: base 10 with growth 10 gives 10, 11,
// then 12.1 raised to 13. The cap is applied in double, before the conversion to int could
// overflow.
int DataStage::GrownWeight(std::size_t i, int waiting) const {
    const int base = m_dices[i].second;
    const auto growth = static_cast<float>(std::pow(static_cast<double>(m_dicesMult[i].second), waiting));
    const double grown =
        std::min(static_cast<double>(base) * static_cast<double>(growth), static_cast<double>(WeightCap));
    // Narrowing to float drops the tiny excess of 10 * 1.1f, which would otherwise round up to 12
    // instead of 11.
    return static_cast<int>(std::ceil(static_cast<float>(grown)));
}

std::array<int, DataStage::KindCount> DataStage::WaitingInDiceOrder(const KindWaiting& waiting) {
    // Every kind has its count, so each dice place reads its kind's directly.
    const std::vector<eCardType>& kinds = DiceKinds();
    std::array<int, KindCount> counts{};
    for (std::size_t i = 0; i < kinds.size() && i < counts.size(); ++i) {
        counts[i] = waiting.Get(kinds[i]);
    }
    return counts;
}

// Weights 10, 0 and 5 give the sums 10, 10 and 15.
KindWeights DataStage::GetAccumulated(const KindWaiting& exist) const {
    const std::array<int, KindCount> waiting = WaitingInDiceOrder(exist);
    KindWeights sums;
    sums.reserve(m_dices.size());
    int sum = 0;
    for (std::size_t i = 0; i < m_dices.size(); ++i) {
        sum += Weight(i, waiting[i]);
        sums.emplace_back(m_dices[i].first, sum);
    }
    return sums;
}

eCardType DataStage::PickRandom(const KindWaiting& waiting) const { return PickRandom(waiting, Random::Rules()); }

eCardType DataStage::PickRandom(const KindWaiting& waiting, Random& random) const {
    if (m_dices.empty()) {
        return eCardType::None;
    }
    const std::array<int, KindCount> counts = WaitingInDiceOrder(waiting);
    std::array<int, KindCount> sums{};
    int sum = 0;
    for (std::size_t i = 0; i < m_dices.size(); ++i) {
        sum += Weight(i, counts[i]);
        sums[i] = sum;
    }
    const int r = random.Range(0, sum);
    for (std::size_t i = 0; i < m_dices.size(); ++i) {
        // Weights 0, 3 and 2 give sums 0, 3 and 5 and r from 0 to 4: 0 to 3 pick the second kind,
        // 4 the third. Without the test for 1, r = 0 would pick the leading kind of weight 0.
        if (sums[i] >= 1 && sums[i] >= r) {
            return m_dices[i].first;
        }
    }
    return eCardType::None;
}

#pragma once

#include "data/IData.h"
#include "data/KindWaiting.h"
#include "data/eCardType.h"
#include "engine/Sprite.h"

#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

class Random;

class JsonFields;

// Kinds with a number each, in the fixed dice order.
using KindWeights = std::vector<std::pair<eCardType, int>>;

// One level band of the stage table: the dice weights of the kinds that can
// be dealt and their growth, the boss turn, the points per turn and the
// play screen's backgrounds.
class DataStage : public IData {
public:
    // The kinds drawn by dice, in the order of the weights and the draw.
    static const std::vector<eCardType>& DiceKinds();
    // The cap of one weight: the largest 32-bit integer divided by the number
    // of card kinds, so that no sum of weights overflows.
    static constexpr int WeightCap = 153391689;

    int level = 0;  // first level this record applies to
    int score = 0;  // points per turn
    int monster_dice = 0, potion_dice = 0, poison_dice = 0, antidote_dice = 0, shield_dice = 0, weapon_dice = 0,
        heart_dice = 0, random_dice = 0, blocker_dice = 0;
    // Growth of a weight in percent per card dealt without the kind.
    int monster_dice_mult = 0, potion_dice_mult = 0, poison_dice_mult = 0, antidote_dice_mult = 0,
        shield_dice_mult = 0, weapon_dice_mult = 0, heart_dice_mult = 0, random_dice_mult = 0, blocker_dice_mult = 0;
    int boss_turn = 0;
    std::string top_bg_path;
    std::string main_bg_path;

    SpriteRef TopSprite;
    SpriteRef MainSprite;

    void Map(const JsonFields& fields);
    void PostSerialize(ResourceStore& resources) override;
    void CheckRules(RuleCheck& check) const override;

    // Running sums of the current weights, given the waiting counts.
    KindWeights GetAccumulated(const KindWaiting& exist) const;
    // Draws a kind by the current weights; None when nothing can be drawn.
    eCardType PickRandom(const KindWaiting& waiting) const;
    // The same draw from `random`.
    eCardType PickRandom(const KindWaiting& waiting, Random& random) const;

    const KindWeights& Dices() const { return m_dices; }
    // The growth factors (1.1 for a growth field of 10), in the dice order.
    const std::vector<std::pair<eCardType, float>>& DicesMult() const { return m_dicesMult; }

private:
    static constexpr std::size_t KindCount = 9;
    // Weights kept for the waiting counts below this; larger counts are computed.
    static constexpr int KeptWaitingCounts = 64;

    // The weight of the i-th dice kind after `waiting` cards dealt without it.
    int GrownWeight(std::size_t i, int waiting) const;
    int Weight(std::size_t i, int waiting) const {
        if (waiting >= 0 && waiting < KeptWaitingCounts) {
            return m_keptWeights[i][static_cast<std::size_t>(waiting)];
        }
        return GrownWeight(i, waiting);
    }
    // The waiting count of each dice kind, in the dice order.
    static std::array<int, KindCount> WaitingInDiceOrder(const KindWaiting& waiting);

    KindWeights m_dices;
    std::vector<std::pair<eCardType, float>> m_dicesMult;
    // Per dice kind, its weight for each small waiting count: a record's
    // weights never change, and every pick needs them.
    std::array<std::array<int, KeptWaitingCounts>, KindCount> m_keptWeights{};
};

using DataStageRef = std::shared_ptr<DataStage>;

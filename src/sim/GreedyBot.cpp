#include "sim/GreedyBot.h"

#include "data/DataItemBuy.h"
#include "data/DataItemGoods.h"
#include "rules/RuleQueries.h"
#include "sim/PlayCommands.h"

#include <algorithm>
#include <array>

// What the bot knows of the hero when it weighs its options.
struct HeroState {
    CellIndex cell;
    int hp = 0;
    int maxHp = 0;
    int damage = 0;
    int armor = 0;
    int armorBase = 0;
    int armorBonus = 0;
    int gold = 0;
    // The harm the poison on the hero has still to do.
    int poisonLeft = 0;
    // What the potions carried would heal.
    int potions = 0;
    bool inventoryFull = false;
    // The inventory's slots, read once per choice, and the kind of each (None for an empty slot).
    std::array<const rules::InventorySlot*, rules::kInventorySlots> items{};
    std::array<eCardType, rules::kInventorySlots> itemTypes{};
    // What a hit point is worth now, worked out once per choice.
    double hpWeight = 1.0;
    // Whether a monster would strike on its own from each cell, read at most once per choice.
    mutable std::array<std::optional<int>, rules::kRows * rules::kCols> strikes{};
    mutable std::uint32_t strikesRead = 0;

    int Missing() const { return maxHp - hp; }
    // A hit point is worth more the fewer are left.
    double HpWeight() const { return hpWeight; }
};

namespace {

// The bot's scale, in hit points at full health.
constexpr double kMonsterKill = 3.0;
constexpr double kBossKill = 30.0;
constexpr double kScoreWeight = 0.1;
constexpr double kPerContact = 0.2;
constexpr double kArmorPoint = 0.7;
constexpr double kWeaponPoint = 6.0;
constexpr double kShieldPoint = 2.5;
constexpr double kHeartPoint = 3.0;
constexpr double kGoldPiece = 0.4;
constexpr double kStored = 2.0;
constexpr double kStep = 0.2;
constexpr double kLosingFight = -6.0;
// Waiting burns a hit point and changes little.
constexpr double kSkipTurn = -8.0;
constexpr double kDeath = -1000.0;
constexpr double kSurprise = 3.0;
constexpr double kPricePiece = 0.05;
constexpr double kKeepItem = 1.5;
constexpr int kFightLimit = 50;
constexpr std::array<CellIndex, 4> kDirections{CellIndex(1, 0), CellIndex(-1, 0), CellIndex(0, -1), CellIndex(0, 1)};

using rules::CardBase;
using rules::RuleQueries;
using rules::Run;

HeroState ReadHero(const Run& run, const CardBase& hero) {
    HeroState state;
    state.cell = hero.cell;
    state.hp = hero.hp.Total();
    state.maxHp = hero.hp.TotalMax();
    state.hpWeight = 1.0 + 2.0 * (1.0 - static_cast<double>(state.hp) / std::max(1, state.maxHp));
    state.damage = RuleQueries::DamageOf(run, hero);
    state.armor = RuleQueries::ArmorOf(run, hero);
    const rules::Bounded* bonus = rules::CardStat::Worn(RuleQueries::ArmorBonus(run, hero));
    state.armorBase = bonus ? hero.armor.base.value : state.armor;
    state.armorBonus = bonus ? bonus->value : 0;
    state.gold = hero.gold.Total();
    if (hero.poison.on) {
        state.poisonLeft = hero.poison.remain * hero.poison.tick;
    }
    state.inventoryFull = RuleQueries::InventoryFull(run);
    for (int i = 0; i < rules::kInventorySlots; ++i) {
        const rules::InventorySlot& item = run.hero.inventory[static_cast<std::size_t>(i)];
        state.items[static_cast<std::size_t>(i)] = &item;
        state.itemTypes[static_cast<std::size_t>(i)] = item.kind;
        if (item.kind == eCardType::Potion) {
            state.potions += item.number;
        }
    }
    return state;
}

// The damage of the monster on `cell` when it would strike on its own (alive,
// at rest, with an automatic strike); none when no monster there would.
std::optional<int> ReadStrike(const Run& run, CellIndex cell) {
    const CardBase* card = run.Find(cell);
    if (!card || !card->IsFighter() || card->state != rules::eCardState::Normal || !card->IsAlive() ||
        !RuleQueries::HasAutoAttack(*card)) {
        return std::nullopt;
    }
    return card->damage.Total();
}

bool IsOnBoard(CellIndex cell) { return cell.row >= 0 && cell.col >= 0 && cell.row < rules::kRows && cell.col < rules::kCols; }

// ReadStrike, kept for the rest of the choice: the board does not change while the bot weighs its options.
std::optional<int> Strike(const Run& run, const HeroState& hero, CellIndex cell) {
    if (!IsOnBoard(cell)) {
        return std::nullopt;
    }
    const auto at = static_cast<std::size_t>(cell.row * rules::kCols + cell.col);
    if ((hero.strikesRead >> at & 1u) == 0) {
        hero.strikes[at] = ReadStrike(run, cell);
        hero.strikesRead |= 1u << at;
    }
    return hero.strikes[at];
}

struct Fight {
    int contacts = 0;
    int hpLost = 0;
    int armorLost = 0;
    bool survives = true;
};

// Contacts until the monster falls: in each it strikes first (one armour
// point absorbs a whole strike; the hero's own armour never wears), then the
// hero. The potions carried count, since one can be drunk between two blows.
Fight SimulateFight(const HeroState& hero, int monsterHp, int monsterArmor, int monsterDamage) {
    Fight fight;
    int armor = hero.armor;
    int hp = std::min(hero.maxHp, hero.hp + hero.potions);
    while (monsterHp > 0 && fight.contacts < kFightLimit) {
        ++fight.contacts;
        if (armor > hero.armorBase) {
            --armor;
            ++fight.armorLost;
        } else if (armor <= 0) {
            hp -= monsterDamage;
            fight.hpLost += monsterDamage;
        }
        if (hp <= 0) {
            fight.survives = false;
            return fight;
        }
        const int onArmor = std::min(hero.damage, monsterArmor);
        monsterArmor -= onArmor;
        monsterHp -= std::min(hero.damage - onArmor, monsterHp);
    }
    fight.survives = monsterHp <= 0;
    return fight;
}

bool IsLiveMonster(const CardBase& card) {
    return card.IsFighter() && card.state == rules::eCardState::Normal && card.IsAlive();
}

double KillValue(const CardBase& monster) {
    const double base = monster.type == eCardType::Boss ? kBossKill : kMonsterKill;
    return base + kScoreWeight * monster.score.Total();
}

double FightValue(const CardBase& monster, const Fight& fight, const HeroState& hero) {
    if (!fight.survives) {
        // A fight the hero cannot finish is weighed by its first blow, so the weakest foe goes first.
        const bool fatal = hero.armor <= 0 && hero.hp <= monster.damage.Total();
        return fatal ? kDeath : kLosingFight - hero.HpWeight() * monster.damage.Total();
    }
    return KillValue(monster) - hero.HpWeight() * fight.hpLost - kArmorPoint * fight.armorLost -
           kPerContact * fight.contacts;
}

// What the monsters that strike on their own would cost once the hero stands
// on `cell`, having come from `from` (where the cards behind close up).
double MovePenalty(const Run& run, const HeroState& hero, CellIndex cell, CellIndex from) {
    double penalty = 0.0;
    int armor = hero.armor;
    int hp = hero.hp;
    for (const CellIndex direction : kDirections) {
        const CellIndex next = cell + direction;
        const std::optional<int> damage = next == from ? std::nullopt : Strike(run, hero, next);
        if (!damage) {
            continue;
        }
        if (armor > hero.armorBase) {
            --armor;
            penalty += kArmorPoint;
        } else if (armor <= 0) {
            hp -= *damage;
            penalty += hero.HpWeight() * *damage;
        }
    }
    // A step into strikes the hero cannot take is the last one.
    return hp <= 0 ? -kDeath : penalty;
}

double HealValue(int amount, const HeroState& hero) { return std::min(amount, hero.Missing()) * hero.HpWeight(); }

// The worth of touching `card` from `from`, or none when the touch would be refused.
std::optional<double> TapValue(const Run& run, const CardBase& card, const CardBase& heroCard, const HeroState& hero,
                               CellIndex from) {
    const rules::eCardState state = card.state;
    if (state == rules::eCardState::Destroy || !RuleQueries::TouchAllowed(card, heroCard)) {
        return std::nullopt;
    }
    // The step onto the card's cell is weighed only where the touch moves the hero there.
    const auto step = [&] { return kStep - MovePenalty(run, hero, card.cell, from); };
    if (state == rules::eCardState::Loot) {
        return step();
    }
    switch (card.type) {
        case eCardType::Monster:
        case eCardType::Boss:
            return FightValue(card, SimulateFight(hero, card.hp.Total(), card.armor.Total(), card.damage.Total()),
                              hero);
        case eCardType::Weapon: return kWeaponPoint * card.damage.Total() + step();
        case eCardType::Shield: return kShieldPoint * std::max(0, card.armor.Total() - hero.armorBonus) + step();
        case eCardType::Potion:
            if (hero.Missing() > 0) {
                return HealValue(card.hp.Total(), hero) + step();
            }
            return (hero.inventoryFull ? 0.0 : kStored) + step();
        case eCardType::Heart: return kHeartPoint * card.hp.Total() + step();
        case eCardType::Antidote:
            if (hero.poisonLeft > 0) {
                return hero.poisonLeft * hero.HpWeight() + step();
            }
            return (hero.inventoryFull ? 0.0 : kStored) + step();
        case eCardType::Gold: return kGoldPiece * card.gold.Total() + step();
        case eCardType::Poison: {
            const int harm = card.poisonDuration * card.poisonTick;
            return -std::max(0, harm - hero.poisonLeft) * hero.HpWeight() + step();
        }
        case eCardType::Random: {
            const int price = card.gold.Total();
            return price <= 0 ? kSurprise : kSurprise - 1.0 - kScoreWeight * price;
        }
        case eCardType::Blocker:
        case eCardType::Trash: return kStep;
        case eCardType::Hero:
        case eCardType::None:
        case eCardType::Count: break;
    }
    return std::nullopt;
}

std::optional<double> BestTapFrom(const Run& run, const CardBase& heroCard, const HeroState& hero, CellIndex cell,
                                  const CardBase* swapped) {
    std::optional<double> best;
    for (const CellIndex direction : kDirections) {
        const CellIndex next = cell + direction;
        if (!IsOnBoard(next)) {
            continue;
        }
        // After a swap the swapped card stands where the hero stood.
        const CardBase* card = next == hero.cell ? swapped : run.Find(next);
        if (!card || card == &heroCard) {
            continue;
        }
        if (const auto value = TapValue(run, *card, heroCard, hero, cell)) {
            best = std::max(best.value_or(*value), *value);
        }
    }
    return best;
}

double GoodsValue(const DataItemGoods& goods, const HeroState& hero) {
    switch (goods.Type) {
        case eCardType::Weapon: return kWeaponPoint * goods.value;
        case eCardType::Shield: return kShieldPoint * goods.value;
        case eCardType::Heart: return kHeartPoint * goods.value;
        case eCardType::Potion:
            return hero.Missing() > 0 ? HealValue(goods.value, hero) : (hero.inventoryFull ? 0.0 : kStored);
        case eCardType::Gold: return kGoldPiece * goods.value;
        default: return 0.0;
    }
}

}  // namespace

void GreedyBot::Begin(std::uint64_t seed) {
    m_random.Seed(seed);
    m_pendingTarget.reset();
    m_refused.clear();
}

Command GreedyBot::Choose(const Run& run) {
    const CardBase& heroCard = *run.Hero();
    if (!heroCard.IsAlive()) {
        return Command::Revive();
    }
    const HeroState hero = ReadHero(run, heroCard);
    if (run.offer.open) {
        return ChooseOffer(run, hero);
    }
    if (run.selectMode == rules::eSelectMode::Skill) {
        if (m_pendingTarget && !IsRefused(*m_pendingTarget)) {
            return *std::exchange(m_pendingTarget, std::nullopt);
        }
        // No target left in mind: the enabled slot is the chosen one, and a tap on it cancels.
        for (int number = 1; number <= run.slotCount; ++number) {
            if (run.slots[static_cast<std::size_t>(number - 1)].enabled) {
                return Command::Skill(number);
            }
        }
    }
    m_pendingTarget.reset();

    // Reused from command to command: the bot's choice is made a few hundred times a run.
    std::vector<Option>& options = m_options;
    options.clear();
    AddTaps(run, hero, options);
    double bestTap = kDeath;
    for (const Option& option : options) {
        bestTap = std::max(bestTap, option.value);
    }
    AddItems(hero, options);
    AddSkills(run, hero, bestTap, options);
    if (!m_refused.empty()) {
        std::erase_if(options, [this](const Option& option) { return IsRefused(option.command); });
    }
    if (options.empty()) {
        return Command::Skill(1);
    }
    // A small jitter breaks ties, so that equal choices do not always fall the same way.
    const Option* best = nullptr;
    double bestValue = 0.0;
    for (const Option& option : options) {
        const double value = option.value + m_random.Range(0.0f, 0.01f);
        if (!best || value > bestValue) {
            best = &option;
            bestValue = value;
        }
    }
    m_pendingTarget = best->target;
    return best->command;
}

void GreedyBot::Observe(const Command& command, const CommandOutcome& outcome) {
    if (outcome.accepted) {
        m_refused.clear();
    } else if (command.type == Command::eType::Tap || command.type == Command::eType::Item ||
               command.type == Command::eType::Skill) {
        m_refused.push_back(command);
    }
}

bool GreedyBot::IsRefused(const Command& command) const {
    return std::find(m_refused.begin(), m_refused.end(), command) != m_refused.end();
}

Command GreedyBot::ChooseOffer(const Run& run, const HeroState& hero) const {
    std::optional<Command> best;
    double bestValue = 0.0;
    const CardBase& heroCard = *run.Hero();
    for (std::size_t i = 0; i < run.offer.goods.size(); ++i) {
        const DataItemGoods* goods = run.offer.goods[i];
        const bool surprise = run.offer.dealt && i == rules::Offer::kRandomSlot;
        if (!goods) {
            continue;
        }
        // A potion that can neither heal nor be carried is of no use; the surprise slot is free.
        const bool useless = goods->Type == eCardType::Potion && heroCard.hp.IsMax() && hero.inventoryFull;
        if (!surprise && (useless || heroCard.gold.Total() < goods->price)) {
            continue;
        }
        const double value = surprise ? kSurprise : GoodsValue(*goods, hero) - kPricePiece * goods->price;
        const Command take = Command::Offer(static_cast<int>(i));
        if (value > bestValue && !IsRefused(take)) {
            best = take;
            bestValue = value;
        }
    }
    return best.value_or(Command::OfferClose());
}

void GreedyBot::AddTaps(const Run& run, const HeroState& hero, std::vector<Option>& options) {
    const CardBase& heroCard = *run.Hero();
    for (const CellIndex direction : kDirections) {
        const CellIndex cell = hero.cell + direction;
        const CardBase* card = IsOnBoard(cell) ? run.Find(cell) : nullptr;
        if (!card) {
            continue;
        }
        if (const auto value = TapValue(run, *card, heroCard, hero, hero.cell)) {
            options.emplace_back(Command::Tap(cell), *value, std::nullopt);
        }
    }
}

void GreedyBot::AddItems(const HeroState& state, std::vector<Option>& options) const {
    for (int i = 0; i < rules::kInventorySlots; ++i) {
        const rules::InventorySlot* item = state.items[static_cast<std::size_t>(i)];
        const eCardType type = state.itemTypes[static_cast<std::size_t>(i)];
        if (type == eCardType::Potion && state.Missing() > 0) {
            options.emplace_back(Command::Item(i),
                                 HealValue(item->number, state) - kKeepItem * state.hp / std::max(1.0, 1.0 * state.maxHp),
                                 std::nullopt);
        } else if (type == eCardType::Antidote && state.poisonLeft > 0) {
            options.emplace_back(Command::Item(i), state.poisonLeft * state.HpWeight() - kKeepItem, std::nullopt);
        }
    }
}

void GreedyBot::AddSkills(const Run& run, const HeroState& hero, double bestTap, std::vector<Option>& options) {
    const CardBase& heroCard = *run.Hero();
    for (int number = 1; number <= run.slotCount; ++number) {
        const rules::SkillBase& skill = heroCard.skills[static_cast<std::size_t>(number)];
        if (!run.slots[static_cast<std::size_t>(number - 1)].enabled) {
            continue;
        }
        const Command slot = Command::Skill(number);
        const auto attackable = [&](const CardBase& target) {
            return RuleQueries::IsAttackable(run, heroCard, skill, target);
        };
        switch (skill.type) {
            case eSkillType::SkipTurn:
                options.emplace_back(slot, hero.hp <= 1 ? kDeath : kSkipTurn - hero.HpWeight(), std::nullopt);
                break;
            case eSkillType::Eat: {
                const int recover = RuleQueries::EatRecovery(heroCard, skill);
                options.emplace_back(slot, HealValue(recover, hero) - 0.5 * std::max(0, recover - hero.Missing()),
                                     std::nullopt);
                break;
            }
            case eSkillType::Throw:
                for (const CellIndex direction : kDirections) {
                    const CellIndex cell = hero.cell + direction;
                    const CardBase* target = IsOnBoard(cell) ? run.Find(cell) : nullptr;
                    if (!target || !IsLiveMonster(*target) || !attackable(*target)) {
                        continue;
                    }
                    // The throw strikes without an answer; the fight goes on from what it leaves.
                    const int armor = target->armor.Total();
                    const int onArmor = std::min(hero.damage, armor);
                    const int hp = target->hp.Total() - std::min(hero.damage - onArmor, target->hp.Total());
                    const double value =
                        hp <= 0 ? KillValue(*target) + kPerContact
                                : FightValue(*target, SimulateFight(hero, hp, armor - onArmor, target->damage.Total()),
                                             hero) + kPerContact;
                    options.emplace_back(slot, value, Command::Tap(cell));
                }
                break;
            case eSkillType::Dash:
                for (const CellIndex direction : kDirections) {
                    const CellIndex cell = hero.cell + direction;
                    const CardBase* target = IsOnBoard(cell) ? run.Find(cell) : nullptr;
                    if (!target) {
                        continue;
                    }
                    // Every monster up to the edge takes the hero's armour, at least 1.
                    const int hit = std::max(1, hero.armor);
                    double value = 0.0;
                    bool strikes = false;
                    CellIndex end = hero.cell;
                    for (CellIndex next = cell; IsOnBoard(next); next = next + direction) {
                        const CardBase* card = run.Find(next);
                        if (card && IsLiveMonster(*card)) {
                            strikes = true;
                            value += hit >= card->hp.Total() + card->armor.Total() ? KillValue(*card)
                                                                                   : kScoreWeight * hit;
                        }
                        end = next;
                    }
                    // The skill is asked last: a line without a live monster is no option anyway.
                    if (strikes && attackable(*target)) {
                        value -= (hero.armorBonus > 0 ? kArmorPoint : 0.0) + MovePenalty(run, hero, end, hero.cell);
                        options.emplace_back(slot, value, Command::Tap(cell));
                    }
                }
                break;
            case eSkillType::Change: {
                // A swap pays when the cards around the new cell are worth more than those around this one.
                const double now = std::max(bestTap, 0.0);
                for (int i = 0; i < run.CardCount(); ++i) {
                    const CardBase& card = run.CardAt(i);
                    if (&card == &heroCard || !attackable(card)) {
                        continue;
                    }
                    const auto after = BestTapFrom(run, heroCard, hero, card.cell, &card);
                    if (!after) {
                        continue;
                    }
                    const double value = *after - 1.0 - MovePenalty(run, hero, card.cell, hero.cell);
                    if (value > now) {
                        options.emplace_back(slot, value, Command::Tap(card.cell));
                    }
                }
                break;
            }
            default: break;
        }
    }
}

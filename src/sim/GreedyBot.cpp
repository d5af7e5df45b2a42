#include "sim/GreedyBot.h"

#include "cards/BuffPoison.h"
#include "cards/CardBlocker.h"
#include "cards/CardHero.h"
#include "cards/CardMonster.h"
#include "cards/IInventory.h"
#include "core/GameInstance.h"
#include "data/DataItemGoods.h"
#include "data/DataPoison.h"
#include "engine/RememberedCast.h"
#include "sim/BoardSnapshot.h"
#include "sim/PlayCommands.h"
#include "sim/PlaySession.h"
#include "sim/SimSkillPanel.h"
#include "skills/SelectMode.h"
#include "skills/SkillEat.h"
#include "stage/ItemBuyDialog.h"
#include "stage/ItemBuySlot.h"
#include "stage/Stage.h"
#include "stage/StageCards.h"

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
    std::array<const IConsume*, GameInstance::InventorySlotCount> items{};
    std::array<eCardType, GameInstance::InventorySlotCount> itemTypes{};
    // What a hit point is worth now, worked out once per choice.
    double hpWeight = 1.0;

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

int Total(const CardStatRef& stat) { return stat ? static_cast<int>(*stat) : 0; }

HeroState ReadHero(const CardHero& hero) {
    HeroState state;
    state.cell = hero.Index();
    const CardStatRef& hp = hero.HP();
    state.hp = Total(hp);
    state.maxHp = hp->TotalMax();
    state.hpWeight = 1.0 + 2.0 * (1.0 - static_cast<double>(state.hp) / std::max(1, state.maxHp));
    state.damage = Total(hero.Damage());
    const CardStatRef& armor = hero.Armor();
    state.armor = Total(armor);
    // Without options the armour is its base alone; the parts are asked (as copies) only when it wears some.
    if (armor->HasOption()) {
        state.armorBase = armor->GetBase()->value;
        state.armorBonus = armor->GetOption()->value;
    } else {
        state.armorBase = state.armor;
    }
    state.gold = Total(hero.Gold());
    if (const auto* poison = dynamic_cast<const BuffPoison*>(hero.GetBuff(eBuffType::Poison))) {
        state.poisonLeft = poison->RemainDuration() * poison->TickDamage();
    }
    const IInventory* inventory = hero.Inventory();
    state.inventoryFull = inventory && inventory->IsFull();
    for (int i = 0; inventory && i < GameInstance::InventorySlotCount; ++i) {
        const IConsume* item = inventory->GetSlot(i);
        const DataCard* data = item ? item->Data().get() : nullptr;
        const eCardType type = data ? data->Type : eCardType::None;
        state.items[static_cast<std::size_t>(i)] = item;
        state.itemTypes[static_cast<std::size_t>(i)] = type;
        if (type == eCardType::Potion) {
            state.potions += item->Number();
        }
    }
    return state;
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

bool IsFighter(const ICard& card) {
    const eCardType type = card.Type();
    return type == eCardType::Monster || type == eCardType::Boss;
}

bool IsAtRestAndAlive(const ICard& card) { return card.State() == eCardState::Normal && card.IsAlive(); }

// A fighter alive and at rest that is a monster. The state is asked before the cast.
bool IsLiveFighter(const ICard& card) {
    return IsAtRestAndAlive(card) && RememberedCast<CardMonster, ICard>::Of(&card) != nullptr;
}

// Most cards are no fighters, and only their kind is asked.
inline bool IsLiveMonster(const ICard& card) { return IsFighter(card) && IsLiveFighter(card); }

double KillValue(const ICard& monster) {
    const double base = monster.Type() == eCardType::Boss ? kBossKill : kMonsterKill;
    return base + kScoreWeight * Total(monster.Score());
}

double FightValue(const ICard& monster, const Fight& fight, const HeroState& hero) {
    if (!fight.survives) {
        // A fight the hero cannot finish is weighed by its first blow, so the weakest foe goes first.
        const bool fatal = hero.armor <= 0 && hero.hp <= Total(monster.Damage());
        return fatal ? kDeath : kLosingFight - hero.HpWeight() * Total(monster.Damage());
    }
    return KillValue(monster) - hero.HpWeight() * fight.hpLost - kArmorPoint * fight.armorLost -
           kPerContact * fight.contacts;
}

// What the monsters that strike on their own would cost once the hero stands
// on `cell`, having come from `from` (where the cards behind close up).
double MovePenalty(BoardSnapshot& board, const HeroState& hero, CellIndex cell, CellIndex from) {
    double penalty = 0.0;
    int armor = hero.armor;
    int hp = hero.hp;
    for (const CellIndex direction : kDirections) {
        const CellIndex next = cell + direction;
        const std::optional<int> damage = next == from ? std::nullopt : board.Strike(next);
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
std::optional<double> TapValue(ICard& card, CardHero& heroCard, const HeroState& hero, BoardSnapshot& board,
                               CellIndex from) {
    // Both checks are plain questions; the cheaper goes first.
    const eCardState state = card.State();
    if (state == eCardState::Destroy || !card.CanTouchedBy(&heroCard)) {
        return std::nullopt;
    }
    // The step onto the card's cell is weighed only where the touch moves the hero there.
    const auto step = [&] { return kStep - MovePenalty(board, hero, card.Index(), from); };
    if (state == eCardState::Loot) {
        return step();
    }
    switch (card.Type()) {
        case eCardType::Monster:
        case eCardType::Boss:
            return FightValue(card, SimulateFight(hero, Total(card.HP()), Total(card.Armor()), Total(card.Damage())),
                              hero);
        case eCardType::Weapon: return kWeaponPoint * Total(card.Damage()) + step();
        case eCardType::Shield: return kShieldPoint * std::max(0, Total(card.Armor()) - hero.armorBonus) + step();
        case eCardType::Potion:
            if (hero.Missing() > 0) {
                return HealValue(Total(card.HP()), hero) + step();
            }
            return (hero.inventoryFull ? 0.0 : kStored) + step();
        case eCardType::Heart: return kHeartPoint * Total(card.HP()) + step();
        case eCardType::Antidote:
            if (hero.poisonLeft > 0) {
                return hero.poisonLeft * hero.HpWeight() + step();
            }
            return (hero.inventoryFull ? 0.0 : kStored) + step();
        case eCardType::Gold: return kGoldPiece * Total(card.Gold()) + step();
        case eCardType::Poison: {
            const DataPoison* data = RememberedCast<DataPoison, DataCard>::Of(card.Data().get());
            const int harm = data ? data->duration * data->tick_damage : 0;
            return -std::max(0, harm - hero.poisonLeft) * hero.HpWeight() + step();
        }
        case eCardType::Random: {
            const int price = Total(card.Gold());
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

std::optional<double> BestTapFrom(CardHero& heroCard, const HeroState& hero, BoardSnapshot& board, CellIndex cell,
                                  ICard* swapped) {
    std::optional<double> best;
    for (const CellIndex direction : kDirections) {
        const CellIndex next = cell + direction;
        if (!board.IsOnBoard(next)) {
            continue;
        }
        // After a swap the swapped card stands where the hero stood.
        ICard* card = next == hero.cell ? swapped : board.Card(next);
        if (!card || card == &heroCard) {
            continue;
        }
        if (const auto value = TapValue(*card, heroCard, hero, board, cell)) {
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

Command GreedyBot::Choose(PlaySession& session) {
    Stage& stage = session.GetStage();
    CardHero& heroCard = *session.Hero();
    if (!heroCard.IsAlive()) {
        return Command::Revive();
    }
    const HeroState hero = ReadHero(heroCard);
    const ItemBuyDialog* offer = stage.GetItemBuyDialog();
    if (offer && offer->IsVisible()) {
        return ChooseOffer(*offer, hero);
    }
    const SelectMode* selectMode = stage.GetSelectMode();
    if (selectMode && selectMode->IsSkillSelectMode()) {
        if (m_pendingTarget && !IsRefused(*m_pendingTarget)) {
            return *std::exchange(m_pendingTarget, std::nullopt);
        }
        // No target left in mind: the enabled slot is the chosen one, and a tap on it cancels.
        for (int number = 1; number <= session.SkillPanel().SlotCount(); ++number) {
            if (session.SkillPanel().IsSlotEnabled(number)) {
                return Command::Skill(number);
            }
        }
    }
    m_pendingTarget.reset();

    // Reused from command to command: the bot's choice is made a few hundred times a run.
    std::vector<Option>& options = m_options;
    options.clear();
    m_board.Take(*stage.Cards());
    AddTaps(session, hero, options);
    double bestTap = kDeath;
    for (const Option& option : options) {
        bestTap = std::max(bestTap, option.value);
    }
    AddItems(hero, options);
    AddSkills(session, hero, bestTap, options);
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

Command GreedyBot::ChooseOffer(const ItemBuyDialog& dialog, const HeroState& hero) const {
    std::optional<Command> best;
    double bestValue = 0.0;
    for (const ItemBuySlot* slot : dialog.Slots()) {
        if (!slot->Data() || !slot->IsAvailable()) {
            continue;
        }
        const double value =
            slot->IsRandom() ? kSurprise : GoodsValue(*slot->Data(), hero) - kPricePiece * slot->Data()->price;
        const Command take = Command::Offer(slot->Index);
        if (value > bestValue && !IsRefused(take)) {
            best = take;
            bestValue = value;
        }
    }
    return best.value_or(Command::OfferClose());
}

void GreedyBot::AddTaps(PlaySession& session, const HeroState& hero, std::vector<Option>& options) {
    CardHero& heroCard = *session.Hero();
    for (const CellIndex direction : kDirections) {
        const CellIndex cell = hero.cell + direction;
        ICard* card = m_board.IsOnBoard(cell) ? m_board.Card(cell) : nullptr;
        if (!card) {
            continue;
        }
        if (const auto value = TapValue(*card, heroCard, hero, m_board, hero.cell)) {
            options.emplace_back(Command::Tap(cell), *value, std::nullopt);
        }
    }
}

void GreedyBot::AddItems(const HeroState& state, std::vector<Option>& options) const {
    for (int i = 0; i < GameInstance::InventorySlotCount; ++i) {
        const IConsume* item = state.items[static_cast<std::size_t>(i)];
        const eCardType type = state.itemTypes[static_cast<std::size_t>(i)];
        if (type == eCardType::Potion && state.Missing() > 0) {
            options.emplace_back(Command::Item(i), HealValue(item->Number(), state) - kKeepItem * state.hp / std::max(1.0, 1.0 * state.maxHp),
                               std::nullopt);
        } else if (type == eCardType::Antidote && state.poisonLeft > 0) {
            options.emplace_back(Command::Item(i), state.poisonLeft * state.HpWeight() - kKeepItem, std::nullopt);
        }
    }
}

void GreedyBot::AddSkills(PlaySession& session, const HeroState& hero, double bestTap,
                          std::vector<Option>& options) {
    const SimSkillPanel& panel = session.SkillPanel();
    BoardSnapshot& board = m_board;
    CardHero& heroCard = *session.Hero();
    for (int number = 1; number <= panel.SlotCount(); ++number) {
        ISkill* skill = panel.SlotSkill(number);
        if (!skill || !panel.IsSlotEnabled(number)) {
            continue;
        }
        const Command slot = Command::Skill(number);
        switch (skill->Type()) {
            case eSkillType::SkipTurn:
                options.emplace_back(slot, hero.hp <= 1 ? kDeath : kSkipTurn - hero.HpWeight(), std::nullopt);
                break;
            case eSkillType::Eat: {
                const auto* eat = dynamic_cast<const SkillEat*>(skill);
                const int recover = eat ? eat->GetRecover() : 0;
                options.emplace_back(slot, HealValue(recover, hero) - 0.5 * std::max(0, recover - hero.Missing()),
                                   std::nullopt);
                break;
            }
            case eSkillType::Throw:
                for (const CellIndex direction : kDirections) {
                    const CellIndex cell = hero.cell + direction;
                    ICard* target = board.IsOnBoard(cell) ? board.Card(cell) : nullptr;
                    if (!target || !IsLiveMonster(*target) || !skill->IsAttackable(*target)) {
                        continue;
                    }
                    // The throw strikes without an answer; the fight goes on from what it leaves.
                    const int armor = Total(target->Armor());
                    const int onArmor = std::min(hero.damage, armor);
                    const int hp = Total(target->HP()) - std::min(hero.damage - onArmor, Total(target->HP()));
                    const double value = hp <= 0 ? KillValue(*target) + kPerContact
                                                 : FightValue(*target,
                                                              SimulateFight(hero, hp, armor - onArmor,
                                                                            Total(target->Damage())),
                                                              hero) + kPerContact;
                    options.emplace_back(slot, value, Command::Tap(cell));
                }
                break;
            case eSkillType::Dash:
                for (const CellIndex direction : kDirections) {
                    const CellIndex cell = hero.cell + direction;
                    ICard* target = board.IsOnBoard(cell) ? board.Card(cell) : nullptr;
                    if (!target) {
                        continue;
                    }
                    // Every monster up to the edge takes the hero's armour, at least 1.
                    const int hit = std::max(1, hero.armor);
                    double value = 0.0;
                    bool strikes = false;
                    CellIndex end = hero.cell;
                    for (CellIndex next = cell; board.IsOnBoard(next); next = next + direction) {
                        ICard* card = board.Card(next);
                        if (card && IsLiveMonster(*card)) {
                            strikes = true;
                            value += hit >= Total(card->HP()) + Total(card->Armor()) ? KillValue(*card)
                                                                                     : kScoreWeight * hit;
                        }
                        end = next;
                    }
                    // The skill is asked last: a line without a live monster is no option anyway.
                    if (strikes && skill->IsAttackable(*target)) {
                        value -= (hero.armorBonus > 0 ? kArmorPoint : 0.0) + MovePenalty(board, hero, end, hero.cell);
                        options.emplace_back(slot, value, Command::Tap(cell));
                    }
                }
                break;
            case eSkillType::Change: {
                // A swap pays when the cards around the new cell are worth more than those around this one.
                const double now = std::max(bestTap, 0.0);
                board.Cards().ForEach([&](ICard& card) {
                    if (&card == &heroCard || !skill->IsAttackable(card)) {
                        return;
                    }
                    const auto after = BestTapFrom(heroCard, hero, board, card.Index(), &card);
                    if (!after) {
                        return;
                    }
                    const double value = *after - 1.0 - MovePenalty(board, hero, card.Index(), hero.cell);
                    if (value > now) {
                        options.emplace_back(slot, value, Command::Tap(card.Index()));
                    }
                });
                break;
            }
            default: break;
        }
    }
}

/*
 * Turns a card kind or a record into a live card on the board. PickCardData chooses a record,
 * ChangeBalance may replace it with a strengthened copy, and CreateCard builds the object from the
 * kind's template, attaches the card class, fills it and counts it. Those counts feed back into
 * the choice: m_waiting goes into the next dice draw, and m_spawned with the boss death turn
 * decides whether a boss is due. Init must have registered the template paths before a card can be
 * built, so the constructor calls it.
 */
#include "stage/CardFactory.h"

#include "cards/CardAntidote.h"
#include "cards/CardBlocker.h"
#include "cards/CardBoss.h"
#include "cards/CardGold.h"
#include "cards/CardHeart.h"
#include "cards/CardHero.h"
#include "cards/CardMonster.h"
#include "cards/CardPoison.h"
#include "cards/CardPotion.h"
#include "cards/CardRandom.h"
#include "cards/CardShield.h"
#include "cards/CardTrash.h"
#include "cards/CardWeapon.h"
#include "cards/ICardView.h"
#include "core/GVar.h"
#include "core/GameInstance.h"
#include "data/DataLoader.h"
#include "data/DataMonster.h"
#include "data/DataPoison.h"
#include "engine/Log.h"
#include "engine/RememberedCast.h"
#include "engine/ResourceStore.h"
#include "engine/TemplatePool.h"
#include "engine/World.h"
#include "stage/CardMove.h"
#include "stage/Stage.h"
#include "view/PlayPanel.h"

#include <array>
#include <cmath>
#include <type_traits>
#include <typeinfo>

namespace {

// floor(increment x steps), the product in single precision.
int Growth(float increment, int steps) {
    // Rounding down means a fractional increment shows only once it adds up: 0.4 gives 0 after 2
    // steps and 1 after 3.
    return static_cast<int>(std::floor(increment * static_cast<float>(steps)));
}

// "Create card <kind>": each kind's line is made once, since one is written for every card.
void WriteCreationLine(eCardType type) {
    static constexpr auto kKinds = static_cast<std::size_t>(eCardType::Count);
    static const std::array<std::string, kKinds> lines = [] {
        std::array<std::string, kKinds> made;
        for (std::size_t i = 0; i < kKinds; ++i) {
            made[i] = "Create card " + ToString(static_cast<eCardType>(i));
        }
        return made;
    }();
    const auto index = static_cast<std::size_t>(type);
    // A kind outside the table would index past its end, so its line is put together on the spot.
    if (index < kKinds) {
        Log::Write(lines[index]);
    } else {
        Log::Write("Create card " + ToString(type));
    }
}

// Calls `use` with the card class of `type` as a std::type_identity, or
// returns `none` for None and Count: the one list of which class serves
// which kind.
template <typename Result, typename Use>
Result WithCardClass(eCardType type, Result none, Use&& use) {
    // There is no default case, so a compiler that checks switches can point out a kind added
    // without a class. A value outside the enum falls through to `none`.
    switch (type) {
        case eCardType::Hero: return use(std::type_identity<CardHero>{});
        case eCardType::Monster: return use(std::type_identity<CardMonster>{});
        case eCardType::Boss: return use(std::type_identity<CardBoss>{});
        case eCardType::Potion: return use(std::type_identity<CardPotion>{});
        case eCardType::Poison: return use(std::type_identity<CardPoison>{});
        case eCardType::Shield: return use(std::type_identity<CardShield>{});
        case eCardType::Weapon: return use(std::type_identity<CardWeapon>{});
        case eCardType::Heart: return use(std::type_identity<CardHeart>{});
        case eCardType::Random: return use(std::type_identity<CardRandom>{});
        case eCardType::Gold: return use(std::type_identity<CardGold>{});
        case eCardType::Antidote: return use(std::type_identity<CardAntidote>{});
        case eCardType::Blocker: return use(std::type_identity<CardBlocker>{});
        case eCardType::Trash: return use(std::type_identity<CardTrash>{});
        case eCardType::None:
        case eCardType::Count: break;
    }
    return none;
}

}  // namespace

CardFactory::CardFactory(const CardFactoryInitParam& param)
    : m_stage(param.stage), m_playPanel(param.playPanel), m_count(param.count), m_onClicked(param.onClicked) {
    SetAllDictionary(m_spawned, 0);
    SetAllDictionary(m_waiting, 0);
    Init();
}

void CardFactory::Init() {
    // The kinds differ by the card class attached to the template, and by the
    // marks their views show: only the hero shows its shield rim and current-
    // of-maximum HP, only monsters and bosses the automatic-strike mark. The
    // other kinds take the leaner templates, with fewer objects to build,
    // reset and destroy, when both are there.
    const ResourceStore& resources = m_stage->GetWorld().Resources();
    // Without the whole-card template no path is registered, and CreateCard then returns null for
    // every kind.
    if (!resources.FindTemplate(kCardPrefabPath)) {
        return;
    }
    const bool lean = resources.FindTemplate(kMonsterCardPrefabPath) && resources.FindTemplate(kPlainCardPrefabPath);
    // None gets a path as well; a record of that kind is turned away later, when no card class is
    // found for it.
    for (int type = static_cast<int>(eCardType::None); type < static_cast<int>(eCardType::Count); ++type) {
        const auto kind = static_cast<eCardType>(type);
        std::string& prefab = m_prefabs[static_cast<std::size_t>(type)];
        if (!lean || kind == eCardType::Hero) {
            prefab = kCardPrefabPath;
        } else if (kind == eCardType::Monster || kind == eCardType::Boss) {
            prefab = kMonsterCardPrefabPath;
        } else {
            prefab = kPlainCardPrefabPath;
        }
    }
}

const std::string* CardFactory::FindPrefab(eCardType type) const {
    const auto index = static_cast<std::size_t>(type);
    // The range test comes first because Count and larger values have no entry. The pointer leads
    // into m_prefabs, so it must not outlive the factory.
    return index < m_prefabs.size() && !m_prefabs[index].empty() ? &m_prefabs[index] : nullptr;
}

std::vector<ICard*> CardFactory::CreateCards() {
    std::vector<ICard*> cards;
    // Integer division picks the middle: 3 rows give row 1, and an even count takes the later of
    // the two middle ones, so 4 columns give column 2.
    const CellIndex heroCell(m_count.row / 2, m_count.col / 2);
    for (int row = 0; row < m_count.row; ++row) {
        for (int col = 0; col < m_count.col; ++col) {
            const CellIndex cell(row, col);
            // A cell whose card could not be built is left out, so the list can be shorter than
            // the board and a position in it does not stand for a cell.
            if (ICard* card = CreateCard(cell, PickCardData(cell == heroCell), true)) {
                cards.push_back(card);
            }
        }
    }
    return cards;
}

// Each step relies on the one before: the class is attached first, the record is set before
// InitSkills because a skill's Init may read it from its caster, and the view comes last. Null is
// returned when the record, template, object or class is missing, and in those cases no count or
// boss turn has been changed.
ICard* CardFactory::CreateCard(CellIndex index, const DataCardRef& dataIn, bool visible) {
    const DataCardRef data = ChangeBalance(dataIn);
    if (!data) {
        return nullptr;
    }
    WriteCreationLine(data->Type);
    const std::string* prefab = FindPrefab(data->Type);
    SceneObject* obj = nullptr;
    // The block limits the preference to this one Instantiate call.
    if (prefab) {
        // A tree that kept this kind's card class, view and skills saves building them again.
        const TemplatePool::Preferring prefer(CardClassOf(data->Type));
        obj = m_stage->GetWorld().Instantiate(*prefab, &m_playPanel->Object());
    }
    if (!obj) {
        return nullptr;
    }
    ICard* card = CreateCellComponent(*obj, data->Type);
    if (!card) {
        TemplatePool::ReleaseKept(*obj);
        obj->DestroyImmediate();
        return nullptr;
    }
    card->SetIndex(index);
    card->SetData(data);
    card->SetSpawnTurn(m_stage->Turn());
    card->InitSkills();
    // Called only after InitSkills, so that the parts a reused tree kept are still on hand while
    // the class and the skills are being attached.
    TemplatePool::ReleaseKept(*obj);

    CardViewCreationParam param;
    param.card = card;
    param.cellCount = m_count;
    // Start is the pivot point of the first cell: with cells 100 wide and a pivot of 0.5 it lies
    // 50 beyond the offset. With a margin of 10, the interval to the next cell is 110.
    param.start = m_playPanel->Offset + Vector2::Scale(m_playPanel->CellSize, obj->Rect().pivot);
    param.size = m_playPanel->CellSize;
    param.interval = m_playPanel->CellSize + m_playPanel->InnerMargin;
    param.visible = visible;
    card->View().Initialize(param);
    card->View().AddClickedListener(m_onClicked);
    if (CardMove* move = m_stage->Move()) {
        move->Watch(*card);
    }

    AddDictionary(m_spawned, card->Type(), 1);
    // Every kind waits one card longer, then the kind just created goes back to 0. The order
    // matters, as the reverse would leave it at 1. With gold at 2 and heart at 0, a new heart
    // gives gold 3 and heart 0.
    AddAllDictionary(m_waiting, 1);
    SetDictionary(m_waiting, card->Type(), 0);
    if (data->Type == eCardType::Boss) {
        // Starts the growth count that ChangeBalance uses below the last level. The boss itself
        // has already been balanced by then.
        m_prevBossSpawnTurn = m_stage->Turn();
    }
    return card;
}

ICard* CardFactory::CreateCard(CellIndex index, bool visible) { return CreateCard(index, PickCardData(false), visible); }

// Goes straight to a random record of the kind, so neither the boss's turn nor the waiting counts
// play a part.
ICard* CardFactory::CreateCard(CellIndex index, eCardType type, bool visible) {
    return CreateCard(index, GVar::Data().PickRandom(m_stage->Level(), type), visible);
}

DataCardRef CardFactory::PickCardData(bool hero) {
    DataLoader& data = GVar::Data();
    if (hero) {
        return data.PickHero(GVar::Game().HeroID);
    }
    const int level = m_stage->Level();
    const DataStage* record = m_stage->Data();
    // HasType looks at bosses created, not bosses alive, so one boss closes this branch until
    // Reset(). With a death turn of 12 and a boss_turn of 20, a boss is due from turn 32 on. If
    // the level offers no boss record, the ordinary draw below is used.
    if (record && !HasType(eCardType::Boss) && m_stage->Turn() >= m_prevBossDeadTurn + record->boss_turn) {
        if (DataCardRef boss = data.PickRandom(level, eCardType::Boss)) {
            return boss;
        }
    }
    return data.PickRandom(level, m_waiting);
}

DataCardRef CardFactory::ChangeBalance(const DataCardRef& data) const {
    const DataStageGroup& stages = *GVar::Data().Stages;
    const DataStageBalance* balance = nullptr;
    int steps = 0;
    if (m_stage->Level() < stages.GetLastLevel()) {
        // Below the last level monsters grow only while a dealt boss is alive.
        if (m_prevBossSpawnTurn - m_prevBossDeadTurn <= 0) {
            return data;
        }
        balance = &stages.after_boss;
        // A period of zero or less switches growth off and keeps the division below from dividing
        // by zero.
        if (balance->turn <= 0) {
            return data;
        }
        // Only whole periods count: at turn 37, with the boss created at turn 30 and a period of
        // 3, 7 / 3 gives 2 steps.
        steps = (m_stage->Turn() - m_prevBossSpawnTurn) / balance->turn;
    } else {
        // At the last level they grow with the turns spent in the level.
        balance = &stages.last;
        if (balance->turn <= 0) {
            return data;
        }
        steps = m_stage->StageTurn() / balance->turn;
    }
    // Null data passes through as null, which CreateCard tests for right after this call.
    if (steps <= 0 || !data) {
        return data;
    }
    // The shared record is never changed; the growth goes into a copy.
    if (RememberedCast<DataMonster, DataCard>::Of(data.get())) {
        auto copy = std::make_shared<DataMonster>();
        data->Fill(*copy);
        // With hp 10, an increment of 0.5 and 3 steps, the copy gets 10 + 1 = 11.
        copy->hp += Growth(balance->monster_hp_inc, steps);
        copy->damage += Growth(balance->monster_damage_inc, steps);
        copy->score += Growth(balance->monster_score_inc, steps);
        return copy;
    }
    if (RememberedCast<DataPoison, DataCard>::Of(data.get())) {
        auto copy = std::make_shared<DataPoison>();
        data->Fill(*copy);
        copy->duration += Growth(balance->poison_turn_inc, steps);
        return copy;
    }
    return data;
}

const std::type_info& CardFactory::CardClassOf(eCardType type) {
    // The result type is spelled out as a reference because std::type_info cannot be copied;
    // typeid(void) stands for a kind without a class.
    return WithCardClass<const std::type_info&>(type, typeid(void), [](auto kind) -> const std::type_info& {
        return typeid(typename decltype(kind)::type);
    });
}

ICard* CardFactory::CreateCellComponent(SceneObject& obj, eCardType type) {
    // Uses the same switch as CardClassOf, so the class preferred when a tree is reused is the
    // class attached here.
    return WithCardClass<ICard*>(type, nullptr, [&obj](auto kind) -> ICard* {
        return &TemplatePool::AddKept<typename decltype(kind)::type>(obj);
    });
}

void CardFactory::SetAllDictionary(KindCounts& dic, int value) {
    for (auto& entry : dic) {
        entry.second = value;
    }
}

void CardFactory::AddAllDictionary(KindCounts& dic, int value) {
    for (auto& entry : dic) {
        entry.second += value;
    }
}

void CardFactory::AddDictionary(KindCounts& dic, eCardType type, int value) { dic[type] += value; }

void CardFactory::SetDictionary(KindCounts& dic, eCardType type, int value) { dic[type] = value; }

// With the created counts at zero a boss may come again, and with the death turn at 0 it is due
// once Turn() reaches boss_turn, unless OnBossDead() sets another turn first.
void CardFactory::Reset() {
    SetAllDictionary(m_spawned, 0);
    SetAllDictionary(m_waiting, 0);
    m_prevBossDeadTurn = 0;
}

bool CardFactory::HasType(eCardType type) const { return m_spawned.Get(type) > 0; }

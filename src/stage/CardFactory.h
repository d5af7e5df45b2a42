#pragma once

#include "board/CellIndex.h"
#include "data/DataCard.h"
#include "data/DataStage.h"
#include "data/eCardType.h"
#include "stage/CardFactoryInitParam.h"

#include <array>
#include <cstddef>
#include <string>
#include <typeinfo>
#include <vector>

class ICard;
class SceneObject;

// Decides what every new card on the board is and builds it: the first board
// (the hero in the middle), the stage's dice draws, bosses on their turn and
// the difficulty growth of monsters and poisons while a boss lives.
class CardFactory {
public:
    // Cards created per kind, and per kind the cards created since its last one.
    using KindCounts = KindWaiting;

    // The whole card, the hero's.
    static constexpr const char* kCardPrefabPath = "Prefabs/Main/Card/CardPrefab";
    // The same card without the hero's marks, for monsters and bosses.
    static constexpr const char* kMonsterCardPrefabPath = "Prefabs/Main/Card/MonsterCardPrefab";
    // Without the monsters' automatic-strike mark either, for every other kind.
    static constexpr const char* kPlainCardPrefabPath = "Prefabs/Main/Card/PlainCardPrefab";

    explicit CardFactory(const CardFactoryInitParam& param);

    // The run turn at which the last boss card was created.
    int PrevBossSpawnTurn() const { return m_prevBossSpawnTurn; }
    // The run turn at which the last boss card left the board.
    int PrevBossDeadTurn() const { return m_prevBossDeadTurn; }
    const KindCounts& Spawned() const { return m_spawned; }
    const KindCounts& Waiting() const { return m_waiting; }

    // Registers a card template for every card kind: the whole card for the
    // hero, and when they are there, the leaner ones for the other kinds.
    void Init();
    // The template path of a kind, or none.
    const std::string* FindPrefab(eCardType type) const;

    // The first board, row by row from row 0; the hero in the middle cell.
    std::vector<ICard*> CreateCards();
    ICard* CreateCard(CellIndex index, const DataCardRef& dataIn, bool visible);
    ICard* CreateCard(CellIndex index, bool visible);
    ICard* CreateCard(CellIndex index, eCardType type, bool visible);

    // The content of a new card: the chosen hero, a boss on its turn, or a dice draw.
    DataCardRef PickCardData(bool hero);
    // The data itself, or a strengthened copy of a monster or poison record.
    DataCardRef ChangeBalance(const DataCardRef& data) const;
    // Attaches the card class of `type`; none for None and Count.
    // Attached through TemplatePool::AddKept, so a reused card tree hands back the one it kept.
    static ICard* CreateCellComponent(SceneObject& obj, eCardType type);
    // The class CreateCellComponent attaches for `type`.
    static const std::type_info& CardClassOf(eCardType type);

    static void SetAllDictionary(KindCounts& dic, int value);
    static void AddAllDictionary(KindCounts& dic, int value);
    static void AddDictionary(KindCounts& dic, eCardType type, int value);
    static void SetDictionary(KindCounts& dic, eCardType type, int value);

    // Zeroes the counts and the boss death turn (not the boss spawn turn).
    void Reset();
    void OnBossDead(int turn) { m_prevBossDeadTurn = turn; }
    // A card of that kind was created since the last Reset().
    bool HasType(eCardType type) const;

private:
    Stage* m_stage;
    PlayPanel* m_playPanel;
    CellCount m_count;
    CardClickedDelegate::Function m_onClicked;
    // Each kind's template path, by kind; empty for none.
    std::array<std::string, static_cast<std::size_t>(eCardType::Count)> m_prefabs;
    KindCounts m_spawned;
    KindCounts m_waiting;
    int m_prevBossSpawnTurn = 0;
    int m_prevBossDeadTurn = 0;
};

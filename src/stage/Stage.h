#pragma once

#include "board/CellIndex.h"
#include "data/eCardType.h"
#include "engine/Component.h"
#include "stage/CardMoveInfo.h"
#include "online/eAchievementType.h"
#include "stage/HeroSkillSlots.h"
#include "stage/ItemOffer.h"
#include "stage/StageProps.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CardFactory;
class CardHero;
class CardMove;
class DamageFloaterPool;
class DataStage;
class DataStageGroup;
class ICard;
class IResultDialog;
class IScorePanel;
class ISkillPanel;
class ImageMessage;
class ItemBuyDialog;
class PlayPanel;
class SelectMode;
class StageCards;
class SystemMessage;
struct Command;
struct SkillResult;

// The controller of the play screen: owns the run counters, the board with its
// factory and the mover; resolves every tap on a card, advances turns, lets
// monsters strike back, refills the board, raises the level, offers items
// between levels and runs the death sequence.
class Stage : public Component {
public:
    float NewCellShowSec = 0.1f;
    float HeroCellMoveDuration = 0.1f;
    // Takes the commands the play screen's controls give (Give) instead of
    // ApplyCommand when set: the screen admits a command only at rest,
    // applies it and records it. True when the command was taken.
    std::function<bool(const Command&)> CommandHandler;

    Stage();
    ~Stage() override;

    StageProps& Props() { return *m_props; }
    const StageProps& Props() const { return *m_props; }
    StageCards* Cards() const { return m_cards.get(); }
    CardFactory* Factory() const { return m_factory.get(); }
    CardMove* Move() const { return m_move.get(); }
    DamageFloaterPool* GetDamageFloaterPool() const { return m_damageFloaterPool; }
    SystemMessage* GetSystemMessage() const { return m_systemMessage; }
    ImageMessage* GetImageMessage() const { return m_imageMessage; }
    ItemBuyDialog* GetItemBuyDialog() const { return m_itemBuyDialog; }
    SelectMode* GetSelectMode() const { return m_selectMode; }
    CardHero* Hero() const { return m_hero; }

    // The stage record of the current level.
    const DataStage* Data() const;
    int Level() const { return m_props->Level; }
    int Turn() const { return m_props->Turn; }
    int StageTurn() const { return m_props->StageTurn; }

    // The one door for a player's command, whoever gives it: the controls
    // (through Give), a resumed or watched log, the simulator. Carries it out
    // on the run; true when it was taken (and belongs in the run's log),
    // false when it was refused (a miss sounds where a control would sound it).
    bool ApplyCommand(const Command& command);
    // A control's command: to the handler when the screen set one, else applied at once.
    bool Give(const Command& command);
    // The hero's skill slots with the states the skill panel shows.
    const HeroSkillSlots& SkillSlots() const { return m_skillSlots; }
    // Using skill slot `number` now ends the run: waiting at the HP that waiting and the poison take.
    bool WouldSkillSlotKillHero(int number) const;
    // The slot (from 1) of the skill whose target is being chosen; 0 when none is.
    int ChosenSkillSlot() const;
    // The item offer is up, waiting for a slot to be taken or for the player to leave.
    bool IsOfferOpen() const { return m_offerOpen; }
    // The last offer made; what its dialog shows.
    const ItemOffer& Offer() const { return m_offer; }
    // Makes the offer of `data` (its surprise drawn now) for the dialog to show when it opens.
    void DealOffer(const DataItemBuyRef& data);

    void Restart(bool retry);
    void OnLevelChanged(int level);
    bool IsPlayAnimation() const;
    void OnCellClicked(ICard& target);
    void AddTurn();
    SkillResult OnNormalContact(ICard& attacker, ICard& target);
    void OnPostNormalContact(const SkillResult& attackerResult);
    void OnLootContact(ICard& target);
    void OnCellMoved();
    void RefreshEffectable(ICard* center);
    bool IsFinished() const;
    void ProcessFinish();
    void ProcessBossKill();
    // Remembers a boss killed in this turn (and not counted yet) as cleared; true when there is one.
    bool TakeKilledBoss();
    bool IsRevived() const { return m_revived; }
    // A watched run (a log played back) is only shown: it reports no score,
    // achievement or analytics event, and its end opens no result dialog.
    void SetWatched(bool watched) { m_watched = watched; }
    bool IsWatched() const { return m_watched; }
    // Reports an achievement of the run at 100 percent, unless the run is watched.
    void ReportAchievement(eAchievementType type) const;
    // A boss died in the turn the hero died too, and its level is still to be raised.
    bool IsBossKillPending() const { return m_bossKillPending; }
    // The object of the killed boss that has raised the level, while it lies on the board; else none.
    const SceneObject* ClearedBoss() const { return m_clearedBoss.lock().get(); }
    void Revive();
    void ShowItemBuyDelay(float delay);
    // A step sequence of the stage is running: taps are refused meanwhile.
    bool IsSequenceRunning() const { return m_sequenceRunning; }
    // Some step sequence of the stage has not ended yet. Unlike the flag
    // above, it also counts the item offer's delay and a finish check that
    // outlasts the sequence that started it.
    bool HasRunningSequence() const { return m_runningSequences > 0; }
    // Nothing of a turn is under way: no slide, no card's clip, no step
    // sequence or wait (the item offer's delay included). Player commands are
    // taken only at rest, and the run's state is read there.
    bool IsAtRest() const;

    // Move planning.
    int GetEdgeFlag(CellIndex index) const;
    // How far a straight slide from `from` towards `to` can go before a card the hero cannot touch.
    CellIndex ClampIndex(CellIndex from, CellIndex to) const;
    // Appends the slides of the line of cards beside the hero in `dir` into the hero's old cell.
    void AddOthersFromHero(CellIndex dir, std::vector<CardMoveInfo>& plan) const;
    // Appends the slides of the cards that follow the hero when it steps from `heroFrom` onto a loot card.
    void AddOtherMovesFromLoot(CellIndex heroFrom, CellIndex heroMoveOffset, std::vector<CardMoveInfo>& plan) const;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnStart() override;

private:
    Coroutine AfterActionSequence(float waitSec, bool fromMove);
    void AutoAttack();
    Coroutine CheckFinishSequence(float waitSec);
    Coroutine FinishSequence();
    Coroutine CoShowItemBuy(float delay);
    bool UseSkillSlot(int number);
    bool UseItem(int index);
    // What the hero got from an offer slot: `value` of `kind`.
    struct Taken {
        eCardType kind;
        int value;
    };
    // Takes the goods of offer slot `slot`: a fixed slot is paid for (the price
    // stays paid when nothing can be given), the surprise is free. None when
    // the hero cannot pay or the slot holds nothing it can give.
    std::optional<Taken> TakeOffer(int slot);
    // The skill panel shows the slots' states anew.
    void ShowSkillSlots();
    // The reused plan of the next batch of slides, holding the hero's own slide first.
    std::vector<CardMoveInfo>& StartPlan(CellIndex heroDiff);
    // A slide by `slide` for each card on the line from `from` to `to` (in direction `lineDir`).
    void AddLineMoves(CellIndex from, CellIndex to, CellIndex lineDir, CellIndex slide,
                      std::vector<CardMoveInfo>& plan) const;

    std::unique_ptr<StageProps> m_props;
    std::unique_ptr<CardFactory> m_factory;
    std::unique_ptr<StageCards> m_cards;
    std::unique_ptr<CardMove> m_move;
    DamageFloaterPool* m_damageFloaterPool = nullptr;
    SystemMessage* m_systemMessage = nullptr;
    ImageMessage* m_imageMessage = nullptr;
    ItemBuyDialog* m_itemBuyDialog = nullptr;
    IScorePanel* m_scorePanel = nullptr;
    PlayPanel* m_playPanel = nullptr;
    ISkillPanel* m_skillPanel = nullptr;
    IResultDialog* m_resultDialog = nullptr;
    SelectMode* m_selectMode = nullptr;
    CardHero* m_hero = nullptr;
    HeroSkillSlots m_skillSlots;
    bool m_offerOpen = false;
    ItemOffer m_offer;
    bool m_revived = false;
    bool m_watched = false;
    bool m_sequenceRunning = false;
    int m_runningSequences = 0;
    // The killed boss that has raised the level, so that a dead boss still
    // lying on the board does not raise it again at the next turn's end.
    std::weak_ptr<SceneObject> m_clearedBoss;
    // A boss killed in the turn the hero died too: the level goes up at the
    // end of the first turn the hero is alive again (after a revive).
    bool m_bossKillPending = false;
    // Kept from batch to batch so planning a slide allocates nothing.
    std::vector<CardMoveInfo> m_plan;
    // The stage record Data() found last, with what it was found for.
    struct StageRecordSeen {
        const DataStageGroup* table = nullptr;
        const std::shared_ptr<DataStage>* records = nullptr;
        std::size_t count = 0;
        int level = 0;
        const DataStage* record = nullptr;
    };
    mutable StageRecordSeen m_stageRecordSeen;
};

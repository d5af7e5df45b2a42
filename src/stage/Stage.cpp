#include "stage/Stage.h"

#include "board/CardStat.h"
#include "board/EdgeFlag.h"
#include "cards/BuffPoison.h"
#include "cards/CardHero.h"
#include "cards/CardMonster.h"
#include "cards/ICardView.h"
#include "cards/IInventory.h"
#include "command/Command.h"
#include "core/GVar.h"
#include "core/GameInstance.h"
#include "core/Sound.h"
#include "data/DataLoader.h"
#include "data/DataStageGroup.h"
#include "engine/RememberedCast.h"
#include "engine/World.h"
#include "online/Analytics.h"
#include "online/PlayGame.h"
#include "skills/ISkill.h"
#include "skills/SelectMode.h"
#include "skills/SkillBase.h"
#include "skills/SkillResult.h"
#include "stage/CardFactory.h"
#include "stage/CardMove.h"
#include "stage/ItemBuyDialog.h"
#include "stage/StageCards.h"
#include "view/DamageFloaterPool.h"
#include "view/IResultDialog.h"
#include "view/IScorePanel.h"
#include "view/ISkillPanel.h"
#include "view/ImageMessage.h"
#include "view/PlayPanel.h"
#include "view/SystemMessage.h"

#include <algorithm>
#include <array>

namespace {

constexpr Color kErrorColor{1.0f, 0.0f, 0.0f, 1.0f};
constexpr float kErrorShowSec = 1.5f;
constexpr float kDeathPauseSec = 0.3f;

// Counts a step sequence as running for as long as its frame lives, so a
// sequence that is stopped before its end is counted off too.
class SequenceCount {
public:
    explicit SequenceCount(int& count) : m_count(count) { ++m_count; }
    ~SequenceCount() { --m_count; }
    // A copy would count down a second time for a single count up.
    SequenceCount(const SequenceCount&) = delete;
    SequenceCount& operator=(const SequenceCount&) = delete;

private:
    int& m_count;
};

}  // namespace

// Reads the clock of the current World, so one must exist before a Stage is made.
Stage::Stage() : m_props(std::make_unique<StageProps>(World::Current()->GetTime().realtimeSinceStartup)) {}

Stage::~Stage() = default;

const DataStage* Stage::Data() const {
    // Asked at every turn and for every new card: the record found is kept
    // for as long as the level and the table it was found in stay the same.
    const DataStageGroup& stages = *GVar::Data().Stages;
    // The address and size of the record array belong to the key, so a table that was reloaded or
    // has grown is searched again and no pointer into old storage is returned. A search that finds
    // nothing is kept as null, which the callers test for.
    StageRecordSeen& seen = m_stageRecordSeen;
    if (seen.table != &stages || seen.records != stages.data.data() || seen.count != stages.data.size() ||
        seen.level != Level()) {
        seen = {&stages, stages.data.data(), stages.data.size(), Level(), stages.Find(Level())};
    }
    return seen.record;
}

void Stage::OnCreate() {
    // Cards, skills and dialogs find the play screen's one stage through the world.
    GetWorld().RegisterService<Stage>(*this);
    // The dialogs the stage talks to, found in one walk over the loaded scenes
    // (active or not). As for UIUtil::FindDialog, a kind found more than once counts as absent.
    const auto forEachDialog = [this](auto&& visit) {
        visit(0, m_damageFloaterPool);
        visit(1, m_systemMessage);
        visit(2, m_imageMessage);
        visit(3, m_itemBuyDialog);
        visit(4, m_scorePanel);
        visit(5, m_playPanel);
        visit(6, m_skillPanel);
        visit(7, m_resultDialog);
        visit(8, m_selectMode);
    };
    std::array<int, 9> found{};
    std::vector<const SceneObject*> pending;
    for (const SceneObject* root : GetWorld().Roots()) {
        if (!root->IsDestroyed()) {
            pending.push_back(root);
        }
    }
    while (!pending.empty()) {
        const SceneObject* object = pending.back();
        pending.pop_back();
        for (const auto& component : object->Components()) {
            forEachDialog([&found, component = component.get()](std::size_t kind, auto*& dialog) {
                using Dialog = std::remove_pointer_t<std::remove_reference_t<decltype(dialog)>>;
                // The first match is stored and later ones are only counted, since the increment
                // runs only after a successful cast. Two play panels thus leave found[5] at 2, and
                // the pass below sets m_playPanel back to null.
                if (Dialog* typed = ComponentCast<Dialog>(component); typed && found[kind]++ == 0) {
                    dialog = typed;
                }
            });
        }
        for (const auto& child : object->Children()) {
            pending.push_back(child.get());
        }
    }
    forEachDialog([&found](std::size_t kind, auto*& dialog) {
        if (found[kind] != 1) {
            dialog = nullptr;
        }
    });
    if (m_systemMessage) {
        m_systemMessage->Hide();
    }
    if (m_imageMessage) {
        m_imageMessage->Hide();
    }
    if (m_itemBuyDialog) {
        m_itemBuyDialog->Hide();
    }
    m_hero = nullptr;
    m_revived = false;
    m_sequenceRunning = false;
}

void Stage::OnDestroy() { GetWorld().UnregisterService<Stage>(*this); }

void Stage::OnStart() {
    const CellCount count = GVar::Game().GetGameCellSize();
    m_playPanel->Calculate();
    m_factory = std::make_unique<CardFactory>(
        CardFactoryInitParam{this, m_playPanel, count, [this](ICard& card) { Give(Command::Tap(card.Index())); }});
    m_cards = std::make_unique<StageCards>(*this, *m_factory, count);
    m_move = std::make_unique<CardMove>(*this);
    Restart(false);
}

// A retry and a fresh start differ only for the run reports; the rules treat both alike.
void Stage::Restart(bool retry) {
    if (!m_watched) {
        Analytics::LogEvent(retry ? "main_stage_retry" : "main_stage_start");
    }
    // Nothing of the previous run may go on on the new board.
    StopAllCoroutines();
    m_move->Clear();
    m_props->Stop();
    m_props->Start();
    m_props->OnLevelChanged.Add([this](int level) { OnLevelChanged(level); });
    if (m_scorePanel) {
        m_scorePanel->Initialize(*m_props);
    }
    m_cards->RemoveCards();
    m_cards->Start();
    m_hero = m_cards->Hero;
    RefreshEffectable(m_hero);
    m_revived = false;
    m_clearedBoss.reset();
    m_bossKillPending = false;
    m_offerOpen = false;
    // The slots follow their skills' cool-downs before the panel that shows them does.
    m_skillSlots.SetHero(m_hero);
    if (m_skillPanel) {
        // Setting the hero lays out its skill slots.
        m_skillPanel->SetHero(m_hero);
    }
    m_sequenceRunning = false;
    OnLevelChanged(Level());
}

// The new level is read through Data(), not from the argument. Without a record the backgrounds
// stay as they are, but the factory is still reset.
void Stage::OnLevelChanged(int) {
    if (const DataStage* data = Data()) {
        if (m_scorePanel) {
            m_scorePanel->ChangeBackground(data->TopSprite);
        }
        m_playPanel->ChangeBackground(data->MainSprite);
    }
    m_cards->ResetFactory();
}

bool Stage::IsPlayAnimation() const {
    // Most checks come at rest, when no clip of the world plays at all. A
    // card's tree is destroyed only once the card has left the list, so the
    // clips of destroyed trees, which the world leaves out, are never asked for.
    return GetWorld().AnyClipPlaying() && m_cards->AnyBase([](CardBase& card) { return card.View().IsPlayAnimation(); });
}

bool Stage::IsAtRest() const {
    // The sequences are counted, so they are asked before the walk over the cards' clips.
    return !m_sequenceRunning && !HasRunningSequence() && !(m_move && m_move->Moving()) &&
           !(m_cards && IsPlayAnimation());
}

void Stage::RefreshEffectable(ICard* center) {
    m_cards->ForEachBase([center](CardBase& card) { card.View().SetPropTextEnable(card.IsEffectable(center)); });
}

void Stage::OnCellClicked(ICard& target) {
    m_props->AddTouch(1);
    Sound& sound = GVar::Sound();
    if (m_move->Moving() || IsPlayAnimation() || m_sequenceRunning) {
        sound.PlayMiss();
        return;
    }
    std::string error;
    if (m_hero && m_hero->IsAlive() && target.CanTouchedBy(m_hero, error)) {
        if (target.State() == eCardState::Normal || m_hero->CurrentSkill()->IsAttackable(target)) {
            const SkillResult result = OnNormalContact(*m_hero, target);
            if (result.type == eSkillContinue::None) {
                sound.PlayMiss();
                return;
            }
            OnPostNormalContact(result);
        } else if (target.State() == eCardState::Loot) {
            if (!target.IsSelectable() || !m_hero->IsNeighbor(&target)) {
                sound.PlayMiss();
                return;
            }
            OnLootContact(target);
        }
        // A card being destroyed that the current skill cannot act on gets no contact.
        ReportAchievement(eAchievementType::FirstStep);
        AddTurn();
        return;
    }
    if (!error.empty() && m_systemMessage) {
        m_systemMessage->Show(error, kErrorColor, kErrorShowSec);
    }
    sound.PlayMiss();
}

void Stage::AddTurn() {
    m_props->AddTurn(1);
    m_props->AddStageTurn(1);
    if (const DataStage* data = Data()) {
        m_props->AddScore(data->score);
    }
    // With a move under way, OnCellMoved starts this sequence when the move ends; starting it here
    // as well would refill the board twice. The false argument means that a turn without a move
    // brings no strike back.
    if (!m_move->Moving()) {
        const float wait = m_hero ? m_hero->View().GetAnimationDuration() : 0.0f;
        StartCoroutine(AfterActionSequence(wait, false));
    }
    if (m_hero && m_hero->IsAlive()) {
        ProcessBossKill();
    } else {
        // A boss that fell in the same exchange as the hero still ends its level:
        // its card leaves the board before the hero can be revived.
        m_bossKillPending = TakeKilledBoss() || m_bossKillPending;
        StartCoroutine(FinishSequence());
    }
}

SkillResult Stage::OnNormalContact(ICard& attacker, ICard& target) {
    if (!attacker.IsAttackable(target)) {
        return SkillResult::None();
    }
    // Stays in force when the target acts first and answers Stop: the attacker then loses its
    // strike, but the turn still counts. With priorities 1 against 2 the target acts first; with 2
    // against 2 the attacker does.
    SkillResult result = SkillResult::Stop();
    // The card acts first only with a strictly higher priority; ties go to the hero.
    if (attacker.CurrentSkill()->Priority() < target.CurrentSkill()->Priority()) {
        const SkillResult answer = target.UseSkill(attacker);
        if (answer.type == eSkillContinue::None) {
            result = SkillResult::None();
        } else if (answer.type == eSkillContinue::Continue) {
            result = attacker.UseSkill(target);
        }
    } else {
        result = attacker.UseSkill(target);
        if (result.type == eSkillContinue::Continue) {
            target.UseSkill(attacker);
        }
    }
    attacker.NotifyDataChange();
    // With no targets named and no move, the tapped card stands in as target, so
    // OnPostNormalContact can turn it into loot if it died.
    if (result.targets.empty() && !result.HasMove()) {
        result.targets.push_back(&target);
    }
    for (ICard* card : result.targets) {
        card->NotifyDataChange();
    }
    if (m_selectMode && !m_selectMode->IsNormalMode()) {
        m_selectMode->ResetSkillSelectMode();
    }
    return result;
}

void Stage::OnPostNormalContact(const SkillResult& attackerResult) {
    if (attackerResult.HasChange()) {
        // The hero and the targets trade places: from (1,1) to (1,2) the hero moves by (0,1) and
        // the target by (0,-1). This way returns early, so no target is turned into loot here.
        const CellIndex diff = attackerResult.index - m_hero->Index();
        if (!attackerResult.targets.empty()) {
            attackerResult.targets.front()->View().SetAsLast();
        }
        std::vector<CardMoveInfo>& plan = StartPlan(diff);
        for (ICard* card : attackerResult.targets) {
            plan.push_back(CardMove::CreateCardMove(*card, -diff, HeroCellMoveDuration));
        }
        m_hero->View().SetAsLast();
        m_props->AddMove(static_cast<int>(diff.GetSize()));
        m_move->MoveCells(plan, [this] { OnCellMoved(); });
        return;
    }
    for (ICard* card : attackerResult.targets) {
        if (card->IsAlive()) {
            continue;
        }
        card->ChangeState(eCardState::Loot);
        // A dead card stays as loot until it is tapped, but one that the change of state already
        // destroyed is looted at once. That moves the hero into its cell if the two are
        // neighbours.
        if (card->IsDestroyed()) {
            OnLootContact(*card);
        }
    }
    if (!attackerResult.HasMove()) {
        return;
    }
    // The leap: the hero goes as far as the cards allow; every card passed
    // slides one cell back towards its start.
    const CellIndex h = m_hero->Index();
    const CellIndex to = ClampIndex(h, attackerResult.index);
    const CellIndex diff = to - h;
    const CellIndex dir = diff.UnitDirection();
    std::vector<CardMoveInfo>& plan = StartPlan(diff);
    // The direction is zero when the very first step is blocked. No card slides then, but the
    // hero's empty move still goes through MoveCells with OnCellMoved as its end.
    if (!dir.IsZero()) {
        // When the hero leaps from column 0 to column 2, the cards in columns 1 and 2 slide to 0
        // and 1.
        AddLineMoves(h + dir, to, dir, -dir, plan);
    }
    m_props->AddMove(static_cast<int>(diff.GetSize()));
    m_move->MoveCells(plan, [this] { OnCellMoved(); });
}

void Stage::OnLootContact(ICard& target) {
    const CellIndex h = m_hero->Index();
    const CellIndex offset = target.Index() - h;
    // Matters for cards killed from afar, which OnPostNormalContact also sends here: they stay on
    // the board as they are, and the hero does not move.
    if (!offset.IsUnit()) {
        return;
    }
    target.OnLoot();
    std::vector<CardMoveInfo>& plan = StartPlan(offset);
    // Planned before the card is removed and while the hero is still in its old cell, because the
    // line to close up is worked out from the hero's index.
    AddOtherMovesFromLoot(h, offset, plan);
    m_props->AddMove(1);
    // The looted card leaves now, so the hero's destination is free.
    m_cards->RemoveCard(target, true);
    m_move->MoveCells(plan, [this] { OnCellMoved(); });
}

void Stage::OnCellMoved() { StartCoroutine(AfterActionSequence(HeroCellMoveDuration, true)); }

Coroutine Stage::AfterActionSequence(float waitSec, bool fromMove) {
    const SequenceCount running(m_runningSequences);
    m_sequenceRunning = true;
    co_await WaitSeconds{waitSec};
    // Cards are taken away before the empty cells are filled, so that cells freed here get new
    // cards in the same pass.
    m_cards->RemoveRegisteredCards();
    m_cards->ReplaceRegisteredCards();
    m_cards->CreateEmptyCards();
    // The new cards were made hidden: they show now, each popping up.
    for (ICard* card : m_cards->TakeHidden()) {
        ICardView& view = card->View();
        if (!view.IsVisible()) {
            card->RefreshEffectable(m_hero);
            view.SetVisible(true);
            view.StartScale();
        }
    }
    // The hero may have moved, so the cards it can affect are worked out again for the whole
    // board.
    RefreshEffectable(m_cards->Hero);
    // The first wait counts as part of NewCellShowSec after a move; only the rest is waited here,
    // for example 0.3 if the two were 0.5 and 0.2.
    if (NewCellShowSec - HeroCellMoveDuration > 0.0f) {
        co_await WaitSeconds{NewCellShowSec - HeroCellMoveDuration};
    }
    // Monsters strike back only after the hero moved.
    if (fromMove) {
        AutoAttack();
    }
    m_sequenceRunning = false;
}

void Stage::AutoAttack() {
    if (!m_hero || !m_hero->IsAlive()) {
        return;
    }
    bool struck = false;
    float longest = 0.0f;
    // A strike back never moves the hero, so its cell holds for the whole walk.
    const CellIndex heroCell = m_hero->Index();
    // A card dealt in turn 7 gives 7 - 7 = 0 in that turn and holds still; in turn 8 it gives 1
    // and may strike.
    const int turn = Turn();
    m_cards->ForEachBase([&](CardBase& card) {
        // Only an older neighbour can strike; asking that first spares most casts.
        if (!(card.Index() - heroCell).IsUnit() || turn - card.SpawnTurn() <= 0) {
            return;
        }
        // Only monster records make monster cards: the kind spares the cast for the rest.
        if (card.Type() != eCardType::Monster && card.Type() != eCardType::Boss) {
            return;
        }
        CardMonster* monster = RememberedCast<CardMonster, ICard>::Of(static_cast<ICard*>(&card));
        if (!monster || !monster->HasAutoAttack()) {
            return;
        }
        // A skill that did nothing leaves the monster's cooldown and mark untouched and causes no
        // sound or clip.
        if (monster->UseSkill(*m_hero).type == eSkillContinue::None) {
            return;
        }
        monster->SetAutoAttack(true);
        monster->CurrentSkill()->ResetCool();
        monster->NotifyDataChange();
        SkillBase::PlayAttackAnimation(*monster, m_hero->Index());
        struck = true;
        // Several monsters can strike at once, so the check for the hero's death waits for the
        // longest clip: 0.5 for clips of 0.3 and 0.5.
        longest = std::max(longest, monster->View().GetAnimationDuration());
    });
    if (!struck) {
        return;
    }
    GVar::Sound().PlayAttack();
    // One sound and one hit clip stand for all the strikes of the turn.
    SkillBase::PlayDamagedAnimation(*m_hero);
    m_hero->NotifyDataChange();
    StartCoroutine(CheckFinishSequence(longest));
}

Coroutine Stage::CheckFinishSequence(float waitSec) {
    const SequenceCount running(m_runningSequences);
    m_sequenceRunning = true;
    co_await WaitSeconds{waitSec};
    if (IsFinished()) {
        ProcessFinish();
    }
    m_sequenceRunning = false;
}

bool Stage::IsFinished() const { return !m_hero || !m_hero->IsAlive(); }

void Stage::ProcessFinish() { StartCoroutine(FinishSequence()); }

Coroutine Stage::FinishSequence() {
    const SequenceCount running(m_runningSequences);
    if (!m_watched) {
        Analytics::LogEvent("main_stage_dead", "stage", Level());
        Analytics::LogEvent("main_stage_dead", "turn", m_props->Turn);
        Analytics::LogEvent("main_stage_dead", "hero", m_hero ? ToString(m_hero->Type()) : std::string());
    }
    m_sequenceRunning = true;
    co_await WaitUntil{[this] { return !IsPlayAnimation(); }};
    co_await WaitSeconds{kDeathPauseSec};
    GVar::Sound().PlayDead();
    m_cards->ForEach([](ICard& card) {
        card.View().SetEnable(false);
        card.View().PauseAnimation();
    });
    m_skillSlots.Enable(false);
    ShowSkillSlots();
    m_props->DeadTime = GetTime().realtimeSinceStartup;
    if (m_watched) {
        m_sequenceRunning = false;
        co_return;
    }
    GVar::GS().ReportStage(*m_props);
    if (m_resultDialog) {
        m_resultDialog->Show(true);
    }
    m_sequenceRunning = false;
}

// Reports a boss without health once: the body may lie on the board for further turns, so the boss
// found is remembered and passed over next time.
bool Stage::TakeKilledBoss() {
    ICard* boss = nullptr;
    for (ICard* card : m_cards->Bosses()) {
        if (static_cast<int>(*card->HP()) != 0) {
            continue;
        }
        // The cleared boss is asked for only once a fallen boss lies on the board.
        if (&card->GetSceneObject() == m_clearedBoss.lock().get()) {
            continue;
        }
        boss = card;
        break;
    }
    if (boss) {
        // Held weakly, so the card is not kept alive. Once the object is gone the reference gives
        // null and matches no card, whereas a bare address could come to match a later boss.
        m_clearedBoss = boss->GetSceneObject().shared_from_this();
    }
    return boss != nullptr;
}

void Stage::ProcessBossKill() {
    const bool killedNow = TakeKilledBoss();
    if (!killedNow && !m_bossKillPending) {
        return;
    }
    m_bossKillPending = false;
    GVar::Sound().PlayWin();
    ReportAchievement(eAchievementType::FirstStageClear);
    const int clearedLevel = Level();
    m_props->AddLevel(1);
    m_props->SetStageTurn(0);
    if (Level() >= GVar::GS().AchievementExpertLevel) {
        ReportAchievement(eAchievementType::Expert);
    }
    if (Level() >= GVar::Data().Stages->GetLastLevel()) {
        ReportAchievement(eAchievementType::ChallengeStage);
    }
    if (m_itemBuyDialog) {
        DealOffer(GVar::Data().ItemBuys->Find(clearedLevel));
        ShowItemBuyDelay(m_itemBuyDialog->ShowDelaySec);
    }
}

void Stage::ReportAchievement(eAchievementType type) const {
    if (!m_watched) {
        GVar::GS().ReportAchievement(type, 100);
    }
}

void Stage::Revive() {
    m_revived = true;
    if (m_hero) {
        m_hero->HP()->Fill(m_hero->HP()->GetTotal()->max);
        m_hero->Armor()->Reset(false);
        m_hero->ClearBuff();
        for (ISkill* skill : m_hero->Skills()) {
            skill->ResetCool();
        }
        m_hero->NotifyDataChange();
    }
    m_cards->ForEach([](ICard& card) {
        card.View().SetEnable(true);
        card.View().ResumeAnimation();
    });
    m_skillSlots.Refresh();
    if (m_skillPanel) {
        m_skillPanel->Refresh();
    }
    m_props->SetDeadTime(-1.0f);
}

void Stage::ShowItemBuyDelay(float delay) { StartCoroutine(CoShowItemBuy(delay)); }

Coroutine Stage::CoShowItemBuy(float delay) {
    const SequenceCount running(m_runningSequences);
    co_await WaitSeconds{delay};
    if (m_itemBuyDialog) {
        m_itemBuyDialog->Show();
        m_offerOpen = true;
    }
}

void Stage::DealOffer(const DataItemBuyRef& data) {
    m_offer = ItemOffer::Deal(data);
    if (m_itemBuyDialog) {
        m_itemBuyDialog->SetOffer(m_offer);
    }
}

bool Stage::Give(const Command& command) { return CommandHandler ? CommandHandler(command) : ApplyCommand(command); }

bool Stage::ApplyCommand(const Command& command) {
    switch (command.type) {
        case Command::eType::Tap: {
            ICard* card = m_cards->GetCard(command.cell);
            if (!card) {
                return false;
            }
            OnCellClicked(*card);
            return true;
        }
        case Command::eType::Skill: return UseSkillSlot(command.slot);
        case Command::eType::Item: return UseItem(command.slot);
        case Command::eType::Offer: {
            if (!m_offerOpen || command.slot < 0 || command.slot >= static_cast<int>(ItemOffer::kSlots)) {
                return false;
            }
            // The dialog's OK sounds whether the goods can be had or not.
            GVar::Sound().PlayClick(false);
            const std::optional<Taken> taken = TakeOffer(command.slot);
            if (!taken) {
                return false;
            }
            m_offerOpen = false;
            m_itemBuyDialog->ShowTaken(command.slot, taken->kind, taken->value);
            return true;
        }
        case Command::eType::OfferClose:
            if (!m_offerOpen) {
                return false;
            }
            m_offerOpen = false;
            m_itemBuyDialog->Hide();
            return true;
        case Command::eType::Revive:
            if (!m_hero || m_hero->IsAlive() || m_revived) {
                return false;
            }
            Revive();
            return true;
        case Command::eType::Retry: Restart(true); return true;
    }
    return false;
}

// A slot's tap: a slot that is off misses; while a target is chosen, the tap
// takes the choice back; a targeted skill starts the choice, which the next
// tap on a card resolves; a self skill acts at once and takes a turn.
bool Stage::UseSkillSlot(int number) {
    Sound& sound = GVar::Sound();
    if (!m_skillSlots.IsEnabled(number) || !m_hero) {
        sound.PlayMiss();
        return false;
    }
    sound.PlayClick(false);
    if (m_selectMode && !m_selectMode->IsNormalMode()) {
        m_skillSlots.Refresh();
        ShowSkillSlots();
        m_selectMode->ResetSkillSelectMode();
        return true;
    }
    ISkill& skill = *m_skillSlots.SkillAt(number);
    m_hero->SetSkill(skill.Index());
    if (!skill.SelfSkill()) {
        if (m_selectMode) {
            m_selectMode->SetSkillSelectMode(skill);
        }
        m_skillSlots.DisableExcept(number);
        ShowSkillSlots();
        return true;
    }
    m_hero->UseSkill(*m_hero);
    m_hero->SetSkill(0);
    m_hero->NotifyDataChange();
    AddTurn();
    return true;
}

// An inventory slot's tap: the item is used and takes a turn, or the slot
// misses. A dead hero's slots take nothing.
bool Stage::UseItem(int index) {
    IInventory* inventory = m_hero ? m_hero->Inventory() : nullptr;
    if (inventory && m_hero->IsAlive() && inventory->GetSlot(index) && inventory->Use(index)) {
        AddTurn();
        return true;
    }
    GVar::Sound().PlayMiss();
    return false;
}

std::optional<Stage::Taken> Stage::TakeOffer(int slot) {
    const DataItemGoodsRef& goods = m_offer.goods[static_cast<std::size_t>(slot)];
    if (!goods || !m_hero) {
        return std::nullopt;
    }
    if (slot != static_cast<int>(ItemOffer::kSurpriseSlot)) {
        const int gold = static_cast<int>(*m_hero->Gold());
        if (gold < goods->price) {
            return std::nullopt;
        }
        m_hero->Gold()->SetBase(gold - goods->price);
        m_hero->NotifyDataChange();
        m_props->SetGold(gold - goods->price);
    }
    Taken taken{goods->Type, goods->value};
    switch (goods->Type) {
        case eCardType::Potion:
            if (!m_hero->AddPotion(goods->Potion)) {
                // A potion that does not fit is paid out as gold.
                taken = {eCardType::Gold, std::max(1, goods->price)};
                m_hero->AddGold(taken.value);
            }
            break;
        case eCardType::Shield: m_hero->AddShield(taken.value); break;
        case eCardType::Weapon: m_hero->AddWeapon(taken.value); break;
        case eCardType::Heart: m_hero->AddHeart(taken.value); break;
        case eCardType::Gold: m_hero->AddGold(taken.value); break;
        default: return std::nullopt;
    }
    return taken;
}

bool Stage::WouldSkillSlotKillHero(int number) const {
    // While a target is being chosen, a tap on a slot only cancels the choice.
    const bool choosing = m_selectMode && !m_selectMode->IsNormalMode();
    const ISkill* skill = m_skillSlots.SkillAt(number);
    if (choosing || !m_hero || !m_skillSlots.IsValid(number) || skill->Type() != eSkillType::SkipTurn) {
        return false;
    }
    // Waiting costs one HP, and a running poison ticks at the turn change that follows.
    int loss = 1;
    if (const auto* poison = dynamic_cast<const BuffPoison*>(m_hero->GetBuff(eBuffType::Poison));
        poison && poison->IsStarted() && !poison->IsExpired()) {
        loss += poison->TickDamage();
    }
    return static_cast<int>(*m_hero->HP()) <= loss;
}

int Stage::ChosenSkillSlot() const {
    if (!m_selectMode || m_selectMode->IsNormalMode() || !m_hero) {
        return 0;
    }
    for (int number = 1; number <= m_skillSlots.Count(); ++number) {
        if (m_skillSlots.SkillAt(number) == m_hero->CurrentSkill()) {
            return number;
        }
    }
    return 0;
}

void Stage::ShowSkillSlots() {
    if (m_skillPanel) {
        m_skillPanel->ShowEnabled();
    }
}

// Row 0 is the bottom and column 0 the left side. On a 3 by 3 board (0,0) gives Down and Left,
// (0,1) only Down and (1,1) None; a board with a single row has Up and Down in the same cell.
int Stage::GetEdgeFlag(CellIndex index) const {
    int flag = EdgeFlag::None;
    if (index.row == 0) {
        flag |= EdgeFlag::Down;
    }
    if (index.row == m_cards->MaxIndex.row) {
        flag |= EdgeFlag::Up;
    }
    if (index.col == 0) {
        flag |= EdgeFlag::Left;
    }
    if (index.col == m_cards->MaxIndex.col) {
        flag |= EdgeFlag::Right;
    }
    return flag;
}

// Walks a straight line and returns the last cell before a card the hero cannot touch, or `to` if
// none is in the way; empty cells do not block. From (0,0) to (0,3) with such a card at (0,2) the
// result is (0,1). `from` is tested as well, so if it blocks, the result lies one step before it.
// The two cells must share a row or a column, since only one axis is walked.
CellIndex Stage::ClampIndex(CellIndex from, CellIndex to) const {
    const CellIndex d = (to - from).UnitDirection();
    const auto blocks = [this](CellIndex cell) {
        ICard* card = m_cards->GetCard(cell);
        return card && !card->CanTouchedBy(m_hero);
    };
    if (d.row != 0) {
        for (int r = from.row;; r += d.row) {
            if (blocks({r, from.col})) {
                return {r - d.row, to.col};
            }
            if (r == to.row) {
                return to;
            }
        }
    }
    if (d.col != 0) {
        for (int c = from.col;; c += d.col) {
            if (blocks({from.row, c})) {
                return {to.row, c - d.col};
            }
            if (c == to.col) {
                return to;
            }
        }
    }
    return to;
}

// The hero's move comes first in each plan. The vector is shared, so a plan must be handed to
// MoveCells before the next one is started.
std::vector<CardMoveInfo>& Stage::StartPlan(CellIndex heroDiff) {
    m_plan.clear();
    m_plan.push_back(CardMove::CreateCardMove(*m_hero, heroDiff, HeroCellMoveDuration));
    return m_plan;
}

void Stage::AddLineMoves(CellIndex from, CellIndex to, CellIndex lineDir, CellIndex slide,
                         std::vector<CardMoveInfo>& plan) const {
    m_cards->ForEachCardOnLine(from, to, lineDir, [&](ICard& card) {
        plan.push_back(CardMove::CreateCardMove(card, slide, HeroCellMoveDuration));
    });
}

void Stage::AddOthersFromHero(CellIndex dir, std::vector<CardMoveInfo>& plan) const {
    const CellIndex from = m_hero->Index() + dir;
    // Without this test ClampIndex would step back from the blocked neighbour and return the
    // hero's own cell as the end of the line.
    if (ICard* beside = m_cards->GetCard(from); beside && !beside->CanTouchedBy(m_hero)) {
        return;
    }
    // The longer side of the board reaches the far edge from any cell. The end may lie outside: on
    // a 3 by 3 board, `from` (1,2) and a step of (0,1) give (1,5), so the lookups along the line
    // must accept such cells.
    const int reach = static_cast<int>(m_cards->Count.MaxAbsElement());
    const CellIndex to = ClampIndex(from, from + dir * reach);
    AddLineMoves(from, to, dir, -dir, plan);
}

void Stage::AddOtherMovesFromLoot(CellIndex heroFrom, CellIndex heroMoveOffset, std::vector<CardMoveInfo>& plan) const {
    const CellIndex dir = heroMoveOffset.UnitDirection();
    const int a = GetEdgeFlag(heroFrom);
    const int b = GetEdgeFlag(heroFrom + heroMoveOffset);
    // Keeps the edges the hero touches now but not after the step. From (0,0) up to (1,0), Down
    // and Left become Left, so Down remains and the bottom row closes up. From (0,1) to (0,2)
    // nothing is left over, and the card behind, at (0,0), follows instead.
    if (a != EdgeFlag::None && (a & ~b) != 0) {
        // The hero leaves an edge, so nothing lies behind it: the cards beside it close up instead.
        const bool counterClockwise = (EdgeFlag::HasUp(a) && dir.col < 0) || (EdgeFlag::HasLeft(a) && dir.row < 0) ||
                                      (EdgeFlag::HasDown(a) && dir.col > 0) || (EdgeFlag::HasRight(a) && dir.row > 0);
        // The turn must point along the edge into the board. From (0,0) a step to the right turns
        // counterclockwise, so column 0 slides down; a step up turns clockwise, so row 0 slides
        // left.
        AddOthersFromHero(counterClockwise ? dir.GetCCW90() : dir.GetCW90(), plan);
        return;
    }
    const CellIndex h = m_hero->Index();
    const CellIndex from = h - dir;
    const int reach = static_cast<int>(m_cards->Count.MaxAbsElement());
    const CellIndex to = ClampIndex(from, h - dir * reach);
    // Walks away from the hero but slides the cards after it: when the hero goes from (1,1) to
    // (1,2), the card at (1,0) moves to (1,1).
    AddLineMoves(from, to, -dir, dir, plan);
}

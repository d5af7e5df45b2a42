/*
 * Holds a card's statistics, skills, equipment and buffs and drives them through turn changes and
 * state changes. OnCreate has to run before the view or the stage is used, since it sets both
 * pointers. A kind's SetData then stores the record, from which InitSkills builds the skills. At a
 * turn change StepTurn steps the card with its buffs first and the skills after it. ChangeState
 * and the life time countdown report to the listeners through NotifyDataChange.
 */
#include "cards/CardBase.h"

#include "cards/ICardView.h"
#include "engine/RecyclingAllocator.h"
#include "engine/RememberedCast.h"
#include "engine/SceneObject.h"
#include "engine/TemplatePool.h"
#include "engine/World.h"
#include "skills/ISkill.h"
#include "skills/SkillFactory.h"
#include "skills/SkillInitParam.h"
#include "skills/SkillNone.h"
#include "stage/Stage.h"
#include "stage/StageCards.h"
#include "view/CardView.h"

#include "data/DataCard.h"

#include <utility>

namespace {

// Set between TakeLinks and the construction it precedes, which then leaves
// the statistics to RestoreLinks.
thread_local bool t_statsCarried = false;

// Whether each statistic keeps its base, in the order Links lists them.
constexpr std::array<bool, 6> kKeepBase{true, true, true, true, true, false};

}  // namespace

CardBase::CardBase() {
    // The exchange clears the flag as it reads it, so only the first card constructed on this
    // thread after TakeLinks starts with empty statistics.
    if (std::exchange(t_statsCarried, false)) {
        return;
    }
    const std::array<CardStatRef*, 6> stats = Stats();
    for (std::size_t i = 0; i < stats.size(); ++i) {
        *stats[i] = NewStat(kKeepBase[i]);
    }
}

// Empties the card for renewal: the order is TakeLinks, destroy, construct, RestoreLinks, with no
// other card constructed on this thread in between. A statistic that is shared or cannot be
// renewed leaves its slot empty, and RestoreLinks fills that slot with a new one.
CardBase::Links CardBase::TakeLinks() {
    Links links;
    const std::array<CardStatRef*, 6> stats = Stats();
    for (std::size_t i = 0; i < stats.size(); ++i) {
        // Only a statistic no one else holds can be made new in place.
        CardStatRef& stat = *stats[i];
        if (stat && stat.use_count() == 1 && stat->Renew(0, kKeepBase[i])) {
            links.stats[i] = std::move(stat);
        }
    }
    t_statsCarried = true;
    return links;
}

void CardBase::RestoreLinks(Links links) {
    const std::array<CardStatRef*, 6> stats = Stats();
    for (std::size_t i = 0; i < stats.size(); ++i) {
        *stats[i] = links.stats[i] ? std::move(links.stats[i]) : NewStat(kKeepBase[i]);
    }
}

CardStatRef CardBase::NewStat(bool keepBase) { return NewStat(0, keepBase); }

CardStatRef CardBase::NewStat(int base, bool keepBase) {
    // The same values as CardStat(keepBase) and CardStat(base, keepBase) give.
    return std::allocate_shared<CardStat>(RecyclingAllocator<CardStat>(),
                                          std::allocate_shared<ClampedInt>(RecyclingAllocator<ClampedInt>(), base),
                                          keepBase);
}

void CardBase::RenewStat(CardStatRef& stat, int base, bool keepBase) {
    // An empty pointer has a use count of 0 and so goes on to NewStat without being dereferenced.
    // When someone else holds the statistic, they keep the old object unchanged and the card gets
    // its own new one.
    if (stat.use_count() == 1 && stat->Renew(base, keepBase)) {
        return;
    }
    stat = NewStat(base, keepBase);
}

CardBase::~CardBase() = default;

void CardBase::OnCreate() {
    m_stage = GetWorld().Service<Stage>();
    // Called here and not in the constructor, where a virtual call would not reach the override of
    // the derived kind.
    m_view = &CreateView();
    if (m_stage) {
        // One step per card: its skills step right after it, in the order a
        // subscription of their own would have called them.
        m_turnSteps = m_stage->Props().CardSteps.Join(*this);
    }
}

void CardBase::StepTurn(int turn) {
    OnTurnChanged(turn);
    for (SkillBase* skill : m_steppedSkills) {
        skill->OnTurnChanged();
    }
}

void CardBase::OnDestroy() {
    if (m_stage) {
        m_stage->Props().CardSteps.Leave(*this, m_turnSteps);
    }
}

ICardView& CardBase::CreateView() { return TemplatePool::AddKept<CardView>(Object()); }

Vector2 CardBase::Position() const { return Object().WorldRect().Center(); }

// Reads the type through the pointer, so data must not be null; callers check their cast of the
// record first.
void CardBase::SetRecord(const std::shared_ptr<DataCard>& data) {
    m_data = data;
    m_type = data->Type;
}

void CardBase::SetIndex(CellIndex index) {
    const CellIndex from = m_index;
    m_index = index;
    // The board finds its cards by cell through a table that must follow.
    if (StageCards* cards = m_stage ? m_stage->Cards() : nullptr) {
        cards->OnCardMoved(*this, from, index);
    }
}

DelegateHandle CardBase::AddListener(CardDataChangedDelegate::Function onDataChanged) {
    return m_onDataChanged.Add(std::move(onDataChanged));
}

void CardBase::RemoveListener(DelegateHandle handle) { m_onDataChanged.Remove(handle); }

void CardBase::NotifyDataChange() { m_onDataChanged.Invoke(*this); }

void CardBase::ChangeState(eCardState state) {
    m_state = state;
    if (state == eCardState::Loot) {
        // The score is paid out before the loop below resets it along with the other statistics.
        GiveScore();
        for (CardStat* stat : {m_hp.get(), m_damage.get(), m_armor.get(), m_gold.get(), m_lifeTime.get(), m_score.get()}) {
            stat->Reset(false);
        }
        View().PauseAnimation();
        DecideLoot();
    }
    // Comes last, so that listeners see the reset statistics and whatever DecideLoot chose.
    NotifyDataChange();
}

// HP alone does not decide: a card in state Loot or Destroy is not alive even with HP left.
bool CardBase::IsAlive() const { return m_state == eCardState::Normal && static_cast<int>(*m_hp) > 0; }

// From (2, 3), the cell (2, 4) is a neighbor; (3, 4) is two steps away and the card's own cell
// zero, so both fail.
bool CardBase::IsNeighbor(const ICard* card) const { return card && (card->Index() - m_index).IsUnit(); }

bool CardBase::IsAttackable(ICard& target) { return m_currentSkill && m_currentSkill->IsAttackable(target); }

bool CardBase::IsEffectable(ICard*) { return true; }

void CardBase::RefreshEffectable(ICard* center) { View().SetPropTextEnable(IsEffectable(center)); }

void CardBase::GiveScore() {
    const int score = static_cast<int>(*m_score);
    if (score > 0 && m_stage) {
        m_stage->Props().AddScore(score);
    }
}

bool CardBase::Give(IConsumeRef) { return false; }

void CardBase::Attach(IEquipRef equip) {
    const auto old = m_equips.find(equip->Type());
    if (old != m_equips.end()) {
        // One equipment per type: the new one is given the old one through Append before it takes
        // over the slot.
        equip->Append(*old->second);
    }
    m_equips[equip->Type()] = std::move(equip);
}

void CardBase::Detach(eEquipType type) { m_equips.erase(type); }

IEquip* CardBase::GetEquip(eEquipType type) const {
    const auto found = m_equips.find(type);
    return found == m_equips.end() ? nullptr : found->second.get();
}

void CardBase::InitSkills() {
    m_steppedSkills.clear();
    // A card refused its record (one of another class) has no skills to build.
    if (!m_data) {
        m_skills.clear();
        m_currentSkill = nullptr;
        return;
    }
    const DataSkillList& records = *m_data->Skills;
    // One slot per record keeps skill indices equal to record indices. With records A, null, B the
    // middle slot gets a placeholder, and SetSkill(2) still picks B.
    m_skills.assign(records.size(), nullptr);
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i]) {
            SkillInitParam param(static_cast<int>(i), records[i], this);
            // Tells the skill that this card steps it, which StepTurn does through
            // m_steppedSkills.
            param.steppedByCaster = true;
            m_skills[i] = SkillFactory::Create(param);
            // Every skill class but the placeholder of type None is a SkillBase.
            if (SkillBase* stepped = RememberedCast<SkillBase, ISkill>::Of(m_skills[i])) {
                m_steppedSkills.push_back(stepped);
            }
        }
        if (!m_skills[i]) {
            // A placeholder that is never initialised: its type stays Invalid.
            m_skills[i] = &TemplatePool::AddKept<SkillNone>(Object());
        }
    }
    m_currentSkill = m_skills.empty() ? nullptr : m_skills.front();
}

void CardBase::SetSkill(int index) {
    // An index below zero or past the end leaves the current skill as it is.
    if (index >= 0 && static_cast<std::size_t>(index) < m_skills.size()) {
        m_currentSkill = m_skills[static_cast<std::size_t>(index)];
    }
}

SkillResult CardBase::UseSkill(ICard& target) {
    return m_currentSkill ? m_currentSkill->Attack(target) : SkillResult::None();
}

bool CardBase::HasBuff(eBuffType type) const { return m_buffs.count(type) > 0; }

void CardBase::AddBuff(IBuffRef buff) {
    const eBuffType type = buff->Type();
    // A buff of the same type is replaced outright, its remaining turns included; nothing is
    // merged as in Attach.
    m_buffs[type] = std::move(buff);
}

void CardBase::RemoveBuff(const IBuff& buff) { m_buffs.erase(buff.Type()); }

void CardBase::RemoveBuff(eBuffType type) { m_buffs.erase(type); }

void CardBase::ClearBuff() { m_buffs.clear(); }

IBuff* CardBase::GetBuff(eBuffType type) const {
    const auto found = m_buffs.find(type);
    return found == m_buffs.end() ? nullptr : found->second.get();
}

void CardBase::StepBuffs() {
    // Every buff is stepped before the expired ones are removed; a snapshot
    // keeps the walk safe from changes a tick makes through the listeners.
    std::vector<IBuffRef> buffs;
    for (const auto& [type, buff] : m_buffs) {
        buffs.push_back(buff);
    }
    std::vector<eBuffType> expired;
    for (const IBuffRef& buff : buffs) {
        buff->OnTurnChanged();
        // A BuffBase made with 2 turns and not yet started only starts at the first turn change,
        // ticks at the second and third, and is dropped after the third.
        if (buff->IsExpired()) {
            expired.push_back(buff->Type());
        }
    }
    for (const eBuffType type : expired) {
        m_buffs.erase(type);
    }
}

bool CardBase::CountDownLifeTime() {
    // Zero means that no life time is running, so a card without one never turns to Loot here, and
    // one that has run out does not do so twice.
    if (static_cast<int>(*m_lifeTime) <= 0) {
        return false;
    }
    m_lifeTime->Remove(1);
    if (static_cast<int>(*m_lifeTime) > 0) {
        NotifyDataChange();
        return false;
    }
    // From 2, the first call leaves 1 and notifies; the second reaches 0 and comes here, where
    // ChangeState does the notifying itself.
    ChangeState(eCardState::Loot);
    return true;
}

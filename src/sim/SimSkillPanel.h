#pragma once

#include "engine/Component.h"
#include "view/ISkillPanel.h"

#include <vector>

class ISkill;
class SelectMode;
class Stage;

// The hero's skill slots without a window. It keeps, slot by slot, whether
// the slot's button is enabled, exactly as the play screen's skill panel
// does (refreshed at every cool-down change, all off at death, the others off
// while a target is being chosen), and takes a tap on a slot the way a slot
// button does: a disabled slot misses, a second tap cancels the target
// selection, a targeted skill starts it, a self skill fires and takes a turn.
class SimSkillPanel : public Component, public ISkillPanel {
public:
    void SetHero(CardHero* hero) override;
    void InitSkills() override;
    void Enable(bool on) override;
    void Refresh() override;

    // Slots are numbered from 1, as the panel shows them: slot n holds the hero's skill n.
    int SlotCount() const { return static_cast<int>(m_slots.size()); }
    // Asked for every slot at every choice of a bot.
    ISkill* SlotSkill(int number) const {
        return number >= 1 && number <= SlotCount() ? m_slots[static_cast<std::size_t>(number - 1)].skill : nullptr;
    }
    bool IsSlotEnabled(int number) const {
        return number >= 1 && number <= SlotCount() && m_slots[static_cast<std::size_t>(number - 1)].enabled;
    }
    // A tap on slot `number` (1 to SlotCount()).
    void Tap(int number);

private:
    struct Slot {
        ISkill* skill = nullptr;
        bool enabled = false;
    };

    static bool IsValid(const Slot& slot);
    static bool IsUsable(const Slot& slot);
    static void RefreshSlot(Slot& slot) { slot.enabled = IsUsable(slot); }
    void DisableSkillSlotsExcept(const Slot& except);
    void ResetSkillSelectMode();

    CardHero* m_hero = nullptr;
    Stage* m_stage = nullptr;
    SelectMode* m_selectMode = nullptr;
    std::vector<Slot> m_slots;
    // Skills cannot drop a cool-down listener, so listeners of an earlier
    // InitSkills recognise themselves as stale by this count.
    int m_generation = 0;
};

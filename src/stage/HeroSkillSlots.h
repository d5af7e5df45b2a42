#pragma once

#include <vector>

class CardHero;
class ISkill;

// The hero's skill slots as the run keeps them: slot n (from 1) holds the
// hero's skill n (skill 0, the plain attack, has no slot) and whether it takes
// a tap. A slot follows its skill's usability at every cool-down change; all
// are off at death, and the others while a target is chosen for one. The
// play screen's skill panel shows these states; it does not decide them.
class HeroSkillSlots {
public:
    // Rebuilds the slots from the hero's skills.
    void SetHero(CardHero* hero);
    void Enable(bool on);
    // Every slot back by its skill's usability.
    void Refresh();
    void DisableExcept(int number);

    int Count() const { return static_cast<int>(m_slots.size()); }
    // Asked for every slot at every choice of a bot.
    ISkill* SkillAt(int number) const {
        return number >= 1 && number <= Count() ? m_slots[static_cast<std::size_t>(number - 1)].skill : nullptr;
    }
    bool IsEnabled(int number) const {
        return number >= 1 && number <= Count() && m_slots[static_cast<std::size_t>(number - 1)].enabled;
    }
    // The slot holds a real skill (not a placeholder).
    bool IsValid(int number) const {
        return number >= 1 && number <= Count() && IsValid(m_slots[static_cast<std::size_t>(number - 1)]);
    }

private:
    struct Slot {
        ISkill* skill = nullptr;
        bool enabled = false;
    };

    static bool IsValid(const Slot& slot);
    static void RefreshSlot(Slot& slot);

    std::vector<Slot> m_slots;
    // Skills cannot drop a cool-down listener, so listeners of an earlier
    // SetHero recognise themselves as stale by this count.
    int m_generation = 0;
};

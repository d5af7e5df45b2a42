#pragma once

#include "rules/Bounded.h"

namespace rules {

// One statistic of a card: its base, plus at most one bonus lent by the
// hero's equipment (a weapon to damage, a shield to armour). The bonus lives
// in the equipment and is passed in: it counts while its value is above 0.
// Damage is taken from the bonus first and from the base last (never from the
// base when keepBase is set); healing fills the base first.
struct CardStat {
    Bounded base;
    bool keepBase = false;

    // The bonus that counts: `bonus` while its value is above 0, else none.
    static Bounded* Worn(Bounded* bonus) { return bonus && bonus->value > 0 ? bonus : nullptr; }
    static const Bounded* Worn(const Bounded* bonus) { return bonus && bonus->value > 0 ? bonus : nullptr; }

    // (base, 0, base) with the given keepBase.
    void Renew(int value, bool keep) {
        base.Full(value);
        keepBase = keep;
    }
    // The total's value, saturated to 32 bits.
    int Total(const Bounded* bonus = nullptr) const;
    int TotalMax(const Bounded* bonus = nullptr) const;
    int OptionValue(const Bounded* bonus) const { return Worn(bonus) ? bonus->value : 0; }
    bool IsMax(const Bounded* bonus = nullptr) const {
        const Bounded* worn = Worn(bonus);
        return base.IsMax() && (!worn || worn->IsMax());
    }
    // Takes damage from the bonus, then from the base unless keepBase; returns the amount taken.
    int Remove(int value, Bounded* bonus = nullptr);
    // Heals the base; returns the amount added. Statistics that heal wear no bonus.
    int Fill(int value);
    // Moves the base's maximum by `add`, keeping the filled fraction rounded up (in single precision).
    void AddBase(int add);
    // Zeroes the base unless keepBase is set and force is not (the bonus is the caller's to drop).
    void Reset(bool force) {
        if (!keepBase || force) {
            base.Reset(0, 0, 0);
        }
    }
};

}  // namespace rules

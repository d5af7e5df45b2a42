#pragma once

#include "board/ClampedInt.h"

#include <memory>
#include <vector>

class CardStat;
using CardStatRef = std::shared_ptr<CardStat>;

// One statistic of a card: its own base value plus bonus options lent by
// equipment, layered on top in the order they were added. The options are the
// equipment's own objects, so wear taken here is wear of the equipment.
// Damage is taken from the last option first and from the base last (never
// from the base when keepBase is set); healing fills the base first.
class CardStat {
public:
    // Base (0, 0, 0).
    explicit CardStat(bool keepBase);
    // Base (baseStat, 0, baseStat).
    CardStat(int baseStat, bool keepBase);
    // Shares baseStat as the base.
    CardStat(ClampedIntRef baseStat, bool keepBase);
    // A lone integer would silently become keepBase; the base needs the two-argument form.
    explicit CardStat(int) = delete;
    CardStat(const CardStat&) = delete;
    CardStat& operator=(const CardStat&) = delete;

    // A copy of the base: changing it does not change the statistic.
    ClampedIntRef GetBase() const;
    // The base itself, to read.
    const ClampedInt& Base() const { return *m_base; }
    // The options summed up: values and maxes added, the smallest min; (0, 0, 0) without options.
    ClampedIntRef GetOption() const;
    // GetOption()->value without making the object.
    int OptionValue() const { return SumOptions().value; }
    // Base plus option summary: values and maxes added, the smaller min.
    ClampedIntRef GetTotal() const;

    // The base becomes (value, 0, value).
    void SetBase(int value);
    // The base becomes the given object itself.
    void SetBase(ClampedIntRef baseValue);
    // Moves the base's maximum by `add` and keeps the filled fraction, rounded
    // up; the base is replaced by a new object.
    void AddBase(int add);

    // Appends the object itself, only when its value is above 0.
    void AddOption(ClampedIntRef add);
    // Appends a new full option (add, 0, add), only when add is above 0.
    void AddOption(int add);
    void RemoveOptions();
    bool HasOption() const;
    // The options worn, in the order they were added.
    const std::vector<ClampedIntRef>& Options() const { return m_options; }
    // Damage never reaches the base.
    bool KeepsBase() const { return m_keepBase; }

    // Heals the base first, then the options from the first added; returns the amount added.
    int Fill(int value);
    // Takes damage from the options, last added first, dropping the ones worn
    // out, then from the base unless keepBase is set; returns the amount taken.
    int Remove(int value);

    // The base and every option at their maximum.
    bool IsMax() const;
    // Drops the options; zeroes the base too unless keepBase is set and force is not.
    void Reset(bool force);
    // Takes a new statistic's values, base (base, 0, base), in place; false,
    // changing nothing, when another holder shares the base object.
    // Inline: every new card renews its statistics.
    bool Renew(int base, bool keepBase) {
        if (m_base.use_count() != 1) {
            return false;
        }
        m_base->Reset(base, 0, base);
        m_options.clear();
        m_keepBase = keepBase;
        return true;
    }

    // The total's value. Inline: most statistics wear no option, and their total is the base.
    explicit operator int() const { return m_options.empty() ? m_base->value : SumTotal().value; }
    // The total's maximum, as GetTotal()->max without making the object.
    int TotalMax() const { return m_options.empty() ? m_base->max : SumTotal().max; }

private:
    // A summed-up value with its bounds, before it is handed out as an object.
    struct Summary {
        int value;
        int min;
        int max;
    };
    Summary SumOptions() const;
    Summary SumTotal() const;

    ClampedIntRef m_base;
    std::vector<ClampedIntRef> m_options;
    bool m_keepBase = false;
};

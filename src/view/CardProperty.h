#pragma once

#include "board/CardStat.h"
#include "cards/IPropertyView.h"
#include "engine/Color.h"

class Scaler;
class SceneObject;
class Text;

// A number slot showing a card statistic: its total, or with showMax its
// total as "current" and "max" texts. It hides itself at 0 unless told
// otherwise, and pops its scaler whenever the shown value changes.
class CardProperty final : public IPropertyView {
public:
    // A view that shows nothing until it is given a slot.
    CardProperty() = default;
    // The view of the slot `object` with its number text, the maximum's text
    // when it shows current of maximum, and its pop, any of them missing;
    // nothing is written yet: Rebind gives it a statistic.
    CardProperty(SceneObject* object, Text* current, Text* max, Scaler* scaler);

    void SetStat(const CardStatRef& stat);

    // Shows `stat` from the slot's own colours, hiding itself at 0: what a new view of the slot would be.
    void Rebind(const CardStatRef& stat);
    // Lets go of the statistic, the slot is kept for a later card.
    void Unbind() { m_stat.reset(); }

    void Show(bool on) override;
    // Inline: a card's every change asks every slot, and most find their value unchanged.
    void Refresh(bool force) override {
        if (const int value = Value(); force || value != m_prevValue) {
            Redraw(value);
        }
    }
    void SetAutoShow(bool on) override { m_autoShow = on; }
    void SetShowZero(bool on) override { m_showZero = on; }
    void SetTextEnable(bool on) override;

private:
    // The statistic's total value, 0 without one.
    int Value() const { return m_stat ? static_cast<int>(*m_stat) : 0; }
    void SetText(int value);
    // Shows a changed value and pops the slot.
    void Redraw(int value);
    // The slot's texts' own colours, restored when they are enabled.
    void ReadColors();

    SceneObject* m_object = nullptr;
    Text* m_current = nullptr;
    Text* m_max = nullptr;
    CardStatRef m_stat;
    Scaler* m_scaler = nullptr;
    int m_prevValue = 0;
    bool m_autoShow = true;
    bool m_showZero = false;
    Color m_currentColor = Color::White();
    Color m_maxColor = Color::White();
};

#pragma once

#include "board/CardStat.h"
#include "cards/IPropertyView.h"
#include "engine/Color.h"

#include <string_view>

class Scaler;
class SceneObject;
class Text;

// A number slot showing a card statistic: its total, or with showMax its
// total as "current" and "max" texts. It hides itself at 0 unless told
// otherwise, and pops its scaler whenever the shown value changes.
class CardProperty : public IPropertyView {
public:
    // The slot is the descendant of `parent` named `name`; without one the slot shows nothing.
    CardProperty(SceneObject& parent, std::string_view name, CardStatRef stat, bool showMax);

    void SetStat(CardStatRef stat);

    void Show(bool on) override;
    void Refresh(bool force) override;
    void SetAutoShow(bool on) override { m_autoShow = on; }
    void SetShowZero(bool on) override { m_showZero = on; }
    void SetTextEnable(bool on) override;

    SceneObject* Object() const { return m_object; }

private:
    void SetText();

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

/*
 * Writes a statistic into a slot's texts and remembers the last value, so that the inline Refresh
 * calls Redraw only on a change or when forced. Binding goes through SetStat, which draws without
 * a pop; Redraw draws and pops.
 */
#include "view/CardProperty.h"

#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "view/NumberText.h"
#include "view/Scaler.h"

namespace {
constexpr Color kDisabledText{0.5f, 0.5f, 0.5f, 1.0f};
}

CardProperty::CardProperty(SceneObject* object, Text* current, Text* max, Scaler* scaler)
    : m_object(object), m_current(current), m_max(max), m_scaler(scaler) {}

void CardProperty::ReadColors() {
    m_currentColor = m_current ? m_current->color : Color::White();
    m_maxColor = m_max ? m_max->color : Color::White();
}

// Takes the colours the texts have at this moment as the ones to restore later, so a greyed text
// has to be enabled again before the slot is rebound.
void CardProperty::Rebind(const CardStatRef& stat) {
    // The texts and the scaler found in the slot stay; the rest starts afresh.
    ReadColors();
    m_autoShow = true;
    m_showZero = false;
    SetStat(stat);
}

void CardProperty::SetStat(const CardStatRef& stat) {
    m_stat = stat;
    m_prevValue = Value();
    SetText(m_prevValue);
}

void CardProperty::SetText(int value) {
    if (!m_object) {
        return;
    }
    // With m_autoShow off, the visibility last set by Show stands.
    if (m_autoShow) {
        m_object->SetActive(value > 0 || m_showZero);
    }
    if (m_current) {
        NumberText::Set(*m_current, value);
    }
    if (m_max) {
        NumberText::Set(*m_max, m_stat ? m_stat->TotalMax() : 0);
    }
}

void CardProperty::Redraw(int value) {
    SetText(value);
    if (m_scaler) {
        m_scaler->StartUpdate();
    }
    m_prevValue = value;
}

void CardProperty::Show(bool on) {
    if (m_object) {
        m_object->SetActive(on);
    }
}

void CardProperty::SetTextEnable(bool on) {
    if (m_current) {
        m_current->color = on ? m_currentColor : kDisabledText;
    }
    if (m_max) {
        m_max->color = on ? m_maxColor : kDisabledText;
    }
}

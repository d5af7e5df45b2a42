#include "view/CardProperty.h"

#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "ui/SceneObjectUtil.h"
#include "view/Scaler.h"

#include <string>

namespace {
constexpr Color kDisabledText{0.5f, 0.5f, 0.5f, 1.0f};
}

CardProperty::CardProperty(SceneObject& parent, std::string_view name, CardStatRef stat, bool showMax)
    : m_object(SceneObjectUtil::FindObjectInChildren(&parent, name)) {
    if (m_object) {
        if (showMax) {
            m_current = SceneObjectUtil::FindComponentInChildren<Text>(m_object, "Current");
            m_max = SceneObjectUtil::FindComponentInChildren<Text>(m_object, "Max");
        } else {
            m_current = SceneObjectUtil::FindComponentInChildren<Text>(m_object, "Text");
        }
        m_scaler = m_object->GetComponent<Scaler>();
    }
    m_currentColor = m_current ? m_current->color : Color::White();
    m_maxColor = m_max ? m_max->color : Color::White();
    SetStat(std::move(stat));
}

void CardProperty::SetStat(CardStatRef stat) {
    m_stat = std::move(stat);
    m_prevValue = m_stat ? m_stat->GetTotal()->value : 0;
    SetText();
}

void CardProperty::SetText() {
    if (!m_object) {
        return;
    }
    const int value = m_stat ? m_stat->GetTotal()->value : 0;
    const int max = m_stat ? m_stat->GetTotal()->max : 0;
    if (m_autoShow) {
        m_object->SetActive(value > 0 || m_showZero);
    }
    if (m_current) {
        m_current->text = std::to_string(value);
    }
    if (m_max) {
        m_max->text = std::to_string(max);
    }
}

void CardProperty::Refresh(bool force) {
    const int value = m_stat ? m_stat->GetTotal()->value : 0;
    if (!force && value == m_prevValue) {
        return;
    }
    SetText();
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

/*
 * Reads the remaining turns from the bound card anew each time and keeps only the last count,
 * which Refresh compares to decide whether to redraw and pop. Rebind supplies the card; without a
 * card or a matching buff the count is 0.
 */
#include "view/BuffProperty.h"

#include "cards/ICard.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "view/NumberText.h"
#include "view/Scaler.h"

BuffProperty::BuffProperty(SceneObject* object, Text* text, Scaler* scaler)
    : m_object(object), m_text(text), m_scaler(scaler) {}

void BuffProperty::Rebind(ICard& card, eBuffType type) {
    // The text and the scaler found in the slot stay; the rest starts afresh.
    m_card = &card;
    m_type = type;
    m_autoShow = true;
    m_showZero = false;
    // Stored here so that the next Refresh finds the count unchanged and binding a card does not
    // pop the slot.
    m_prevCount = Count();
    SetText();
}

int BuffProperty::Count() const {
    const IBuff* buff = m_card ? m_card->GetBuff(m_type) : nullptr;
    return buff ? buff->RemainDuration() : 0;
}

void BuffProperty::SetText() {
    if (!m_object) {
        return;
    }
    const int count = Count();
    if (m_autoShow) {
        m_object->SetActive(count > 0 || m_showZero);
    }
    if (m_text) {
        NumberText::Set(*m_text, count);
    }
}

void BuffProperty::Refresh(bool force) {
    const int count = Count();
    // Going from 3 to 2 redraws and pops; 2 to 2 does so only when forced.
    if (!force && count == m_prevCount) {
        return;
    }
    SetText();
    if (m_scaler) {
        m_scaler->StartUpdate();
    }
    m_prevCount = count;
}

void BuffProperty::Show(bool on) {
    if (m_object) {
        m_object->SetActive(on);
    }
}

void BuffProperty::SetTextEnable(bool on) {
    // The poison number is hidden, not greyed.
    if (m_text) {
        m_text->SetEnabled(on);
    }
}

/*
 * Heals the owner by the record's hp on Use, then notifies it so its listeners hear of the change.
 */
#include "cards/ConsumePotion.h"

#include "cards/ICard.h"
#include "core/GVar.h"
#include "core/Sound.h"
#include "data/DataPotion.h"

ConsumePotion::ConsumePotion(ICard* owner, std::shared_ptr<DataPotion> record)
    : m_owner(owner), m_data(record), m_card(std::move(record)) {}

int ConsumePotion::Number() const { return m_data ? m_data->hp : 0; }

bool ConsumePotion::Use() {
    // A refusal comes before the sound and the healing, so it changes nothing.
    if (!m_owner || !m_data || m_owner->HP()->IsMax()) {
        return false;
    }
    GVar::Sound().PlayEat();
    m_owner->HP()->Fill(m_data->hp);
    m_owner->NotifyDataChange();
    return true;
}

/*
 * Keeps a fixed row of item slots in which a null pointer marks a free one. Add, Throw, Clear and
 * Use alter a slot first and call NotifyChange afterwards, so a listener that reads back through
 * GetSlot sees the new content. The slot count is set once at construction, and IsValidIndex
 * guards the index given to Throw, GetSlot and, through GetSlot, Use.
 */
#include "cards/InventoryHero.h"

#include "core/GameInstance.h"
#include "engine/SceneObject.h"
#include "view/InventoryHeroView.h"

#include <algorithm>

// m_maxCount is declared before m_slots and so is initialised first; the vector's size depends on
// that order.
InventoryHero::InventoryHero()
    : m_maxCount(GameInstance::InventorySlotCount), m_slots(static_cast<std::size_t>(m_maxCount)) {}

void InventoryHero::OnCreate() { m_view = &Object().AddComponent<InventoryHeroView>(); }

int InventoryHero::ItemCount() const {
    return static_cast<int>(std::count_if(m_slots.begin(), m_slots.end(), [](const auto& slot) { return slot != nullptr; }));
}

void InventoryHero::SetOwner(ICard* owner) {
    m_owner = owner;
    if (m_view) {
        m_view->SetOwner(owner);
    }
}

bool InventoryHero::Add(IConsumeRef consume) {
    const auto free = std::find(m_slots.begin(), m_slots.end(), nullptr);
    if (free == m_slots.end()) {
        return false;
    }
    *free = std::move(consume);
    NotifyChange(static_cast<int>(free - m_slots.begin()));
    return true;
}

void InventoryHero::Throw(int index) {
    if (IsValidIndex(index)) {
        m_slots[static_cast<std::size_t>(index)].reset();
        NotifyChange(index);
    }
}

void InventoryHero::Clear() {
    for (int i = 0; i < m_maxCount; ++i) {
        m_slots[static_cast<std::size_t>(i)].reset();
        NotifyChange(i);
    }
}

bool InventoryHero::Use(int index) {
    IConsume* item = GetSlot(index);
    if (!item || !item->Use()) {
        return false;
    }
    // Emptied only after the item reported an effect, so a refused item stays in its slot and no
    // listener is called. GetSlot has already proved the index valid.
    m_slots[static_cast<std::size_t>(index)].reset();
    NotifyChange(index);
    return true;
}

IConsume* InventoryHero::GetSlot(int index) const {
    return IsValidIndex(index) ? m_slots[static_cast<std::size_t>(index)].get() : nullptr;
}

bool InventoryHero::IsValidIndex(int index) const { return index >= 0 && index < m_maxCount; }

bool InventoryHero::IsFull() const { return ItemCount() >= m_maxCount; }

DelegateHandle InventoryHero::AddListener(InventorySlotChangedDelegate::Function onChanged) {
    return m_onChanged.Add(std::move(onChanged));
}

void InventoryHero::NotifyChange(int index) { m_onChanged.Invoke(index, index); }

#pragma once

#include "engine/Component.h"
#include "view/BuffProperty.h"
#include "view/CardProperty.h"

#include <array>
#include <cstddef>
#include <vector>

class Button;
class CardAnim;
class CardMonsterSetting;
class Image;
class Scaler;
class SceneObject;
class Selectable;
class Text;

// The parts of a card's tree that its view works through: the number slots
// with their slot views, the marks, the face button and the clip player. The
// card templates link them as they build a tree, and they stay with the tree
// for every card it serves, whichever kind: a tree taken again from its pool
// has its template's shape, so the same objects and components.
class CardSlots : public Component {
public:
    // The number slots' objects, by the names the templates give them.
    enum eSlot : std::size_t { kHP, kDamage, kArmor, kGold, kLifeTime, kPoison, kHPMax, kSlotCount };

    // One number slot as its template built it: the badge, its number text
    // (the "Current" one of a current-of-maximum badge), the maximum's text and the pop.
    struct SlotParts {
        SceneObject* object = nullptr;
        Text* text = nullptr;
        Text* max = nullptr;
        Scaler* pop = nullptr;
    };
    // What a template built; any part may be missing.
    struct Parts {
        std::array<SlotParts, kSlotCount> slots{};
        SceneObject* shieldEdge = nullptr;
        SceneObject* autoAttackMark = nullptr;
        Button* button = nullptr;
        Scaler* buttonScaler = nullptr;
        // The face button's picture.
        Image* faceImage = nullptr;
        CardAnim* animator = nullptr;
        // The monsters' pictures, on the templates that carry them.
        CardMonsterSetting* monsterSetting = nullptr;
    };

    bool HasFrameHooks() const override { return false; }

    // Takes the tree's parts and makes a slot view of every number slot.
    void Link(const Parts& parts);

    const Parts& Found() const { return m_parts; }
    SceneObject* Slot(eSlot slot) const { return m_parts.slots[slot].object; }
    // The number view of a statistic's slot (kHP to kLifeTime), unbound until its view binds it.
    CardProperty& Stat(eSlot slot) { return m_stats[slot]; }
    // The "HPMax" slot's view, which shows current of maximum.
    CardProperty& HPMaxStat() { return m_stats[kHPMax]; }
    BuffProperty& Poison() { return m_poison; }
    // A control of the tree with its object, kept together so that walking
    // up from the control does not first load the control itself.
    struct Control {
        Selectable* control;
        const SceneObject* object;
    };
    // Every control in the tree, found on the first call.
    const std::vector<Control>& Controls();
    // Lets every slot view go of the card it showed.
    void Unbind();

protected:
    // A tree taken again keeps its own parts: they are this tree's objects,
    // where the prototype's values would point into the prototype.
    bool ResetFrom(const Component& pristine) override;

private:
    Parts m_parts;
    // Indexed by eSlot; the poison slot's entry stays unused, its view is m_poison.
    std::array<CardProperty, kSlotCount> m_stats;
    BuffProperty m_poison;
    std::vector<Control> m_controls;
    bool m_controlsFound = false;
};

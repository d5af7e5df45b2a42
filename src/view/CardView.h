#pragma once

#include "board/CardStat.h"
#include "board/CellIndex.h"
#include "cards/CardViewCreationParam.h"
#include "cards/ICardView.h"
#include "cards/IPropertyView.h"
#include "engine/Component.h"
#include "view/BuffProperty.h"
#include "view/CardProperty.h"
#include "view/CardSlots.h"

#include <array>
#include <optional>

class Button;
class CardAnim;
class Image;
class ICard;
class ICardInfoDialog;

// The plain card view: the face picture, the number slots, the placement and
// slides on the board panel, the strike and hurt clips, taps and long presses.
// A component on the card's own object; the card template builds the tree
// and links its parts in a CardSlots, which the view works through.
class CardView : public Component, public ICardView {
public:
    // At rest until the first slide, from the start: a new view has nothing to switch off.
    CardView() { SetEnabled(false); }

    int Width() const override { return m_width; }
    int Height() const override { return m_height; }
    const SpriteRef& Sprite() const override { return m_sprite; }
    void SetPosition(CellIndex index) override;
    void SetSize(Vector2 size) override;
    void SetSprite(const SpriteRef& sprite) override;
    bool IsVisible() const override;
    void SetVisible(bool on) override;
    bool IsEnable() const override;
    void SetEnable(bool on) override;
    void SetPropTextEnable(bool on) override;
    DelegateHandle AddClickedListener(CardClickedDelegate::Function listener) override;
    void RemoveClickedListener(DelegateHandle listener) override;
    DelegateHandle AddMovedListener(CardMovedDelegate::Function listener) override;
    void RemoveMovedListener(DelegateHandle listener) override;
    void Move(CellIndex index, float duration) override;
    void PauseAnimation() override {}
    void ResumeAnimation() override {}
    void StopAnimation() override {}
    float GetAnimationDuration() const override;
    void ShowProps(bool on) override;
    void RefreshProp(ePropType type, bool force) override;
    void StartScale() override;
    void SetAsLast() override;

    void Initialize(const CardViewCreationParam& param) override;
    virtual void OnDataChanged(ICard& card);
    void PlayAnimation(std::string_view name, bool keepPosition) override;
    bool IsPlayAnimation() const override;

    // The picture of the card's own rectangle, which is its background.
    void ChangeBackground(const SpriteRef& sprite);

    // A tap on the face: the tap listeners hear it unless the card information dialog is open.
    void OnPointerClick();
    // A long press: opens the card information dialog on this card.
    void OnPointerHold();

    ICard* Card() const { return m_cell; }
    const CardViewCreationParam& Param() const { return m_param; }
    IPropertyView& Prop(ePropType type) const;
    CellIndex MoveFrom() const { return m_moveFrom; }
    CellIndex MoveTo() const { return m_moveTo; }
    bool IsMoving() const { return m_elapsedMoveSec < m_moveSec; }

protected:
    // The creation step: takes the tree's parts and fills the slots with empty ones.
    void OnCreate() override;
    // The card leaves: the tree's slot views let go of it.
    void OnDestroy() override;
    // Advances a running slide.
    void OnUpdate() override;

    // Shows `prop`, one of the tree's slot views, in the slot of `type`.
    void SetProp(ePropType type, CardProperty& prop);
    void SetProp(ePropType type, BuffProperty& prop);
    // The panel position of a cell.
    Vector2 CellPosition(CellIndex index) const;
    // The tree's parts; none on a tree the card templates did not build.
    CardSlots* Slots() const { return m_slots; }
    SceneObject* HPObject() const { return Part(CardSlots::kHP); }
    SceneObject* HPMaxObject() const { return Part(CardSlots::kHPMax); }
    SceneObject* GoldObject() const { return Part(CardSlots::kGold); }
    SceneObject* PoisonObject() const { return Part(CardSlots::kPoison); }
    SceneObject* ShieldEdge() const { return m_slots ? m_slots->Found().shieldEdge : nullptr; }
    SceneObject* AutoAttackMark() const { return m_slots ? m_slots->Found().autoAttackMark : nullptr; }
    Button* FaceButton() const { return m_slots ? m_slots->Found().button : nullptr; }
    // The picture the face button shows now.
    SpriteRef FaceSprite() const;
    // The face button's image.
    Image* FaceImage() const { return m_slots ? m_slots->Found().faceImage : nullptr; }

private:
    static constexpr auto kPropCount = static_cast<std::size_t>(ePropType::Count);

    void UpdateMove();
    // Tells every slot, out of line so that the repeated answer stays a short call.
    [[gnu::noinline]] void TellPropTextEnable(bool on);
    // A control's object and those between it and the card are all active.
    bool IsReached(const SceneObject& controlObject) const;
    SceneObject* Part(CardSlots::eSlot slot) const { return m_slots ? m_slots->Slot(slot) : nullptr; }
    // Binds the number view of `slot` to `stat` and shows it in the slot of `type`.
    void ShowStat(ePropType type, CardSlots::eSlot slot, const CardStatRef& stat);

    CardSlots* m_slots = nullptr;
    // The tree's clip player, asked every frame whether it plays.
    CardAnim* m_animator = nullptr;
    int m_width = 0;
    int m_height = 0;
    SpriteRef m_sprite;
    // The slot views shown: the tree's own, or the shared one that shows nothing.
    std::array<IPropertyView*, kPropCount> m_props{};
    // Which of them are number and buff views, asked without a virtual call.
    std::array<CardProperty*, kPropCount> m_stats{};
    std::array<BuffProperty*, kPropCount> m_buffs{};
    // What the number slots were last told by SetPropTextEnable, if they all were.
    std::optional<bool> m_propTextEnabled;
    CardViewCreationParam m_param;
    ICard* m_cell = nullptr;
    CellIndex m_moveFrom = CellIndex::zero;
    CellIndex m_moveTo = CellIndex::zero;
    float m_moveSec = 0.0f;
    float m_elapsedMoveSec = 0.0f;
    CardClickedDelegate m_onCellClicked;
    CardMovedDelegate m_onCellMoved;
    ICardInfoDialog* m_infoDialog = nullptr;
};

#pragma once

#include "board/CardStat.h"
#include "board/CellIndex.h"
#include "cards/CardViewCreationParam.h"
#include "cards/ICardView.h"
#include "cards/IPropertyView.h"
#include "engine/Component.h"
#include "view/BuffProperty.h"
#include "view/CardProperty.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

class Button;
class CardAnim;
class Image;
class Selectable;
class ICard;
class ICardInfoDialog;
class Scaler;


// The plain card view: the face picture, the number slots, the placement and
// slides on the board panel, the strike and hurt clips, taps and long presses.
// A component on the card's own object, which the card template builds.
class CardView : public Component, public ICardView {
public:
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

    // What the view finds in its card's tree when it is created. A view kept
    // with its tree for the next card (TemplatePool::AddKept) keeps them: the
    // tree is the same one, in its template's shape and with its names.
    struct TreeLinks;
    TreeLinks TakeLinks();
    void RestoreLinks(TreeLinks links);

protected:
    // The creation step: finds the children and fills the slots with empty ones.
    void OnCreate() override;
    // Advances a running slide.
    void OnUpdate() override;

    void SetProp(ePropType type, std::unique_ptr<IPropertyView> prop);
    void SetProp(ePropType type, std::unique_ptr<CardProperty> prop);
    void SetProp(ePropType type, std::unique_ptr<BuffProperty> prop);
    // A view of `stat` in `slot`: a spare one of the slot made new, or a new one.
    std::unique_ptr<CardProperty> StatProperty(ePropType type, SceneObject* slot, const CardStatRef& stat, bool showMax);
    std::unique_ptr<BuffProperty> PoisonProperty(ICard& card);
    // The panel position of a cell.
    Vector2 CellPosition(CellIndex index) const;
    SceneObject* HPObject() const { return m_hp; }
    SceneObject* HPMaxObject() const { return m_hpMax; }
    // The "HPMax" slot as found when the view was initialised.
    SceneObject* HPMaxSlot() const { return m_parts.propSlots[kHPMaxSlot]; }
    SceneObject* ShieldEdge() const { return m_parts.shieldEdge; }
    SceneObject* AutoAttackMark() const { return m_parts.autoAttackMark; }
    Button* FaceButton() const { return m_parts.button; }
    // The picture the face button shows now.
    SpriteRef FaceSprite() const;
    // The face button's image, found when the view was created.
    Image* FaceImage() const { return m_parts.faceImage; }

private:
    // The named children the number slots show in, found in one walk at initialisation.
    enum eSlotName : std::size_t { kHPSlot, kDamageSlot, kArmorSlot, kGoldSlot, kLifeTimeSlot, kPoisonSlot, kHPMaxSlot, kSlotCount };

    void UpdateMove();
    // Tells every slot, out of line so that the repeated answer stays a short call.
    [[gnu::noinline]] void TellPropTextEnable(bool on);
    // Finds the named children and the face button's parts.
    void FindLinks();
    // Finds every control of the card's tree once; the tree keeps the shape its template gave it.
    void FindControls();
    // The control's object and those between it and the card are all active.
    bool IsReached(const Selectable& control) const;

    // The parts of the tree the view works through, found once per tree; a
    // reused tree hands them on to the next card's view.
    struct TreeParts {
        // The number slots' objects.
        std::array<SceneObject*, kSlotCount> propSlots{};
        SceneObject* shieldEdge = nullptr;
        SceneObject* autoAttackMark = nullptr;
        Button* button = nullptr;
        Scaler* buttonScaler = nullptr;
        // The face button's picture.
        Image* faceImage = nullptr;
        CardAnim* animator = nullptr;
    };

    TreeParts m_parts;
    int m_width = 0;
    int m_height = 0;
    SpriteRef m_sprite;
    SceneObject* m_hp = nullptr;
    SceneObject* m_hpMax = nullptr;
    std::vector<Selectable*> m_controls;
    bool m_controlsFound = false;
    // The slot views shown, each owned below or the shared one that shows nothing.
    std::array<IPropertyView*, static_cast<std::size_t>(ePropType::Count)> m_props{};
    std::array<std::unique_ptr<IPropertyView>, static_cast<std::size_t>(ePropType::Count)> m_ownedProps;
    // Which of the owned ones are number and buff views, kept with the tree for the next card.
    std::array<CardProperty*, static_cast<std::size_t>(ePropType::Count)> m_ownedStats{};
    std::array<BuffProperty*, static_cast<std::size_t>(ePropType::Count)> m_ownedBuffs{};
    // Slot views of the tree's last card, taken again by Initialize when they fit.
    std::array<std::unique_ptr<CardProperty>, static_cast<std::size_t>(ePropType::Count)> m_spareStats;
    std::array<std::unique_ptr<BuffProperty>, static_cast<std::size_t>(ePropType::Count)> m_spareBuffs;
    // What the number slots were last told by SetPropTextEnable, if they all were.
    std::optional<bool> m_propTextEnabled;
    CardViewCreationParam m_param;
    ICard* m_cell = nullptr;
    CellIndex m_moveFrom = CellIndex::zero;
    CellIndex m_moveTo = CellIndex::zero;
    float m_moveSec = 0.0f;
    float m_elapsedMoveSec = 0.0f;
    // Set once FindLinks ran on this tree, or its results were restored.
    bool m_linksFound = false;
    CardClickedDelegate m_onCellClicked;
    CardMovedDelegate m_onCellMoved;
    ICardInfoDialog* m_infoDialog = nullptr;
};

struct CardView::TreeLinks {
    TreeParts parts;
    std::vector<Selectable*> controls;
    bool controlsFound = false;
    std::array<std::unique_ptr<CardProperty>, static_cast<std::size_t>(ePropType::Count)> stats;
    std::array<std::unique_ptr<BuffProperty>, static_cast<std::size_t>(ePropType::Count)> buffs;
    bool found = false;
};

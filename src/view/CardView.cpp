#include "view/CardView.h"

#include "cards/ICard.h"
#include "core/GVar.h"
#include "core/Sound.h"
#include "data/DataCard.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/SceneObject.h"
#include "engine/Selectable.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "ui/PointerEvent.h"
#include "ui/SceneObjectUtil.h"
#include "ui/UIUtil.h"
#include "view/BuffProperty.h"
#include "view/CardAnim.h"
#include "view/CardProperty.h"
#include "view/ICardInfoDialog.h"
#include "view/NullPropertyView.h"
#include "view/Scaler.h"

#include <algorithm>
#include <cmath>
#include <string_view>

void CardView::SetPosition(CellIndex index) {
    Object().Rect().anchoredPosition = CellPosition(index);
    m_moveFrom = m_moveTo = index;
}

void CardView::SetSize(Vector2 size) {
    RectTransform& rect = Object().Rect();
    const Vector2 own = rect.sizeDelta;
    if (own.x > 0.0f && own.y > 0.0f) {
        rect.localScale = {size.x / own.x, size.y / own.y};
    }
}

void CardView::SetSprite(const SpriteRef& sprite) {
    m_sprite = sprite;
    if (m_parts.faceImage) {
        m_parts.faceImage->sprite = sprite;
    }
}

bool CardView::IsVisible() const { return UIUtil::IsVisible(*this); }

void CardView::SetVisible(bool on) { UIUtil::SetVisible(*this, on); }

bool CardView::IsEnable() const { return m_parts.button && m_parts.button->interactable; }

void CardView::SetEnable(bool on) {
    // What UIUtil::SetEnable does on the card's object, without walking the tree each time.
    if (!m_controlsFound) {
        FindControls();
    }
    for (Selectable* control : m_controls) {
        if (IsReached(*control)) {
            control->interactable = on;
        }
    }
}

void CardView::FindControls() {
    m_controls.clear();
    Object().GetComponentsInChildren(m_controls, true);
    m_controlsFound = true;
}

bool CardView::IsReached(const Selectable& control) const {
    const SceneObject* card = &Object();
    for (const SceneObject* object = &control.Object(); object != card; object = object->Parent()) {
        // A control taken out of the card's tree is not reached either.
        if (!object || !object->IsActiveSelf()) {
            return false;
        }
    }
    return true;
}

void CardView::SetPropTextEnable(bool on) {
    // The board asks every card each turn; only the number slots write their
    // texts' colours, so a repeat of the last answer would change nothing.
    if (m_propTextEnabled != on) {
        TellPropTextEnable(on);
    }
}

void CardView::TellPropTextEnable(bool on) {
    for (const auto& prop : m_props) {
        prop->SetTextEnable(on);
    }
    m_propTextEnabled = on;
}

DelegateHandle CardView::AddClickedListener(CardClickedDelegate::Function listener) {
    return m_onCellClicked.Add(std::move(listener));
}

void CardView::RemoveClickedListener(DelegateHandle listener) { m_onCellClicked.Remove(listener); }

DelegateHandle CardView::AddMovedListener(CardMovedDelegate::Function listener) {
    return m_onCellMoved.Add(std::move(listener));
}

void CardView::RemoveMovedListener(DelegateHandle listener) { m_onCellMoved.Remove(listener); }

void CardView::Move(CellIndex index, float duration) {
    // The slide starts from m_moveFrom, which changes only when a slide ends.
    m_moveTo = index;
    m_moveSec = duration;
    m_elapsedMoveSec = 0.0f;
    // Frames advance the view only while it slides.
    SetEnabled(true);
}

float CardView::GetAnimationDuration() const { return m_parts.animator ? m_parts.animator->GetClipLength() : 0.0f; }

void CardView::ShowProps(bool on) {
    for (const auto& prop : m_props) {
        prop->Show(on);
    }
}

void CardView::RefreshProp(ePropType type, bool force) {
    const auto index = static_cast<std::size_t>(type);
    if (index < m_props.size()) {
        m_props[index]->Refresh(force);
    }
}

void CardView::StartScale() {
    if (m_parts.buttonScaler) {
        m_parts.buttonScaler->StartUpdate();
    }
}

void CardView::SetAsLast() {
    // A card already drawn last, the one that struck the turn before, stays where it is.
    const SceneObject* parent = Object().Parent();
    if (parent && parent->Children().back().get() != &Object()) {
        Object().SetSiblingIndex(static_cast<int>(parent->ChildCount()));
    }
}

void CardView::Initialize(const CardViewCreationParam& param) {
    m_width = static_cast<int>(std::ceil(param.size.x));
    m_height = static_cast<int>(std::ceil(param.size.y));
    m_param = param;
    m_cell = param.card;
    if (!m_cell) {
        return;
    }
    ICard& card = *m_cell;
    card.AddListener([this](ICard& changed) { OnDataChanged(changed); });

    if (m_hp) {
        m_hp->SetActive(true);
    }
    if (m_hpMax) {
        m_hpMax->SetActive(false);
    }

    // The slots were found with the other named children when the view was created.
    SetProp(ePropType::HP, StatProperty(ePropType::HP, m_parts.propSlots[kHPSlot], card.HP(), false));
    SetProp(ePropType::Damage, StatProperty(ePropType::Damage, m_parts.propSlots[kDamageSlot], card.Damage(), false));
    SetProp(ePropType::Armor, StatProperty(ePropType::Armor, m_parts.propSlots[kArmorSlot], card.Armor(), false));
    SetProp(ePropType::Gold, StatProperty(ePropType::Gold, m_parts.propSlots[kGoldSlot], card.Gold(), false));
    SetProp(ePropType::LifeTime,
            StatProperty(ePropType::LifeTime, m_parts.propSlots[kLifeTimeSlot], card.LifeTime(), false));
    SetProp(ePropType::Poison, PoisonProperty(card));

    if (m_parts.button) {
        if (auto* pointer = m_parts.button->Object().GetComponent<PointerEvent>()) {
            pointer->SetCallback(nullptr, nullptr, [this](const PointerEventData&) { OnPointerClick(); }, nullptr,
                                 [this] { OnPointerHold(); });
        }
    }

    SetPosition(card.Index());
    SetSize(param.size);
    SetSprite(card.Data() ? card.Data()->Sprite : nullptr);
    SetVisible(param.visible);
    OnDataChanged(card);
}

void CardView::OnDataChanged(ICard& card) {
    // Every change of the card asks every slot; the number and buff slots are
    // asked without a virtual call, since most of them find nothing changed.
    for (std::size_t i = 0; i < m_props.size(); ++i) {
        if (CardProperty* stat = m_ownedStats[i]) {
            stat->Refresh(false);
        } else if (BuffProperty* buff = m_ownedBuffs[i]) {
            buff->Refresh(false);
        } else {
            m_props[i]->Refresh(false);
        }
    }
    if (m_parts.faceImage && !m_parts.faceImage->sprite) {
        m_parts.faceImage->sprite = card.View().Sprite();
    }
}

void CardView::PlayAnimation(std::string_view name, bool keepPosition) {
    if (m_parts.animator) {
        m_parts.animator->Trigger(name, keepPosition);
    }
}

bool CardView::IsPlayAnimation() const { return m_parts.animator && m_parts.animator->IsPlaying(); }

void CardView::ChangeBackground(const SpriteRef& sprite) {
    if (auto* image = Object().GetComponent<Image>()) {
        image->sprite = sprite;
    }
}

void CardView::OnPointerClick() {
    if (m_infoDialog && m_infoDialog->IsVisible()) {
        return;
    }
    if (m_cell) {
        m_onCellClicked.Invoke(*m_cell);
    }
}

void CardView::OnPointerHold() {
    GVar::Sound().PlayClick(false);
    if (m_infoDialog && m_cell) {
        m_infoDialog->Init();
        m_infoDialog->SetCard(*m_cell);
        m_infoDialog->Show();
    }
}

IPropertyView& CardView::Prop(ePropType type) const {
    const auto index = std::min(static_cast<std::size_t>(type), m_props.size() - 1);
    return *m_props[index];
}

void CardView::FindLinks() {
    SceneObject& self = Object();
    // Every named child the view uses, in one walk of the tree: the number
    // slots first, in slot order, then the marks.
    static constexpr std::array<std::string_view, kSlotCount + 2> kNames{
        "HP", "Damage", "Armor", "Gold", "LifeTime", "Poison", "HPMax", "Shield", "AutoAttack"};
    std::array<SceneObject*, kNames.size()> found{};
    SceneObjectUtil::FindObjectsInChildren(&self, kNames, found);
    std::copy_n(found.begin(), kSlotCount, m_parts.propSlots.begin());
    m_parts.shieldEdge = found[kSlotCount];
    m_parts.autoAttackMark = found[kSlotCount + 1];
    m_parts.button = self.GetComponentInChildren<Button>();
    m_parts.buttonScaler = m_parts.button ? m_parts.button->Object().GetComponent<Scaler>() : nullptr;
    m_parts.faceImage = m_parts.button ? m_parts.button->Object().GetComponent<Image>() : nullptr;
    m_parts.animator = self.GetComponent<CardAnim>();
    m_linksFound = true;
}

CardView::TreeLinks CardView::TakeLinks() {
    TreeLinks links;
    links.parts = m_parts;
    links.controls = std::move(m_controls);
    // The slots' parts stay found; what they showed of this card goes. A slot
    // view this card showed goes on unbound, else the spare one it was given.
    const auto handOn = [this](std::size_t slot, auto* shown, auto& taken, auto& spare) {
        if (shown) {
            m_ownedProps[slot].release();
            taken.reset(shown);
            taken->Unbind();
        } else {
            taken = std::move(spare);
        }
    };
    for (std::size_t i = 0; i < m_ownedProps.size(); ++i) {
        handOn(i, m_ownedStats[i], links.stats[i], m_spareStats[i]);
        handOn(i, m_ownedBuffs[i], links.buffs[i], m_spareBuffs[i]);
    }
    links.controlsFound = m_controlsFound;
    links.found = m_linksFound;
    return links;
}

void CardView::RestoreLinks(TreeLinks links) {
    m_parts = links.parts;
    m_controls = std::move(links.controls);
    m_spareStats = std::move(links.stats);
    m_spareBuffs = std::move(links.buffs);
    m_controlsFound = links.controlsFound;
    m_linksFound = links.found;
}

void CardView::OnCreate() {
    m_width = m_height = 0;
    m_sprite = nullptr;
    if (!m_linksFound) {
        FindLinks();
    }
    for (SceneObject* mark : {m_parts.shieldEdge, m_parts.autoAttackMark}) {
        if (mark) {
            mark->SetActive(false);
        }
    }
    m_hp = m_parts.propSlots[kHPSlot];
    m_hpMax = m_parts.propSlots[kHPMaxSlot];
    // Stateless: one slot that shows nothing serves every view.
    static NullPropertyView s_nothing;
    for (std::size_t i = 0; i < m_props.size(); ++i) {
        m_props[i] = &s_nothing;
        m_ownedProps[i].reset();
        m_ownedStats[i] = nullptr;
        m_ownedBuffs[i] = nullptr;
    }
    m_propTextEnabled.reset();
    m_cell = nullptr;
    m_param = CardViewCreationParam{};
    m_moveFrom = m_moveTo = CellIndex::zero;
    m_moveSec = m_elapsedMoveSec = 0.0f;
    // At rest until the first slide: the frame loop passes a disabled view by.
    SetEnabled(false);
    m_infoDialog = GetWorld().Service<ICardInfoDialog>();
}

void CardView::OnUpdate() { UpdateMove(); }

void CardView::UpdateMove() {
    if (!(m_elapsedMoveSec < m_moveSec)) {
        return;
    }
    m_elapsedMoveSec += GetTime().deltaTime;
    const Vector2 from = CellPosition(m_moveFrom);
    const Vector2 to = CellPosition(m_moveTo);
    const float t = std::clamp(m_elapsedMoveSec / m_moveSec, 0.0f, 1.0f);
    const Vector2 position = from + (to - from) * t;
    Object().Rect().anchoredPosition = position;
    // A clip started during or after the slide plays around the new place.
    if (m_parts.animator) {
        m_parts.animator->SetStartPosition(position);
    }
    if (t >= 1.0f) {
        m_moveSec = m_elapsedMoveSec = 0.0f;
        m_moveFrom = m_moveTo;
        SetEnabled(false);
        if (m_cell) {
            m_onCellMoved.Invoke(*m_cell);
        }
    }
}

void CardView::SetProp(ePropType type, std::unique_ptr<IPropertyView> prop) {
    const auto index = static_cast<std::size_t>(type);
    if (index < m_props.size()) {
        m_ownedStats[index] = nullptr;
        m_ownedBuffs[index] = nullptr;
        m_props[index] = prop.get();
        m_ownedProps[index] = std::move(prop);
        // The new slot has not been told yet.
        m_propTextEnabled.reset();
    }
}

void CardView::SetProp(ePropType type, std::unique_ptr<CardProperty> prop) {
    CardProperty* stat = prop.get();
    SetProp(type, std::unique_ptr<IPropertyView>(std::move(prop)));
    if (const auto index = static_cast<std::size_t>(type); index < m_props.size()) {
        m_ownedStats[index] = stat;
    }
}

void CardView::SetProp(ePropType type, std::unique_ptr<BuffProperty> prop) {
    BuffProperty* buff = prop.get();
    SetProp(type, std::unique_ptr<IPropertyView>(std::move(prop)));
    if (const auto index = static_cast<std::size_t>(type); index < m_props.size()) {
        m_ownedBuffs[index] = buff;
    }
}

std::unique_ptr<CardProperty> CardView::StatProperty(ePropType type, SceneObject* slot, const CardStatRef& stat,
                                                     bool showMax) {
    std::unique_ptr<CardProperty>& spare = m_spareStats[static_cast<std::size_t>(type)];
    if (spare && spare->Shows(slot, showMax)) {
        spare->Rebind(stat);
        return std::move(spare);
    }
    return std::make_unique<CardProperty>(slot, stat, showMax);
}

std::unique_ptr<BuffProperty> CardView::PoisonProperty(ICard& card) {
    SceneObject* slot = m_parts.propSlots[kPoisonSlot];
    std::unique_ptr<BuffProperty>& spare = m_spareBuffs[static_cast<std::size_t>(ePropType::Poison)];
    if (spare && spare->Object() == slot) {
        spare->Rebind(card, eBuffType::Poison);
        return std::move(spare);
    }
    return std::make_unique<BuffProperty>(slot, card, eBuffType::Poison);
}

Vector2 CardView::CellPosition(CellIndex index) const {
    return m_param.start + Vector2{static_cast<float>(index.col) * m_param.interval.x,
                                   static_cast<float>(index.row) * m_param.interval.y};
}

SpriteRef CardView::FaceSprite() const { return m_parts.faceImage ? m_parts.faceImage->sprite : nullptr; }

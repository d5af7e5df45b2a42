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
    // The hero's and monsters' views set their picture on every change of the
    // card, nearly always the one they show: a copy would only bump the counts.
    if (m_sprite != sprite) {
        m_sprite = sprite;
    }
    if (Image* face = FaceImage(); face && face->sprite != sprite) {
        face->sprite = sprite;
    }
}

bool CardView::IsVisible() const { return UIUtil::IsVisible(Object()); }

void CardView::SetVisible(bool on) { UIUtil::SetVisible(Object(), on); }

bool CardView::IsEnable() const {
    const Button* button = FaceButton();
    return button && button->interactable;
}

void CardView::SetEnable(bool on) {
    // What UIUtil::SetEnable does on the card's object, without walking the tree each time.
    if (!m_slots) {
        UIUtil::SetEnable(*this, on);
        return;
    }
    for (const CardSlots::Control& control : m_slots->Controls()) {
        if (IsReached(*control.object)) {
            control.control->interactable = on;
        }
    }
}

bool CardView::IsReached(const SceneObject& controlObject) const {
    const SceneObject* card = &Object();
    for (const SceneObject* object = &controlObject; object != card; object = object->Parent()) {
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

float CardView::GetAnimationDuration() const {
    return m_animator ? m_animator->GetClipLength() : 0.0f;
}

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
    if (Scaler* pop = m_slots ? m_slots->Found().buttonScaler : nullptr) {
        pop->StartUpdate();
    }
}

void CardView::SetAsLast() {
    // SetSiblingIndex leaves a card already drawn last where it is.
    if (const SceneObject* parent = Object().Parent()) {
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
    // Hidden first when the card is to start hidden: the badges shown below
    // then wake with the card when it is shown, rather than now and again then.
    SetVisible(param.visible);

    if (SceneObject* hp = HPObject()) {
        hp->SetActive(true);
    }
    if (SceneObject* hpMax = HPMaxObject()) {
        hpMax->SetActive(false);
    }

    if (m_slots) {
        ShowStat(ePropType::HP, CardSlots::kHP, card.HP());
        ShowStat(ePropType::Damage, CardSlots::kDamage, card.Damage());
        ShowStat(ePropType::Armor, CardSlots::kArmor, card.Armor());
        ShowStat(ePropType::Gold, CardSlots::kGold, card.Gold());
        ShowStat(ePropType::LifeTime, CardSlots::kLifeTime, card.LifeTime());
        BuffProperty& poison = m_slots->Poison();
        poison.Rebind(card, eBuffType::Poison);
        SetProp(ePropType::Poison, poison);
    }

    if (Button* button = FaceButton()) {
        if (auto* pointer = button->Object().GetComponent<PointerEvent>()) {
            pointer->SetClickAndHold([this](const PointerEventData&) { OnPointerClick(); }, [this] { OnPointerHold(); });
        }
    }

    SetPosition(card.Index());
    SetSize(param.size);
    SetSprite(card.Data() ? card.Data()->Sprite : nullptr);
    OnDataChanged(card);
}

void CardView::OnDataChanged(ICard& card) {
    // Every change of the card asks every slot, without a virtual call, since
    // most of them find nothing changed. A slot is a number view, a buff view
    // or the one that shows nothing, which has nothing to refresh.
    for (std::size_t i = 0; i < kPropCount; ++i) {
        if (CardProperty* stat = m_stats[i]) {
            stat->Refresh(false);
        } else if (BuffProperty* buff = m_buffs[i]) {
            buff->Refresh(false);
        }
    }
    if (Image* face = FaceImage(); face && !face->sprite) {
        face->sprite = card.View().Sprite();
    }
}

void CardView::PlayAnimation(std::string_view name, bool keepPosition) {
    if (m_animator) {
        m_animator->Trigger(name, keepPosition);
    }
}

bool CardView::IsPlayAnimation() const {
    return m_animator && m_animator->IsPlaying();
}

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

void CardView::OnCreate() {
    m_width = m_height = 0;
    m_sprite = nullptr;
    m_slots = Object().GetComponent<CardSlots>();
    m_animator = m_slots ? m_slots->Found().animator : nullptr;
    for (SceneObject* mark : {ShieldEdge(), AutoAttackMark()}) {
        if (mark) {
            mark->SetActive(false);
        }
    }
    // Stateless: one slot that shows nothing serves every view.
    static NullPropertyView s_nothing;
    m_props.fill(&s_nothing);
    m_stats.fill(nullptr);
    m_buffs.fill(nullptr);
    m_propTextEnabled.reset();
    m_cell = nullptr;
    m_param = CardViewCreationParam{};
    m_moveFrom = m_moveTo = CellIndex::zero;
    m_moveSec = m_elapsedMoveSec = 0.0f;
    m_infoDialog = GetWorld().Service<ICardInfoDialog>();
}

void CardView::OnDestroy() {
    if (m_slots) {
        m_slots->Unbind();
    }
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
    if (m_animator) {
        m_animator->SetStartPosition(position);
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

void CardView::SetProp(ePropType type, CardProperty& prop) {
    const auto index = static_cast<std::size_t>(type);
    if (index < kPropCount) {
        m_props[index] = m_stats[index] = &prop;
        m_buffs[index] = nullptr;
        // The new slot has not been told yet.
        m_propTextEnabled.reset();
    }
}

void CardView::SetProp(ePropType type, BuffProperty& prop) {
    const auto index = static_cast<std::size_t>(type);
    if (index < kPropCount) {
        m_props[index] = m_buffs[index] = &prop;
        m_stats[index] = nullptr;
        m_propTextEnabled.reset();
    }
}

void CardView::ShowStat(ePropType type, CardSlots::eSlot slot, const CardStatRef& stat) {
    CardProperty& prop = m_slots->Stat(slot);
    prop.Rebind(stat);
    SetProp(type, prop);
}

Vector2 CardView::CellPosition(CellIndex index) const {
    return m_param.start + Vector2{static_cast<float>(index.col) * m_param.interval.x,
                                   static_cast<float>(index.row) * m_param.interval.y};
}

SpriteRef CardView::FaceSprite() const {
    const Image* face = FaceImage();
    return face ? face->sprite : nullptr;
}

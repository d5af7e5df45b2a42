/*
 * Keeps one scroll position, the scroll bar's value from 0 to 1, and places the content by it.
 * Presses on the list, on buttons inside entries and on the bar end in ChangeInfoRegion, which
 * selects an entry and starts a glide; UpdateScroll moves the bar in fixed steps and LayOutContent
 * places the entries every frame. OnCreate must have found the children before OnStart lets the
 * subclass make the entries. Without a bar the position counts as 0.
 */
#include "scenes/ScrollList.h"

#include "engine/Button.h"
#include "engine/EventTrigger.h"
#include "engine/IInput.h"
#include "engine/IPlatform.h"
#include "engine/ScrollView.h"
#include "engine/Scrollbar.h"
#include "engine/World.h"
#include "ui/SceneObjectUtil.h"
#include "ui/UIUtil.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Lower bound for the length of a press, so a press and release in the same instant do not divide
// by zero.
constexpr float kMinPressSeconds = 0.0001f;
constexpr float kArrowRestDistance = 0.01f;
constexpr int kMousePointer = -1;

// Climbs to the topmost ancestor, because the arrows may lie outside the list's own subtree.
SceneObject& CanvasOf(SceneObject& object) {
    SceneObject* node = &object;
    while (node->Parent()) {
        node = node->Parent();
    }
    return *node;
}

}  // namespace

int ScrollList::Count() const { return m_content ? static_cast<int>(m_content->ChildCount()) : 0; }

void ScrollList::OnCreate() {
    m_content = SceneObjectUtil::FindObjectInChildren(this, "ListContent");
    SceneObjectUtil::RemoveChildren(m_content);

    m_scrollRect = SceneObjectUtil::FindComponentInChildren<ScrollView>(this, "List");
    if (m_scrollRect) {
        auto& trigger = m_scrollRect->Object().AddComponent<EventTrigger>();
        trigger.onPointerDown.Add([this](const PointerEventData& data) { OnScrollRectPointerDown(data); });
        trigger.onPointerUp.Add([this](const PointerEventData& data) { OnScrollRectPointerUp(data); });
    }
    m_scrollBar = SceneObjectUtil::FindComponentInChildren<Scrollbar>(this, "Scrollbar");
    if (m_scrollBar) {
        auto& trigger = m_scrollBar->Object().AddComponent<EventTrigger>();
        trigger.onPointerDown.Add([this](const PointerEventData& data) { OnScrollBarPointerDown(data); });
        trigger.onPointerUp.Add([this](const PointerEventData& data) { OnScrollBarPointerUp(data); });
        if (m_scrollRect) {
            m_scrollRect->content = m_content;
            m_scrollRect->horizontalScrollbar = m_scrollBar;
        }
    }

    SceneObject& canvas = CanvasOf(Object());
    m_left = SceneObjectUtil::FindComponentInChildren<Button>(&canvas, "Left");
    m_right = SceneObjectUtil::FindComponentInChildren<Button>(&canvas, "Right");
    if (m_left) {
        m_left->onClick.Add([this] { OnLeft(); });
        UIUtil::SetVisible(*m_left, false);
    }
    if (m_right) {
        m_right->onClick.Add([this] { OnRight(); });
        UIUtil::SetVisible(*m_right, false);
    }

    m_scrollRectDownSec = 0.0f;
    m_scrollRectDownPosition = {0.0f, 0.0f};
    Selected = -1;
    m_scrollBarTargetValue = 0.0f;
}

void ScrollList::OnStart() {
    if (!m_content) {
        return;
    }
    // The entries must exist before Select(0), as the arrows are set from Count. With Selected
    // still at -1, the subclass hears of a change from -1 to 0; an empty list selects nothing.
    InitContents(*m_content);
    if (m_content->ChildCount() > 0) {
        for (const auto& child : m_content->Children()) {
            child->Rect().localScale = {1.0f, 1.0f};
            PassPressesOn(*child);
        }
        Select(0);
    }
    LayOutContent();
}

void ScrollList::PassPressesOn(SceneObject& entry) {
    std::vector<Button*> buttons;
    entry.GetComponentsInChildren(buttons);
    for (Button* button : buttons) {
        SceneObject& object = button->Object();
        EventTrigger* trigger = object.GetComponent<EventTrigger>();
        if (!trigger) {
            trigger = &object.AddComponent<EventTrigger>();
        }
        trigger->onPointerDown.Add([this](const PointerEventData& data) { OnScrollRectPointerDown(data); });
        trigger->onPointerUp.Add([this, button](const PointerEventData& data) {
            // The click comes right after the release: a press that travelled is a swipe, not a tap.
            if (std::abs(data.position.x - m_scrollRectDownPosition.x) > ScrollThresholdX) {
                // The state is noted before it is switched off, so OnUpdate can give it back. A
                // press at x 300 released at 240 moved 60, more than the default 50, so its click
                // is held back.
                m_suppressedClicks.emplace_back(button, button->interactable);
                button->interactable = false;
            }
            OnScrollRectPointerUp(data);
        });
    }
}

// Does not check the range, so the caller passes a valid index. Selected changes before the hook
// runs, so a subclass reading it there sees the new entry.
void ScrollList::Select(int index) {
    if (index == Selected) {
        return;
    }
    const int prev = Selected;
    Selected = index;
    OnSelectionChanged(prev, index);
    UpdateArrowInteractable();
}

// Needs at least two entries, since it divides by Count() - 1; with five, index 3 gives 0.75.
float ScrollList::GetRatio(int index) const { return static_cast<float>(index) / static_cast<float>(Count() - 1); }

void ScrollList::ChangeInfoRegion(float ratio) {
    if (Count() < 2) {
        return;
    }
    // With five entries the step is 0.25: a ratio of 0.6 gives 2.4, so entry 2 and a target of
    // 0.5. The ratio should lie in 0..1, as the index is not clamped.
    const float step = 1.0f / static_cast<float>(Count() - 1);
    // Halves go to the even entry, as the platform's rounding does.
    const int index = static_cast<int>(std::nearbyint(ratio / step));
    Select(index);
    // Set even when Select changed nothing, so a short drag that stays with its entry still glides
    // back into place.
    m_scrollBarTargetValue = step * static_cast<float>(index);
    m_scrollBarRemainSec = ScrollSec;
}

void ScrollList::OnLeft() {
    if (Count() < 2) {
        return;
    }
    ChangeInfoRegion(GetRatio(std::clamp(Selected - 1, 0, Count() - 1)));
}

void ScrollList::OnRight() {
    if (Count() < 2) {
        return;
    }
    ChangeInfoRegion(GetRatio(std::clamp(Selected + 1, 0, Count() - 1)));
}

// Notes the start values that both the drag in OnUpdate and the swipe test at release measure
// from, and stops a running glide so it does not pull against the finger.
void ScrollList::OnScrollRectPointerDown(const PointerEventData& data) {
    m_scrollRectDownSec = RealTime();
    m_scrollRectDownPosition = data.position;
    m_scrollBarRemainSec = 0.0f;
    m_dragging = true;
    m_dragPointer = data.pointerId;
    m_dragStartValue = m_scrollBar ? m_scrollBar->Value() : 0.0f;
}

void ScrollList::OnScrollRectPointerUp(const PointerEventData& data) {
    m_dragging = false;
    const float dx = data.position.x - m_scrollRectDownPosition.x;
    const float dt = std::max(kMinPressSeconds, RealTime() - m_scrollRectDownSec);
    const float speed = dx / dt;
    // Both limits must be passed. Moving -120 in 0.2 s is a speed of -600, so the next entry
    // comes; a long drag that is too slow goes to the nearest entry instead.
    if (std::abs(dx) > ScrollThresholdX && std::abs(speed) > ScrollThresholdSpeed) {
        // A swipe to the right brings the previous entry in.
        if (Count() < 2) {
            return;
        }
        const int next = std::clamp(speed > 0.0f ? Selected - 1 : Selected + 1, 0, Count() - 1);
        ChangeInfoRegion(GetRatio(next));
        return;
    }
    ChangeInfoRegion(m_scrollBar ? m_scrollBar->Value() : 0.0f);
}

void ScrollList::OnScrollBarPointerDown(const PointerEventData&) { m_scrollBarRemainSec = 0.0f; }

void ScrollList::OnScrollBarPointerUp(const PointerEventData&) {
    ChangeInfoRegion(m_scrollBar ? m_scrollBar->Value() : 0.0f);
}

void ScrollList::UpdateArrowInteractable() {
    if (m_left) {
        m_left->interactable = Selected > 0;
    }
    if (m_right) {
        m_right->interactable = Selected < Count() - 1;
    }
}

void ScrollList::UpdateArrowVisible() {
    // The arrows vanish while the bar is more than 0.01 from its target, as in a drag or glide; at
    // the ends of the list they stay visible and are only disabled.
    const bool atRest = !m_scrollBar || std::abs(m_scrollBarTargetValue - m_scrollBar->Value()) <= kArrowRestDistance;
    if (m_left) {
        UIUtil::SetVisible(*m_left, atRest);
    }
    if (m_right) {
        UIUtil::SetVisible(*m_right, atRest);
    }
}

void ScrollList::UpdateScroll() {
    if (m_scrollBarRemainSec <= 0.0f || !m_scrollBar) {
        return;
    }
    m_scrollBarRemainSec -= GetTime().fixedDeltaTime;
    // t is the share of the glide still left, and each step closes 1 - t of the remaining gap.
    // With 0.1 s and steps of 0.02 s that is 20, 40, 60, 80 and then 100 percent, so the last step
    // lands on the target.
    const float t = std::clamp(m_scrollBarRemainSec / ScrollSec, 0.0f, 1.0f);
    const float value = m_scrollBar->Value();
    m_scrollBar->SetValue(value + (m_scrollBarTargetValue - value) * (1.0f - t));
}

void ScrollList::OnFixedUpdate() {
    UpdateScroll();
    UpdateArrowVisible();
}

void ScrollList::OnUpdate() {
    for (auto& [button, interactable] : m_suppressedClicks) {
        button->interactable = interactable;
    }
    m_suppressedClicks.clear();
    // While a finger holds the list, the entries follow it.
    Vector2 position;
    if (m_dragging && m_scrollBar && Count() > 1 && PointerPosition(m_dragPointer, position)) {
        // Dividing by the full travel makes the entries keep up with the finger: five entries of
        // 400 give 1600, so 100 to the right lowers the value by 0.0625, which shifts the content
        // by the same 100.
        const float span = EntryWidth() * static_cast<float>(Count() - 1);
        if (span > 0.0f) {
            m_scrollBar->SetValue(m_dragStartValue - (position.x - m_scrollRectDownPosition.x) / span);
        }
    }
    LayOutContent();
}

void ScrollList::LayOutContent() {
    if (!m_content) {
        return;
    }
    const float width = EntryWidth();
    const float value = m_scrollBar ? m_scrollBar->Value() : 0.0f;
    const int count = Count();
    for (int i = 0; i < count; ++i) {
        RectTransform& rect = m_content->Child(static_cast<std::size_t>(i))->Rect();
        rect.anchorMin = {0.0f, 0.0f};
        rect.anchorMax = {0.0f, 1.0f};
        rect.pivot = {0.0f, 0.5f};
        rect.sizeDelta = {width, 0.0f};
        rect.anchoredPosition = {width * static_cast<float>(i), 0.0f};
    }
    RectTransform& content = m_content->Rect();
    content.anchorMin = {0.0f, 0.0f};
    content.anchorMax = {0.0f, 1.0f};
    content.pivot = {0.0f, 0.5f};
    content.sizeDelta = {width * static_cast<float>(count), 0.0f};
    // Value 1 shows the last entry, so the travel is one width short of the content: five entries
    // of 400 at 0.5 shift by -800 and bring entry 2 to the left edge. The max keeps an empty list
    // at 0.
    content.anchoredPosition = {-value * width * static_cast<float>(std::max(0, count - 1)), 0.0f};
}

float ScrollList::EntryWidth() const {
    const SceneObject* viewport = m_scrollRect ? &m_scrollRect->Object() : m_content ? m_content->Parent() : nullptr;
    return viewport ? viewport->WorldRect().size.x : 0.0f;
}

bool ScrollList::PointerPosition(int pointerId, Vector2& position) const {
    const IInput& input = GetWorld().Platform().Input();
    if (pointerId == kMousePointer) {
        if (!input.GetMouseButton() && !input.GetMouseButtonUp()) {
            return false;
        }
        position = input.MousePosition();
        return true;
    }
    for (const TouchInput& touch : input.Touches()) {
        if (touch.fingerId == pointerId) {
            position = touch.position;
            return true;
        }
    }
    return false;
}

float ScrollList::RealTime() const { return GetWorld().Platform().RealTime(); }

#pragma once

#include "engine/Component.h"
#include "engine/Vector2.h"

#include <string>
#include <utility>
#include <vector>

class Button;
struct PointerEventData;
class SceneObject;
class ScrollView;
class Scrollbar;

// A horizontal list that shows one entry at a time and snaps to it: a swipe
// moves one entry, a slow drag snaps to the nearest entry, the arrows "Left"
// and "Right" step one entry. The entries are the children of "ListContent"
// inside the scroll view "List"; the scroll bar "Scrollbar" holds the position
// (0 the first entry, 1 the last). A subclass makes the entries and hears of
// every change of the selection.
class ScrollList : public Component {
public:
    // Template path of one entry; the subclass fills the list with it.
    std::string ContentPrefab;
    // A swipe is at least this far (canvas pixels) and this fast (pixels per second).
    float ScrollThresholdX = 50.0f;
    float ScrollThresholdSpeed = 50.0f;
    // Duration of the glide to the selected entry.
    float ScrollSec = 0.1f;

    int Selected = -1;
    int Count() const;

    void Select(int index);
    float GetRatio(int index) const;
    // Selects the entry nearest to scroll position `ratio` and glides there.
    void ChangeInfoRegion(float ratio);
    void OnLeft();
    void OnRight();

    void OnScrollRectPointerDown(const PointerEventData& data);
    void OnScrollRectPointerUp(const PointerEventData& data);
    void OnScrollBarPointerDown(const PointerEventData& data);
    void OnScrollBarPointerUp(const PointerEventData& data);

    void UpdateArrowInteractable();
    void UpdateArrowVisible();
    void UpdateScroll();

    Scrollbar* GetScrollbar() const { return m_scrollBar; }
    SceneObject* Content() const { return m_content; }
    float TargetValue() const { return m_scrollBarTargetValue; }

protected:
    // Makes the entries under `parent`.
    virtual void InitContents(SceneObject& parent) = 0;
    // The selection moved from `prev` (-1: none yet) to `current`.
    virtual void OnSelectionChanged(int prev, int current) = 0;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;

private:
    float RealTime() const;
    // The width of one entry: the viewport's.
    float EntryWidth() const;
    // Where the pointer `pointerId` is now, while it is down.
    bool PointerPosition(int pointerId, Vector2& position) const;
    // Lines the entries up side by side and shifts them to the scroll position.
    void LayOutContent();
    // A button inside an entry takes the press itself (so its click works);
    // its presses are passed on to the list, so a swipe may start on it.
    void PassPressesOn(SceneObject& entry);

    SceneObject* m_content = nullptr;
    ScrollView* m_scrollRect = nullptr;
    Scrollbar* m_scrollBar = nullptr;
    Button* m_left = nullptr;
    Button* m_right = nullptr;
    float m_scrollRectDownSec = 0.0f;
    Vector2 m_scrollRectDownPosition;
    float m_scrollBarTargetValue = 0.0f;
    float m_scrollBarRemainSec = 0.0f;
    // The finger dragging the list, and the scroll position when it went down.
    bool m_dragging = false;
    // Buttons held non-interactive for the click that ends a swipe begun on
    // them, with the state to give back at the next frame.
    std::vector<std::pair<Button*, bool>> m_suppressedClicks;
    int m_dragPointer = 0;
    float m_dragStartValue = 0.0f;
};

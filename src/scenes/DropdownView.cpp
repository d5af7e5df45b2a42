/*
 * Mirrors a Dropdown on screen by polling it. Each update copies the caption and compares
 * IsExpanded with m_list, whose being non-null means the option list is on screen; a mismatch
 * builds or removes the list. A tap on an option just tells the Dropdown, and the list goes once
 * an update finds it no longer expanded.
 */
#include "scenes/DropdownView.h"

#include "core/GVar.h"
#include "core/Sound.h"
#include "engine/Button.h"
#include "engine/Dropdown.h"
#include "engine/Image.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "scenes/UiKit.h"
#include "scenes/UiStyle.h"

void DropdownView::OnCreate() {
    m_dropdown = Object().GetComponent<Dropdown>();
    SceneObject* caption = Object().FindChild("Caption");
    m_caption = caption ? caption->GetComponent<Text>() : nullptr;
}

void DropdownView::OnUpdate() {
    if (!m_dropdown) {
        return;
    }
    if (m_caption) {
        m_caption->text = m_dropdown->CaptionText();
    }
    if (m_dropdown->IsExpanded() && !m_list) {
        ShowOptions();
    } else if (!m_dropdown->IsExpanded() && m_list) {
        HideOptions();
    }
}

void DropdownView::ShowOptions() {
    SceneObject& self = Object();
    // Options are as high as the control itself. A sizeDelta.y of zero or less gives no usable
    // height, so the minimum tap size stands in.
    const float rowHeight = self.Rect().sizeDelta.y > 0.0f ? self.Rect().sizeDelta.y : UiStyle::MinTapSize;
    m_list = &self.AddChild("Options");
    RectTransform listRect;
    // Anchored to the control's bottom edge with the pivot at the list's top, so it hangs below:
    // three options at a row height of 120 give a list 360 high.
    listRect.anchorMin = {0.0f, 0.0f};
    listRect.anchorMax = {1.0f, 0.0f};
    listRect.pivot = {0.5f, 1.0f};
    const auto& options = m_dropdown->Options();
    listRect.sizeDelta = {0.0f, rowHeight * static_cast<float>(options.size())};
    m_list->Rect() = listRect;
    for (std::size_t i = 0; i < options.size(); ++i) {
        RectTransform rowRect;
        rowRect.anchorMin = {0.0f, 1.0f};
        rowRect.anchorMax = {1.0f, 1.0f};
        rowRect.pivot = {0.5f, 1.0f};
        // Counted down from the list's top: with rows of 120, option 2 starts at -240.
        rowRect.anchoredPosition = {0.0f, -rowHeight * static_cast<float>(i)};
        rowRect.sizeDelta = {0.0f, rowHeight};
        const bool chosen = static_cast<int>(i) == m_dropdown->Value();
        Image& row = UiKit::Panel(*m_list, "Option" + std::to_string(i), rowRect,
                                  chosen ? UiStyle::Primary : UiStyle::SurfaceRaised);
        Text& label = UiKit::Label(row.Object(), "Text", RectTransform::Stretch(), UiStyle::BodySize,
                                   UiKit::TextColorOn(chosen ? UiStyle::Primary : UiStyle::SurfaceRaised));
        label.text = options[i];
        Button& button = row.Object().AddComponent<Button>();
        // The index is captured by value, because i has moved on by the time a tap comes.
        button.onClick.Add([this, index = static_cast<int>(i)] {
            GVar::Sound().PlayClick(false);
            m_dropdown->Choose(index);
        });
    }
    // Drawn last among its siblings, the open list lies over the controls below it.
    m_siblingIndex = self.SiblingIndex();
    if (self.Parent()) {
        self.SetSiblingIndex(static_cast<int>(self.Parent()->Children().size()) - 1);
    }
}

void DropdownView::HideOptions() {
    // Called with m_list set. The rows are destroyed, not hidden, so the next opening reads the
    // options afresh and highlights the value chosen by then.
    m_list->Destroy();
    m_list = nullptr;
    if (m_siblingIndex >= 0) {
        Object().SetSiblingIndex(m_siblingIndex);
        // -1 marks that there is no position to restore.
        m_siblingIndex = -1;
    }
}

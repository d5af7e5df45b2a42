#pragma once

#include "engine/Delegate.h"
#include "engine/PointerEventData.h"
#include "engine/Selectable.h"

#include <string>
#include <vector>

// A drop-down list: a caption showing the selected option, and an option list
// that opens on a tap. Choosing an option closes the list and reports its index.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    MulticastDelegate<int> onValueChanged;

    const std::vector<std::string>& Options() const { return m_options; }
    void ClearOptions() { m_options.clear(); }
    void AddOptions(const std::vector<std::string>& options) {
        m_options.insert(m_options.end(), options.begin(), options.end());
    }

    int Value() const { return m_value; }
    void SetValue(int value) {
        if (value != m_value) {
            m_value = value;
            onValueChanged.Invoke(value);
        }
    }
    void SetValueWithoutNotify(int value) { m_value = value; }
    std::string CaptionText() const {
        return m_value >= 0 && m_value < static_cast<int>(m_options.size()) ? m_options[m_value] : std::string();
    }

    bool IsExpanded() const { return m_expanded; }
    void Show() { m_expanded = true; }
    void Hide() { m_expanded = false; }
    // The player picks option `index` from the open list.
    void Choose(int index) {
        Hide();
        if (index >= 0 && index < static_cast<int>(m_options.size())) {
            SetValue(index);
        }
    }

    void OnPointerClick(const PointerEventData&) override {
        if (IsInteractable()) {
            m_expanded ? Hide() : Show();
        }
    }

private:
    std::vector<std::string> m_options;
    int m_value = 0;
    bool m_expanded = false;
};

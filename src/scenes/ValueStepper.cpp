/*
 * Turns taps on two child buttons into signed steps and displays the outcome, keeping no number
 * itself, so the value and its limits stay with the code that sets onStep and calls Show.
 */
#include "scenes/ValueStepper.h"

#include "engine/Button.h"
#include "engine/Text.h"
#include "ui/SceneObjectUtil.h"

void ValueStepper::OnCreate() {
    m_less = SceneObjectUtil::FindComponentInChildren<Button>(this, "Less");
    m_more = SceneObjectUtil::FindComponentInChildren<Button>(this, "More");
    m_value = SceneObjectUtil::FindComponentInChildren<Text>(this, "Value");
    for (auto [button, step] : {std::pair{m_less, -1}, std::pair{m_more, 1}}) {
        if (button) {
            button->onClick.Add([this, step = step] {
                // onStep is read at each tap, so it may be set or replaced after OnCreate.
                if (onStep) {
                    onStep(step);
                }
            });
        }
    }
}

void ValueStepper::Show(std::string_view value, bool canLess, bool canMore) {
    if (m_value) {
        m_value->text = value;
    }
    if (m_less) {
        m_less->interactable = canLess;
    }
    if (m_more) {
        m_more->interactable = canMore;
    }
}

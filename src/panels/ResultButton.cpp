/*
 * Gives the result dialog one handle on a button, its two texts and its listener. Init has no
 * guard and simply repeats the lookups, so ResultDialog can call it before each refill; until a
 * part is found, setters for it do nothing.
 */
#include "panels/ResultButton.h"

#include "engine/Button.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "ui/SceneObjectUtil.h"

void ResultButton::Init() {
    m_button = Object().GetComponent<Button>();
    m_text = SceneObjectUtil::FindComponentInChildren<Text>(this, "Text");
    m_subject = SceneObjectUtil::FindComponentInChildren<Text>(this, "Subject");
}

void ResultButton::SetText(const std::string& text) {
    if (m_text) {
        m_text->text = text;
    }
}

void ResultButton::SetSubject(const std::string& text) {
    if (m_subject) {
        m_subject->text = text;
    }
}

void ResultButton::SetClickListener(std::function<void()> callback) {
    if (m_button) {
        // The dialog sets its listeners again at every refill; without the clearing, one tap would
        // run the action several times.
        m_button->onClick.Clear();
        m_button->onClick.Add(std::move(callback));
    }
}

void ResultButton::SetEnable(bool on) {
    if (m_button) {
        m_button->interactable = on;
    }
}

/*
 * Looks up its mark and label children once on creation, then lets a controller push text and
 * state into them; a missing child just drops that part of the display.
 */
#include "scenes/CheckButton.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "ui/SceneObjectUtil.h"

void CheckButton::OnCreate() {
    m_check = SceneObjectUtil::FindComponentInChildren<Image>(this, "Check");
    m_text = SceneObjectUtil::FindComponentInChildren<Text>(this, "Text");
}

void CheckButton::SetText(std::string_view text) {
    if (m_text) {
        m_text->text = text;
    }
}

void CheckButton::SetCheck(bool on) {
    // Stored before the null check, so IsChecked answers rightly even without a mark.
    m_on = on;
    if (m_check) {
        m_check->sprite = on ? OnImage : OffImage;
    }
}

Button* CheckButton::GetButton() const { return Object().GetComponent<Button>(); }

#include "view/SystemMessage.h"

#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "engine/Time.h"

#include <algorithm>

void SystemMessage::Show(const std::string& text, Color color, float showSec) {
    // The template's place, learnt before a first ShowAbove moves it (a
    // banner hidden since its creation is created only when first shown).
    if (!m_home) {
        m_home = Object().Rect().anchoredPosition;
    }
    Object().Rect().anchoredPosition = *m_home;
    Object().SetActive(true);
    SetEnabled(true);
    if (m_text) {
        m_text->color = color;
        m_text->text = text;
    }
    m_remainSec = FadeOutSec + showSec;
}

void SystemMessage::ShowAbove(const SceneObject& area, const std::string& text, Color color, float showSec) {
    Show(text, color, showSec);
    const SceneObject* parent = Object().Parent();
    if (!parent) {
        return;
    }
    constexpr float kGap = 12.0f;
    // Anchored positions count from the centre of the parent's rectangle.
    const float centre = area.WorldRect().Max().y + kGap + Object().Rect().sizeDelta.y * 0.5f;
    Object().Rect().anchoredPosition.y = centre - parent->WorldRect().Center().y;
}

void SystemMessage::Hide() {
    Object().SetActive(false);
    SetEnabled(false);
}

void SystemMessage::OnCreate() {
    m_background = Object().GetComponent<Image>();
    m_text = Object().GetComponentInChildren<Text>();
    m_backgroundAlpha = m_background ? m_background->color.a : 1.0f;
    m_textAlpha = m_text ? m_text->color.a : 1.0f;
    m_remainSec = 0.0f;
}

void SystemMessage::OnFixedUpdate() {
    if (m_remainSec <= 0.0f) {
        Hide();
        return;
    }
    m_remainSec -= GetTime().fixedDeltaTime;
    // With FadeOutSec 0.3, 0.15 s left gives half of the remembered alpha. The clamp at 0 matters
    // on the last step, which can overshoot below zero.
    const float fade = m_remainSec < FadeOutSec ? std::max(m_remainSec, 0.0f) / FadeOutSec : 1.0f;
    // The remembered alphas, not the colour's own: a shown colour's alpha lasts until the first step.
    if (m_background) {
        m_background->color.a = fade * m_backgroundAlpha;
    }
    if (m_text) {
        m_text->color.a = fade * m_textAlpha;
    }
}

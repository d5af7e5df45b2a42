#include "view/ImageMessage.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "engine/Time.h"

void ImageMessage::Push(const ImageMessageParam& param) {
    if (m_current) {
        m_queue.push_back(param);
    } else {
        Show(param);
    }
}

void ImageMessage::Show(const ImageMessageParam& param) {
    Object().SetActive(true);
    SetEnabled(true);
    Setting.UpSec = param.UpSec;
    Setting.OnSec = param.OnSec;
    Setting.DownSec = param.DownSec;
    Setting.Initialize();
    m_current = param;
    if (m_image) {
        // Pictures carry no pixel size in this scene layer: the template's box,
        // drawn keeping the picture's aspect, stands for its native size.
        m_image->sprite = param.Sprite;
        m_image->Object().Rect().anchoredPosition.y = param.OffsetImage;
    }
    if (m_text) {
        m_text->text = param.Text;
        m_text->Object().Rect().anchoredPosition.y = param.OffsetText;
    }
    m_showSec = GetTime().realtimeSinceStartup;
    m_clicked = false;
    SetFrameIdle(false);
    SetAlpha(AlphaStart);
}

void ImageMessage::Hide() {
    Object().SetActive(false);
    SetEnabled(false);
    SetFrameIdle(false);
    m_current.reset();
}

void ImageMessage::OnClick() {
    if (!m_current) {
        return;
    }
    // Taps in the first half of the cycle are ignored, so the banner cannot be skipped at once.
    if (GetTime().realtimeSinceStartup - m_showSec >= Setting.GetCycle() * 0.5f) {
        Setting.FadeOut();
        m_clicked = true;
        SetFrameIdle(false);
    }
}

void ImageMessage::OnCreate() {
    m_image = Object().GetComponentInChildren<Image>();
    m_text = Object().GetComponentInChildren<::Text>();
    m_button = Object().GetComponentInChildren<Button>();
    if (m_button) {
        m_button->onClick.Add([this] { OnClick(); });
    }
    m_current.reset();
    m_queue.clear();
}

void ImageMessage::OnStart() {
    if (AutoStart) {
        ImageMessageParam param(Sprite, Text);
        param.UpSec = Setting.UpSec;
        param.OnSec = Setting.OnSec;
        param.DownSec = Setting.DownSec;
        param.OffsetImage = OffsetImage;
        param.OffsetText = OffsetText;
        Push(param);
    }
}

void ImageMessage::OnFixedUpdate() {
    if (!m_current) {
        if (m_queue.empty()) {
            SetEnabled(false);
            return;
        }
        const ImageMessageParam next = m_queue.front();
        m_queue.pop_front();
        Show(next);
    }
    // After up and on the banner holds until it is tapped.
    if (!Setting.IsDown() || m_clicked) {
        Setting.Update(GetTime().fixedDeltaTime);
    }
    SetAlpha(Setting.GetRatio());
    if (Setting.IsFinished()) {
        m_current.reset();
        // With requests waiting the banner stays on, so that the next step
        // shows the next one; hidden, it would get no more steps.
        if (m_queue.empty()) {
            Object().SetActive(false);
            SetEnabled(false);
        }
        return;
    }
    // Holding for a tap, every step would set the same alpha again: the
    // banner sits out the steps until a tap, Show or Hide.
    SetFrameIdle(Setting.IsDown() && !m_clicked);
}

void ImageMessage::SetAlpha(float alpha) {
    if (m_image) {
        m_image->color.a = alpha;
    }
    if (m_text) {
        m_text->color.a = alpha;
    }
}

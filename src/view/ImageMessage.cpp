#include "view/ImageMessage.h"

#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "engine/Time.h"

namespace {

// The component on the child `name` of `object`, else the first one on or below it.
template <typename T>
T* NamedOrFirst(const SceneObject& object, const char* name) {
    const SceneObject* child = object.FindChild(name);
    T* found = child ? child->GetComponent<T>() : nullptr;
    return found ? found : object.GetComponentInChildren<T>();
}

}  // namespace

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
    if (m_hint) {
        m_hint->text = param.Hint;
        m_hint->Object().SetActive(false);
    }
    m_showSec = GetTime().realtimeSinceStartup;
    m_clicked = false;
    m_closeWhenAllowed = false;
    SetFrameIdle(false);
    SetAlpha(AlphaStart);
}

void ImageMessage::Hide() {
    Object().SetActive(false);
    SetEnabled(false);
    SetFrameIdle(false);
    m_current.reset();
}

bool ImageMessage::MayClose() const {
    return GetTime().realtimeSinceStartup - m_showSec >= Setting.GetCycle() * 0.5f;
}

bool ImageMessage::IsHolding() const { return m_current && Setting.IsDown() && !m_clicked; }

void ImageMessage::Close() {
    Setting.FadeOut();
    m_clicked = true;
    m_closeWhenAllowed = false;
    SetFrameIdle(false);
}

void ImageMessage::OnClick() {
    if (!m_current || m_clicked) {
        return;
    }
    // The banner cannot be skipped at once: an early tap closes it once half its cycle has passed.
    if (MayClose()) {
        Close();
    } else {
        m_closeWhenAllowed = true;
        SetFrameIdle(false);
    }
}

void ImageMessage::OnCreate() {
    m_image = NamedOrFirst<Image>(Object(), "Picture");
    m_text = NamedOrFirst<::Text>(Object(), "Text");
    const SceneObject* hint = Object().FindChild("Hint");
    m_hint = hint ? hint->GetComponent<::Text>() : nullptr;
    m_button = Object().GetComponentInChildren<Button>();
    if (m_button) {
        m_button->onClick.Add([this] { OnClick(); });
    }
    std::vector<Graphic*> graphics;
    Object().GetComponentsInChildren(graphics);
    m_faded.clear();
    for (Graphic* graphic : graphics) {
        m_faded.push_back({graphic, graphic->color.a});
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
    if (m_closeWhenAllowed && MayClose()) {
        Close();
    }
    // After up and on the banner holds until it is tapped.
    if (!Setting.IsDown() || m_clicked) {
        Setting.Update(GetTime().fixedDeltaTime);
    }
    // Held, it is shown whole: the timer stops one step into its fall.
    SetAlpha(IsHolding() ? 1.0f : Setting.GetRatio());
    if (m_hint) {
        m_hint->Object().SetActive(IsHolding() && !m_hint->text.empty());
    }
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
    SetFrameIdle(IsHolding());
}

void ImageMessage::SetAlpha(float alpha) {
    for (const Faded& faded : m_faded) {
        faded.graphic->color.a = faded.alpha * alpha;
    }
}

#pragma once

#include "engine/Component.h"
#include "engine/Sprite.h"
#include "view/Updater.h"

#include <deque>
#include <optional>
#include <string>

class Button;
class Image;
class Text;

// One picture banner request.
struct ImageMessageParam {
    SpriteRef Sprite;
    std::string Text;
    float UpSec = 0.0f;
    float OnSec = 0.0f;
    float DownSec = 0.0f;
    float OffsetImage = 0.0f;  // vertical position of the picture
    float OffsetText = 0.0f;   // vertical position of the text

    ImageMessageParam() = default;
    ImageMessageParam(SpriteRef sprite, std::string text) : Sprite(std::move(sprite)), Text(std::move(text)) {}
};

// The queued picture banner: it fades in, holds until the player taps it (taps
// in the first half of its cycle are ignored), fades out, then shows the next
// queued request. Show and Hide switch its own object on and off, so put it
// on an object of its own ("Prefabs/Main/ImageMessage" is one).
class ImageMessage : public Component {
public:
    Updater Setting{0.3f, 0.7f, 0.3f};
    SpriteRef Sprite;
    std::string Text;
    float AlphaStart = 0.0f;
    bool AutoStart = false;
    float OffsetImage = 0.0f;
    float OffsetText = 0.0f;

    void Push(const ImageMessageParam& param);
    void Show(const ImageMessageParam& param);
    void Hide();
    void OnClick();

    const std::optional<ImageMessageParam>& Current() const { return m_current; }
    std::size_t QueueSize() const { return m_queue.size(); }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFixedUpdate() override;

private:
    void SetAlpha(float alpha);

    Image* m_image = nullptr;
    ::Text* m_text = nullptr;
    Button* m_button = nullptr;
    std::optional<ImageMessageParam> m_current;
    std::deque<ImageMessageParam> m_queue;
    float m_showSec = 0.0f;
    bool m_clicked = false;
};

#pragma once

#include "engine/Component.h"
#include "engine/Sprite.h"
#include "view/Updater.h"

#include <deque>
#include <vector>
#include <optional>
#include <string>

class Button;
class Graphic;
class Image;
class Text;

// One picture banner request.
struct ImageMessageParam {
    SpriteRef Sprite;
    std::string Text;
    // Shown while the banner waits for a tap ("" for none).
    std::string Hint;
    float UpSec = 0.0f;
    float OnSec = 0.0f;
    float DownSec = 0.0f;
    float OffsetImage = 0.0f;  // vertical position of the picture
    float OffsetText = 0.0f;   // vertical position of the text

    ImageMessageParam() = default;
    ImageMessageParam(SpriteRef sprite, std::string text) : Sprite(std::move(sprite)), Text(std::move(text)) {}
};

// The queued picture banner: it fades in, holds until the player taps it,
// fades out, then shows the next queued request. A tap in the first half of
// its cycle is kept and closes it once half the cycle has passed, so that the
// banner cannot be skipped at once and no tap on it is lost. While it holds
// it shows its hint (that a tap goes on). Show and Hide switch its own object
// on and off, so put it on an object of its own ("Prefabs/Main/ImageMessage"
// is one): the picture is its image "Picture" (else the first image), the
// text its text "Text" (else the first text), the hint its text "Hint". Every
// picture and text below it fades with the banner, from its own opacity.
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
    // The banner holds for a tap.
    bool IsHolding() const;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFixedUpdate() override;

private:
    void SetAlpha(float alpha);
    // Half the cycle has passed since the banner was shown: a tap may close it.
    bool MayClose() const;
    void Close();

    Image* m_image = nullptr;
    ::Text* m_text = nullptr;
    ::Text* m_hint = nullptr;
    Button* m_button = nullptr;
    // Every picture and text below the banner with the opacity its template gave it.
    struct Faded {
        Graphic* graphic;
        float alpha;
    };
    std::vector<Faded> m_faded;
    // A tap came before the banner could close: it closes as soon as it may.
    bool m_closeWhenAllowed = false;
    std::optional<ImageMessageParam> m_current;
    std::deque<ImageMessageParam> m_queue;
    float m_showSec = 0.0f;
    bool m_clicked = false;
};

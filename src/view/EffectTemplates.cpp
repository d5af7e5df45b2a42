/*
 * Each template here is a builder function that fills an empty object with components and
 * children, and registration files it in the resource store under a path. The six floaters share
 * one builder that differs only in colour; the hit flash and the two message banners have their
 * own. The components look up their parts later, by child name or by type, so names and child
 * order here are tied to the code in those components.
 */
#include "view/EffectTemplates.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/ResourceStore.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "view/DamageFloater.h"
#include "view/DamageTinter.h"
#include "view/ImageMessage.h"
#include "view/SystemMessage.h"
#include "view/Tinter.h"

namespace {

Text& AddText(SceneObject& parent, const char* name, int fontSize, Color color) {
    SceneObject& object = parent.AddChild(name);
    object.Rect() = RectTransform::Stretch();
    auto& text = object.AddComponent<Text>();
    text.fontSize = fontSize;
    text.bold = true;
    text.color = color;
    text.wrap = false;
    return text;
}

// The colour is captured by value, because the builder is kept in the store and runs after this
// call has returned.
ResourceStore::TemplateBuilder Floater(Color color) {
    return [color](SceneObject& object) {
        object.Rect() = RectTransform::Box({0.0f, 0.0f}, {160.0f, 56.0f});
        auto& floater = object.AddComponent<DamageFloater>();
        floater.Timing = Updater(0.15f, 0.35f, 0.4f);
        floater.Color = color;
        // Overrides the default of 0.5, so the number has faded out completely when it ends.
        floater.AlphaEnd = 0.0f;
        floater.XMinMax = {-40.0f, 40.0f};
        // With the start offset of 30, a number ends 80 to 130 above the pushed position: 30 + 30
        // + 20 at least, 30 + 50 + 40 at most.
        floater.YOnMinMax = {30.0f, 50.0f};
        floater.YEndMinMax = {20.0f, 40.0f};
        floater.Offset = {0.0f, 30.0f};
        AddText(object, "Text", 40, color);
    };
}

void BuildDamageTinter(SceneObject& object) {
    // A full-screen wash that never catches a tap.
    object.Rect() = RectTransform::Stretch();
    auto& image = object.AddComponent<Image>();
    image.raycastTarget = false;
    auto& tinter = object.AddComponent<Tinter>();
    tinter.InSec = 0.08f;
    tinter.OnSec = 0.08f;
    tinter.OutSec = 0.25f;
    tinter.OffSec = 0.05f;
    tinter.Count = 0;  // idle until a hit
    // Takes the Tinter from this same object; without one, its StartDamage and StartArmor do
    // nothing.
    object.AddComponent<DamageTinter>();
}

void BuildSystemMessage(SceneObject& object) {
    // Above the board, clear of its cards, over the best-scores lines of the score panel.
    object.Rect() = RectTransform::Box({0.0f, 410.0f}, {640.0f, 72.0f});
    auto& background = object.AddComponent<Image>();
    background.color = Color{0.0f, 0.0f, 0.0f, 0.9f};
    background.cornerRadius = 18.0f;
    background.raycastTarget = false;
    object.AddComponent<SystemMessage>();
    AddText(object, "Text", 30, Color::White());
}

void BuildImageMessage(SceneObject& object) {
    object.Rect() = RectTransform::Stretch();
    auto& message = object.AddComponent<ImageMessage>();
    message.AlphaStart = 0.0f;
    // The banner is in front of the board until it is tapped: a shade dims
    // the whole screen, and its band hides the cards behind its picture and
    // text, so that none of their numbers shows through the words.
    SceneObject& shade = object.AddChild("Shade");
    shade.Rect() = RectTransform::Stretch();
    auto& dim = shade.AddComponent<Image>();
    // ImageMessage remembers each graphic's own alpha and multiplies it by the fade, so at half
    // fade this shade has 0.55 × 0.5 = 0.275.
    dim.color = Color{0.0f, 0.0f, 0.0f, 0.55f};
    dim.raycastTarget = false;
    SceneObject& band = object.AddChild("Band");
    // Spans -305 to 185 in height, which takes in the hint line at -272 to -228.
    band.Rect() = RectTransform::Box({0.0f, -60.0f}, {700.0f, 490.0f});
    auto& face = band.AddComponent<Image>();
    face.color = Color{0.212f, 0.231f, 0.306f, 1.0f};
    face.cornerRadius = 24.0f;
    face.raycastTarget = false;
    // ImageMessage finds this child by name. Under another name it would fall back to the first
    // Image in the tree, and the sprite would land on the shade. Its height is set anew from
    // OffsetImage by each Show.
    SceneObject& picture = object.AddChild("Picture");
    picture.Rect() = RectTransform::Box({0.0f, 0.0f}, {260.0f, 260.0f});
    auto& image = picture.AddComponent<Image>();
    image.preserveAspect = true;
    image.raycastTarget = false;
    SceneObject& label = object.AddChild("Text");
    label.Rect() = RectTransform::Box({0.0f, 0.0f}, {660.0f, 80.0f});
    auto& text = label.AddComponent<Text>();
    text.fontSize = 48;
    text.bold = true;
    SceneObject& hint = object.AddChild("Hint");
    hint.Rect() = RectTransform::Box({0.0f, -250.0f}, {660.0f, 44.0f});
    auto& hintText = hint.AddComponent<Text>();
    hintText.fontSize = 28;
    hintText.color = Color{0.663f, 0.682f, 0.749f, 1.0f};
    // ImageMessage switches the hint on only while the banner holds for a tap and has a hint text.
    hint.SetActive(false);
    // A clear full-screen button: a tap anywhere counts as a tap on the banner.
    SceneObject& catcher = object.AddChild("Catcher");
    catcher.Rect() = RectTransform::Stretch();
    catcher.AddComponent<Image>().color = Color::Clear();
    catcher.AddComponent<Button>();
}

}  // namespace

// The floater paths repeat the default template strings in DamageFloaterPool, so a path must
// change in both places.
void EffectTemplates::Register(ResourceStore& resources) {
    resources.RegisterTemplate(kDamageFloater, Floater(Color{1.0f, 0.15f, 0.1f, 1.0f}));
    resources.RegisterTemplate(kHPFloater, Floater(Color{0.25f, 0.9f, 0.3f, 1.0f}));
    resources.RegisterTemplate(kWeaponFloater, Floater(Color{1.0f, 0.6f, 0.1f, 1.0f}));
    resources.RegisterTemplate(kArmorFloater, Floater(Color{0.3f, 0.55f, 1.0f, 1.0f}));
    resources.RegisterTemplate(kGoldFloater, Floater(Color{1.0f, 0.85f, 0.1f, 1.0f}));
    resources.RegisterTemplate(kScoreFloater, Floater(Color::White()));
    resources.RegisterTemplate(kDamageTinter, BuildDamageTinter);
    resources.RegisterTemplate(kSystemMessage, BuildSystemMessage);
    resources.RegisterTemplate(kImageMessage, BuildImageMessage);
}

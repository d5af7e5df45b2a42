#include "view/CardTemplates.h"

#include "cards/CardHeroSetting.h"
#include "cards/CardMonsterSetting.h"
#include "engine/Animation.h"
#include "engine/Button.h"
#include "engine/EventTrigger.h"
#include "engine/Image.h"
#include "engine/ResourceStore.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "ui/PointerEvent.h"
#include "view/CardAnim.h"
#include "view/CardSlots.h"
#include "view/EffectTemplates.h"
#include "view/Scaler.h"

#include <memory>
#include <string>

namespace {

constexpr float kBadgeSize = 44.0f;
constexpr float kBadgeInset = 26.0f;
constexpr int kNumberFontSize = 30;
// How far a strike lunges towards its neighbour.
constexpr float kLunge = 26.0f;

RectTransform Inset(float inset) {
    RectTransform rect = RectTransform::Stretch();
    rect.sizeDelta = {-2.0f * inset, -2.0f * inset};
    return rect;
}

// A box anchored to the point `anchor` of the card (0..1 on each axis).
RectTransform Anchored(Vector2 anchor, Vector2 position, Vector2 size) {
    RectTransform rect;
    rect.anchorMin = rect.anchorMax = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

Image& AddPlainImage(SceneObject& object, Color color, float cornerRadius) {
    auto& image = object.AddComponent<Image>();
    image.color = color;
    image.cornerRadius = cornerRadius;
    image.raycastTarget = false;
    return image;
}

Text& AddBoldText(SceneObject& object, int fontSize, Color color) {
    auto& text = object.AddComponent<Text>();
    text.fontSize = fontSize;
    text.bold = true;
    text.color = color;
    text.wrap = false;
    return text;
}

Text& AddText(SceneObject& parent, const char* name, RectTransform rect, int fontSize, Color color) {
    SceneObject& object = parent.AddChild(name);
    object.Rect() = rect;
    return AddBoldText(object, fontSize, color);
}

// A number badge with its number on top and a pop on change. Each kind of
// badge has a shape of its own (Sprites/Badges/<name>: a heart for HP, a
// diamond for damage, a shield for armour, a ringed coin for gold, a hexagon
// for life time, a drop for poison), so the kinds are told apart without
// their colours. The shapes are painted in the badge colours, drawn untinted.
// An object's components are drawn in order, so the text sits on the badge
// object itself, over its image, instead of in a child of the same rectangle.
CardSlots::SlotParts AddNumber(SceneObject& card, ResourceStore& resources, const char* name, Vector2 anchor,
                               Vector2 position, Color text) {
    SceneObject& object = card.AddChild(name);
    object.Rect() = Anchored(anchor, position, {kBadgeSize, kBadgeSize});
    Image& shape = AddPlainImage(object, Color::White(), 0.0f);
    shape.sprite = resources.LoadSprite(std::string("Sprites/Badges/") + name);
    Scaler& pop = object.AddComponent<Scaler>();
    Text& number = AddBoldText(object, kNumberFontSize, text);
    return {&object, &number, nullptr, &pop};
}

// The HP badge in current-of-maximum form: "Current" large, then "/" and
// "Max" small, so the two numbers read as one value of the other.
CardSlots::SlotParts AddHPMax(SceneObject& card, Color badge) {
    SceneObject& object = card.AddChild("HPMax");
    object.Rect() = Anchored({0.0f, 0.0f}, {kBadgeInset + 24.0f, kBadgeInset}, {92.0f, kBadgeSize});
    AddPlainImage(object, badge, kBadgeSize * 0.5f);
    Scaler& pop = object.AddComponent<Scaler>();
    const Color small{0.85f, 0.85f, 0.85f, 1.0f};
    RectTransform current = RectTransform::Stretch();
    current.anchorMax = {0.52f, 1.0f};
    Text& currentText = AddText(object, "Current", current, kNumberFontSize, Color::White());
    RectTransform separator = RectTransform::Stretch();
    separator.anchorMin = {0.48f, 0.0f};
    separator.anchorMax = {0.62f, 1.0f};
    // Appended rather than assigned: g++ 12 falsely reports an overlapping copy
    // (-Wrestrict) for a one-character literal assigned here.
    AddText(object, "Separator", separator, 20, small).text.push_back('/');
    RectTransform max = RectTransform::Stretch();
    max.anchorMin = {0.58f, 0.0f};
    Text& maxText = AddText(object, "Max", max, 20, small);
    return {&object, &currentText, &maxText, &pop};
}

AnimationClip Lunge(Vector2 direction) {
    AnimationClip clip;
    clip.length = 0.25f;
    clip.position = {{0.0f, {0.0f, 0.0f}}, {0.1f, direction * kLunge}, {0.25f, {0.0f, 0.0f}}};
    return clip;
}

AnimationClip Damaged() {
    AnimationClip clip;
    clip.length = 0.3f;
    clip.position = {{0.0f, {0.0f, 0.0f}},  {0.05f, {-8.0f, 0.0f}}, {0.1f, {8.0f, 0.0f}},
                     {0.15f, {-6.0f, 0.0f}}, {0.2f, {6.0f, 0.0f}},   {0.25f, {-2.0f, 0.0f}},
                     {0.3f, {0.0f, 0.0f}}};
    clip.scale = {{0.0f, {1.0f, 1.0f}}, {0.08f, {1.06f, 0.92f}}, {0.3f, {1.0f, 1.0f}}};
    return clip;
}

// Every card plays the same clips: built once, shared by all of them.
std::shared_ptr<const Animation::ClipTable> CardClips() {
    static const std::shared_ptr<const Animation::ClipTable> clips = [] {
        auto table = std::make_shared<Animation::ClipTable>();
        table->emplace("AttackUp", Lunge({0.0f, 1.0f}));
        table->emplace("AttackDown", Lunge({0.0f, -1.0f}));
        table->emplace("AttackRight", Lunge({1.0f, 0.0f}));
        table->emplace("AttackLeft", Lunge({-1.0f, 0.0f}));
        table->emplace("Damaged", Damaged());
        return std::shared_ptr<const Animation::ClipTable>(std::move(table));
    }();
    return clips;
}

// The marks only some kinds of card ever show; the others are built without them.
struct CardMarks {
    // The shield rim, the current-of-maximum HP badge and the hero's settings.
    bool hero = false;
    // The mark of an automatic strike and the monsters' settings.
    bool autoAttack = false;
};

void BuildCard(SceneObject& card, CardMarks marks, ResourceStore& resources) {
    // Placed in panel coordinates from the panel's bottom-left corner.
    RectTransform& rect = card.Rect();
    rect.anchorMin = rect.anchorMax = {0.0f, 0.0f};
    rect.sizeDelta = {CardTemplates::kCardWidth, CardTemplates::kCardHeight};

    CardSlots::Parts parts;
    card.AddComponent<Animation>().ShareClips(CardClips());
    parts.animator = &card.AddComponent<CardAnim>();
    // The pictures the hero's and the monsters' views put on their cards;
    // only the templates of those kinds carry them.
    if (marks.hero) {
        card.AddComponent<CardHeroSetting>();
    }
    if (marks.autoAttack) {
        parts.monsterSetting = &card.AddComponent<CardMonsterSetting>();
    }
    // The card's own rectangle is its background, drawn before every child.
    AddPlainImage(card, Color{0.22f, 0.19f, 0.17f, 1.0f}, 14.0f);
    // Linked once everything below is built, for the card views to work through.
    CardSlots& slots = card.AddComponent<CardSlots>();

    if (marks.hero) {
        // Drawn under the face, so it shows as a rim around it.
        SceneObject& shield = card.AddChild("Shield");
        shield.Rect() = Inset(3.0f);
        AddPlainImage(shield, Color{0.35f, 0.6f, 1.0f, 1.0f}, 12.0f);
        // Shown by the hero's view only while a shield is worn.
        shield.SetActive(false);
        parts.shieldEdge = &shield;
    }

    SceneObject& face = card.AddChild("Face");
    face.Rect() = Inset(10.0f);
    auto& picture = face.AddComponent<Image>();
    picture.preserveAspect = true;
    parts.faceImage = &picture;
    parts.button = &face.AddComponent<Button>();
    face.AddComponent<EventTrigger>();
    face.AddComponent<PointerEvent>();
    parts.buttonScaler = &face.AddComponent<Scaler>();

    if (marks.autoAttack) {
        SceneObject& autoAttack = card.AddChild("AutoAttack");
        autoAttack.Rect() = Anchored({0.5f, 1.0f}, {0.0f, -16.0f}, {26.0f, 26.0f});
        AddPlainImage(autoAttack, Color{0.9f, 0.15f, 0.1f, 1.0f}, 13.0f);
        // Shown by the monsters' view only on those that strike by themselves.
        autoAttack.SetActive(false);
        parts.autoAttackMark = &autoAttack;
    }

    const Color white = Color::White();
    // The hero's current-of-maximum badge is the only wide one: its shape is its own.
    const Color hpBadge{0.72f, 0.1f, 0.16f, 0.95f};
    auto& slot = parts.slots;
    slot[CardSlots::kHP] = AddNumber(card, resources, "HP", {0.0f, 0.0f}, {kBadgeInset, kBadgeInset}, white);
    if (marks.hero) {
        slot[CardSlots::kHPMax] = AddHPMax(card, hpBadge);
    }
    slot[CardSlots::kDamage] = AddNumber(card, resources, "Damage", {0.0f, 1.0f}, {kBadgeInset, -kBadgeInset}, white);
    slot[CardSlots::kArmor] = AddNumber(card, resources, "Armor", {1.0f, 1.0f}, {-kBadgeInset, -kBadgeInset}, white);
    slot[CardSlots::kGold] = AddNumber(card, resources, "Gold", {1.0f, 0.0f}, {-kBadgeInset, kBadgeInset},
                                       Color{0.2f, 0.15f, 0.0f, 1.0f});
    // Life time shares the top-right corner with armour: no card has both.
    slot[CardSlots::kLifeTime] =
        AddNumber(card, resources, "LifeTime", {1.0f, 1.0f}, {-kBadgeInset, -kBadgeInset}, white);
    slot[CardSlots::kPoison] = AddNumber(card, resources, "Poison", {0.5f, 0.0f}, {0.0f, kBadgeInset}, white);
    // The views show or hide every badge from its value as they bind a card,
    // and most cards have no damage, armour, gold, life time or poison: those
    // badges start hidden, so that a new card has nothing to hide and their
    // parts wake only on the cards that show them. The hero's own badge, too.
    for (const CardSlots::eSlot hidden :
         {CardSlots::kDamage, CardSlots::kArmor, CardSlots::kGold, CardSlots::kLifeTime, CardSlots::kPoison,
          CardSlots::kHPMax}) {
        if (SceneObject* badge = slot[hidden].object) {
            badge->SetActive(false);
        }
    }
    slots.Link(parts);
}

}  // namespace

void CardTemplates::Register(ResourceStore& resources) {
    // The templates live in `resources`, which they load their badge shapes from.
    resources.RegisterTemplate(kCardPrefab, [&resources](SceneObject& card) { BuildCard(card, {true, true}, resources); });
    resources.RegisterTemplate(kMonsterCardPrefab,
                               [&resources](SceneObject& card) { BuildCard(card, {false, true}, resources); });
    resources.RegisterTemplate(kPlainCardPrefab,
                               [&resources](SceneObject& card) { BuildCard(card, {false, false}, resources); });
    EffectTemplates::Register(resources);
}

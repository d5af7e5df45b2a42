#pragma once

class ResourceStore;

// Registers the object templates of the play-screen presentation: the card
// templates and, through EffectTemplates, the floaters, the hit flash and the
// two banners.
class CardTemplates {
public:
    static constexpr const char* kCardPrefab = "Prefabs/Main/Card/CardPrefab";
    // The card template without the hero's "HPMax" badge, which no other kind shows.
    static constexpr const char* kPlainCardPrefab = "Prefabs/Main/Card/PlainCardPrefab";
    // The card template's rectangle: a portrait card.
    static constexpr float kCardWidth = 150.0f;
    static constexpr float kCardHeight = 200.0f;

    static void Register(ResourceStore& resources);
};

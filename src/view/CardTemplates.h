#pragma once

class ResourceStore;

// Registers the object templates of the play-screen presentation: the card
// templates and, through EffectTemplates, the floaters, the hit flash and the
// two banners.
class CardTemplates {
public:
    // The whole card: every mark any kind shows.
    static constexpr const char* kCardPrefab = "Prefabs/Main/Card/CardPrefab";
    // Without the hero's marks ("Shield", "HPMax"), which no other kind shows.
    static constexpr const char* kMonsterCardPrefab = "Prefabs/Main/Card/MonsterCardPrefab";
    // Without the monsters' "AutoAttack" mark either.
    static constexpr const char* kPlainCardPrefab = "Prefabs/Main/Card/PlainCardPrefab";
    // The card template's rectangle: a portrait card.
    static constexpr float kCardWidth = 150.0f;
    static constexpr float kCardHeight = 200.0f;

    static void Register(ResourceStore& resources);
};

#pragma once

class ResourceStore;

// Registers the templates of the play screen's effects: one floater per
// DamageFloaterPool kind, the hit flash object named "DamageTinter", and the
// message banners. Each is its own object, to be placed under the screen.
class EffectTemplates {
public:
    static constexpr const char* kDamageFloater = "Prefabs/Main/Floater/Damage";
    static constexpr const char* kHPFloater = "Prefabs/Main/Floater/HP";
    static constexpr const char* kWeaponFloater = "Prefabs/Main/Floater/Weapon";
    static constexpr const char* kArmorFloater = "Prefabs/Main/Floater/Armor";
    static constexpr const char* kGoldFloater = "Prefabs/Main/Floater/Gold";
    static constexpr const char* kScoreFloater = "Prefabs/Main/Floater/Score";
    static constexpr const char* kDamageTinter = "Prefabs/Main/DamageTinter";
    static constexpr const char* kSystemMessage = "Prefabs/Main/SystemMessage";
    static constexpr const char* kImageMessage = "Prefabs/Main/ImageMessage";

    static void Register(ResourceStore& resources);
};

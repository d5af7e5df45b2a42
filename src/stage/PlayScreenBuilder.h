#pragma once

#include <functional>

class SceneObject;
class Stage;
class World;

// Builds the play screen without a window: the board panel, the floaters,
// the two banners, the item offer, the target selection and the stage, in
// this order, so that every part exists when the stage looks it up. The card
// and effect templates must be registered first (CardTemplates::Register).
// The stage deals the first board when the world runs its next frame.
class PlayScreenBuilder {
public:
    static constexpr const char* kRootName = "PlayScreen";

    // What a screen adds to the play screen: panels drawn over the board and
    // under the effects, and dialogs drawn over the item offer. Both are
    // built before the stage, which finds them when it is created.
    struct Parts {
        std::function<void(SceneObject& root)> panels;
        std::function<void(SceneObject& root)> dialogs;
    };

    static Stage& Build(World& world);
    // Builds the play screen into `root` (a new scene root, or a template's
    // root that is not live yet); no hook runs while it is being built.
    static Stage& BuildInto(SceneObject& root, const Parts& parts);

private:
    static void BuildItemBuyDialog(SceneObject& parent);
    static void BuildItemBuySlot(SceneObject& items, int index);
};

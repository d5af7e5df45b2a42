#pragma once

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

    static Stage& Build(World& world);

private:
    static void BuildItemBuyDialog(SceneObject& parent);
    static void BuildItemBuySlot(SceneObject& items, int index);
};

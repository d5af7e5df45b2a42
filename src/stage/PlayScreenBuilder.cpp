/*
 * Assembles the play screen's object tree in code, with sizes, positions and components. Build
 * makes a fresh root and hands it to BuildInto, which switches the root off, adds the parts from
 * the board panel to the stage, and then restores the root's earlier state. The item offer is
 * built by its own helpers, down to the single slot. The object names are a contract: the dialog
 * and its slots find their parts by them at run time.
 */
#include "stage/PlayScreenBuilder.h"

#include "engine/Button.h"
#include "engine/GridLayout.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "skills/SelectMode.h"
#include "stage/AnimationPace.h"
#include "stage/ItemBuyDialog.h"
#include "stage/ItemBuySlot.h"
#include "stage/Stage.h"
#include "ui/PointerEvent.h"
#include "view/DamageFloaterPool.h"
#include "view/EffectTemplates.h"
#include "view/PlayPanel.h"

#include <string>

namespace {

constexpr float kPanelHeight = 720.0f;
constexpr float kSlotWidth = 150.0f;
constexpr float kSlotHeight = 220.0f;
constexpr const char* kRandomSlotImage = "Sprites/Boxes/Chest";

// The name is not just a label: ItemBuyDialog::FindParts and ItemBuySlot::FindParts search for
// exactly these strings, so a renamed box is no longer found.
SceneObject& AddBox(SceneObject& parent, const std::string& name, Vector2 position, Vector2 size) {
    SceneObject& child = parent.AddChild(name);
    child.Rect() = RectTransform::Box(position, size);
    return child;
}

Text& AddText(SceneObject& parent, const std::string& name, Vector2 position, Vector2 size) {
    return AddBox(parent, name, position, size).AddComponent<Text>();
}

Button& AddButton(SceneObject& parent, const std::string& name, Vector2 position, Vector2 size) {
    SceneObject& object = AddBox(parent, name, position, size);
    object.AddComponent<Image>();
    return object.AddComponent<Button>();
}

}  // namespace

Stage& PlayScreenBuilder::Build(World& world) {
    SceneObject& root = world.CreateObject(kRootName);
    root.Rect() = RectTransform::Stretch();
    // Empty Parts hold no functions, so both optional steps are skipped.
    return BuildInto(root, {});
}

Stage& PlayScreenBuilder::BuildInto(SceneObject& root, const Parts& parts) {
    World& world = root.GetWorld();
    // Built inactive: no hook runs until every part is in place.
    const bool active = root.IsActiveSelf();
    root.SetActive(false);

    SceneObject& panel = root.AddChild("PlayPanel");
    panel.Rect().anchorMin = {0.0f, 0.5f};
    // The anchors span the parent's width but meet at mid-height, so sizeDelta adds nothing to the
    // width and sets the height to 720.
    panel.Rect().anchorMax = {1.0f, 0.5f};
    panel.Rect().sizeDelta = {0.0f, kPanelHeight};
    panel.AddComponent<Image>();
    panel.AddComponent<PlayPanel>();
    if (parts.panels) {
        parts.panels(root);
    }

    SceneObject& floaters = root.AddChild("DamageFloaterPool");
    floaters.Rect() = RectTransform::Stretch();
    floaters.AddComponent<DamageFloaterPool>();

    world.Instantiate(EffectTemplates::kSystemMessage, &root);
    world.Instantiate(EffectTemplates::kImageMessage, &root);
    // Stage::OnCreate treats a dialog kind found more than once as absent, so parts.dialogs must
    // not add a second ItemBuyDialog; the stage would then make no offers at all.
    BuildItemBuyDialog(root);
    if (parts.dialogs) {
        parts.dialogs(root);
    }

    root.AddChild("SelectMode").AddComponent<SelectMode>();
    root.AddComponent<AnimationPace>();
    Stage& stage = root.AddChild("Stage").AddComponent<Stage>();

    // Puts back the remembered state rather than plain true, so a template's root that was
    // inactive stays inactive.
    root.SetActive(active);
    return stage;
}

void PlayScreenBuilder::BuildItemBuyDialog(SceneObject& parent) {
    SceneObject& dialog = parent.AddChild("ItemBuyDialog");
    dialog.Rect() = RectTransform::Stretch();
    dialog.AddComponent<Image>();
    AddText(dialog, "Message", {0.0f, 300.0f}, {640.0f, 80.0f});

    SceneObject& items = AddBox(dialog, "Items", {0.0f, 0.0f}, {4.0f * kSlotWidth, kSlotHeight});
    auto& grid = items.AddComponent<GridLayout>();
    grid.cellSize = {kSlotWidth, kSlotHeight};
    // Must not fall below ItemOffer::kSlots: with fewer slots, ItemBuyDialog::SetOffer returns
    // before filling any. Four cells of 150 also match the 600 width of "Items".
    grid.columns = 4;
    for (int i = 0; i < grid.columns; ++i) {
        // Creation order matters as well: the slot with index 3 is meant to line up with
        // ItemOffer::kSurpriseSlot.
        BuildItemBuySlot(items, i);
    }

    AddButton(dialog, "OK", {-120.0f, -300.0f}, {200.0f, 80.0f});
    AddButton(dialog, "Close", {120.0f, -300.0f}, {200.0f, 80.0f});
    // Added after its children, because the dialog searches for them as soon as its OnCreate runs.
    dialog.AddComponent<ItemBuyDialog>();
}

void PlayScreenBuilder::BuildItemBuySlot(SceneObject& items, int index) {
    SceneObject& slot = AddBox(items, "Slot" + std::to_string(index), {0.0f, 0.0f}, {kSlotWidth, kSlotHeight});
    SceneObject& button = AddBox(slot, "Button", {0.0f, 0.0f}, {kSlotWidth, kSlotHeight});
    button.AddComponent<Image>();
    button.AddComponent<Button>();
    // Has to share the object with the Button, since the slot takes both components from "Button".
    button.AddComponent<PointerEvent>();
    // The picture and the selection mark lie over the button and let taps through to it.
    AddBox(slot, "Image", {0.0f, 30.0f}, {120.0f, 120.0f}).AddComponent<Image>().raycastTarget = false;
    AddBox(slot, "Select", {0.0f, 0.0f}, {kSlotWidth, kSlotHeight}).AddComponent<Image>().raycastTarget = false;
    // The price and effect lines are 30 high and 30 apart, so they touch without overlapping.
    AddText(slot, "Coin", {0.0f, -90.0f}, {kSlotWidth, 30.0f});
    AddText(slot, "Effect", {0.0f, -60.0f}, {kSlotWidth, 30.0f});
    auto& component = slot.AddComponent<ItemBuySlot>();
    // Every slot gets the chest picture, because which one is the surprise is settled only when
    // SetOffer calls SetRandom.
    component.RandomImage = items.GetWorld().Resources().LoadSprite(kRandomSlotImage);
}

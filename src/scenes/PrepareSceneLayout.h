#pragma once

class SceneObject;

// Hero selection: the back control and the player's gold along the top, the
// hero list between its two arrows, Go at the bottom under the thumb.
class PrepareSceneLayout {
public:
    PrepareSceneLayout() = delete;

    // Template path of one hero entry of the list.
    static constexpr const char* kEntryTemplate = "Prefabs/Prepare/CharacterInfo";

    static void Build(SceneObject& root);
    // One hero entry: gold price, portrait, lock, name, description, skill button.
    static void BuildEntry(SceneObject& entry);
};

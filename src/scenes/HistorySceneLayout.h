#pragma once

class SceneObject;

// The run history screen: the title, the back control, the bests and
// totals per hero, and the scrolling list of finished runs, newest first.
class HistorySceneLayout {
public:
    HistorySceneLayout() = delete;

    static constexpr const char* kRowTemplate = "Prefabs/History/Row";

    static void Build(SceneObject& root);
    // One run: its date and hero, its figures, and what ended it; the whole row takes the tap.
    static void BuildRow(SceneObject& row);
};

#pragma once

#include <memory>

struct CommandLog;
class MainDialog;
class World;

// Offers to continue a run that was interrupted (its log still in
// "runs/current.json"). Yes opens the play screen, which rebuilds the run by
// replaying its log; no asks whether to discard it, and only a second yes
// moves the log to the run history. A log played on other content cannot be
// rebuilt: it is set aside and not offered.
class MainSceneResume {
public:
    MainSceneResume() = delete;

    // Sets up and shows the question in `dialog`; false when there is nothing to continue.
    static bool Offer(World& world, MainDialog& dialog);

private:
    static void AskToContinue(World& world, MainDialog& dialog, std::shared_ptr<const CommandLog> run);
};

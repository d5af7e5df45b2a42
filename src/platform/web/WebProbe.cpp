/*
 * Answers a text query with JSON read from the live world, keeping nothing between calls. Answer
 * picks a branch by the whole query or its prefix, then searches the scene tree, collects the
 * stage's state or reads the run watcher. Rectangles in each branch come from CanvasFractions, so
 * they share one origin and scale. A lookup that finds nothing leaves the empty object it began
 * with; an unmatched query gets an "error" key instead.
 */
#include "platform/web/WebProbe.h"

#include "board/CellIndex.h"
#include "cards/CardHero.h"
#include "cards/ICard.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "scenes/RunWatcher.h"
#include "stage/Stage.h"
#include "stage/StageCards.h"

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// Depth first, a parent before its children. An inactive or destroyed object ends the search of
// its whole subtree, so a control under a hidden parent is not found even if it is active itself.
const SceneObject* FindActive(const SceneObject& object, std::string_view name) {
    if (!object.IsActiveSelf() || object.IsDestroyed()) return nullptr;
    if (object.Name() == name) return &object;
    for (const auto& child : object.Children()) {
        if (const SceneObject* found = FindActive(*child, name)) return found;
    }
    return nullptr;
}

json RunState(const World& world) {
    const auto stages = world.FindAll<Stage>();
    if (stages.empty()) return json::object();
    Stage& stage = *stages.front();
    json cards = json::array();
    const CardHero* hero = stage.Hero();
    for (const ICard* card : stage.Cards()->Cards()) {
        if (card == nullptr || card->IsDestroyed()) continue;
        const CellIndex index = card->Index();
        // A card without HP reports 0, and "neighbour" is false for the hero's own card and for
        // every card when there is no hero.
        cards.push_back({{"type", static_cast<int>(card->Type())},
                         {"row", index.row},
                         {"col", index.col},
                         {"hero", card == hero},
                         {"hp", card->HP() ? static_cast<int>(*card->HP()) : 0},
                         {"neighbour", hero != nullptr && card != hero && card->IsNeighbor(hero)},
                         {"rect", WebProbe::CanvasFractions(world, card->GetSceneObject())}});
    }
    return {{"turn", stage.Turn()},
            {"level", stage.Level()},
            {"score", stage.Props().Score},
            {"heroAlive", hero != nullptr && hero->IsAlive()},
            {"heroHp", hero != nullptr ? static_cast<int>(*hero->HP()) : 0},
            {"kills", stage.Props().Kill},
            {"cards", cards}};
}

}  // namespace

// y is measured from the top, as the page measures.
json WebProbe::CanvasFractions(const World& world, const SceneObject& object) {
    const Rect canvas = world.CanvasRect();
    const Rect rect = object.WorldRect();
    // An empty canvas would mean dividing by zero; the caller gets an empty array instead of four
    // numbers.
    if (canvas.size.x <= 0.0f || canvas.size.y <= 0.0f) return json::array();
    // World y grows upward from the rectangle's lower edge, so the top is what remains above it:
    // on a canvas 200 high, min.y 150 and height 30 give (200 - 150 - 30) / 200 = 0.1.
    return json::array({rect.min.x / canvas.size.x,
                        (canvas.size.y - rect.min.y - rect.size.y) / canvas.size.y,
                        rect.size.x / canvas.size.x, rect.size.y / canvas.size.y});
}

std::string WebProbe::Answer(const World& world, std::string_view query) {
    constexpr std::string_view kObject = "object:";
    constexpr std::string_view kText = "text:";
    json answer = json::object();
    if (query == "scene") {
        answer["scene"] = world.ActiveScene();
    } else if (query.substr(0, kObject.size()) == kObject) {
        const std::string_view name = query.substr(kObject.size());
        for (const SceneObject* root : world.Roots()) {
            if (const SceneObject* found = FindActive(*root, name)) {
                answer["rect"] = WebProbe::CanvasFractions(world, *found);
                break;
            }
        }
    } else if (query.substr(0, kText.size()) == kText) {
        const std::string_view name = query.substr(kText.size());
        for (const SceneObject* root : world.Roots()) {
            const SceneObject* found = FindActive(*root, name);
            // When the first match under a root has no text, the search goes on to the next root,
            // not to another object of that name under the same one.
            if (const Text* text = found ? found->GetComponentInChildren<Text>() : nullptr) {
                answer["text"] = text->text;
                break;
            }
        }
    } else if (query == "run") {
        answer = RunState(world);
    } else if (query == "watch") {
        const auto watchers = world.FindAll<RunWatcher>();
        const RunWatcher* watcher = watchers.empty() ? nullptr : watchers.front();
        if (watcher && watcher->IsWatching()) {
            answer = {{"shown", watcher->Shown()},
                      {"total", watcher->Total()},
                      {"finished", watcher->IsFinished()},
                      {"player", watcher->Watched()->title.player}};
        }
    } else {
        answer["error"] = "unknown query";
    }
    return answer.dump();
}

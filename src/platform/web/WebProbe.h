#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

class SceneObject;
class World;

// Answers the page's questions about what is on screen, so that automation
// (the browser test) can find a control or a card and then touch it the way a
// player would, at its place on the screen. Every answer is a JSON text;
// rectangles are fractions of the canvas, measured from its top left corner.
//   "scene"         {"scene": name}
//   "object:NAME"   {"rect": […]} of the first active object named NAME, or {}
//   "text:NAME"     {"text": …} of the first text on or under that object, or {}
//   "run"           {"turn", "level", "score", "heroAlive", "heroHp", "kills",
//                    "cards": [{type, row, col, hero, hp, neighbour, rect}]}
//   "watch"         {"shown", "total", "finished", "player"} of the run being watched, or {}
// (The page's runner answers "frames" itself: how many frames it has run.)
class WebProbe {
public:
    static std::string Answer(const World& world, std::string_view query);
    // An object's rectangle as [left, top, width, height], fractions of the canvas.
    static nlohmann::json CanvasFractions(const World& world, const SceneObject& object);
};

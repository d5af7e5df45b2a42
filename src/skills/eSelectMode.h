#pragma once

// How taps on the board are read: normally, or as the target of a chosen hero skill.
enum class eSelectMode : int { None = 0, Normal = 1, Skill = 2 };

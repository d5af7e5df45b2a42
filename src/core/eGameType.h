#pragma once

// The board mode of a run.
enum class eGameType : int { None = 0, Single3x3 = 1, Single4x4 = 2, Single5x5 = 3 };

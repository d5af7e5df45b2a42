#pragma once

#include "Synth.h"

#include <functional>
#include <string>
#include <vector>

// The game's sounds as recipes: the twenty cues and the looping music.
class SoundBook {
public:
    struct Recipe {
        std::string name;  // the clip's file name without extension
        std::function<void(Synth&)> build;
        float peak = 0.8f;
    };

    static std::vector<Recipe> All();
};

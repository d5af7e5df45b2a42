#pragma once

#include <deque>
#include <string>

class World;

// Typing into the game's input fields from the page. The page is one canvas,
// and nothing on a canvas opens a phone's on-screen keyboard, so the page
// keeps a hidden <input> of its own over the focused field (see pre.js).
// After every frame this tells the page where the screen's input fields are,
// which one has focus, its kind and its text; the page's typing comes back as
// edits (characters erased, then text typed) and Enter, which are handed to
// SDL as Backspace and Return keys and text input events, so the game sees
// them exactly as it sees a keyboard.
class WebTextEntry {
public:
    // From the page, between frames: `erase` characters before the end are
    // removed, then `text` is typed.
    void Edit(int erase, std::string text);
    void Submit();
    // The page's input lost focus (the keyboard was closed): the field stops editing.
    void EndEditing();

    // Before the frame's events are read: the next queued edits become SDL events.
    void BeforeFrame(World& world);
    // After the frame: tells the page about the input fields when they changed,
    // and every frame while there are any.
    void AfterFrame(const World& world);

private:
    struct Step {
        int erase = 0;
        std::string text;
        bool submit = false;
    };
    void DeliverSteps();

    std::deque<Step> m_steps;
    bool m_endEditing = false;
    std::string m_told;
};

#pragma once

#include "engine/Component.h"

class Dropdown;
class Text;

// Puts a drop-down on screen: its caption always, and while it is open one
// button per option below it. A tap on an option chooses it; while open the
// drop-down is drawn above its siblings so the list covers what lies below.
class DropdownView : public Component {
public:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void ShowOptions();
    void HideOptions();

    Dropdown* m_dropdown = nullptr;
    Text* m_caption = nullptr;
    SceneObject* m_list = nullptr;
    int m_siblingIndex = -1;
};

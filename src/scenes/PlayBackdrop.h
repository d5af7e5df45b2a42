#pragma once

#include "engine/Component.h"

class Image;

// The level's wall behind the whole play area, darkened. The board keeps its
// own picture at its fixed size; on screens taller than the reference one the
// bands between the score panel, the board and the bottom panels then
// continue the wall instead of showing a flat colour. Follows the board's
// picture as the level changes it.
class PlayBackdrop : public Component {
protected:
    void OnStart() override;
    void OnLateUpdate() override;

private:
    Image* m_image = nullptr;
    const Image* m_board = nullptr;
};

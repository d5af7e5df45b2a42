/*
 * Keeps the backdrop's sprite equal to the board's by comparing them at each late update and
 * copying on a difference; if either image is missing, it does nothing.
 */
#include "scenes/PlayBackdrop.h"

#include "engine/Image.h"
#include "engine/SceneObject.h"

void PlayBackdrop::OnStart() {
    m_image = Object().GetComponent<Image>();
    if (SceneObject* parent = Object().Parent()) {
        if (SceneObject* board = parent->FindChild("PlayPanel")) {
            m_board = board->GetComponent<Image>();
        }
    }
    // Copies once at start, without waiting for the first late update.
    OnLateUpdate();
}

void PlayBackdrop::OnLateUpdate() {
    if (m_image && m_board && m_image->sprite != m_board->sprite) {
        m_image->sprite = m_board->sprite;
    }
}

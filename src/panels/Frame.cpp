/*
 * Looks up the panels by child name once and keeps the pointers, so the getters need no search.
 */
#include "panels/Frame.h"

#include "engine/SceneObject.h"

void Frame::Init() {
    SceneObject& self = Object();
    m_transform = &self;
    m_scorePanel = self.FindChild("ScorePanel");
    m_playPanel = self.FindChild("PlayPanel");
    m_skillPanel = self.FindChild("SkillPanel");
}

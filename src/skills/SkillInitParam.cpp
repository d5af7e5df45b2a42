/*
 * Tests the caster for null before asking for its scene object.
 */
#include "skills/SkillInitParam.h"

#include "cards/ICard.h"
#include "engine/SceneObject.h"

bool SkillInitParam::IsValid() const {
    return index >= 0 && data && caster && !caster->GetSceneObject().IsDestroyed();
}

#include "stage/AnimationPace.h"

#include "core/GlobalConfig.h"
#include "core/Singleton.h"
#include "engine/World.h"

void AnimationPace::OnCreate() {
    // A screen built without the root services (a bare test world) keeps the normal pace.
    if (const Singleton* root = Singleton::Get(); root && root->Config) {
        GetWorld().SetTimeScale(static_cast<float>(root->Config->AnimationSpeed));
    }
}

void AnimationPace::OnDestroy() { GetWorld().SetTimeScale(1.0f); }

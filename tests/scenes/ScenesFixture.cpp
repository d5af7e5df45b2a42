/*
 * Turns test steps such as opening a screen, tapping or pressing Escape into input and frames of a
 * headless world. The constructor registers templates and scenes, which Open relies on to load a
 * screen by name. Lookups search the roots in order and take the first match.
 */
#include "ScenesFixture.h"

#include "scenes/AppQuit.h"
#include "scenes/GameScenes.h"
#include "ui/SceneObjectUtil.h"

const std::string ScenesFixture::kClick = "Sounds/Click";
const std::string ScenesFixture::kCoin = "Sounds/Coin";

ScenesFixture::ScenesFixture() {
    CoreTemplates::Register(t.resources);
    GameScenes::Register(t.world);
    // The quit request is shared by the whole process, so it is cleared before and after a test to
    // keep one from seeing another's.
    AppQuit::Reset();
}

ScenesFixture::~ScenesFixture() { AppQuit::Reset(); }

void ScenesFixture::Open(const char* scene) {
    t.world.LoadScene(scene);
    // The load happens at the end of this frame; the screen's first frame is the next.
    t.Step(2);
    // Sounds made while loading are dropped, so a test starts with an empty list.
    TakeClips();
}

bool ScenesFixture::Has(const std::string& name) {
    for (SceneObject* root : t.world.Roots()) {
        if (SceneObjectUtil::FindObjectInChildren(root, name)) {
            return true;
        }
    }
    return false;
}

SceneObject& ScenesFixture::Find(const std::string& name) {
    for (SceneObject* root : t.world.Roots()) {
        if (SceneObject* found = SceneObjectUtil::FindObjectInChildren(root, name)) {
            return *found;
        }
    }
    ADD_FAILURE() << "no object " << name;
    // A reference can't stand for a missing object, so the test is stopped here after the failure
    // is recorded.
    throw std::runtime_error("no object " + name);
}

void ScenesFixture::Tap(SceneObject& object) {
    // Read once, before the press, so the release lands on the same point even if the object moves
    // in between.
    const Vector2 centre = object.WorldRect().Center();
    t.platform.Input().MouseDown(centre);
    t.Step();
    t.platform.Input().MouseUp(centre);
    t.Step();
}

void ScenesFixture::Escape() {
    t.platform.Input().PressKey(KeyCode::Escape);
    t.Step();
    t.platform.Input().ReleaseKey(KeyCode::Escape);
    t.Step();
}

std::vector<std::string> ScenesFixture::TakeClips() {
    std::vector<std::string> clips;
    for (const auto& play : t.platform.Audio().Plays()) {
        // Looping plays are left out of the result, yet the clearing below forgets them too.
        if (!play.loop) {
            clips.push_back(play.clip);
        }
    }
    t.platform.Audio().ClearPlays();
    return clips;
}

/*
 * Forwards each service request to the root held by Singleton, reading the root's public pointers
 * at the moment of the call. Apart from the network check, the accessors dereference the root
 * without a test. Texts goes through Data and needs the text table loaded as well.
 */
#include "core/GVar.h"

#include "core/Singleton.h"
#include "data/DataLoader.h"
#include "engine/IPlatform.h"
#include "engine/World.h"

bool GVar::internet() {
    const World* world = World::Current();
    // Without a current world the answer is false, the same as without a network.
    return world && world->Platform().Reachability() != eNetworkReachability::NotReachable;
}

GlobalConfig& GVar::Config() { return *Singleton::Get()->Config; }
KeyEventDispatcher& GVar::KeyEvent() { return *Singleton::Get()->KeyEvent; }
CloudAPI& GVar::Cloud() { return *Singleton::Get()->Cloud; }
PlayGame& GVar::GS() { return *Singleton::Get()->GS; }
DataLoader& GVar::Data() { return *Singleton::Get()->GameData; }
const DataTextGroup& GVar::Texts() { return *Data().Texts; }
Sound& GVar::Sound() { return *Singleton::Get()->Sound; }
GameInstance& GVar::Game() { return *Singleton::Get()->GameInstance; }
PlayerAsset& GVar::PlayerAsset() { return *Singleton::Get()->PlayerAsset; }
bool GVar::NeedUpdate() { return Singleton::Get()->NeedUpdate; }

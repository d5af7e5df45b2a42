#pragma once

class CloudAPI;
class DataLoader;
class DataTextGroup;
class GameInstance;
class GlobalConfig;
class KeyEventDispatcher;
class PlayerAsset;
class PlayGame;
class Sound;

// The static facade through which the game reaches the root's services.
// Everything but internet() needs Singleton::Init to have run.
class GVar {
public:
    // The platform reports some kind of network reachability.
    static bool internet();
    static GlobalConfig& Config();
    static KeyEventDispatcher& KeyEvent();
    static CloudAPI& Cloud();
    static PlayGame& GS();
    static DataLoader& Data();
    // The text table of the current language.
    static const DataTextGroup& Texts();
    static ::Sound& Sound();
    static GameInstance& Game();
    static ::PlayerAsset& PlayerAsset();
    static bool NeedUpdate();
};

#pragma once

#include "engine/ResourceStore.h"

#include <array>
#include <string>

class World;

// The app's screens by name. Each screen is a layout registered as the
// template "Scenes/<name>"; loading the scene builds that template.
class GameScenes {
public:
    GameScenes() = delete;

    static constexpr const char* Splash = "SplashScene";
    static constexpr const char* Menu = "MenuScene";
    static constexpr const char* Prepare = "PrepareScene";
    static constexpr const char* Main = "MainScene";
    static constexpr const char* Score = "ScoreScene";
    static constexpr const char* Config = "ConfigScene";
    static constexpr const char* History = "HistoryScene";
    // Every screen, the first one the app opens first.
    static constexpr std::array<const char*, 7> Names{Splash, Menu, Prepare, Main, Score, Config, History};

    // Registers every screen of the app with `world`.
    static void Register(World& world);
    // Registers one screen: `layout` fills the screen's root object.
    static void Add(World& world, const std::string& name, ResourceStore::TemplateBuilder layout);
    static std::string TemplatePath(const std::string& name) { return "Scenes/" + name; }
};

/*
 * Checks the content tables without a window: a headless world hosts a DataLoader, which loads the
 * tables and is then handed to ContentCheck. The exit code is 2 when the root has no Json folder,
 * 1 for a failed load or a broken rule, and 0 otherwise. Warnings are printed but do not affect
 * it.
 */
#include "app/lib/ContentCheckCommand.h"

#include "app/lib/AppOptions.h"
#include "data/ContentCheck.h"
#include "data/DataLoader.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "platform/headless/HeadlessPlatform.h"

#include <iostream>

int ContentCheckCommand::Run(const AppOptions& options) {
    const std::filesystem::path root =
        options.checkContentDir.empty() ? ResourceStore::DefaultRoot() : options.checkContentDir;
    std::error_code error;
    // The error_code overload answers false instead of throwing when the path cannot be examined,
    // so that case ends in the same message.
    if (!std::filesystem::is_directory(root / "Json", error)) {
        std::cerr << "tapcrawl: " << root.string() << " holds no Json folder of content tables\n";
        return 2;
    }
    ResourceStore resources(root);
    HeadlessPlatform platform;
    World world(platform, resources);
    DataLoader& loader = world.CreateObject("ContentCheck").AddComponent<DataLoader>();

    // The loader's log goes to standard output as it is written.
    const bool loaded = loader.Load();
    // The rule checks read the tables out of the loader, so a failed load ends the run before
    // them.
    if (!loaded) {
        std::cout << "Content check failed: " << loader.LastError() << "\n";
        return 1;
    }
    for (const std::string& warning : ContentCheck::Warnings(loader)) {
        std::cout << "warning: " << warning << "\n";
    }
    const std::vector<std::string> problems = ContentCheck::Run(loader);
    for (const std::string& problem : problems) {
        std::cout << problem << "\n";
    }
    if (!problems.empty()) {
        std::cout << "Content check failed: " << problems.size() << " broken rule"
                  << (problems.size() == 1 ? "" : "s") << " in " << root.string() << "\n";
        return 1;
    }
    std::cout << "Content check passed: every table loaded and every record is valid\n";
    return 0;
}

/*
 * Parses the arguments, runs one mode and passes on its exit code. Bad arguments give 2 with the
 * usage on standard error. Help comes before the content check, which comes before the headless or
 * window choice.
 */
#include "app/lib/TapcrawlApp.h"

#include "app/lib/AppOptions.h"
#include "app/lib/ContentCheckCommand.h"
#include "app/lib/HeadlessRunner.h"
#include "app/lib/WindowRunner.h"

#include <iostream>

int TapcrawlApp::Main(const std::vector<std::string>& args) {
    AppOptions options;
    if (const auto error = AppOptions::Parse(args, options)) {
        std::cerr << "tapcrawl: " << *error << "\n" << AppOptions::Usage();
        return 2;
    }
    if (options.help) {
        std::cout << AppOptions::Usage();
        return 0;
    }
    if (options.checkContent) {
        return ContentCheckCommand::Run(options);
    }
    return options.headless ? HeadlessRunner::Run(options) : WindowRunner::Run(options);
}

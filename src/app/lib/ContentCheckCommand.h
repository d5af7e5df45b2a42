#pragma once

struct AppOptions;

// `tapcrawl --check-content [DIR]`: loads every table of DIR exactly as the
// start-up does, prints the loader's log and then every record that breaks
// its table's rules. Exit code 0 only when all loaded and all are valid.
class ContentCheckCommand {
public:
    static int Run(const AppOptions& options);
};

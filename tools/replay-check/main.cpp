/*
 * Runs ReplayCheckTool on the command-line arguments and standard streams, returning its exit
 * status.
 */
#include "server/ReplayCheckTool.h"

#include <iostream>

int main(int argc, char** argv) {
    return ReplayCheckTool::Main(std::vector<std::string>(argv + 1, argv + argc), std::cin, std::cout, std::cerr);
}

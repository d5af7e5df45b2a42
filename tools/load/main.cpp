/*
 * Hands the program's own path and its arguments to LoadTool::Main and exits with the result.
 */
#include "LoadTool.h"

#include <iostream>

int main(int argc, char** argv) {
    return LoadTool::Main(argv[0], std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}

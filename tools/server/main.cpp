/*
 * Passes the arguments after the program name to ServerTool::Main and exits with its result.
 */
#include "server/ServerTool.h"

#include <iostream>

int main(int argc, char** argv) {
    return ServerTool::Main(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}

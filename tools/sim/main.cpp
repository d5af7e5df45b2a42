/*
 * Passes the arguments after the program name to SimTool::Main and returns its result.
 */
#include "sim/SimTool.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    return SimTool::Main(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}

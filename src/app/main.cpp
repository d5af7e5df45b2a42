/*
 * Passes the arguments on as strings, without the program name in argv[0].
 */
#include "app/lib/TapcrawlApp.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
    return TapcrawlApp::Main(std::vector<std::string>(argv + 1, argv + argc));
}

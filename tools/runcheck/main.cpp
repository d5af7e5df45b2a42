#include "engine/Log.h"
#include "server/RunCheckChild.h"

#include <sys/prctl.h>

#include <csignal>
#include <filesystem>
#include <iostream>
#include <string>

// tapcrawl-runcheck --content DIR < LOG: the replay of one posted run, started
// by the server for each check.
int main(int argc, char** argv) {
    // The check dies with the server that asked for it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (argc != 3 || std::string(argv[1]) != "--content") {
        std::cerr << "usage: tapcrawl-runcheck --content DIR < LOG\n";
        return 2;
    }
    // The answer is the only thing on standard output.
    Log::SetSink(nullptr);
    return RunCheckChild::Main(std::cin, std::cout, std::filesystem::path(argv[2]));
}

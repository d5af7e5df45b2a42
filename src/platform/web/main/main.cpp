// The browser build's entry point and the functions the page calls into.
#include "platform/web/WebRunner.h"

#include <emscripten.h>

#include <string>
#include <vector>

extern "C" {

// The page's automation questions; the answer stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* tapcrawl_probe(const char* query) {
    static std::string answer;
    answer = WebRunner::Probe(query ? query : "");
    return answer.c_str();
}

}

int main(int argc, char** argv) {
    return WebRunner::Start(std::vector<std::string>(argv + 1, argv + argc));
}

// The browser build's entry point and the functions the page calls into.
#include "platform/web/WebRunner.h"
#include "platform/web/WebTextEntry.h"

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

// The page's hidden text input: `erase` characters removed from the end of
// the focused field, then `text` typed; Enter; the input lost focus.
EMSCRIPTEN_KEEPALIVE void tapcrawl_text_edit(int erase, const char* text) {
    if (WebTextEntry* entry = WebRunner::TextEntry()) entry->Edit(erase, text ? text : "");
}

EMSCRIPTEN_KEEPALIVE void tapcrawl_text_submit() {
    if (WebTextEntry* entry = WebRunner::TextEntry()) entry->Submit();
}

EMSCRIPTEN_KEEPALIVE void tapcrawl_text_end() {
    if (WebTextEntry* entry = WebRunner::TextEntry()) entry->EndEditing();
}

// The browser's back, which the page turns into a call here.
EMSCRIPTEN_KEEPALIVE void tapcrawl_back() { WebRunner::Back(); }

}

int main(int argc, char** argv) {
    return WebRunner::Start(std::vector<std::string>(argv + 1, argv + argc));
}

// The page's answers to the game's carried files: its download link, its file chooser and its prompt.
#include "WebCarriedFiles.h"

#include <emscripten.h>

#include <cstdlib>
#include <map>
#include <string>

#include "services/CarriedFiles.h"

namespace {

// Gives 1 only when the page exists and its downloadFile returns a truthy value. The slice copies
// the bytes out of the game's memory, so the page's array stays valid after this call returns.
EM_JS(int, downloadInPage, (const char* name, const char* bytes, int size), {
    const page = Module["scoopaloPage"];
    return page && page.downloadFile(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size)) ? 1 : 0;
});

// The chosen file comes back later, through scoopalo_file_chosen with the same token.
EM_JS(void, chooseFileInPage, (int maxBytes, int token), {
    const page = Module["scoopaloPage"];
    const answer = function(ok, bytes, name) {
        const data = typeof bytes == "string" ? new TextEncoder().encode(bytes) : bytes;
        // The spare byte keeps the request above zero for an empty file; the length passed on is
        // still data.length, so 0 bytes arrive as size 0.
        const at = _malloc(data.length + 1);
        HEAPU8.set(data, at);
        const nameSize = lengthBytesUTF8(name) + 1;
        const nameAt = _malloc(nameSize);
        stringToUTF8(name, nameAt, nameSize);
        // Both buffers are freed as soon as this call returns, so the receiver has to copy what it
        // keeps.
        Module["_scoopalo_file_chosen"](token, ok ? 1 : 0, at, data.length, nameAt);
        _free(at);
        _free(nameAt);
    };
    if (!page) return answer(false, "", "");
    page.chooseFile(maxBytes, answer);
});

// The typed line, in memory the caller frees; null when the player cancelled.
EM_JS(char*, askLineInPage, (const char* prompt), {
    const page = Module["scoopaloPage"];
    const typed = page ? page.askLine(UTF8ToString(prompt)) : null;
    if (typed == null) return 0;
    const size = lengthBytesUTF8(typed) + 1;
    const at = _malloc(size);
    stringToUTF8(typed, at, size);
    return at;
});

std::map<int, pf::carried::FileAnswer>& waiting() {
    static std::map<int, pf::carried::FileAnswer> answers;
    return answers;
}

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void scoopalo_file_chosen(int token, int ok, const char* bytes, int size,
                                                          const char* name) {
    // A token is good for one answer: a second answer, or an unknown token, finds nothing and is
    // dropped.
    auto found = waiting().find(token);
    if (found == waiting().end()) return;
    // Taken out of the map before it is called, so the callback may itself ask for another file.
    pf::carried::FileAnswer answer = std::move(found->second);
    waiting().erase(found);
    answer(ok != 0, std::string(bytes, size_t(size)), name);
}

namespace host {

void installWebCarriedFiles() {
    pf::carried::Handlers handlers;
    handlers.saveFile = [](const std::string& name, const std::string& bytes, pf::carried::Answer done) {
        if (downloadInPage(name.c_str(), bytes.data(), int(bytes.size())))
            done(true, "downloaded as " + name);
        else
            done(false, "The browser would not download the copy.");
    };
    handlers.openFile = [](size_t maxBytes, pf::carried::FileAnswer done) {
        static int nextToken = 1;
        const int token = nextToken++;
        // Stored before the page is asked: without a page the refusal comes back inside
        // chooseFileInPage, and must find its token here.
        waiting()[token] = std::move(done);
        chooseFileInPage(int(maxBytes), token);
    };
    handlers.askLine = [](const std::string& prompt, pf::carried::Answer done) {
        char* typed = askLineInPage(prompt.c_str());
        // Null means cancelled; an empty line typed and confirmed is a valid pointer to "" and is
        // answered with true.
        if (!typed) {
            done(false, "");
            return;
        }
        const std::string line = typed;
        std::free(typed);
        done(true, line);
    };
    pf::carried::install(std::move(handlers));
}

} // namespace host

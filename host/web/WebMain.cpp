// Scoopalo in a web page: the page (web/page/game.js) calls main with the command line it built.
// Window play runs one frame per browser animation frame; an automation script runs headless, all
// at once, exactly as the desktop program runs it.
#include <emscripten.h>

#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "Dump.h"
#include "Host.h"
#include "Options.h"
#include "SavedProgressSync.h"
#include "WebCarriedFiles.h"
#include "WebPages.h"
#include "backends/Browser.h"
#include "base/Log.h"
#include "common/FilesWait.h"
#include "core/Director.h"
#include "io/ArrivingFiles.h"
#include "levels/ProgressTransfer.h"
#include "scene/EventListener.h"

namespace {

host::Host* gPlaying = nullptr; // the game in window play, for the browser's frames
host::SavedProgressSync gSaves;

EM_JS(void, reportEndInPage, (int status, int quit), {
    const page = Module["scoopaloPage"];
    if (page) page.gameEnded(status, quit != 0);
});

EM_JS(void, reportFailureInPage, (const char* message), {
    const page = Module["scoopaloPage"];
    if (page) page.gameFailed(UTF8ToString(message));
});

// Web pages open in a new tab, https only, as on the desktop.
bool openPageInTab(const std::string& url) {
    if (!host::mayOpen(url)) return false;
    if (pf::backends::browser::openInNewTab(url)) return true;
    pf::logWarn("host", "the browser did not open " + url + " in a new tab; the page shows it as a link");
    return false;
}

void playOneFrame() {
    if (gPlaying->playFrame()) {
        gSaves.syncIfChanged();
        return;
    }
    // The player quit: the store is flushed and closed, its last writes copied out, the page told.
    emscripten_cancel_main_loop();
    gPlaying->finish();
    gSaves.syncNow();
    reportEndInPage(0, 1);
}

} // namespace

// The browser's back gesture, caught by the page: the back key, pressed and released.
extern "C" EMSCRIPTEN_KEEPALIVE void scoopalo_back_gesture() {
    if (!gPlaying) return;
    gPlaying->windowKey(pf::KeyCode::BACK, true);
    gPlaying->windowKey(pf::KeyCode::BACK, false);
}

// Window frames presented so far (a frame that would show the picture already shown presents none),
// for a test driver watching the page sleep.
extern "C" EMSCRIPTEN_KEEPALIVE double scoopalo_presented_frames() {
    return gPlaying ? double(gPlaying->presentedFrames()) : 0;
}

// The files of the pack the page brings in after the start, one path a line (under the asset folder,
// as the pack holds them): told before main, so that the pack check counts them as on their way.
extern "C" EMSCRIPTEN_KEEPALIVE void scoopalo_files_arriving(const char* paths) {
    std::string_view rest = paths;
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        if (!line.empty()) pf::arriving::expect(std::string(line));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
}

// One of those files is in the asset folder now: a scene waiting for it goes on, the music starts.
extern "C" EMSCRIPTEN_KEEPALIVE void scoopalo_file_arrived(const char* path) { pf::arriving::arrived(path); }

// The folders scenes wait for now, one a line ("" for the whole pack), empty when none waits: the
// page shows its loading bar meanwhile, filling up to the last of those files.
extern "C" EMSCRIPTEN_KEEPALIVE const char* scoopalo_files_waited_for() {
    static std::string folders;
    folders = FilesWait::waitedFor();
    return folders.c_str();
}

// The game's state in window play, as the automation dump writes it, for a test driver watching the
// page (the calls and effects it reports are not reported again).
extern "C" EMSCRIPTEN_KEEPALIVE const char* scoopalo_dump_state() {
    static std::string json;
    json = host::dumpState();
    host::forgetSinceDump();
    return json.c_str();
}

// The saved progress as a .scoopalo file, as --export-progress writes it, for the page's automation.
extern "C" EMSCRIPTEN_KEEPALIVE const char* scoopalo_export_progress() {
    static std::string file;
    file = storedProgressFile();
    return file.c_str();
}

// The progress's transfer code, as --export-code prints it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* scoopalo_export_code() {
    static std::string code;
    code = storedProgressCode();
    return code.c_str();
}

// Loads a .scoopalo file or a transfer code in place of the progress, as --import-progress does;
// the answer is its one line ("scoopalo: loaded ..." or "scoopalo: what is wrong").
extern "C" EMSCRIPTEN_KEEPALIVE const char* scoopalo_import_progress(const char* text) {
    static std::string line;
    ProgressCopy copy;
    std::string error, message;
    if (!readProgressCopy(text, copy, error))
        line = "scoopalo: " + error;
    else if (!loadProgress(copy, message))
        line = "scoopalo: " + message;
    else
        line = "scoopalo: " + message + " in " + replacedProgressPath();
    return line.c_str();
}

int main(int argc, char** argv) {
    host::Options options;
    std::string error;
    if (!host::parseOptions(argc, argv, options, error)) {
        std::cerr << "scoopalo: " << error << '\n';
        reportFailureInPage(error.c_str());
        return 2;
    }
    // A phone's page: the only pointer is a finger (no mouse, touchpad or pen anywhere).
    options.touchOnlyDevice = EM_ASM_INT({
                                  return window.matchMedia && matchMedia("(pointer: coarse)").matches &&
                                                 !matchMedia("(any-pointer: fine)").matches
                                             ? 1
                                             : 0;
                              }) != 0;
    if (options.headless || !options.script.empty()) {
        int status = 0;
        {
            host::Host app(std::move(options), openPageInTab);
            status = app.run();
        }
        gSaves.syncNow();
        reportEndInPage(status, 0);
        return status;
    }
    // Window play lives as long as the page: the browser calls back once a frame.
    gPlaying = new host::Host(std::move(options), openPageInTab);
    if (!gPlaying->startForPlay(error)) {
        std::cerr << "scoopalo: " << error << '\n';
        reportFailureInPage(error.c_str());
        return 1;
    }
    host::installWebCarriedFiles();
    gSaves.syncNow();
    emscripten_set_main_loop(playOneFrame, 0, 0);
    return 0;
}

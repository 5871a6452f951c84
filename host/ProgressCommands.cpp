// Saving and loading progress copies from the command line, on the locked data folder's store.
#include "ProgressCommands.h"

#include <fstream>
#include <iostream>
#include <iterator>

#include "DataFolder.h"
#include "InstanceLock.h"
#include "OutputFile.h"
#include "levels/ProgressTransfer.h"
#include "services/SettingsStore.h"

namespace host {

namespace {

// Reads at most one byte more than a copy may hold, so a huge file is refused as such, unread.
bool readCopy(const std::string& path, std::istream& in, std::string& bytes, std::string& error) {
    std::ifstream file;
    std::istream* from = &in;
    // A path of "-" reads from the `in` the caller passed. `file` is declared outside this branch
    // because `from` may point at it until the function ends.
    if (path != "-") {
        file.open(path, std::ios::binary);
        if (!file) {
            error = "cannot read the progress copy " + path;
            return false;
        }
        from = &file;
    }
    bytes.resize(PROGRESS_FILE_MAX_BYTES + 1);
    from->read(bytes.data(), std::streamsize(bytes.size()));
    // A copy shorter than the buffer ends the read with the eof and fail bits set, which is the
    // normal case. The buffer is therefore cut to `gcount`, and only the bad bit below counts as a
    // failed read.
    bytes.resize(size_t(from->gcount()));
    if (from->bad()) {
        error = "cannot read the progress copy " + path;
        return false;
    }
    return true;
}

// Both import forms end here. The text is parsed in full before `loadProgress` runs, so a
// malformed copy is refused before that call; `from` only labels the parse error.
int load(const std::string& text, const std::string& from, std::ostream& out, std::ostream& err) {
    ProgressCopy copy;
    std::string error, message;
    if (!readProgressCopy(text, copy, error)) {
        err << "scoopalo: " << from << ": " << error << '\n';
        return 1;
    }
    if (!loadProgress(copy, message)) {
        err << "scoopalo: " << message << '\n';
        return 1;
    }
    out << "scoopalo: " << message << " in " << replacedProgressPath() << '\n';
    return 0;
}

} // namespace

int runProgressCommand(const Options& options, std::istream& in, std::ostream& out, std::ostream& err) {
    std::string error;
    const std::string folder = resolveDataFolder(options.dataDir, error);
    // The lock is a local of the whole function, so it is still held when the store is closed at
    // the end.
    InstanceLock lock;
    if (folder.empty() || !lock.acquire(folder, error)) {
        err << "scoopalo: " << error << '\n';
        return 1;
    }
    auto& store = pf::SettingsStore::getInstance();
    // The file name is appended with no separator, so `folder` has to end in one.
    if (!store.open(folder + "scoopalo.db")) {
        err << "scoopalo: cannot open the saved progress in " << folder << ": " << store.openError() << '\n';
        return 1;
    }
    // Once the store is open, the branches record failure in `status` and do not return, so that
    // `close` below is reached on every path.
    int status = 0;
    if (!options.exportProgress.empty()) {
        const std::string file = storedProgressFile();
        const std::string what = storedProgress().summary();
        if (options.exportProgress == "-") {
            out << file << std::flush;
            err << "scoopalo: wrote a copy of the progress (" << what << ") to standard output\n";
        } else if (writeWholeFile(options.exportProgress, file, error)) {
            out << "scoopalo: saved a copy of the progress (" << what << ") to " << options.exportProgress << '\n';
        } else {
            err << "scoopalo: " << error << '\n';
            status = 1;
        }
    } else if (options.exportCode) {
        out << storedProgressCode() << '\n';
    } else if (!options.importCode.empty()) {
        status = load(options.importCode, "--import-code", out, err);
    } else {
        std::string bytes;
        if (!readCopy(options.importProgress, in, bytes, error)) {
            err << "scoopalo: " << error << '\n';
            status = 1;
        } else {
            // A file that holds a typed code (and a line feed) is a code.
            if (bytes.size() <= 64 && bytes.rfind("Scoopalo progress", 0) != 0)
                while (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r')) bytes.pop_back();
            // A short code saved with a line end has lost it by now: 20 characters plus CR LF
            // arrive as 22 bytes and are passed on as 20. Longer input, or input starting with the
            // copy's heading, goes on byte for byte.
            status = load(bytes, options.importProgress == "-" ? "standard input" : options.importProgress, out, err);
        }
    }
    store.close();
    return status;
}

} // namespace host

// The files still on their way, and what waits for them.
#include "io/ArrivingFiles.h"

#include <set>
#include <utility>
#include <vector>

#include "io/FileUtils.h"

namespace pf::arriving {

namespace {
// Holds the names still expected in a sorted set and queues callbacks under the names the game
// uses; each arrival shrinks the set, then runs the callbacks whose file is no longer awaited.
struct Waiting {
    std::string path;
    std::function<void()> then;
};

// Never deleted, so it stays usable while other statics are destroyed at exit.
std::set<std::string, std::less<>>& onTheirWay() {
    static std::set<std::string, std::less<>>* files = new std::set<std::string, std::less<>>();
    return *files;
}

std::vector<Waiting>& waiting() {
    static std::vector<Waiting>* list = new std::vector<Waiting>();
    return *list;
}
} // namespace

void expect(const std::string& path) { onTheirWay().insert(path); }

void arrived(const std::string& path) {
    if (onTheirWay().erase(path) == 0) return;
    // A callback may wait for more: the list is taken out before any runs.
    std::vector<Waiting> due, still;
    // Asks again for each entry instead of comparing names: one waiting for x.png may be released
    // by x.webp.
    for (Waiting& entry : waiting()) (isArriving(entry.path) ? still : due).push_back(std::move(entry));
    waiting() = std::move(still);
    for (Waiting& entry : due) entry.then();
}

bool isArriving(const std::string& path) {
    const auto& files = onTheirWay();
    if (files.empty()) return false;
    if (files.count(path)) return true;
    const std::string other = FileUtils::smallerFormatName(path);
    return !other.empty() && files.count(other) != 0;
}

bool anyUnder(std::string_view folder) {
    const auto& files = onTheirWay();
    // Names starting with the folder sort directly from it onwards, so the first name not below it
    // settles the answer.
    auto first = files.lower_bound(folder);
    return first != files.end() && std::string_view(*first).substr(0, folder.size()) == folder;
}

void whenHere(const std::string& path, std::function<void()> then) {
    if (!isArriving(path)) {
        then();
        return;
    }
    waiting().push_back({path, std::move(then)});
}

void reset() {
    onTheirWay().clear();
    waiting().clear();
}

} // namespace pf::arriving

// The registry of host operations: registration, look-up by class path, name and signature, calls recorded.
#include "services/HostBridge.h"

#include "base/Log.h"

namespace pf {

namespace {
using View = std::pair<std::string_view, std::string_view>;
}

// Keeps one table of operations that return nothing and one of those that return a flag, and runs
// an operation when its class path and name are found. Each such call is logged as a pointer to
// the name inside the table's key, and becomes text only when the log is read. The tables and the
// log must therefore be emptied together.
HostBridge& HostBridge::getInstance() {
    static HostBridge bridge;
    return bridge;
}

void HostBridge::registerVoid(const std::string& classPath, const std::string& name, std::function<void()> op) {
    // An empty function would throw when called, so it is refused here; an operation registered
    // earlier under the same key stays.
    if (!op) {
        logError("host", "host operation " + classPath + "." + name + " ()V registered without a body; ignored");
        return;
    }
    voids_[Key(classPath, name)] = std::make_shared<const std::function<void()>>(std::move(op));
}

void HostBridge::registerBool(const std::string& classPath, const std::string& name, std::function<bool()> op) {
    if (!op) {
        logError("host", "host operation " + classPath + "." + name + " ()Z registered without a body; ignored");
        return;
    }
    bools_[Key(classPath, name)] = std::make_shared<const std::function<bool()>>(std::move(op));
}

void HostBridge::clear() {
    voids_.clear();
    bools_.clear();
    calls_.clear();
}

bool HostBridge::has(const std::string& classPath, const std::string& name, const std::string& signature) const {
    View key(classPath, name);
    if (signature == "()V") return voids_.find(key) != voids_.end();
    if (signature == "()Z") return bools_.find(key) != bools_.end();
    return false;
}

void HostBridge::record(const std::string& name, const char* signature) {
    // At 4096 entries the oldest 2048 go at once, so the rest are shifted once in 2048 calls
    // rather than on each.
    if (calls_.size() >= MAX_RECORDED_CALLS) calls_.erase(calls_.begin(), calls_.begin() + MAX_RECORDED_CALLS / 2);
    calls_.emplace_back(&name, signature);
}

const std::vector<std::pair<std::string, std::string>>& HostBridge::getCalls() const {
    callsView_.clear();
    for (const auto& [name, signature] : calls_) callsView_.emplace_back(*name, signature);
    return callsView_;
}

bool HostBridge::callVoid(const std::string& classPath, const std::string& name) {
    auto found = voids_.find(View(classPath, name));
    if (found == voids_.end()) return false;
    auto op = found->second;
    // Recorded before it runs: the operation may clear the bridge, which would leave `found`
    // dangling, and any calls it makes itself are listed after it.
    record(found->first.second, "()V");
    (*op)();
    return true;
}

bool HostBridge::callBool(const std::string& classPath, const std::string& name, bool* found) {
    auto entry = bools_.find(View(classPath, name));
    // Lets the caller tell a missing operation from one that answered false.
    if (found) *found = entry != bools_.end();
    if (entry == bools_.end()) return false;
    auto op = entry->second;
    record(entry->first.second, "()Z");
    return (*op)();
}

std::vector<std::pair<std::string, std::string>> HostBridge::takeCalls() {
    std::vector<std::pair<std::string, std::string>> taken = getCalls();
    calls_.clear();
    return taken;
}

} // namespace pf

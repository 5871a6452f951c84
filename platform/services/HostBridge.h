// Named operations of the host program, looked up by class path, name and type signature.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace pf {

class HostBridge {
public:
    static HostBridge& getInstance();
    // "()V": returns nothing; "()Z": returns a flag.
    void registerVoid(const std::string& classPath, const std::string& name, std::function<void()> op);
    void registerBool(const std::string& classPath, const std::string& name, std::function<bool()> op);
    void clear();
    bool has(const std::string& classPath, const std::string& name, const std::string& signature) const;
    // A failed look-up does nothing and returns false.
    bool callVoid(const std::string& classPath, const std::string& name);
    // `found` is false when the look-up fails; the result is then false.
    bool callBool(const std::string& classPath, const std::string& name, bool* found = nullptr);

    // Calls made that found their operation, in order (name, signature); taken by the automation dump.
    std::vector<std::pair<std::string, std::string>> takeCalls();
    const std::vector<std::pair<std::string, std::string>>& getCalls() const { return calls_; }

private:
    std::map<std::string, std::function<void()>> voids_;
    std::map<std::string, std::function<bool()>> bools_;
    std::vector<std::pair<std::string, std::string>> calls_;
};

} // namespace pf

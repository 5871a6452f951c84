// Named operations of the host program, looked up by class path, name and type signature.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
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
    const std::vector<std::pair<std::string, std::string>>& getCalls() const;

    // At most this many calls are kept between two takes; older ones are dropped.
    static constexpr size_t MAX_RECORDED_CALLS = 4096;

private:
    // (class path, name); looked up without building strings, so a call allocates nothing.
    using Key = std::pair<std::string, std::string>;
    struct KeyLess {
        using is_transparent = void;
        template<class A, class B>
        bool operator()(const A& a, const B& b) const {
            return std::pair<std::string_view, std::string_view>(a.first, a.second) <
                   std::pair<std::string_view, std::string_view>(b.first, b.second);
        }
    };
    // Shared, so an operation that re-registers or clears the bridge does not destroy itself mid-call.
    std::map<Key, std::shared_ptr<const std::function<void()>>, KeyLess> voids_;
    std::map<Key, std::shared_ptr<const std::function<bool()>>, KeyLess> bools_;
    // A call is recorded as a pointer to its registered name (map keys stay put until cleared),
    // so the loading bar's hundred calls a second allocate nothing.
    std::vector<std::pair<const std::string*, const char*>> calls_;
    mutable std::vector<std::pair<std::string, std::string>> callsView_;
    void record(const std::string& name, const char* signature);
};

} // namespace pf

// The host's answers to the game's requests for carried files and typed lines.
#include "services/CarriedFiles.h"

namespace pf::carried {

namespace {
Handlers& installed() {
    static Handlers handlers;
    return handlers;
}
} // namespace

void install(Handlers handlers) { installed() = std::move(handlers); }

const Handlers& handlers() { return installed(); }

} // namespace pf::carried

// Test and benchmark programs start with this build's backends installed, as the host installs them.
#include "backends/Backends.h"

namespace {
[[maybe_unused]] const bool installed = (pf::backends::installText(), true);
}

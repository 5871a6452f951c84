// The one application object of the process.
#include "core/Application.h"

namespace pf {

namespace {
Application* current = nullptr;
}

Application::Application() { current = this; }

Application::~Application() {
    if (current == this) current = nullptr;
}

Application* Application::getInstance() { return current; }

} // namespace pf

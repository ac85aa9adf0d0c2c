#include "platform/linux/Application.h"

#include "base/Ref.h"

namespace sg {

namespace {
Application* g_application = nullptr;
}  // namespace

Application::Application() { g_application = this; }

Application::~Application() {
    ReleasePoolStack::shutdown();
    if (g_application == this) g_application = nullptr;
}

Application* Application::getInstance() { return g_application; }

void Application::setFrameInterval(double seconds) { frameInterval_ = seconds; }

}  // namespace sg

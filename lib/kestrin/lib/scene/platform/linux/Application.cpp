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

double foundationVersionFloor() {
    static const double version = 0.0;
    return version;
}

bool isIOS9Version(double flooredVersion) { return flooredVersion >= 1240.1 && flooredVersion <= 1299.0; }

bool isIOS10OrLaterVersion(double flooredVersion) { return flooredVersion > 1299.0; }

bool isIOS9() {
    static const bool answer = isIOS9Version(foundationVersionFloor());
    return answer;
}

bool isIOS10OrLater() {
    static const bool answer = isIOS10OrLaterVersion(foundationVersionFloor());
    return answer;
}

bool isAtLeastIOS10() { return isIOS10OrLater(); }

}  // namespace sg

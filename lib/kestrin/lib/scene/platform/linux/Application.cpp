#include "platform/linux/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>

#include "base/Director.h"
#include "base/Ref.h"
#include "platform/linux/DirectorCaller.h"
#include "platform/linux/GLView.h"

extern char** environ;

namespace sg {

namespace {
Application* g_application = nullptr;
char g_languageCode[3] = {0, 0, 0};
}  // namespace

ApplicationProtocol::~ApplicationProtocol() { ReleasePoolStack::shutdown(); }

Application::Application() { g_application = this; }

Application::~Application() {
    if (g_application == this) g_application = nullptr;
}

Application* Application::getInstance() { return g_application; }

int Application::run() {
    if (!onLaunchFinished()) return 0;
    SGDirectorCaller* caller = SGDirectorCaller::sharedDirectorCaller();
    caller->startMainLoop();
    caller->runLoop([this] {
        if (runLoopCheck_ && !runLoopCheck_()) return false;
        GLView* view = Director::getInstance()->getGLView();
        return !(view && view->shouldClose());
    });
    return 0;
}

void Application::setAnimationInterval(double seconds) { SGDirectorCaller::sharedDirectorCaller()->setAnimationInterval(seconds); }

void Application::setFrameInterval(double seconds) {
    frameInterval_ = seconds;
    setAnimationInterval(seconds);
}

std::string Application::preferredLanguageCode() {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        std::string text(value);
        text = text.substr(0, text.find(':'));  // LANGUAGE lists several
        const std::size_t end = text.find_first_of("_.@-");
        std::string code = text.substr(0, end);
        if (code.empty() || code == "C" || code == "POSIX") continue;
        return code;
    }
    return "en";
}

LanguageKind Application::languageKindForCode(const std::string& code) {
    static const struct {
        const char* code;
        LanguageKind kind;
    } table[] = {
        {"zh", LanguageKind::Chinese},   {"en", LanguageKind::English},    {"fr", LanguageKind::French},
        {"it", LanguageKind::Italian},   {"de", LanguageKind::German},     {"es", LanguageKind::Spanish},
        {"nl", LanguageKind::Dutch},     {"ru", LanguageKind::Russian},    {"ko", LanguageKind::Korean},
        {"ja", LanguageKind::Japanese},  {"hu", LanguageKind::Hungarian},  {"pt", LanguageKind::Portuguese},
        {"ar", LanguageKind::Arabic},    {"nb", LanguageKind::Norwegian},  {"pl", LanguageKind::Polish},
        {"tr", LanguageKind::Turkish},   {"uk", LanguageKind::Ukrainian},  {"ro", LanguageKind::Romanian},
    };
    for (const auto& entry : table)
        if (code == entry.code) return entry.kind;
    return LanguageKind::English;
}

LanguageKind Application::currentLanguage() { return languageKindForCode(preferredLanguageCode()); }

const char* Application::currentLanguageCode() {
    const std::string code = preferredLanguageCode();
    std::memset(g_languageCode, 0, sizeof g_languageCode);
    if (code.size() <= 2) std::memcpy(g_languageCode, code.data(), code.size());
    g_languageCode[2] = 0;
    return g_languageCode;
}

bool Application::openUrl(const std::string& url) {
    if (url.empty() || url[0] == '-') return false;  // never read as an option
    char program[] = "xdg-open";
    std::string argument = url;
    char* argv[] = {program, argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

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

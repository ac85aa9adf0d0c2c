#include "HostServices.h"

#include <AL/alc.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "OutsideTracking.h"
#include "PlatformEngineServices.h"
#include "PlatformLocalNotifications.h"
#include "PlatformUtils.h"
#include "LeaderboardTableInfo.h"
#include "ZOGame.h"
#include "biz/AdManager.h"
#include "biz/BizIntEventTracker.h"
#include "common/DLog.h"
#include "common/Hooks.h"
#include "common/UrlTemplate.h"
#include "core/ConfigurationSet.h"
#include "core/Download/DownloadQueue.h"
#include "core/EngineServerChannel.h"
#include "core/EngineServices.h"
#include "core/GameLoading.h"
#include "core/SaveFlow.h"
#include "core/ServerApi.h"
#include "core/ServiceEntries.h"
#include "view/ViewServices.h"

namespace Vrn::Host {

namespace {

// Standard error goes to /dev/null while it lives.
class SilencedStandardError {
public:
    SilencedStandardError()
    {
        std::fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (m_saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~SilencedStandardError()
    {
        std::fflush(stderr);
        if (m_saved < 0) return;
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
    }
    SilencedStandardError(const SilencedStandardError&) = delete;
    SilencedStandardError& operator=(const SilencedStandardError&) = delete;

private:
    int m_saved = -1;
};

// ALSA's library prints its errors (a missing sound card, an unknown PCM) to standard error
// whenever OpenAL tries it; its error handler is replaced by one that says nothing. The library is
// the one OpenAL loads later (same name), and stays loaded.
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void silenceAlsa()
{
    using ErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
    using SetHandler = int (*)(ErrorHandler);
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(ignoreAlsaError);
}

}  // namespace

bool audioDeviceAvailable()
{
    // OpenAL's own messages stay off unless the user asks for them.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    silenceAlsa();
    const SilencedStandardError silenced;
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return false;
    alcCloseDevice(device);
    return true;
}

void prepareAudio()
{
    if (audioDeviceAvailable()) {
        VRN_LOG_INFO("Audio device ready");
        return;
    }
    VRN_LOG_INFO("Sound off: no audio device");
}

void registerServices()
{
    PlatformUtils::registerFoundationHooks();
    PlatformUtils::registerEngineServices();
    PlatformUtils::registerServicePlatform();
    registerServiceEntries();
    ServerApi::registerEngineServices();
    registerViewServices();
    // Analytics: the foundation's events, configuration, pause and resume, periodic sending.
    BizIntEventTracker::registerEngineServices();
    // The finished main tutorial's reports to the outside services.
    registerOutsideTracking();
    // The ad manager follows the screens from the start (the script functions read its locations).
    AdManager::instance();
}

void installEngine()
{
    EngineServerChannel::getInstance().install();
    GameLoading::getInstance().install();
    SaveFlow::getInstance().install();
    EngineServices& services = engineServices();
    services.writeCurrentPlayer = [](KestrinMessages::Player& message) {
        return ZOGame::getInstance().writePlayer(message);
    };
    services.restoreDownloadStepLimit = [] { Download::detail::Queue::restoreStepLimit(); };
    services.configFileNames = [] { return ConfigurationSet::getInstance().configFileNames(); };
    // Duration texts of the configuration ("1d2h30m15") read by the foundation.
    Hooks::registry().parseDuration = &parseDurationString;
    if (!UrlTemplate::clientSources().deviceInfo)
        UrlTemplate::clientSources().deviceInfo = [] { return PlatformUtils::getDeviceInfo(false); };
}

}  // namespace Vrn::Host

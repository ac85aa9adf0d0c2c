// The host program: starts the platform layer (a window, or a headless surface), the engine
// controller and the loading sequence against the server of the run's settings, with the
// minimal game interface. Headless it saves and exits after a set time; with a window it runs
// until the window closes. Either way it leaves as the phone would go to the background: the
// engine saves synchronously with a logout.
//
//   kestrin [--headless | --window] [--run-seconds N]

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include "MinimalGame.h"
#include "PlatformEngineServices.h"
#include "PlatformSettings.h"
#include "base/Director.h"
#include "common/DLog.h"
#include "common/Error.h"
#include "common/Lifetime.h"
#include "common/Notif/NC.h"
#include "common/Random.h"
#include "common/UrlTemplate.h"
#include "core/ConfigurationSet.h"
#include "core/Download/DownloadQueue.h"
#include "core/EngineController.h"
#include "core/EngineNotes.h"
#include "core/EngineServerChannel.h"
#include "core/EngineServices.h"
#include "core/GameLoading.h"
#include "core/SaveFlow.h"
#include "core/SoundManager.h"
#include "core/UserDefaults.h"
#include "platform/linux/EAGLView.h"
#include "platform/linux/GLViewImpl.h"

namespace {

struct Options {
    enum class Surface { Automatic, Window, Headless } surface = Surface::Automatic;
    double runSeconds = -1;  // below 0: until the window closes (headless: the default below)
};

constexpr double kDefaultHeadlessSeconds = 120;

bool parseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--headless") {
            options.surface = Options::Surface::Headless;
        } else if (arg == "--window") {
            options.surface = Options::Surface::Window;
        } else if (arg == "--run-seconds" && i + 1 < argc) {
            char* end = nullptr;
            options.runSeconds = std::strtod(argv[++i], &end);
            if (!end || *end || options.runSeconds < 0) return false;
        } else {
            return false;
        }
    }
    return true;
}

struct Watcher : Vrn::Lifetime {};

// The device record of this host: a per-install device id kept in the user defaults.
Vrn::JsonMap deviceRecord()
{
    using namespace Vrn;
    std::string id = UserDefaults::getString("deviceId");
    if (id.empty()) {
        id = StringUtils::makeUuid();
        UserDefaults::setString("deviceId", id);
        if (auto& sync = engineServices().synchronizeUserDefaults) sync();
    }
    JsonMap device;
    device.setString("device_id", id);
    device.setString("os_type", "linux");
    device.setString("model", "linux");
    device.setString("software_version", "1.0.0");
    return device;
}

void installEngine(Vrn::MinimalGame& game)
{
    using namespace Vrn;
    PlatformUtils::registerEngineServices();
    EngineServerChannel::getInstance().install();
    GameLoading::getInstance().install();
    SaveFlow::getInstance().install();
    auto& services = engineServices();
    services.writeCurrentPlayer = [&game](KestrinMessages::Player& message) { return game.writePlayer(message); };
    services.restoreDownloadStepLimit = [] { Download::detail::Queue::restoreStepLimit(); };
    services.configFileNames = [] { return ConfigurationSet::getInstance().configFileNames(); };
    services.setSoundEffectsEnabled = [](bool enabled) {
        if (SoundManager* sound = SoundManager::getInstance()) sound->setEffectsEnabled(enabled);
    };
    services.resumeMusic = [] {
        if (SoundManager* sound = SoundManager::getInstance()) sound->resumeMusic();
    };
    services.unloadAllSoundEffects = [] {
        if (SoundManager* sound = SoundManager::getInstance()) sound->unloadAllEffects();
    };
    if (!UrlTemplate::clientSources().deviceInfo) {
        static const JsonMap device = deviceRecord();
        UrlTemplate::clientSources().deviceInfo = [] { return device; };
    }
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace Vrn;
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::cerr << "usage: kestrin [--headless | --window] [--run-seconds N]\n";
        return 2;
    }
    try {
        auto game = std::make_shared<MinimalGame>(PlatformSettings::load());
        installEngine(*game);

        const auto backend = options.surface == Options::Surface::Window     ? sg::SGEAGLView::Backend::Window
                             : options.surface == Options::Surface::Headless ? sg::SGEAGLView::Backend::Headless
                                                                             : sg::SGEAGLView::Backend::Automatic;
        auto native = sg::SGEAGLView::viewWithFrame(sg::Rect(0, 0, 960, 640), sg::kEAGLColorFormatRGBA8,
                                                    sg::kGLDepth24Stencil8OES, false, nullptr, false, 0, backend);
        if (!native) {
            std::cerr << "kestrin: no GL surface\n";
            return 1;
        }
        const bool windowed = !native->isHeadless();
        sg::GLViewImpl* view = sg::GLViewImpl::createWithNativeView(std::move(native));
        sg::Director* director = sg::Director::getInstance();
        director->setGLView(view);

        Watcher watcher;
        Notif::NC<Notif::Generic>::instance().subscribe<StartUpCompleteNote>(
            LifetimeCallback<void(const StartUpCompleteNote&)>(
                [](Watcher&, const StartUpCompleteNote&) { VRN_LOG_INFO("INTERACTIVE"); }, watcher));

        EngineController& engine = EngineController::getInstance();
        engine.start(game);

        double runSeconds = options.runSeconds;
        if (runSeconds < 0 && !windowed) runSeconds = kDefaultHeadlessSeconds;
        const auto begin = std::chrono::steady_clock::now();
        auto next = begin;
        while (!view->shouldClose()) {
            const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
            if (runSeconds >= 0 && elapsed >= runSeconds) break;
            view->processEvents();
            director->runFrame();
            next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(director->getFrameInterval()));
            std::this_thread::sleep_until(next);
            if (next < std::chrono::steady_clock::now()) next = std::chrono::steady_clock::now();
        }
        // Leaving is going to the background: the engine saves with a logout.
        engine.pause();
        Notif::NC<Notif::Generic>::instance().unsubscribe(&watcher);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "kestrin: " << e.what() << "\n";
        return 1;
    }
}

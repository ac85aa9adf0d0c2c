#include "SoundTestSupport.h"

#include "common/JsonMap.h"
#include "core/ConfigurationSet.h"

namespace soundtest {

unsigned int RecordingAudio::playEffect(const char* path, bool, float, float, float)
{
    calls.push_back(std::string("play ") + path);
    return ++lastId;
}

void RecordingAudio::stopEffect(unsigned int id) { calls.push_back("stop " + std::to_string(id)); }

void RecordingAudio::playBackgroundMusic(const char* path, bool)
{
    calls.push_back(std::string("music ") + path);
    musicPlaying = true;
}

void RecordingAudio::stopBackgroundMusic()
{
    calls.push_back("stop music");
    musicPlaying = false;
}

std::vector<std::string> RecordingAudio::take()
{
    auto out = std::move(calls);
    calls.clear();
    return out;
}

namespace {

FilesAndDefaults* g_current = nullptr;

std::string knownPath(std::string_view name)
{
    const std::string file(name);
    return FilesAndDefaults::files().count(file) ? FilesAndDefaults::directory() + file : std::string();
}

}  // namespace

FilesAndDefaults::FilesAndDefaults()
    : m_savedHooks(Vrn::Hooks::registry()), m_savedPlatform(Vrn::ServicePlatform::registry())
{
    g_current = this;
    files().clear();
    Vrn::Hooks::registry().fileFullPath = knownPath;
    auto& platform = Vrn::ServicePlatform::registry();
    platform.getUserDefaultBool = [](const std::string& key, bool fallback) {
        const auto it = g_current->defaults.find(key);
        return it == g_current->defaults.end() ? fallback : it->second;
    };
    platform.setUserDefaultBool = [](const std::string& key, bool value) { g_current->defaults[key] = value; };
    platform.synchronizeUserDefaults = [] {};
}

FilesAndDefaults::~FilesAndDefaults()
{
    Vrn::ServicePlatform::registry() = m_savedPlatform;
    Vrn::Hooks::registry() = m_savedHooks;
    g_current = nullptr;
}

std::set<std::string>& FilesAndDefaults::files()
{
    static std::set<std::string> known;
    return known;
}

std::string& FilesAndDefaults::directory()
{
    static std::string dir = "/snd/";
    return dir;
}

void configure(const std::string& sections)
{
    auto& config = Vrn::ConfigurationSet::getInstance();
    config.clear();
    const Vrn::JsonMap doc(sections);
    for (const std::string& key : doc.getKeys()) config.setSection(key, doc.getArray(key).node());
}

}  // namespace soundtest

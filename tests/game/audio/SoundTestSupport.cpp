#include "SoundTestSupport.h"

#include "common/CLog.h"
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

std::map<std::string, int> countsByFormat()
{
    std::map<std::string, int> counts;
    for (const auto& [entry, count] : Vrn::CLog::registry()) counts[entry.format] += count;
    return counts;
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

std::string wavBytes()
{
    const uint32_t rate = 22050, frames = 2205, dataBytes = frames * 2;
    std::string out;
    auto u32 = [&](uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.append(reinterpret_cast<const char*>(&v), 2); };
    out += "RIFF";
    u32(36 + dataBytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(dataBytes);
    for (uint32_t i = 0; i < frames; ++i) u16(uint16_t(int16_t((i % 50) * 400 - 10000)));
    return out;
}

void configure(const std::string& sections)
{
    auto& config = Vrn::ConfigurationSet::getInstance();
    config.clear();
    const Vrn::JsonMap doc(sections);
    for (const std::string& key : doc.getKeys()) config.setSection(key, doc.getArray(key).node());
}

ContentErrors::ContentErrors() : m_before(countsByFormat()) {}

int ContentErrors::count(const std::string& format) const
{
    const auto now = countsByFormat();
    const auto it = now.find(format);
    const auto before = m_before.find(format);
    return (it == now.end() ? 0 : it->second) - (before == m_before.end() ? 0 : before->second);
}

}  // namespace soundtest

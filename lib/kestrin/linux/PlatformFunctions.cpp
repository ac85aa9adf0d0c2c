#include "PlatformFunctions.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/utsname.h>

#include <ctime>
#include <filesystem>
#include <mutex>

#include "audio/SimpleAudioEngine.h"
#include "common/JsonMap.h"
#include "common/PlatformIO.h"
#include "view/ScreenScale.h"

namespace Vrn::PlatformUtils {
namespace {

std::mutex g_mutex;

std::vector<std::string>& supportedOrientations()
{
    static std::vector<std::string> names = {kOrientationNames[2], kOrientationNames[3]};
    return names;
}

int g_reviewRequests = 0;

}  // namespace

std::string getDeviceModel()
{
    utsname names {};
    return uname(&names) == 0 ? std::string(names.machine) : std::string();
}

std::string getMacAddress()
{
    return std::string();
}

JsonMap getDeviceIdentifiers()
{
    JsonMap identifiers;
    identifiers.setString("MAC", getMacAddress());
    return identifiers;
}

bool hasSystemBackButton()
{
    return false;
}

void setSupportedOrientations(std::vector<std::string> names)
{
    std::lock_guard lock(g_mutex);
    supportedOrientations() = std::move(names);
}

bool isOrientationSupported(int orientation)
{
    std::lock_guard lock(g_mutex);
    for (const std::string& name : supportedOrientations()) {
        for (int number = 1; number <= 4; ++number)
            if (name == kOrientationNames[number - 1] && number == orientation) return true;
    }
    return false;
}

bool canRequestReview()
{
    return true;
}

void requestReview()
{
    std::lock_guard lock(g_mutex);
    ++g_reviewRequests;
}

int reviewRequestCount()
{
    std::lock_guard lock(g_mutex);
    return g_reviewRequests;
}

std::string formatDateTime(int64_t secondsSince1970)
{
    const time_t when = static_cast<time_t>(secondsSince1970);
    tm local {};
    if (!localtime_r(&when, &local)) return std::string();
    char text[64] = {};
    const std::size_t length = std::strftime(text, sizeof text, "%x %H:%M", &local);
    return std::string(text, length);
}

int64_t getFreeDiskSpace()
{
    // The data folder may not be made yet: its nearest existing parent is on the same file system.
    std::filesystem::path folder = PlatformIO::appDirectory("XDG_DATA_HOME", ".local/share");
    std::error_code ec;
    while (!std::filesystem::exists(folder, ec) && folder.has_relative_path()) folder = folder.parent_path();
    struct statvfs stats {};
    if (::statvfs(folder.c_str(), &stats) != 0) return -1;
    return static_cast<int64_t>(stats.f_bavail) * static_cast<int64_t>(stats.f_frsize);
}

int64_t getFileSize(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return -1;
    return static_cast<int64_t>(st.st_size);
}

sg::Rect getSafeArea()
{
    static sg::Rect kept;
    if (kept.size.width == 0) {
        // No notches or system bars on a desktop window: no insets.
        const sg::Size virtualSize = ScreenScale::getVirtualSize();
        kept = sg::Rect(0, 0, virtualSize.width, virtualSize.height);
    }
    return kept;
}

void playMusic(const std::string& fullPath)
{
    sgaudio::SimpleAudioEngine::getInstance()->playBackgroundMusic(fullPath.c_str(), true);
}

void resumeMusic()
{
    sgaudio::SimpleAudioEngine::getInstance()->resumeBackgroundMusic();
}

}  // namespace Vrn::PlatformUtils

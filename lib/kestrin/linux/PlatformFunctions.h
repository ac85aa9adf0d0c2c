#pragma once
// The engine's platform queries and small platform services on Linux: the device model and
// identifiers, orientation support, the review prompt, dates, disk and file sizes, the safe area
// and background music. Main thread.

#include <cstdint>
#include <string>
#include <vector>

#include "math/Rect.h"

namespace Vrn {
class JsonMap;
}

namespace Vrn::PlatformUtils {

// --- the device ---
// The machine's hardware name (uname).
std::string getDeviceModel();
// {"MAC": ""}: this platform gives no hardware address, advertising or vendor identifier.
JsonMap getDeviceIdentifiers();
std::string getMacAddress();
// False: the desktop has no system back button.
bool hasSystemBackButton();

// --- orientation ---
// The names the supported list holds, numbered 1 to 4.
inline constexpr const char* kOrientationNames[] = {"UIInterfaceOrientationPortrait",
                                                    "UIInterfaceOrientationPortraitUpsideDown",
                                                    "UIInterfaceOrientationLandscapeRight",
                                                    "UIInterfaceOrientationLandscapeLeft"};
// The supported list, a setting of the run (default: the two landscape names).
void setSupportedOrientations(std::vector<std::string> names);
// True when the list names the orientation (1 to 4).
bool isOrientationSupported(int orientation);

// --- the review prompt (recorded: there is no store here) ---
bool canRequestReview();
void requestReview();
int reviewRequestCount();

// --- dates, disk and files ---
// The instant in the user's time zone, short date and time ("%x %H:%M").
std::string formatDateTime(int64_t secondsSince1970);
// Free bytes of the file system holding the user's data folder; -1 when it cannot be read.
int64_t getFreeDiskSpace();
// The file's size in bytes; -1 when it cannot be read.
int64_t getFileSize(const std::string& path);

// --- the screen ---
// The area free of system bars in the engine's virtual units, origin at the bottom left: the whole
// virtual screen here. Computed on the first call that finds a non-empty virtual size, then kept.
sg::Rect getSafeArea();

// --- background music ---
void playMusic(const std::string& fullPath);
void resumeMusic();

}  // namespace Vrn::PlatformUtils

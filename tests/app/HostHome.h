#pragma once
// The host program's folders in a test: its settings file (with the stand-in's test salts) and
// user defaults under the XDG folders of the test run.

#include <filesystem>
#include <string>
#include <vector>

namespace Vrn::TestSupport {

// $XDG_CONFIG_HOME/kestrin
std::filesystem::path hostConfigHome();
// Writes "settings.json" there with the stand-in server's salts.
void writeHostSettings();
// The text of "userdefaults.json".
std::string hostUserDefaults();
// A source folder under dir for the stand-in (KESTRIN_SOURCE_DIR): the shipped configuration with
// the given save interval in its "Server" section (the engine's own default stays as it is).
std::filesystem::path makeSourceWithSaveInterval(const std::filesystem::path& dir, int seconds);

// The stand-in's calls without the analytics batches ("track"), which may arrive in any order
// around the others.
std::vector<std::string> callsBesidesTracking(const std::string& standinState);

// A local save in the file cache whose game part shows campaign progress: every configuration
// document the stand-in serves is then needed before start-up.
void writeLocalSaveWithCampaignProgress();

}  // namespace Vrn::TestSupport

#include "core/RunInfo.h"

#include <charconv>
#include <random>

#include "core/ServerClock.h"
#include "core/UserDefaults.h"

namespace Vrn::RunInfo {
namespace {

const std::string kInstallId = "RunInfo.installID";
const std::string kRunNumber = "RunInfo.runNumber";
const std::string kRunNumberThisVersion = "RunInfo.runNumberThisVersion.";
const std::string kRunNumberToday = "RunInfo.runNumberToday";
const std::string kDayBoundary = "RunInfo.dayBoundaryOfLastRun";
const std::string kDaysRun = "RunInfo.daysRunConsecutively";
const std::string kStreakStart = "RunInfo.daysRunConsecutivelyStartDate";

struct State {
    bool counted = false;
    uint32_t runNumber = 0;
    uint32_t runNumberThisVersion = 0;
    int32_t runNumberToday = 0;
    std::string softwareVersion;
    std::function<std::string()> versionSource;
};

State& state()
{
    static State s;
    return s;
}

int64_t readNumber(const std::string& key)
{
    const std::string text = UserDefaults::getString(key, "");
    int64_t value = 0;
    const char* begin = text.data();
    auto [ptr, ec] = std::from_chars(begin, begin + text.size(), value);
    if (ec != std::errc() || ptr != begin + text.size()) return 0;
    return value;
}

void writeNumber(const std::string& key, int64_t value)
{
    UserDefaults::setString(key, std::to_string(value));
}

}  // namespace

std::string getSoftwareVersion()
{
    auto& s = state();
    if (!s.softwareVersion.empty()) return s.softwareVersion;
    std::string version = s.versionSource ? s.versionSource() : std::string();
    if (version.empty()) return "0.1";
    s.softwareVersion = version;
    return version;
}

void setSoftwareVersionSource(std::function<std::string()> source)
{
    state().versionSource = std::move(source);
    state().softwareVersion.clear();
}

int32_t getInstallId()
{
    const int64_t stored = readNumber(kInstallId);
    if (stored != 0) return static_cast<int32_t>(stored);
    std::random_device device;
    const auto id = static_cast<int32_t>(static_cast<uint32_t>(device()));
    writeNumber(kInstallId, id);
    return id;
}

int64_t dayNumber(int64_t time)
{
    return (time - 28800) / 86400;
}

void update()
{
    auto& s = state();
    s.counted = true;
    s.runNumber = static_cast<uint32_t>(readNumber(kRunNumber) + 1);
    writeNumber(kRunNumber, s.runNumber);

    const std::string versionKey = kRunNumberThisVersion + getSoftwareVersion();
    s.runNumberThisVersion = static_cast<uint32_t>(readNumber(versionKey) + 1);
    writeNumber(versionKey, s.runNumberThisVersion);

    const int64_t today = dayNumber(ServerClock::now());
    s.runNumberToday = readNumber(kDayBoundary) == today ? static_cast<int32_t>(readNumber(kRunNumberToday) + 1) : 1;
    writeNumber(kDayBoundary, today);
    writeNumber(kRunNumberToday, s.runNumberToday);
}

uint32_t getRunNumber()
{
    if (!state().counted) update();
    return state().runNumber;
}

uint32_t getRunNumberThisVersion()
{
    if (!state().counted) update();
    return state().runNumberThisVersion;
}

int32_t getRunNumberToday()
{
    if (!state().counted) update();
    return state().runNumberToday;
}

int32_t getDaysRunConsecutively()
{
    const int64_t days = (ServerClock::now() - readNumber(kStreakStart)) / 86400;
    writeNumber(kDaysRun, days);
    return static_cast<int32_t>(days);
}

void updateDaysRunConsecutively(float secondsAway)
{
    if (secondsAway == 0.0f || secondsAway > 86400.0f) {
        UserDefaults::setString(kDaysRun, "0");
        writeNumber(kStreakStart, ServerClock::now());
        return;
    }
    getDaysRunConsecutively();
}

namespace testing {
void reset()
{
    auto& s = state();
    s.counted = false;
    s.runNumber = 0;
    s.runNumberThisVersion = 0;
    s.runNumberToday = 0;
    s.softwareVersion.clear();
}
}  // namespace testing

}  // namespace Vrn::RunInfo

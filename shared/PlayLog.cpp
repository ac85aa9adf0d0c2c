#include "PlayLog.h"

#include <cctype>
#include <sstream>

#include "common/DLog.h"
#include "save/PlayLogRecord.h"

namespace Vrn {

namespace {

// The value as stream extraction reads it: leading white space skipped, what follows the
// number ignored, empty is 0.
uint64_t readCount(const std::string& value)
{
    std::size_t i = 0;
    while (i < value.size() && std::isspace(static_cast<unsigned char>(value[i]))) ++i;
    if (i == value.size()) return 0;
    std::istringstream in(value);
    uint64_t count = 0;
    in >> count;
    if (in.fail()) VRN_FAIL("Invalid conversion from '%s'", value.c_str());
    return count;
}

}  // namespace

std::set<PlayLog::Record>::const_iterator PlayLog::findCounter(const std::string& key) const
{
    // The records of one key are adjacent and start at the smallest value.
    const auto found = m_records.lower_bound(Record{key, std::string()});
    return found != m_records.end() && found->first == key ? found : m_records.end();
}

void PlayLog::increment(const std::string& key)
{
    uint64_t count = 1;
    const auto found = findCounter(key);
    if (found != m_records.end()) {
        count = readCount(found->second) + 1;
        m_records.erase(found);
    }
    m_records.emplace(key, std::to_string(count));
}

uint64_t PlayLog::getInt(const std::string& key) const
{
    const auto found = findCounter(key);
    return found == m_records.end() ? 0 : readCount(found->second);
}

void PlayLog::addRecord(const std::string& key, const std::string& value) { m_records.emplace(key, value); }

bool PlayLog::hasRecord(const std::string& key, const std::string& value) const
{
    return m_records.count(Record{key, value}) > 0;
}

void PlayLog::addRecordOnce(const std::string& key, const std::string& value, const std::function<void()>& callback)
{
    if (m_records.emplace(key, value).second && callback) callback();
}

void PlayLog::saveValues(KestrinMessages::PlayLog& message) const
{
    PlayLogRecord record;
    record.pairs = m_records;
    record.playTime = m_playTime;
    record.write(message);
}

void PlayLog::loadValues(const KestrinMessages::PlayLog& message)
{
    PlayLogRecord record = PlayLogRecord::read(message);
    m_records.insert(record.pairs.begin(), record.pairs.end());
    m_playTime = record.playTime;
}

}  // namespace Vrn

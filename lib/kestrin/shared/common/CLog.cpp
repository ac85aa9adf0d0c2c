#include "common/CLog.h"

#include <tuple>

#include "common/DLog.h"
#include "common/Notif/NC.h"

namespace Vrn::CLog {
namespace {
// Every occurrence is logged as from this line of this file.
constexpr int kRecordLine = 48;
}  // namespace

bool Entry::operator<(const Entry& o) const
{
    return std::tie(source, format, context1, context2, context3, context4, context5) <
           std::tie(o.source, o.format, o.context1, o.context2, o.context3, o.context4, o.context5);
}

Registry& registry()
{
    static Registry r;
    return r;
}

Element* record(Registry& reg, const std::string& message, std::string_view source, const std::string& format,
                const std::string& c1, const std::string& c2, const std::string& c3, const std::string& c4,
                const std::string& c5)
{
    Entry entry{message, source, format, c1, c2, c3, c4, c5};
    auto [it, inserted] = reg.try_emplace(std::move(entry), 1);
    if (!inserted) ++it->second;
    Element* element = &*it;

    static const std::string file(__FILE__);
    Log::internalLog(Log::Error, file, kRecordLine, "CLog: %s", describe(*element).c_str());
    Notif::NC<Notif::Generic>::instance().post(ContentLog{element});
    return element;
}

Element* recordNamed(const std::string& message, std::string_view source, const char* format, const char* context)
{
    return record(registry(), message, source, format, context ? context : "");
}

Element* recordWithContext(const std::string& message, std::string_view source, const char* format,
                           const char* context1, const char* context2)
{
    return record(registry(), message, source, format, context1 ? context1 : "", context2 ? context2 : "");
}

std::string describe(const Element& element)
{
    return std::string(element.first.source) + ": " + element.first.message + " (count: " +
           std::to_string(element.second) + ")";
}

}  // namespace Vrn::CLog

#include "LocalizedFormat.h"

#include <boost/format.hpp>

#include "common/CLog.h"
#include "common/Localization/LocalDataManager.h"

namespace Vrn {

namespace {

template <class... T>
std::string formatWith(const std::string& token, const T&... values)
{
    const std::string pattern = LocalDataManager::getInstance().localize(token);
    try {
        boost::format text(pattern);
        text.exceptions(boost::io::all_error_bits ^ (boost::io::too_many_args_bit | boost::io::too_few_args_bit));
        ((text % values), ...);
        return text.str();
    } catch (const boost::io::format_error&) {
        VRN_CLOG_NAMED(token.c_str(), "Text of %s is no valid pattern", token.c_str());
        return pattern;
    }
}

}  // namespace

std::string formatLocalized(const std::string& token, int64_t value)
{
    return formatWith(token, value);
}

std::string formatLocalized(const std::string& token, const std::string& value)
{
    return formatWith(token, value);
}

std::string formatLocalized(const std::string& token, const std::string& first, const std::string& second)
{
    return formatWith(token, first, second);
}

}  // namespace Vrn

#pragma once
// A configured converter of the start-up migrations. Every run goes through execute, the gate:
// a converter that runs only once and has a history record below 4 reports AlreadyRun, a false
// predicate reports PredicateFailed, otherwise the converter's own run reports its result.

#include <cstdint>
#include <functional>
#include <string>

#include "Predicate.h"
#include "common/JsonMap.h"
#include "common/Localization/LocalDataManager.h"

namespace Vrn::Migration {

// What one converter run reports; below 4 the converter ran.
enum class Result : int32_t { NothingToConvert = 1, Converted = 2, PredicateFailed = 102, AlreadyRun = 103 };
inline bool ran(Result result)
{
    return uint32_t(result) < 4;
}

class Base {
public:
    using Callback = std::function<void(Result)>;

    virtual ~Base() = default;
    // The common keys: "id", "converterTitle", "converterDesc", "predicate", "runsOnlyOnce".
    virtual void initFromJson(const JsonMap& record);

    // Runs the converter through the gate; the callback is called exactly once.
    void execute(Callback callback);

    const std::string& id() const { return m_id; }
    bool runsOnlyOnce() const { return m_runsOnlyOnce; }
    LocalizedText& title() { return m_converterTitle; }
    LocalizedText& description() { return m_converterDesc; }

protected:
    virtual void execute_impl(Callback callback) = 0;

    std::string m_id;
    LocalizedText m_converterTitle;
    LocalizedText m_converterDesc;
    Predicate m_predicate{"", true};
    bool m_runsOnlyOnce = true;
};

}  // namespace Vrn::Migration

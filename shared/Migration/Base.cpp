#include "Migration/Base.h"

#include "Migration/Manager.h"
#include "ZOPlayerServices.h"

namespace Vrn::Migration {

void Base::initFromJson(const JsonMap& record)
{
    m_id = record.getStringOr("id", "");
    m_converterTitle = LocalizedText(record.getStringOr("converterTitle", "").c_str());
    m_converterDesc = LocalizedText(record.getStringOr("converterDesc", "").c_str());
    m_predicate = Predicate{record.getStringOr("predicate", ""), true};
    m_runsOnlyOnce = record.getBoolOr("runsOnlyOnce", true);
}

void Base::execute(Callback callback)
{
    if (m_runsOnlyOnce) {
        if (const Manager* manager = ZOPlayerServices::requireLocal().migrationManager()) {
            for (const auto& record : manager->history()) {
                if (record.converterId == m_id && ran(record.result)) {
                    callback(Result::AlreadyRun);
                    return;
                }
            }
        }
    }
    if (!m_predicate.evaluate()) {
        callback(Result::PredicateFailed);
        return;
    }
    execute_impl(std::move(callback));
}

}  // namespace Vrn::Migration

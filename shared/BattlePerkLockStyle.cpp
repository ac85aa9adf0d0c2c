#include "BattlePerkLockStyle.h"

#include "Predicate.h"
#include "common/JsonMap.h"

namespace Vrn {

void BattlePerkLockStyle::initFromJson(const JsonMap& record)
{
    predicate = record.getString("predicate");
    message = LocalizedText(record.getString("message").c_str());
    buttonIndex = record.getIntOr("button_index", 1);
    buttonText = LocalizedText(record.getString("button_text").c_str());
    buttonEnabled = record.getBoolOr("button_enabled", true);
    buttonActions = ActionPerformer::parseActionList(record.getArray("button_actions"));
}

bool BattlePerkLockStyle::isAcceptable() const
{
    return Predicate{predicate, true}.evaluate();
}

}  // namespace Vrn

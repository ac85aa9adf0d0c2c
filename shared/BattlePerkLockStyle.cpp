#include "BattlePerkLockStyle.h"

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

}  // namespace Vrn

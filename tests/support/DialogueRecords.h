#pragma once
// Character dialogue records for the screens that show them: the binary section
// "CharacterDialog" holds exactly the given records (an object of records by id). A test target
// that includes this links libbson-1.0.

#include <string>

#include "CharacterDialog.h"
#include "common/Base64.h"
#include "core/BinaryConfiguration.h"
#include "support/BsonFromJson.h"

namespace Vrn::TestSupport {

inline void setDialogues(const std::string& records)
{
    BinaryConfiguration::getInstance().clear();
    if (!records.empty())
        BinaryConfiguration::getInstance().addData(
            base64Encode(bsonFromJson(R"({"CharacterDialog": )" + records + "}")));
    CharacterDialogManager::instance().reload();
}

}  // namespace Vrn::TestSupport

#pragma once
// Where generated parsers put data the schema does not declare: a per-thread scratch buffer that
// is emptied each time it is handed out, so nothing undeclared stays in a parsed message.

#include <string>

#include <google/protobuf/metadata_lite.h>

namespace Vrn::ProtoParse {

std::string* droppedFields();
google::protobuf::internal::InternalMetadata* droppedMetadata();

}  // namespace Vrn::ProtoParse

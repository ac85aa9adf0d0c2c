#include "DroppedFields.h"

namespace Vrn::ProtoParse {

namespace {

struct Scratch {
    std::string fields;
    google::protobuf::internal::InternalMetadata metadata;
    ~Scratch() { metadata.Delete<std::string>(); }
};

Scratch& scratch() {
    thread_local Scratch s;
    return s;
}

}  // namespace

std::string* droppedFields() {
    std::string* s = &scratch().fields;
    s->clear();
    return s;
}

google::protobuf::internal::InternalMetadata* droppedMetadata() {
    auto& m = scratch().metadata;
    m.Clear<std::string>();
    return &m;
}

}  // namespace Vrn::ProtoParse

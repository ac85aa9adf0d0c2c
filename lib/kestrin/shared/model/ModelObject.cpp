#include "model/ModelObject.h"

#include <ostream>

#include "common/JsonMap.h"

namespace Vrn {

ModelObject::~ModelObject() = default;

void ModelObject::initFromJson(const JsonMap&) {}

void ModelObject::applyJson(const JsonMap&) {}

JsonMap ModelObject::toJson() const { return JsonMap(); }

void ModelObject::describe(std::ostream&) const {}

}  // namespace Vrn

#include "Facade.h"

#include "Predicate.h"
#include "common/JsonMap.h"
#include "math/JsonTraitsMath.h"

namespace Vrn {

Facade::Facade(const JsonMap& json)
    : id(json.getStringOr("id", std::string())),
      filter(json.getStringOr("filter", std::string())),
      model(json.getStringOr("model", std::string())),
      flippedModel(json.getStringOr("flippedModel", std::string())),
      footprint(json.getOr<sg::Vec2>("footprint", sg::Vec2(0.0f, 0.0f))),
      idleSequences(json.getStringList("idleSequences")),
      idleNonPersistentSequences(json.getStringList("idleNonPersistentSequences")),
      tapSequence(json.getStringOr("tapSequence", std::string()))
{
}

bool Facade::isAvailable() const
{
    return Predicate{filter, true}.evaluate();
}

}  // namespace Vrn

#include "deco/AnimTransitionFactory.h"

#include "deco/Animation3DConfig.h"

namespace Vrn {
namespace {

const char* const kDefaultId = "DEFAULT";

// The fallback record when the section defines none, parsed once.
const JsonMap& builtInDefault()
{
    static const JsonMap record(R"({"id":"DEFAULT","transitionTime":0.2})");
    return record;
}

}  // namespace

AnimTransitionFactory& AnimTransitionFactory::instance()
{
    static AnimTransitionFactory factory;
    return factory;
}

AnimTransitionInfo* AnimTransitionFactory::newObject(const std::string&)
{
    return new AnimTransitionInfo();
}

void AnimTransitionFactory::reload()
{
    ConfigObjectFactory::reload();
    if (m_configs.getType(kDefaultId) != JsonValueType::Object) m_configs.replaceOrAdd(kDefaultId, builtInDefault());
}

AnimTransitionInfo* AnimTransitionFactory::getConfig(const std::string& id)
{
    return ConfigObjectFactory::getConfig(hasConfig(id) ? id : std::string(kDefaultId));
}

const AnimTransitionInfo& AnimTransitionFactory::findTransition(const Animation3DConfig* from, const Animation3DConfig& to)
{
    return findTransition(from ? std::string(from->name()) : std::string(), std::string(to.name()));
}

const AnimTransitionInfo& AnimTransitionFactory::findTransition(const std::string& from, const std::string& to)
{
    if (const std::string pair = from + "_to_" + to; hasConfig(pair)) return *getConfig(pair);
    if (const std::string leaving = from + "_to_*"; hasConfig(leaving)) return *getConfig(leaving);
    return *getConfig("*_to_" + to);
}

}  // namespace Vrn

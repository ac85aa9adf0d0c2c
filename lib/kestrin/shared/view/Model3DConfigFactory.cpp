#include "view/Model3DConfigFactory.h"

#include "common/CLog.h"

namespace Vrn {

Model3DConfigFactory& Model3DConfigFactory::instance()
{
    static Model3DConfigFactory factory;
    return factory;
}

std::shared_ptr<const Model3DConfig> Model3DConfigFactory::share(const Model3DConfig& config) const
{
    const auto found = m_cache.find(config.name());
    if (found != m_cache.end() && found->second.get() == &config) return found->second;
    return nullptr;
}

const Model3DConfig& Model3DConfigFactory::emptyConfig()
{
    static const Model3DConfig empty;
    return empty;
}

const Model3DConfig& Model3DConfigFactory::configForName(std::string_view name)
{
    if (name.empty()) return emptyConfig();
    return *getConfig(name);
}

const Model3DConfig& Model3DConfigFactory::configOrEmpty(std::string_view name)
{
    if (name.empty()) return emptyConfig();
    if (!hasConfig(name)) {
        VRN_CLOG("No model record for %s", std::string(name).c_str());
        return emptyConfig();
    }
    return *getConfig(name);
}

}  // namespace Vrn

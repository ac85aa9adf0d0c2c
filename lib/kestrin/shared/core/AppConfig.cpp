#include "core/AppConfig.h"

namespace Vrn::AppConfig {
namespace {
JsonMap& current()
{
    static JsonMap config;
    return config;
}
}  // namespace

const JsonMap& get()
{
    return current();
}

void select(const JsonArray& section, const std::string& osType)
{
    for (std::size_t i = 0; i < section.getSize(); ++i) {
        const JsonMap element = section.getMapOr(i, JsonMap::empty());
        if (element.isEmpty()) continue;
        if (element.getString("platform") == osType) {
            current() = element;
            return;
        }
    }
    current() = JsonMap();
}

void set(const JsonMap& config)
{
    current() = config;
}

}  // namespace Vrn::AppConfig

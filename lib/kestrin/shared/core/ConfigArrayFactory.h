#pragma once
// A configuration table kept as a vector of records in array order, built on first use after
// configReady.

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "common/DLog.h"
#include "common/JsonMap.h"
#include "core/ConfigurationSet.h"

namespace Vrn {

template <class T, class F>
class ConfigArrayFactory {
public:
    using Builder = std::function<std::vector<T>()>;

    explicit ConfigArrayFactory(const std::string& sectionName) : m_sectionName(sectionName)
    {
        m_values = Builder([name = m_sectionName]() -> std::vector<T> {
            VRN_FAIL("ConfigArrayFactory(%s) objects have not been set up correctly.", name.c_str());
        });
    }

    virtual void configReady()
    {
        m_values = Builder([name = m_sectionName] {
            const JsonArray records = ConfigurationSet::getInstance().takeArray(name, true);
            std::vector<T> values;
            values.reserve(records.getSize());
            for (std::size_t i = 0; i < records.getSize(); ++i)
                if (records.getType(i) == JsonValueType::Object) values.emplace_back(records.getMap(i));
            return values;
        });
    }
    virtual ~ConfigArrayFactory() = default;

    std::vector<T>& getValues()
    {
        if (auto* builder = std::get_if<Builder>(&m_values)) {
            std::vector<T> built = (*builder)();
            m_values = std::move(built);
        }
        return std::get<std::vector<T>>(m_values);
    }

protected:
    std::variant<Builder, std::vector<T>> m_values;
    std::string m_sectionName;
};

}  // namespace Vrn

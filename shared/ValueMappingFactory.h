#pragma once
// The table of value mappings: section "ValueMapping", keyed by "id". Every id yields a plain
// ValueMapping, created on first request and cached until the next reload. One per process.

#include "ValueMapping.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {

class ValueMappingFactory : public ConfigObjectFactory<ValueMapping, ValueMappingFactory> {
public:
    static ValueMappingFactory& instance();

private:
    ValueMappingFactory() : ConfigObjectFactory("ValueMapping", "id") {}
};

}  // namespace Vrn

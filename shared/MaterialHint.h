#pragma once
// A hint that names a source of a material; the material list fills its fields and orders equal
// priorities by the higher drop chance.

#include <string>

#include "Hint.h"

namespace Vrn {

class MaterialHint : public Hint {
public:
    explicit MaterialHint(std::string materialId) : m_materialId(std::move(materialId)) {}
    ~MaterialHint() override = default;

    bool go() override;

    std::string m_materialId;
    float m_dropChance = 1.0f;
};

}  // namespace Vrn

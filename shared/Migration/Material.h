#pragma once
// The material converter: for each configured conversion it takes everything the player holds of
// the "from" material (a currency type or a loot id) and gives the "to" material at the ratio,
// rounded up in 32-bit float arithmetic; then shows the migration modal listing the exchange and
// reports Converted when the player confirms it. Records of section "ConverterGroup" ("id").

#include <string>
#include <vector>

#include "Migration/Base.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn::Migration {

// One line of the modal: an amount of a material.
struct ExchangeItem {
    std::string materialId;
    int64_t amount = 0;
};

class Material : public Base {
public:
    struct Conversion {
        std::string fromMaterial;
        std::string toMaterial;
        float conversionRatio = 0.0f;
    };

    class Factory : public ConfigObjectFactory<Material, Factory> {
    public:
        static Factory& instance();

    private:
        Factory() : ConfigObjectFactory("ConverterGroup", "id") {}
    };

    // The common keys, then "fromMaterial", "toMaterial" and "conversionRatio", which must have
    // the same length.
    void initFromJson(const JsonMap& record) override;

    const std::vector<Conversion>& conversions() const { return m_conversions; }
    // The amount given for a held amount: A * ratio in 32-bit floats, rounded up.
    static int64_t convertedAmount(int64_t held, float ratio);

protected:
    void execute_impl(Callback callback) override;

private:
    std::vector<Conversion> m_conversions;
};

}  // namespace Vrn::Migration

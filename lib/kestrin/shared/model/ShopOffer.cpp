#include "model/ShopOffer.h"

#include "common/Lua/LuaScriptManager.h"

namespace Vrn {

namespace {

ShopOffer::CellBuilder& cellBuilder()
{
    static ShopOffer::CellBuilder builder;
    return builder;
}

}  // namespace

ShopOffer::ShopOffer() : filter("true"), placeholderImage("BadImage.png") {}

ShopOffer::~ShopOffer() = default;

bool ShopOffer::applyPurchase()
{
    return false;
}

TableViewCell* ShopOffer::createCell(ShopViewInterface& view, int row)
{
    const CellBuilder& builder = cellBuilder();
    return builder ? builder(*this, view, row) : nullptr;
}

void ShopOffer::setCellBuilder(CellBuilder builder)
{
    cellBuilder() = std::move(builder);
}

void ShopOffer::readConfig(const JsonMap& config)
{
    groups.clear();
    const JsonArray list = config.getArray("groups");
    for (std::size_t i = 0; i < list.getSize(); ++i)
        if (list.getType(i) == JsonValueType::String) groups.push_back(list.getString(i));
    sortOrder = config.getIntOr("sortOrder", 0);
    name.setToken(config.getString("name").c_str());
    thumbnail = config.getString("thumbnail");
    if (thumbnail.empty()) thumbnail = config.getString("imageName");
    badgeName = config.getString("badgeName");
    className = config.getString("class");
    filter = config.getStringOr("filter", "true");
}

bool ShopOffer::passesFilter() const
{
    const LuaEvalResult result = LuaScriptManager::getInstance().evaluateBool(filter);
    return result.success && result.boolean;
}

}  // namespace Vrn

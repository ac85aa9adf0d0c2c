#include "RecipeCategory.h"

#include "common/JsonMap.h"
#include "common/Localization/LocalDataManager.h"

namespace Vrn {

void RecipeCategory::initFromJson(const JsonMap& record)
{
    nameLocalToken = LocalDataManager::getInstance().localizeOrEmpty(record.getStringOr("nameLocalToken", ""));
    recipe = record.getStringList("recipe");
    categoryType = record.getStringOr("categoryType", "");
    shopImg = record.getStringOr("shopImg", "");
}

RecipeCategoryFactory& RecipeCategoryFactory::instance()
{
    static RecipeCategoryFactory factory;
    return factory;
}

}  // namespace Vrn

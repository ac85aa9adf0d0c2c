#pragma once
// Recipe categories, section "RecipeCategory" keyed by "id": the tabs a crafting building sorts
// its recipes into. Records are created on first request and cached until the next reload.

#include <string>
#include <vector>

#include "core/ConfigObjectFactory.h"

namespace Vrn {

class JsonMap;

struct RecipeCategory {
    std::vector<std::string> recipe;  // recipe ids, configuration order
    std::string categoryType;         // "Goon" marks a goon-recipe category
    std::string nameLocalToken;       // the localised name
    std::string shopImg;

    void initFromJson(const JsonMap& record);
    bool isGoonCategory() const { return categoryType == "Goon"; }
};

class RecipeCategoryFactory : public ConfigObjectFactory<RecipeCategory, RecipeCategoryFactory> {
public:
    static RecipeCategoryFactory& instance();

private:
    RecipeCategoryFactory() : ConfigObjectFactory("RecipeCategory", "id") {}
};

}  // namespace Vrn

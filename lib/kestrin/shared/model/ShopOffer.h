#pragma once
// One thing the shop sells: presentation, classification (class name and groups), sort key and
// a visibility filter. The game derives its own offer kinds.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/JsonMap.h"
#include "common/Localization/LocalDataManager.h"

namespace Vrn {

class TableView;
class TableViewCell;

// A screen of the game that lists offers.
class ShopViewInterface {
public:
    virtual ~ShopViewInterface() = default;
    virtual void selectOfferAt(int row) = 0;
    virtual TableView* getTableView() = 0;
};

class ShopOffer {
public:
    // Builds the table cell of an offer (the widget layer installs it; see createCell).
    using CellBuilder = std::function<TableViewCell*(ShopOffer& offer, ShopViewInterface& view, int row)>;

    ShopOffer();
    virtual ~ShopOffer();
    // Nothing to apply in the engine: false.
    virtual bool applyPurchase();
    // The offer's cell for the row; none while no widget layer installed its builder.
    virtual TableViewCell* createCell(ShopViewInterface& view, int row);
    virtual bool isLocked() = 0;
    virtual void readConfig(const JsonMap& config);
    virtual std::string getId() = 0;

    // The filter ran and held.
    bool passesFilter() const;

    static void setCellBuilder(CellBuilder builder);

    std::string filter;
    std::string placeholderImage;
    LocalizedText name;
    std::string thumbnail;
    std::string badgeName;
    std::string className;
    std::vector<std::string> groups;
    int32_t sortOrder = 0;
};

}  // namespace Vrn

#pragma once
// The hint tooltip: a small bubble next to a tapped control that names a wanted item, shows how
// many the player has against how many are needed, lists the hint manager's hints for it (one row
// with a go button per hint) and, for a material or a currency, offers one unit for premium
// currency. The info form shows only a title and a text. A view inside the host screen's view;
// it closes itself on the next touch outside it or on its anchor. Holds the host weakly, the
// anchor and the price without ownership (both must outlive it), and owns its touch listener.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Hint.h"
#include "HintType.h"
#include "common/scene_ptr.h"
#include "view/TableViewDataSource.h"
#include "view/View.h"

namespace sg {
class Event;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace sg

namespace Vrn {

class Label;
class Price;
class Sprite;
class TableView;
class ViewController;
struct ZOTrackingInfo;

// Posted after a purchase from a tooltip went through.
struct HintMaterialBought {};

class HintTooltipView : public View, public TableViewDataSource {
public:
    // Kinds, from the request's hint type.
    static constexpr int32_t kMaterial = 0;
    static constexpr int32_t kCurrency = 1;
    static constexpr int32_t kInfo = 2;
    static constexpr int32_t kOther = 3;

    static constexpr const char* kLayoutFile = "tvk_hint_modal.json";
    static constexpr const char* kInfoLayoutFile = "tvk_small_info_modal.json";
    static constexpr const char* kCellLayoutFile = "tvk_hint_cell.json";
    static constexpr const char* kCellIdentifier = "hintCell";
    static constexpr const char* kPurchaseName = "buyAllMaterialsForHint";
    static constexpr float kCellWidth = 194.0f;
    static constexpr float kCellHeight = 44.0f;
    static constexpr int32_t kTouchPriority = -999;

    // Creation (autoreleased). A null host, or a host that is not a HintTooltipDelegate, is fatal.
    // A material tooltip with the have/needed count.
    static HintTooltipView* create(ViewController* host, const std::string& lootId, const Price* price, int64_t needed,
                                   const ZOTrackingInfo& tracking, Sprite* anchor, bool showBuy);
    // A currency tooltip with the have/needed count.
    static HintTooltipView* createForCurrency(ViewController* host, const std::string& currencyType, int64_t needed,
                                              const ZOTrackingInfo& tracking, Sprite* anchor, bool showBuy);
    // Kind 0 material, 1 currency; an empty id is fatal, and so is kind 2.
    static HintTooltipView* createWithQuantity(ViewController* host, const std::string& itemId, const Price* price,
                                               int32_t kind, int64_t needed, const ZOTrackingInfo& tracking,
                                               Sprite* anchor, bool showBuy);
    // Any hint type, without quantity or buy area.
    static HintTooltipView* createForType(ViewController* host, const HintType& type, const std::string& itemId,
                                          Sprite* anchor);
    // The info form: kind must be 2; the texts are shown as given.
    static HintTooltipView* createInfo(ViewController* host, int32_t kind, const std::string& title,
                                       const std::string& text, Sprite* anchor);
    ~HintTooltipView() override;

    // Frames: the left frame has its caret on the left (the tooltip opens to the right of its anchor).
    void useLeftFrame();
    void useRightFrame();

    // The one-unit buy.
    void setupBuyButton();
    void onMaterialBought();
    void trackPurchase();
    // The bought unit as a reward with doobers at the campus's order board, and its event.
    static void grantUnit(int32_t kind, const std::string& itemId);
    static void trackPurchase(int32_t kind, const std::string& itemId, const std::string& source,
                              const std::string& name);

    // Touches: closes on a touch on the anchor or outside the tooltip; never swallows.
    bool onTouchBegan(sg::Touch* touch, sg::Event* event);

    // Table data source.
    TableViewCell* cellForIndex(int index, const TableView* table) override;
    int numberOfCells(const TableView* table) override;
    float cellWidth(int index, const TableView* table) override;
    float cellHeight(int index, const TableView* table) override;

    // Scene hooks.
    void onEnterScene() override;
    void cleanupNode() override;

    // The request key the attachment functions set.
    const std::string& key() const { return m_key; }
    void setKey(const std::string& key) { m_key = key; }
    // Read back.
    int32_t kind() const { return m_kind; }
    int64_t have() const { return m_have; }
    int64_t needed() const { return m_needed; }
    const std::string& itemId() const { return m_itemId; }
    const HintList& hints() const { return m_hints; }
    Sprite* anchor() const { return m_anchor; }
    TableView* table() const { return m_table.get(); }
    bool isListening() const { return static_cast<bool>(m_touchListener); }

protected:
    // Main: loads the hint layout and builds the tooltip.
    HintTooltipView(ViewController* host, const HintType& type, const std::string& itemId, const Price* price,
                    int64_t needed, const ZOTrackingInfo& tracking, Sprite* anchor, bool showBuy);
    // Info.
    HintTooltipView(ViewController* host, int32_t kind, const std::string& title, const std::string& text,
                    Sprite* anchor);

private:
    static HintType typeOfKind(int32_t kind);
    static HintTooltipView* adopt(HintTooltipView* view);
    void requireHost(ViewController* host) const;
    void useFrame(View* shown, View* hidden);
    void installTouchListener();
    void removeTouchListener();
    void applyNoSourcesText();
    void onGo(int index);
    void close(bool touchInAnchor);

    std::weak_ptr<ViewController> m_parent;
    Sprite* m_anchor = nullptr;
    std::string m_key;
    std::string m_itemId;
    const Price* m_price = nullptr;
    std::string m_trackingName;
    std::string m_trackingSource;
    int32_t m_kind = kOther;
    int64_t m_needed = 0;
    int64_t m_have = 0;
    bool m_showBuy = false;
    HintList m_hints;
    scene_ptr<TableView> m_table;
    scene_ptr<View> m_buyView;
    scene_ptr<Label> m_quantityLabel;
    scene_ptr<sg::EventListenerTouchOneByOne> m_touchListener;
    scene_ptr<View> m_leftFrame;
    scene_ptr<View> m_rightFrame;
    scene_ptr<View> m_frame;
};

}  // namespace Vrn

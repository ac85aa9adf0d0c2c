#pragma once
// The migration modal ("MaterialMigrationViewController"): the converter's title and description
// over a table with one cell per exchanged conversion ("material_from" and "material_to": amount
// and name), and a button that reports the confirmation and dismisses the modal. Layouts
// "tvk_migration_modal.json" and "tvk_migration_cell.json"; no dimming backdrop.

#include <functional>
#include <memory>
#include <vector>

#include "Migration/Material.h"
#include "view/LazyTableViewWrapper.h"
#include "view/TableViewDataSource.h"
#include "view/ViewController.h"

namespace Vrn::Migration {

class ViewController : public Vrn::ViewController, public TableViewDataSource {
public:
    static constexpr const char* kModalFile = "tvk_migration_modal.json";
    static constexpr const char* kCellFile = "tvk_migration_cell.json";

    // Two items per conversion, the "from" item first.
    ViewController(Material* converter, std::vector<ExchangeItem> items, std::function<void()> completion);

    std::string getName() const override { return "MaterialMigrationViewController"; }
    // Loads the main view (no dimming layer).
    void show();
    void onViewLoaded() override;
    // What the button does: reports the confirmation, then dismisses the modal.
    void confirm();

    // Table
    TableViewCell* cellForIndex(int index, const TableView* table) override;
    int numberOfCells(const TableView* table) override;
    float cellWidth(int index, const TableView* table) override;
    float cellHeight(int index, const TableView* table) override;

    const std::vector<ExchangeItem>& items() const { return m_items; }

private:
    Material* m_converter;
    std::vector<ExchangeItem> m_items;
    LazyTableViewWrapper m_tableWrapper;
    std::function<void()> m_completion;
};

}  // namespace Vrn::Migration

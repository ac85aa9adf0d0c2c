#pragma once
// Fills a table once its cell layout files are present: downloads the missing ones, measures
// each cell layout, then installs the data source, reloads the table and calls the ready
// callback. The table and data source are not owned; late downloads for a destroyed wrapper do
// nothing.

#include <functional>
#include <map>
#include <set>
#include <string>

#include "common/Lifetime.h"
#include "math/Size.h"

namespace Vrn {

class TableView;
class TableViewDataSourceBase;
namespace Download {
struct Result;
}

class LazyTableViewWrapper {
public:
    struct CellInfo {
        std::string jsonName;
        sg::Size size;
        bool measured = false;
    };

    LazyTableViewWrapper() = default;
    LazyTableViewWrapper(const LazyTableViewWrapper&) = delete;
    LazyTableViewWrapper& operator=(const LazyTableViewWrapper&) = delete;

    // Set-up: one layout ("default") or several kinds (kind -> layout file).
    void setup(const std::string& cellJson, TableView* table, TableViewDataSourceBase* source,
               std::function<void()> onReady);
    void setupWithoutCallback(const std::string& cellJson, TableView* table, TableViewDataSourceBase* source);
    void setupKinds(const std::map<std::string, std::string>& kinds, TableView* table, TableViewDataSourceBase* source,
                    std::function<void()> onReady);
    void setupKindsWithoutCallback(const std::map<std::string, std::string>& kinds, TableView* table,
                                   TableViewDataSourceBase* source);

    // Measured cells (zero and empty for kinds not set up).
    sg::Size getCellSize(const std::string& kind) const;
    float getCellWidth(const std::string& kind) const { return getCellSize(kind).width; }
    float getCellHeight(const std::string& kind) const { return getCellSize(kind).height; }
    float getCellWidth() const { return getCellWidth(kDefaultKind); }
    float getCellHeight() const { return getCellHeight(kDefaultKind); }
    const std::string& getCellJsonName(const std::string& kind) const;
    const std::string& getCellJsonName() const { return getCellJsonName(kDefaultKind); }

    void reload();
    bool isReady() const { return _ready; }
    const std::set<std::string>& pendingFiles() const { return _pendingFiles; }
    const Lifetime& lifetime() const { return _lifetime; }

    static constexpr const char* kDefaultKind = "default";

private:
    void onCellJsonDownloaded(const Download::Result& result);
    void finish();
    static sg::Size measure(const std::string& jsonName);

    Lifetime _lifetime;
    std::function<void()> _onReady;
    TableView* _tableView = nullptr;
    TableViewDataSourceBase* _dataSource = nullptr;
    bool _ready = false;
    std::map<std::string, CellInfo> _cells;
    std::set<std::string> _pendingFiles;
};

}  // namespace Vrn

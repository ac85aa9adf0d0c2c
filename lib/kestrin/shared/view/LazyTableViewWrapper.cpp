#include "view/LazyTableViewWrapper.h"

#include <cmath>

#include "common/JsonCache.h"
#include "common/JsonMap.h"
#include "core/Asset/AssetDescriptor.h"
#include "core/Download/Download.h"
#include "core/FileCacheManager.h"
#include "view/TableView.h"
#include "view/View.h"

namespace Vrn {

namespace {

constexpr int kCellLayoutPriority = 5;

}  // namespace

void LazyTableViewWrapper::setup(const std::string& cellJson, TableView* table, TableViewDataSourceBase* source,
                                 std::function<void()> onReady)
{
    _onReady = std::move(onReady);
    setupKindsWithoutCallback({{kDefaultKind, cellJson}}, table, source);
}

void LazyTableViewWrapper::setupWithoutCallback(const std::string& cellJson, TableView* table,
                                                TableViewDataSourceBase* source)
{
    setupKindsWithoutCallback({{kDefaultKind, cellJson}}, table, source);
}

void LazyTableViewWrapper::setupKinds(const std::map<std::string, std::string>& kinds, TableView* table,
                                      TableViewDataSourceBase* source, std::function<void()> onReady)
{
    _onReady = std::move(onReady);
    setupKindsWithoutCallback(kinds, table, source);
}

void LazyTableViewWrapper::setupKindsWithoutCallback(const std::map<std::string, std::string>& kinds,
                                                     TableView* table, TableViewDataSourceBase* source)
{
    _tableView = table;
    _dataSource = source;
    _cells.clear();
    _pendingFiles.clear();
    for (const auto& [kind, file] : kinds) {
        CellInfo info;
        info.jsonName = file;
        info.measured = FileCacheManager::getInstance().isCached(file);
        if (info.measured) info.size = measure(file);
        else _pendingFiles.insert(file);
        _cells[kind] = info;
    }
    if (_pendingFiles.empty()) {
        finish();
        return;
    }
    const std::set<std::string> files = _pendingFiles;
    for (const std::string& file : files)
        Download::enqueue(AssetDescriptor(file, 0, 0),
                          Download::Callback([](LazyTableViewWrapper& self, const Download::Result& r) {
                              self.onCellJsonDownloaded(r);
                          }, *this),
                          kCellLayoutPriority);
}

sg::Size LazyTableViewWrapper::measure(const std::string& jsonName)
{
    if (!JsonCache::registry().find(jsonName)) {
        // An empty file is the view's damaged-layout case, not a reason to stop the game.
        std::string text;
        if (!FileCacheManager::getInstance().readFile(text, jsonName) || text.empty()) return sg::Size();
    }
    const JsonMap root = JsonCache::registry().get(jsonName).getMap("view");
    const float width = root.getFloatOr("width", 0.0f);
    const float height = root.getFloatOr("height", 0.0f);
    constexpr float kEpsilon = 1.1920929e-07f;
    if (std::fabs(width) <= kEpsilon && std::fabs(height) <= kEpsilon) {
        View* view = View::create();
        view->retain();
        view->loadJsonFile(jsonName, nullptr, nullptr);
        const sg::Size size = view->getContentSize();
        view->release();
        return size;
    }
    return sg::Size(width, height);
}

void LazyTableViewWrapper::onCellJsonDownloaded(const Download::Result& result)
{
    if (_pendingFiles.empty()) return;
    if (result.error != Download::kNoError || !result.fileName) return;
    if (_pendingFiles.erase(*result.fileName) == 1 && _pendingFiles.empty()) finish();
}

void LazyTableViewWrapper::finish()
{
    for (auto& [kind, info] : _cells) {
        if (info.measured) continue;
        info.measured = true;
        info.size = measure(info.jsonName);
    }
    _ready = true;
    if (_tableView) {
        _tableView->setDataSource(_dataSource, true);
        _tableView->reloadCells();
    }
    if (_onReady) _onReady();
}

sg::Size LazyTableViewWrapper::getCellSize(const std::string& kind) const
{
    const auto found = _cells.find(kind);
    return found == _cells.end() ? sg::Size() : found->second.size;
}

const std::string& LazyTableViewWrapper::getCellJsonName(const std::string& kind) const
{
    static const std::string empty;
    const auto found = _cells.find(kind);
    return found == _cells.end() ? empty : found->second.jsonName;
}

void LazyTableViewWrapper::reload()
{
    if (_tableView) _tableView->reloadCells();
}

}  // namespace Vrn

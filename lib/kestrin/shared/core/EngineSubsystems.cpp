#include "core/EngineSubsystems.h"

#include <bson/bson.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/DLog.h"
#include "common/Localization/LocalDataManager.h"
#include "core/AppConfig.h"
#include "core/BinaryConfiguration.h"
#include "core/ConfigurationSet.h"
#include "core/Download/Download.h"
#include "core/Download/DownloadQueue.h"
#include "core/EngineController.h"
#include "core/EngineServices.h"
#include "core/GameInterface.h"

namespace Vrn {
namespace {

constexpr const char* kLocalizationSection = "Localization";
constexpr const char* kLocalDataTable = "LocalData";

// The "LocalData" documents of every binary configuration file as one table; where two files
// name the same token, the earlier file's entry is kept.
Bson::View mergedLocalData()
{
    const auto& binary = BinaryConfiguration::getInstance();
    const std::vector<Bson::View> maps = binary.getMaps(kLocalDataTable, false);
    if (maps.empty()) VRN_FAIL("No configs empty for %s", kLocalDataTable);
    if (maps.size() == 1) return maps.front();

    bson_t merged;
    bson_init(&merged);
    for (const auto& [token, element] : binary.getAll(kLocalDataTable)) {
        const int length = static_cast<int>(token.size());
        if (element.type == Bson::kDocument || element.type == Bson::kArray) {
            bson_t child;
            bson_init_static(&child, element.object.data(), element.object.documentSize());
            if (element.type == Bson::kDocument) bson_append_document(&merged, token.c_str(), length, &child);
            else bson_append_array(&merged, token.c_str(), length, &child);
        } else {
            // The store reads only documents; the name still counts as present.
            bson_append_null(&merged, token.c_str(), length);
        }
    }
    const uint8_t* data = bson_get_data(&merged);
    auto bytes = std::make_shared<std::vector<uint8_t>>(data, data + merged.len);
    bson_destroy(&merged);
    return Bson::View(bytes->data(), bytes->size(), bytes);
}

class EngineLocalizationSource : public LocalDataManager::ConfigSource {
public:
    // Read in place: the store asks for the section again whenever it chooses a locale.
    JSONNode localizationSection() override
    {
        const JSONNode& sections = ConfigurationSet::getInstance().node();
        JSONNode** slot = sections.findChild(kLocalizationSection);
        return slot == sections.end() ? JSONNode() : **slot;
    }
    Bson::View localDataTable() override { return mergedLocalData(); }
};

std::string contentUrl(EngineController& engine)
{
    const std::string configured = AppConfig::get().getStringOr("content-url", "");
    if (!configured.empty()) return configured;
    const auto& game = engine.getGame();
    return game ? game->getStaticHostUrl() : std::string();
}

}  // namespace

void connectEngineSubsystems(EngineController& engine)
{
    auto& services = engineServices();
    if (!services.stepDownloads) services.stepDownloads = [] { Download::detail::getQueue().step(); };
    if (!services.removeDownloadStepLimit) services.removeDownloadStepLimit = &Download::detail::Queue::removeStepLimit;

    Download::setContentUrlSource([&engine] { return contentUrl(engine); });
    Download::detail::getQueue().setAfterCallbacks([&engine] { engine.checkDeviceFull(); });

    static EngineLocalizationSource localization;
    LocalDataManager::setConfigSource(&localization);
}

}  // namespace Vrn

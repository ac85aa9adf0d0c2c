#include "HostHome.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <nlohmann/json.hpp>

#include "Torvik.pb.h"
#include "common/Base64.h"
#include "common/StringUtils.h"
#include "support/FileText.h"
#include "support/StandinServer.h"

namespace Vrn::TestSupport {

std::filesystem::path hostConfigHome()
{
    const char* dir = std::getenv("XDG_CONFIG_HOME");
    return std::filesystem::path(dir ? dir : "") / "kestrin";
}

void writeHostSettings()
{
    std::filesystem::create_directories(hostConfigHome());
    std::ofstream out(hostConfigHome() / "settings.json", std::ios::trunc);
    out << "{\"requestSaltPrefix\":\"" << StandinServer::kSaltPrefix << "\",\"requestSaltSuffix\":\""
        << StandinServer::kSaltSuffix << "\",\"aliasSaltPrefix\":\"" << StandinServer::kAliasSaltPrefix
        << "\",\"aliasSaltSuffix\":\"" << StandinServer::kAliasSaltSuffix << "\"}";
}

std::string hostUserDefaults()
{
    return readFileText(hostConfigHome() / "userdefaults.json");
}

std::filesystem::path makeSourceWithSaveInterval(const std::filesystem::path& dir, int seconds)
{
    namespace fs = std::filesystem;
    const fs::path source = dir / "source";
    fs::create_directories(source / "resources");
    fs::copy(fs::path(KESTRIN_RESOURCES_DIR) / "config", source / "resources" / "config", fs::copy_options::recursive);
    const fs::path adhocs = source / "resources" / "config" / "adhocs.json";
    nlohmann::json config = nlohmann::json::parse(readFileText(adhocs));
    config["Server"]["PeriodicBackgroundSaveFrequency"] = seconds;
    std::ofstream(adhocs, std::ios::trunc) << config.dump();
    return source;
}

std::vector<std::string> callsBesidesTracking(const std::string& standinState)
{
    std::vector<std::string> calls;
    const nlohmann::json state = nlohmann::json::parse(standinState);
    for (const auto& call : state["calls"])
        if (call != "track") calls.push_back(call.get<std::string>());
    return calls;
}

// The game part shows campaign progress, so every configuration document is needed.
void writeLocalSaveWithCampaignProgress()
{
    KestrinMessages::Player player;
    player.set_level(3);
    KestrinMessages::ZOPlayer& game = *player.MutableExtension(KestrinMessages::zo_player);
    game.set_needs_all_config(true);
    // A game player has at least one campus.
    game.add_campuses();
    std::string bytes;
    if (!player.SerializeToString(&bytes)) throw std::runtime_error("the save does not encode");
    const char* cacheHome = std::getenv("XDG_CACHE_HOME");
    if (!cacheHome) throw std::runtime_error("no XDG_CACHE_HOME");
    const std::filesystem::path cache = std::filesystem::path(cacheHome) / "kestrin" / "filesCache";
    std::filesystem::create_directories(cache);
    std::ofstream(cache / "last_save", std::ios::trunc) << Vrn::base64Encode(Vrn::StringUtils::compress(bytes, 9));
}

}  // namespace Vrn::TestSupport

#include "HostHome.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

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

}  // namespace Vrn::TestSupport

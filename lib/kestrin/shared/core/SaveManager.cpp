#include "core/SaveManager.h"

#include <exception>
#include <typeinfo>

#include "Player.pb.h"
#include "common/Base64.h"
#include "common/DLog.h"
#include "common/Lua/LuaScriptManager.h"
#include "common/StringUtils.h"
#include "core/EngineServices.h"
#include "core/FileCacheManager.h"

#include <cxxabi.h>

namespace Vrn {
namespace {

// Document limits: larger documents are refused, a warning marks ones above half of that. Nesting
// is bounded by the runtime's recursion limit (100 levels).
constexpr std::size_t kMaxDocumentBytes = 64u << 20;
constexpr std::size_t kWarnDocumentBytes = 32u << 20;

std::string typeName(const std::exception& e)
{
    const char* mangled = typeid(e).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    return name;
}

}  // namespace

SaveManager& SaveManager::getInstance()
{
    static SaveManager manager;
    return manager;
}

SaveManager::SaveManager() : m_player(std::make_unique<KestrinMessages::Player>()) {}

SaveManager::~SaveManager() = default;

FileCacheManager& SaveManager::fileCache()
{
    return m_fileCache ? *m_fileCache : FileCacheManager::getInstance();
}

void SaveManager::clear()
{
    m_saveHash.clear();
    m_saveText.clear();
    m_player->Clear();
}

bool SaveManager::encodeSave()
{
    clear();
    const LuaEvalResult sanity = LuaScriptManager::getInstance().evaluateBool("true");
    if (!sanity.success || !sanity.boolean) VRN_FAIL("Lua Sanity Check Failed");

    auto& write = engineServices().writeCurrentPlayer;
    if (!write || !write(*m_player)) VRN_FAIL("No current player to save");

    std::string bytes;
    // The runtime checks required fields only in debug builds; a document missing one would not load.
    if (!m_player->IsInitialized() || !m_player->SerializeToString(&bytes)) VRN_FAIL("Failed to serialize save game (1)");
    m_saveHash = StringUtils::md5Hex(bytes);
    const std::string compressed = StringUtils::compress(bytes, 9);
    m_saveText = base64Encode(compressed);
    if (compressed.empty() || m_saveText.empty()) VRN_FAIL("Failed to serialize save game (2)");
    return true;
}

std::optional<std::string> SaveManager::decodeSave()
{
    try {
        const std::string compressed = base64Decode(m_saveText);
        if (compressed.empty()) return std::string("Failed to decode serialized protobuf data.");
        const std::string bytes = StringUtils::decompress(compressed, false);
        if (bytes.empty()) return std::string("Failed to decompress serialized protobuf data.");
        if (bytes.size() > kMaxDocumentBytes) return std::string("Failed to parse protobuf from string.");
        if (bytes.size() > kWarnDocumentBytes) VRN_LOG_WARN("Save document of %zu bytes is close to the limit", bytes.size());
        if (!m_player->ParseFromString(bytes)) return std::string("Failed to parse protobuf from string.");
        m_saveHash = StringUtils::md5Hex(bytes);
        return std::nullopt;
    } catch (const std::exception& e) {
        return typeName(e) + " " + e.what();
    }
}

bool SaveManager::writeLastSave()
{
    return fileCache().writeFile(m_saveText, kLastSaveFile);
}

bool SaveManager::loadLastSave()
{
    clear();
    if (!fileCache().readFile(m_saveText, kLastSaveFile)) {
        m_saveText.clear();
        return false;
    }
    if (const auto error = decodeSave()) {
        VRN_LOG_WARN("Discarding the local save: %s", error->c_str());
        fileCache().removeFile(kLastSaveFile);
        clear();
        return false;
    }
    return true;
}

bool SaveManager::loadSerialized(const std::string& text, bool throwOnError)
{
    clear();
    m_saveText = text;
    const auto error = decodeSave();
    if (error && throwOnError) VRN_FAIL("Failed to load serialized protobuf data: %s", error->c_str());
    return !error;
}

std::optional<std::string> SaveManager::validateSaveText(const std::string& text)
{
    SaveManager scratch;
    scratch.m_saveText = text;
    return scratch.decodeSave();
}

}  // namespace Vrn

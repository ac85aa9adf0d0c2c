#include "PlatformSettings.h"

#include "AtomicFile.h"
#include "common/PlatformIO.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace Vrn::PlatformSettings {
namespace {

using json = nlohmann::json;

std::string randomText(std::size_t length, const std::string& alphabet)
{
    std::random_device device;
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text += alphabet[pick(device)];
    return text;
}

const std::string kLowerAndDigits = "abcdefghijklmnopqrstuvwxyz0123456789";
const std::string kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

std::string stringMember(const json& object, const char* key, const std::string& fallback)
{
    auto it = object.find(key);
    return it != object.end() && it->is_string() && !it->get<std::string>().empty() ? it->get<std::string>()
                                                                                     : fallback;
}

uint64_t sizeMember(const json& object, const char* key)
{
    auto it = object.find(key);
    return it != object.end() && it->is_number_unsigned() ? it->get<uint64_t>() : 0;
}

// Holds an exclusive lock on a folder while it lives, so that runs started together fill in the
// settings one after the other. Without a folder to lock, nothing is held (creation stays exclusive).
class FolderLock {
public:
    explicit FolderLock(const std::filesystem::path& folder)
    {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        m_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_fd >= 0)
            while (::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
            }
    }
    ~FolderLock()
    {
        if (m_fd >= 0) ::close(m_fd);  // also drops the lock
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int m_fd = -1;
};

}  // namespace

std::filesystem::path settingsPath()
{
    return std::filesystem::path(PlatformIO::appDirectory("XDG_CONFIG_HOME", ".config")) / "settings.json";
}

Settings load(const std::filesystem::path& path)
{
    const FolderLock lock(path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path());
    PlatformUtils::removeStaleTemporaries(path);
    // Salts are written only when missing; the file is then read again, so that every run uses
    // the salts that are on disk, also when another run made the file first.
    for (int attempt = 0; attempt < 4; ++attempt) {
        const PlatformUtils::FileReadResult file = PlatformUtils::readFileWhole(path);
        if (file.status == PlatformUtils::FileReadResult::Failed) {
            // Never taken for a missing file: new salts would be written over the real ones.
            throw std::runtime_error("Cannot read the settings file " + path.string() + ": " +
                                     std::strerror(file.error));
        }
        json object = json::object();
        if (file) {
            object = json::parse(file.text, nullptr, false);
            if (!object.is_object()) throw std::runtime_error("Settings file is not a JSON object: " + path.string());
        }

        bool changed = false;
        auto salt = [&](const char* key, std::size_t length, const std::string& alphabet) {
            std::string value = stringMember(object, key, "");
            if (value.empty()) {
                value = randomText(length, alphabet);
                object[key] = value;
                changed = true;
            }
            return value;
        };

        Settings s;
        s.apiBaseUrl = stringMember(object, "apiBaseUrl", kDefaultApiBaseUrl);
        if (s.apiBaseUrl.back() != '/') s.apiBaseUrl += '/';
        s.staticHostUrl = stringMember(object, "staticHostUrl", kDefaultStaticHostUrl);
        s.configHostUrl = stringMember(object, "configHostUrl", "");
        s.maxTransferBytes = sizeMember(object, "maxTransferBytes");
        s.pinnedHost = stringMember(object, "pinnedHost", "");
        s.pinnedKeyHashes = stringMember(object, "pinnedKeyHashes", "");
        s.supportedOrientations = {"UIInterfaceOrientationLandscapeRight", "UIInterfaceOrientationLandscapeLeft"};
        if (auto it = object.find("supportedOrientations"); it != object.end() && it->is_array()) {
            s.supportedOrientations.clear();
            for (const json& name : *it)
                if (name.is_string()) s.supportedOrientations.push_back(name.get<std::string>());
        }
        s.requestSaltPrefix = salt("requestSaltPrefix", 41, kLowerAndDigits);
        s.requestSaltSuffix = salt("requestSaltSuffix", 41, kLowerAndDigits);
        s.aliasSaltPrefix = salt("aliasSaltPrefix", 40, kLetters);
        s.aliasSaltSuffix = salt("aliasSaltSuffix", 40, kLetters);
        if (!changed) return s;

        // A first creation never replaces a file another run made meanwhile.
        const auto mode = file ? PlatformUtils::WriteMode::Replace : PlatformUtils::WriteMode::CreateOnly;
        const auto written = PlatformUtils::writeFileAtomically(path, object.dump(2) + "\n", false, mode);
        if (!written && written.stage != PlatformUtils::AtomicWriteResult::AlreadyExists)
            throw std::runtime_error("Unable to write settings file " + path.string() + ": " +
                                     std::strerror(written.error));
    }
    throw std::runtime_error("The settings file keeps changing: " + path.string());
}

}  // namespace Vrn::PlatformSettings

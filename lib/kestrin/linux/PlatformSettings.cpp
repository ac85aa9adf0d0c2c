#include "PlatformSettings.h"

#include "common/PlatformIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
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

void writePrivate(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    const std::filesystem::path temp = path.string() + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) throw std::runtime_error("Unable to write settings file " + path.string());
    ::fchmod(fd, 0600);
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0) {
            ::close(fd);
            throw std::runtime_error("Unable to write settings file " + path.string());
        }
        written += std::size_t(n);
    }
    ::fsync(fd);
    ::close(fd);
    std::filesystem::rename(temp, path);
}

}  // namespace

std::filesystem::path settingsPath()
{
    return std::filesystem::path(PlatformIO::appDirectory("XDG_CONFIG_HOME", ".config")) / "settings.json";
}

Settings load(const std::filesystem::path& path)
{
    json object = json::object();
    if (std::ifstream in{path, std::ios::binary}) {
        std::stringstream text;
        text << in.rdbuf();
        object = json::parse(text.str(), nullptr, false);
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
    s.requestSaltPrefix = salt("requestSaltPrefix", 41, kLowerAndDigits);
    s.requestSaltSuffix = salt("requestSaltSuffix", 41, kLowerAndDigits);
    s.aliasSaltPrefix = salt("aliasSaltPrefix", 40, kLetters);
    s.aliasSaltSuffix = salt("aliasSaltSuffix", 40, kLetters);
    if (changed) writePrivate(path, object.dump(2) + "\n");
    return s;
}

}  // namespace Vrn::PlatformSettings

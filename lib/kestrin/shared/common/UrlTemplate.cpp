#include "common/UrlTemplate.h"

#include <ctime>
#include <map>

#include "common/StringUtils.h"

namespace Vrn {

std::string StringUtils::urlEncode(const std::string& text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

namespace UrlTemplate {

namespace {

JsonMap deviceInfo()
{
    const auto& sources = clientSources();
    return sources.deviceInfo ? sources.deviceInfo() : JsonMap();
}

std::string stringMember(const JsonMap& map, std::string_view key)
{
    return map.getType(key) == JsonValueType::String ? map.getString(key) : std::string();
}

// The string member's value, or the placeholder name itself.
std::string parameter(const JsonMap& map, const std::string& key, const std::string& placeholder)
{
    return map.getType(key) == JsonValueType::String ? map.getString(key) : placeholder;
}

std::map<std::string, std::string> stringMembers(const JsonMap& object)
{
    std::map<std::string, std::string> members;
    for (JSONNode* const* child = object.node().begin(); child != object.node().end(); ++child) {
        if ((*child)->type() == kJSONString) members[(*child)->name()] = (*child)->text();
    }
    return members;
}

}  // namespace

ClientSources& clientSources()
{
    static ClientSources sources;
    return sources;
}

JsonMap clientParameters()
{
    const JsonMap device = deviceInfo();
    const auto& sources = clientSources();
    JsonMap params;
    params.setString("client_ts", std::to_string(int64_t(std::time(nullptr))));
    params.setString("tz_gmt_offset", std::to_string(device.getInt64Or("timezone_gmt_offset", 0)));
    params.setString("udid", stringMember(device, "device_id"));
    params.setString("os", stringMember(device, "os_type"));
    params.setString("os_version", stringMember(device, "os_version"));
    params.setString("device_model", stringMember(device, "device_model"));
    params.setString("locale", stringMember(device, "locale"));
    params.setString("client_version", stringMember(device, "software_version"));
    params.setString("bundle_display_name", sources.displayName ? sources.displayName() : std::string());
    params.setString("source_bundle", sources.bundleId ? sources.bundleId() : std::string());
    return params;
}

std::string expand(const std::string& link)
{
    if (link.empty() || link[0] != '{') return link;
    const JsonMap description(link);
    const std::string templateText = stringMember(description, "url_template");
    const std::string secret = stringMember(description, "secret");

    JsonMap params = description;
    params.erase("url_template");
    params.erase("secret");
    params.merge(clientParameters(), false);

    const std::string digestInput =
        stringMember(description, "cid") + stringMember(deviceInfo(), "device_id") + secret;
    params.setString("h", StringUtils::md5Hex(digestInput));

    return fill(templateText, params, encodeValues(params));
}

std::string trackingLabel(const std::string& link)
{
    if (link.empty() || link[0] != '{') return link;
    return stringMember(JsonMap(link), "r");
}

JsonMap encodeValues(const JsonMap& object)
{
    JsonMap encoded;
    for (const auto& [key, value] : stringMembers(object)) encoded.setString(key, StringUtils::urlEncode(value));
    return encoded;
}

std::string toQueryString(const JsonMap& object)
{
    std::string out;
    for (const auto& [key, value] : stringMembers(object)) {
        if (!out.empty()) out += '&';
        out += key;
        out += '=';
        out += value;
    }
    return out;
}

std::string fill(const std::string& templateText, const JsonMap& plain, const JsonMap& encoded)
{
    std::string out;
    std::size_t pos = 0;
    while (pos < templateText.size()) {
        const std::size_t open = templateText.find('{', pos);
        if (open == std::string::npos) {
            out.append(templateText, pos);
            break;
        }
        out.append(templateText, pos, open - pos);
        const std::size_t close = templateText.find('}', open + 1);
        if (close == std::string::npos) break;
        const std::string name = templateText.substr(open + 1, close - open - 1);
        if (const std::size_t raw = name.find("-raw"); raw != std::string::npos) {
            out += parameter(encoded, name.substr(0, raw), name);
        } else if (name == "defaults") {
            out += toQueryString(encoded);
        } else {
            out += parameter(plain, name, name);
        }
        pos = close + 1;
    }
    return out;
}

}  // namespace UrlTemplate
}  // namespace Vrn

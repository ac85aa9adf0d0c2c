#pragma once
// Links: a plain URL, or a JSON link description {"url_template", "secret", "cid", "r", params}
// expanded into a URL with the link's parameters, the client parameters and the digest "h"
// (MD5 of cid + device id + secret). The secret never enters the URL.

#include <functional>
#include <string>

#include "common/JsonMap.h"

namespace Vrn {

namespace StringUtils {
// Percent-encodes every byte but A-Z a-z 0-9 - . _ ~ (lower-case hex digits).
std::string urlEncode(const std::string& text);
}  // namespace StringUtils

namespace UrlTemplate {

// Where the client parameters come from; the platform glue and the game interface fill these
// at start-up. An empty entry gives empty values.
struct ClientSources {
    std::function<JsonMap()> deviceInfo;         // the platform's cached device record
    std::function<std::string()> displayName;    // the game's display name
    std::function<std::string()> bundleId;       // the game's bundle identifier
};
ClientSources& clientSources();

std::string expand(const std::string& link);
// The "r" of a link description, or the link itself when it is not one.
std::string trackingLabel(const std::string& link);
JsonMap clientParameters();
// The string members, each value percent-encoded.
JsonMap encodeValues(const JsonMap& object);
// The string members in name order as key=value joined by "&", written as they stand.
std::string toQueryString(const JsonMap& object);
// {name} the plain parameter, {name-raw} the encoded one, {defaults} the query string of the
// encoded parameters; a missing parameter inserts its placeholder's name.
std::string fill(const std::string& templateText, const JsonMap& plain, const JsonMap& encoded);

}  // namespace UrlTemplate
}  // namespace Vrn

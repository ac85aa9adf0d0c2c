#include "PlatformKeychain.h"

#include "KeychainStorage.h"
#include "common/StringUtils.h"
#include "core/GameInterface.h"

namespace Vrn::PlatformUtils {

std::string derivedKeychainKey(const std::string& key)
{
    const std::string bundleId = GameInterface::hasInstance() ? GameInterface::getInstance().getBundleId() : "";
    return StringUtils::md5Hex(bundleId + key);
}

std::string getKeychainString(const std::string& key)
{
    const std::string derived = derivedKeychainKey(key);
    const KeychainStorage::Lookup found = KeychainStorage::lookup(derived);
    if (found.source != KeychainStorage::Lookup::None) return found.value;
    // Earlier versions kept the value under the key itself.
    const KeychainStorage::Lookup earlier = KeychainStorage::lookup(key);
    if (earlier.source == KeychainStorage::Lookup::None) return std::string();
    if (KeychainStorage::setString(earlier.value, derived)) KeychainStorage::removeKey(key);
    return earlier.value;
}

void setKeychainString(const std::string& key, const std::string& value)
{
    KeychainStorage::setString(value, derivedKeychainKey(key));
}

}  // namespace Vrn::PlatformUtils

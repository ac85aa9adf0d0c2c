#include "LoginError.h"

#include <boost/format.hpp>

#include "common/Localization/LocalDataManager.h"

namespace Vrn {

namespace {

struct TypeText {
    const char* token;
    bool withProvider;
};

TypeText textOf(int32_t type)
{
    switch (type) {
        case LoginError::None: return {nullptr, false};
        case LoginError::BadCredentials: return {"ENGINE_LOGIN_ERROR_BAD_CREDENTIALS", true};
        case LoginError::Connection: return {"ENGINE_LOGIN_ERROR_CONNECTION", true};
        case LoginError::PlayServicesNeedsUpdate: return {"ENGINE_LOGIN_ERROR_GOOGLE_PLAY_SERVICES_NEEDS_UPDATE", false};
        case LoginError::PlayServicesDisabled: return {"ENGINE_LOGIN_ERROR_GOOGLE_PLAY_SERVICES_DISABLED", false};
        case LoginError::UserCanceled: return {"ENGINE_LOGIN_ERROR_USER_CANCELED", true};
        case LoginError::Permissions: return {"ENGINE_LOGIN_ERROR_PERMISSIONS", true};
        case LoginError::AccountExists: return {"ENGINE_LOGIN_ERROR_ACCOUNT_EXISTS", true};
        default: return {"ENGINE_LOGIN_ERROR_UNKNOWN", false};
    }
}

std::string providerName(int32_t provider)
{
    if (provider == LoginError::kFacebook) return "Facebook";
    if (provider == LoginError::kGoogle) return "Google";
    return {};
}

// The localised text with the provider's name in its placeholder; a text that does not format
// is shown as it stands.
std::string formatWithProvider(const std::string& text, const std::string& provider)
{
    try {
        boost::format format(text);
        format.exceptions(boost::io::all_error_bits ^ boost::io::too_many_args_bit);
        return (format % provider).str();
    } catch (const boost::io::format_error&) {
        return text;
    }
}

}  // namespace

std::string loginErrorMessage(const LoginError& error)
{
    std::string text;
    const TypeText type = textOf(error.type);
    if (type.token) {
        text = LocalDataManager::getInstance().localize(type.token);
        if (type.withProvider) text = formatWithProvider(text, providerName(error.provider));
    }
    if (!error.message.empty()) text += "\n\n" + error.message;
    return text;
}

}  // namespace Vrn

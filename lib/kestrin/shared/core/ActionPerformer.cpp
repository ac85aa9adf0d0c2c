#include "core/ActionPerformer.h"

#include <boost/lexical_cast.hpp>

#include "common/DLog.h"
#include "common/JsonMap.h"
#include "common/Lua/LuaScriptManager.h"
#include "core/GameInterface.h"

namespace Vrn::ActionPerformer {

namespace {

ActionMap& registry()
{
    static ActionMap map;
    return map;
}

ActionPlayer& requirePlayer()
{
    ActionPlayer* player = services().currentPlayer ? services().currentPlayer() : nullptr;
    VRN_ASSERT(player != nullptr, "Invalid player");
    return *player;
}

void reportLinkClicked(const std::string& reference)
{
    requirePlayer().onObjectiveEvent("linkClicked", reference, 1);
}

// The URL that a script expression yields; empty (and no event) when the script fails.
std::string evaluateUrlScript(const std::string& expression)
{
    const LuaEvalResult result = LuaScriptManager::getInstance().evaluateString(expression);
    if (!result.success) return {};
    const std::string reference = linkReference(result.text);
    reportLinkClicked(reference);
    return reference;
}

void showUrl(const std::string& argument)
{
    reportLinkClicked(linkReference(argument));
    if (services().showWebView) services().showWebView(argument);
}

void redirectToUrl(const std::string& argument)
{
    reportLinkClicked(linkReference(argument));
    if (services().openUrl) services().openUrl(argument);
}

int64_t readAmount(const std::string& argument)
{
    return boost::lexical_cast<int64_t>(argument);
}

void addCurrency(const std::string& currencyType, const std::string& argument)
{
    const int64_t amount = readAmount(argument);
    if (amount <= 0) {
        VRN_LOG_ERROR("Invalid currency amount to add (%s): %lld", currencyType.c_str(), (long long)amount);
        return;
    }
    requirePlayer().earnCurrency(currencyType, amount);
}

void showFeaturedModal(const std::string& id)
{
    bool popup = false;
    std::shared_ptr<ViewController> modal;
    if (services().featuredModalForId) modal = services().featuredModalForId(id, popup);
    VRN_ASSERT(modal != nullptr, "Unable to showFeaturedModal %s", id.c_str());
    auto& step = popup ? services().pushViewController : services().queueViewController;
    if (step) step(modal);
}

void markOfferWall()
{
    requirePlayer().markOfferWallViewed("tapjoy");
}

void run(const std::function<void()>& step)
{
    if (step) step();
}

}  // namespace

Services& services()
{
    static Services s;
    return s;
}

bool performAction(const std::string& name, const std::string& argument)
{
    if (GameInterface::getInstance().performAction(name, argument)) return true;
    const ActionMap& map = registry();
    const auto it = map.find(name);
    if (it == map.end() || !it->second) return false;
    it->second(argument);
    return true;
}

bool performActions(const ActionList& actions)
{
    bool all = true;
    for (const auto& [name, argument] : actions) all = performAction(name, argument) && all;
    return all;
}

void addActions(const ActionMap& actions)
{
    registry().insert(actions.begin(), actions.end());
}

void registerEngineActions()
{
    ActionMap& map = registry();
    map["showURL"] = showUrl;
    map["showURLLua"] = [](const std::string& argument) {
        const std::string url = evaluateUrlScript(argument);
        if (services().showWebView) services().showWebView(url);
    };
    map["redirectToURL"] = redirectToUrl;
    map["redirectToURLLua"] = [](const std::string& argument) {
        const std::string url = evaluateUrlScript(argument);
        if (services().openUrl) services().openUrl(url);
    };
    map["showInAppReviewOrRedirectToURL"] = [](const std::string& argument) {
        if (services().canRequestReview && services().canRequestReview()) {
            run(services().requestReview);
            return;
        }
        redirectToUrl(argument);
    };
    map["showRegularCurrency"] = [](const std::string& argument) {
        if (services().showRegularCurrencyPurchase) services().showRegularCurrencyPurchase(argument);
    };
    map["showPremiumCurrency"] = [](const std::string& argument) {
        if (services().showPremiumCurrencyPurchase) services().showPremiumCurrencyPurchase(argument);
    };
    map["addCoins"] = [](const std::string& argument) { addCurrency("regular", argument); };
    map["addPremium"] = [](const std::string& argument) { addCurrency("premium", argument); };
    map["showFeaturedModal"] = showFeaturedModal;
    map["showTapJoyAd"] = [](const std::string&) {
        markOfferWall();
        run(services().showTapJoyAd);
    };
    map["showFlurryAd"] = [](const std::string&) { run(services().showFlurryAd); };
    map["showChartBoostAd"] = [](const std::string&) { run(services().showChartBoostAd); };
    map["showTapJoyOffers"] = [](const std::string& argument) {
        markOfferWall();
        const int64_t amount = readAmount(argument);
        if (services().showTapJoyOffers) services().showTapJoyOffers(amount > 0);
    };
}

const ActionMap& actions() { return registry(); }

namespace {

std::pair<std::string, std::string> readPair(const JsonArray& element)
{
    std::string name = element.getStringOr(0, std::string());
    std::string argument = element.getStringOr(1, std::string());
    return {std::move(name), std::move(argument)};
}

}  // namespace

ActionList parseActionList(const JsonArray& list)
{
    ActionList result;
    for (std::size_t i = 0; i < list.getSize(); ++i) {
        if (list.getType(i) != JsonValueType::Array) continue;
        result.push_back(readPair(list.getArray(i)));
    }
    return result;
}

ActionList parseActionStrings(const std::vector<std::string>& texts)
{
    ActionList result;
    result.reserve(texts.size());
    for (const std::string& text : texts) result.push_back(readPair(JsonArray(text)));
    return result;
}

std::string linkReference(const std::string& text)
{
    if (text.empty() || text.front() != '{') return text;
    return JsonMap(text).getString("r");
}

namespace testing {
void clearActions() { registry().clear(); }
}  // namespace testing

}  // namespace Vrn::ActionPerformer

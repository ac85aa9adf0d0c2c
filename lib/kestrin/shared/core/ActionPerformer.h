#pragma once
// The registry of named actions that configuration, server modals, notifications, home-screen
// shortcuts and screens trigger with one argument text (often JSON or a number), and the
// engine's fourteen built-in actions. Main thread only; actions are registered at start-up.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Vrn {

class JsonArray;
class ViewController;

// What the engine's actions ask of the current player. The player layer implements it over the
// local player (its wallet, offer-wall record and goal progress) and registers it below.
class ActionPlayer {
public:
    virtual ~ActionPlayer() = default;
    // Adds the amount of the currency type to the player's wallet and posts the earned-currency
    // events.
    virtual void earnCurrency(const std::string& currencyType, int64_t amount) = 0;
    // Records the current server time as the offer wall's last-viewed time.
    virtual void markOfferWallViewed(const std::string& network) = 0;
    // Applies an objective event to the player's goals.
    virtual void onObjectiveEvent(const std::string& event, const std::string& param, int64_t count) = 0;
};

namespace ActionPerformer {

using ActionFunction = std::function<void(const std::string& argument)>;
using ActionMap = std::map<std::string, ActionFunction>;
using ActionList = std::vector<std::pair<std::string, std::string>>;

// Runs one action: the game interface's action hook first, then the registry. True when
// something handled it; exceptions of the action pass on.
bool performAction(const std::string& name, const std::string& argument);
// Runs every pair in order; true only when every one was handled (true for an empty list).
bool performActions(const ActionList& actions);
// Merges the map into the registry; a name already present keeps its function.
void addActions(const ActionMap& actions);
// Assigns the built-in actions, replacing entries of the same names.
void registerEngineActions();
// The registry (read only).
const ActionMap& actions();

// Of each element that is itself an array: [name, argument]; the argument is empty when missing.
ActionList parseActionList(const JsonArray& list);
// Each text is a JSON array read the same way; every text yields one pair.
ActionList parseActionStrings(const std::vector<std::string>& texts);

// The link reference of a text: its "r" member when it is a JSON object text, else the text.
std::string linkReference(const std::string& text);

// What the built-in actions call in the layers above the engine core; each layer fills its
// entries at start-up. An entry left empty is skipped (a query answers false or nothing).
struct Services {
    // The current player; null when there is none.
    std::function<ActionPlayer*()> currentPlayer;

    // Platform.
    std::function<void(const std::string& url)> showWebView;
    std::function<void(const std::string& url)> openUrl;
    std::function<bool()> canRequestReview;
    std::function<void()> requestReview;
    std::function<void()> showTapJoyAd;
    std::function<void()> showFlurryAd;
    std::function<void()> showChartBoostAd;
    std::function<void(bool)> showTapJoyOffers;

    // The game's hints: performs the first hint for the hint type and id and gives its answer;
    // empty when there is none.
    std::function<std::optional<bool>(const std::string& type, const std::string& id)> performFirstHint;

    // The game's dialog manager.
    std::function<void(const std::string& argument)> showRegularCurrencyPurchase;
    std::function<void(const std::string& argument)> showPremiumCurrencyPurchase;

    // The featured modal of an id (null when none) and whether it shows as a popup; the view
    // stack's push and its queue behind the waiting screens.
    std::function<std::shared_ptr<ViewController>(const std::string& id, bool& showAsPopup)> featuredModalForId;
    std::function<void(std::shared_ptr<ViewController>)> pushViewController;
    std::function<void(std::shared_ptr<ViewController>)> queueViewController;
};
Services& services();

namespace testing {
// Empties the registry, as at process start.
void clearActions();
}  // namespace testing

}  // namespace ActionPerformer

}  // namespace Vrn

#include "view/ViewServices.h"

#include "core/ActionPerformer.h"
#include "core/AssetScale.h"
#include "core/EngineServices.h"
#include "core/GameInterface.h"
#include "core/PerformanceTimerDisplay.h"
#include "common/DLog.h"
#include "common/Lua/LuaScriptManager.h"
#include "view/KestrinLuaBindings.h"
#include "view/DialogManager.h"
#include "view/FeaturedButton.h"
#include "view/FeaturedModal.h"
#include "view/AnimModelMapper.h"
#include "view/FontFace.h"
#include "view/FontRegistry.h"
#include "view/Label.h"
#include "view/GenericConfirmViewController.h"
#include "view/GenericModal.h"
#include "view/ScreenScale.h"
#include "view/ScriptedView.h"
#include "view/ViewControllerManager.h"

namespace Vrn {

namespace {

// The game's dialog manager; null (logged) before the game exists.
DialogManager* dialogManager(const char* use)
{
    DialogManager* manager = GameInterface::hasInstance() ? GameInterface::getInstance().getDialogManager() : nullptr;
    if (!manager) VRN_LOG_ERROR("No dialog manager for %s", use);
    return manager;
}

void registerDialogServices()
{
    GenericModal::registerAsDefault();
    FeaturedButton::registerFactory();
    FeaturedModal::registerFactory();

    // The scripted views' records are read again with every configuration.
    engineServices().servicesConfigReady = [previous = engineServices().servicesConfigReady] {
        if (previous) previous();
        ScriptedViewFactory::getInstance().reload();
    };
    GenericConfirmViewController::registerExitPrompt();

    EngineServices& services = engineServices();
    services.showAlert = [](const std::string& title, const std::string& text, std::function<void()> onButton,
                            int closeable) {
        if (DialogManager* manager = dialogManager("an alert"))
            manager->showGenericModal(title, text, std::move(onButton), closeable != 0);
    };
    services.dialogManagerStartup = [] {
        if (DialogManager* manager = dialogManager("the goal slide show")) manager->refreshGoalSlideShow();
    };

    ActionPerformer::Services& actions = ActionPerformer::services();
    actions.showRegularCurrencyPurchase = [](const std::string& argument) {
        if (DialogManager* manager = dialogManager("the regular currency store"))
            manager->showRegularCurrency(argument);
    };
    actions.showPremiumCurrencyPurchase = [](const std::string& argument) {
        if (DialogManager* manager = dialogManager("the premium currency store"))
            manager->showPremiumCurrency(argument);
    };
}

}  // namespace

void registerViewServices()
{
    registerDialogServices();

    AssetScale::setSource({&ScreenScale::getAssetScale, &ScreenScale::getMaxAssetScale, &ScreenScale::resetAssetScale});

    EngineServices& services = engineServices();
    services.virtualSize = [](float& width, float& height) {
        const sg::Size size = ScreenScale::getVirtualSize();
        width = size.width;
        height = size.height;
    };
    services.contentScale = [] { return ScreenScale::getContentScale(); };
    // The engine's name mapper, unless the game makes its own; read after the other managers.
    services.createAnimModelMapper = [] { return std::make_shared<AnimModelMapper>(); };
    services.loadAnimModelMapper = [](AnimModelMapper& mapper) { mapper.load(); };
    // The engine's script functions, at every connecting step.
    services.registerLuaBindings = [] {
        KestrinLuaBindings::registerFunctions(LuaScriptManager::getInstance().m_luaState);
    };
    // The fonts load after the other services of the configuration step (localisation first).
    services.servicesConfigReady = [previous = services.servicesConfigReady] {
        if (previous) previous();
        FontRegistry::loadFontMap();
    };

    PerformanceTimerDisplay::Services& display = PerformanceTimerDisplay::services();
    display.makeLabel = []() -> sg::Node* {
        scene_ptr<Label> label = Label::create("PerformanceTimerDisplay", kDefaultFontFace, 12, 0);
        if (!label) return nullptr;
        label->setShadowColor(sg::Color3B(255, 255, 255));
        label->setShadowOffset(sg::Vec2(1, -1));
        return label.get();  // autoreleased
    };
    display.virtualSize = [] { return ScreenScale::getVirtualSize(); };
}

}  // namespace Vrn

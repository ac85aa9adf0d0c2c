#include "view/ViewServices.h"

#include "core/AssetScale.h"
#include "core/EngineServices.h"
#include "core/PerformanceTimerDisplay.h"
#include "view/FontFace.h"
#include "view/FontRegistry.h"
#include "view/Label.h"
#include "view/ScreenScale.h"

namespace Vrn {

void registerViewServices()
{
    AssetScale::setSource({&ScreenScale::getAssetScale, &ScreenScale::getMaxAssetScale, &ScreenScale::resetAssetScale});

    EngineServices& services = engineServices();
    services.virtualSize = [](float& width, float& height) {
        const sg::Size size = ScreenScale::getVirtualSize();
        width = size.width;
        height = size.height;
    };
    services.contentScale = [] { return ScreenScale::getContentScale(); };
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

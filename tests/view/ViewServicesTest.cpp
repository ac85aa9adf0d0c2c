#include <gtest/gtest.h>

#include "ViewTestSupport.h"
#include "common/JsonMap.h"
#include "core/AssetScale.h"
#include "core/ConfigurationSet.h"
#include "core/DeviceConfig.h"
#include "core/EngineServices.h"
#include "view/FontRegistry.h"
#include "view/ScreenScale.h"
#include "view/ViewServices.h"

namespace {

using namespace Vrn;

class ViewServicesTest : public viewtest::ViewTest {
protected:
    void SetUp() override {}
};

TEST_F(ViewServicesTest, EngineEntriesReachTheScreenScaleAndTheFontMap)
{
    EngineServices saved = engineServices();
    int earlier = 0;
    engineServices().servicesConfigReady = [&] { ++earlier; };
    registerViewServices();
    setUpStage(960, 640);
    ScreenScale::setMaxAssetScale(4);
    DeviceConfig::getInstance().maxAssetSize = 4;

    EXPECT_FLOAT_EQ(AssetScale::get(0), 2.0f);
    EXPECT_EQ(AssetScale::maxAssetScale(), 4);
    EXPECT_FLOAT_EQ(engineServices().contentScale(), 2.0f);
    float w = 0, h = 0;
    engineServices().virtualSize(w, h);
    EXPECT_FLOAT_EQ(w, 480.0f);
    EXPECT_FLOAT_EQ(h, 320.0f);

    viewtest::installTestFont();
    ConfigurationSet::getInstance().setSection("FontMap", JsonArray(R"([{"preferred": "Mapped", "variant": ["TestSans.ttf"]}])").node());
    engineServices().servicesConfigReady();
    EXPECT_EQ(earlier, 1);
    EXPECT_EQ(FontRegistry::getFontFace("Mapped").path, "TestSans.ttf");

    engineServices() = saved;
    AssetScale::setSource({});
}

}  // namespace

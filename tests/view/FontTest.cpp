#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "ViewTestSupport.h"
#include "common/JsonMap.h"
#include "common/PlatformIO.h"
#include "core/ConfigurationSet.h"
#include "view/FontRegistry.h"
#include "view/FreeTypeWorker.h"
#include "view/SharedFontData.h"

namespace {

using namespace Vrn;

class FontTest : public viewtest::ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        viewtest::installTestFont();
        viewtest::installTestFont("Other.otf");
        loadMap("[]");
    }
    void loadMap(const char* json)
    {
        ConfigurationSet::getInstance().setSection("FontMap", JsonArray(json).node());
        FontRegistry::loadFontMap();
    }
    std::string bundle(const std::string& name) { return PlatformIO::getBundlePath() + "/" + name; }
};

TEST_F(FontTest, NamesResolveThroughExtensionsThenBareNamesThenTheDefault)
{
    struct Case {
        const char* name;
        std::string path;
        bool system;
    } cases[] = {
        {"TestSans.ttf", "TestSans.ttf", true},  // a second extension is not found; the bare name is
        {"TestSans", bundle("TestSans.ttf"), false},
        {"Other", bundle("Other.otf"), false},
        {"Nothing", bundle("AdventPro-Regular.ttf"), false},
    };
    for (const Case& c : cases) {
        const FontFace face = FontRegistry::getFontFace(c.name);
        EXPECT_EQ(face.path, c.path) << c.name;
        EXPECT_EQ(face.isSystemFont, c.system) << c.name;
        EXPECT_EQ(face.bufferPadding, 1);
    }
    // A name with an extension after the same name without one takes the earlier entry.
    loadMap("[]");
    EXPECT_EQ(FontRegistry::getFontFace("TestSans").path, bundle("TestSans.ttf"));
    EXPECT_EQ(FontRegistry::getFontFace("TestSans.ttf").path, bundle("TestSans.ttf"));
}

TEST_F(FontTest, FontMapChoosesTheFirstAvailableVariantAndLaterEntriesWin)
{
    loadMap(R"([{"preferred": "Title", "variant": ["Missing", 7, "TestSans.ttf"], "bufferPadding": 3},
                {"preferred": "Body", "bufferPadding": 2}, {"preferred": "Body", "bufferPadding": 5}, "skipped",
                {"preferred": "Alias", "variant": ["Other.otf"]}])");
    const FontFace title = FontRegistry::getFontFace("Title");
    EXPECT_EQ(title.path, "TestSans.ttf");
    EXPECT_TRUE(title.isSystemFont);
    EXPECT_EQ(title.bufferPadding, 3);
    EXPECT_EQ(FontRegistry::getFontFace("Body").bufferPadding, 5);
    // The face resolved for Title is stored under its face name too.
    EXPECT_EQ(FontRegistry::getFontFace("TestSans.ttf").bufferPadding, 3);

    loadMap("[]");  // each load starts from empty maps
    EXPECT_EQ(FontRegistry::getFontFace("Title").path, bundle("AdventPro-Regular.ttf"));
}

TEST_F(FontTest, FaceNamesThatAreNotBareFileNamesFallBackToTheDefault)
{
    viewtest::ContentErrors errors;
    loadMap(R"([{"preferred": "../../etc/passwd"}, {"preferred": "Sneaky", "variant": ["/etc/fonts/x", "a\\b"]}])");
    for (const char* name : {"../../etc/passwd", "/abs/TestSans", "dir/TestSans", "Sneaky"}) {
        const FontFace face = FontRegistry::getFontFace(name);
        EXPECT_EQ(face.path, bundle("AdventPro-Regular.ttf")) << name;
        EXPECT_FALSE(face.isSystemFont);
    }
    EXPECT_GE(errors.count("Font face name '%s' is not a bare file name"), 3);
}

TEST_F(FontTest, SharedFacesAreMadeOncePerNameAndReadAgainAfterAReload)
{
    SharedFontData::Face first = SharedFontData::getFace("TestSans");
    ASSERT_TRUE(first);
    EXPECT_EQ(SharedFontData::getFace("TestSans"), first);
    viewtest::ContentErrors errors;
    EXPECT_FALSE(SharedFontData::getFace("Nothing"));  // the default face file is not shipped yet
    EXPECT_EQ(errors.count("Font Face not found for font %s"), 1);
    const std::size_t entries = SharedFontData::cachedFaceCount();
    EXPECT_FALSE(SharedFontData::getFace("Nothing"));
    EXPECT_EQ(errors.count("Font Face not found for font %s"), 2);  // on every request
    EXPECT_EQ(SharedFontData::cachedFaceCount(), entries);

    FontRegistry::loadFontMap();
    EXPECT_EQ(SharedFontData::cachedFaceCount(), 0u);
    SharedFontData::Face again = SharedFontData::getFace("TestSans");
    ASSERT_TRUE(again);
    EXPECT_NE(again, first);  // the old face lives on while it is held
}

TEST_F(FontTest, WorkerRendersWhileTheFontMapReloadsOnTheMainThread)
{
    std::vector<std::shared_ptr<FreeTypeWorker::Future>> holders;
    for (int i = 0; i < 40; ++i) {
        FreeTypeWorker::Job job;
        job.text = "Reload " + std::to_string(i);
        job.style.font = "TestSans";
        job.style.fontSize = 14;
        job.style.color = sg::Color3B(255, 255, 255);
        holders.push_back(FreeTypeWorker::getInstance().addJob(std::move(job)));
        loadMap(R"([{"preferred": "TestSans"}])");
    }
    for (auto& holder : holders) {
        const FreeTypeWorker::Result result = holder->get();
        EXPECT_GT(result.width, 0);
        EXPECT_TRUE(result.pixels);
    }
}

}  // namespace

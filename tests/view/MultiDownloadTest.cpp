#include <chrono>
#include <thread>

#include "common/StringUtils.h"
#include "core/Download/DownloadQueue.h"
#include "core/FileCacheManager.h"
#include "support/LocalHttpServer.h"
#include "view/MultiDownloadRequest.h"
#include "ModelTestSupport.h"
#include "ViewTestSupport.h"

using namespace Vrn;
using viewtest::ContentErrors;

namespace {

std::string quotedMd5(const std::string& body)
{
    return "\"" + StringUtils::md5Hex(body) + "\"";
}

class MultiDownloadTest : public viewtest::ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        modeltest::installShaderSources();
        modeltest::loadSections();
        modeltest::writeTextures();
        FileCacheManager& files = FileCacheManager::getInstance();
        for (const char* name : {"tower.obj", "extra.json", "gone.png", "tower.sg.frag", "missing.json"}) files.removeFile(name);
        viewtest::writeCacheFile("here.json", "{}");
        modeltest::addModelConfigs(R"({"tower":{"name":"tower","jsonData":[
            {"mesh":"tower.obj","neededTextures":["wood.png","gone.png"],"materials":[{"nodeName":"a","shaderName":"tint"}]}]},
            "hollow":{"name":"hollow"}})");
        http.set("tower.obj", {200, "v 0 0 0\n", quotedMd5("v 0 0 0\n"), 0});
        http.set("extra.json", {200, "{}", quotedMd5("{}"), 0});
        http.set("gone.png", {404, "", "", 0});
    }
    // Steps the download queue until the condition holds (about four seconds at most).
    bool stepUntil(const std::function<bool()>& condition)
    {
        for (int i = 0; i < 2000 && !condition(); ++i) {
            Download::detail::getQueue().step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return condition();
    }
    TestSupport::LocalHttpServer& http = modeltest::loopbackServer();
};

TEST_F(MultiDownloadTest, ExpandsRecordsAndCompletesOnceWhenEveryFileIsFinal)
{
    ContentErrors errors;
    MultiDownloadRequest::Wanted wanted;
    wanted.addModel("tower");
    wanted.addModel("nowhere");
    wanted.addModel("hollow");
    wanted.addTexAnims({"nope", "flow"});
    wanted.files = {"extra.json", "here.json"};
    wanted.addTexture("wood.png");
    wanted.addDescriptors({AssetDescriptor("extra.json", 2, 0)});
    int completions = 0;
    MultiDownloadRequest request(wanted, [&] { ++completions; }, false);
    EXPECT_TRUE(wanted.descriptors.empty()) << "the descriptors are moved out of what was asked for";
    EXPECT_EQ(errors.count("Missing Model3DConfig '%s'"), 1);
    EXPECT_EQ(errors.count("Model3DConfig '%s' is no lods"), 1);
    EXPECT_EQ(errors.count("Missing TexAnimMesh '%s'"), 1);

    std::set<std::string> ids;
    for (const AssetDescriptor& d : request.pending()) ids.insert(d.assetId());
    EXPECT_EQ(ids, (std::set<std::string>{"tower.obj", "gone.png", "extra.json"}))
        << "cached files, found images and known shader files stay out; duplicates are fetched once";
    EXPECT_EQ(request.pending().size(), 3u);
    EXPECT_EQ(request.progress(), 0.0f);

    request.start();
    EXPECT_TRUE(stepUntil([&] { return completions > 0; }));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(request.progress(), 1.0f);
    EXPECT_TRUE(FileCacheManager::getInstance().isCached("extra.json"));
    EXPECT_EQ(errors.count("Failed to download file '%s', response = %s"), 1) << "the 404 counts as done";
    Download::detail::getQueue().step();
    EXPECT_EQ(completions, 1);
}

TEST_F(MultiDownloadTest, CachedAssetsCompleteAtOnceAndDestroyedRequestsIgnoreResults)
{
    MultiDownloadRequest::Wanted cached;
    cached.files = {"here.json"};
    int completions = 0;
    MultiDownloadRequest done(cached, [&] { ++completions; }, true);
    EXPECT_EQ(completions, 1) << "completed before start returned";
    EXPECT_EQ(done.progress(), 1.0f);

    MultiDownloadRequest::Wanted missing;
    missing.files = {"extra.json"};
    auto request = std::make_unique<MultiDownloadRequest>(missing, [&] { ++completions; }, true);
    request.reset();
    EXPECT_TRUE(stepUntil([] { return FileCacheManager::getInstance().isCached("extra.json"); }));
    for (int i = 0; i < 10; ++i) Download::detail::getQueue().step();
    EXPECT_EQ(completions, 1);
}

}  // namespace

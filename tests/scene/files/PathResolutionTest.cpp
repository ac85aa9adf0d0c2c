// Path resolution over a file utilities whose platform answers come from a set of paths, so the
// probes it makes can be counted.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/FileUtils.h"

namespace {

class ProbedFiles : public sg::FileUtils {
public:
    ProbedFiles() { init(); }

    std::string getWritableFolder() const override { return "/w/"; }
    bool fileExistsAt(const std::string& path) const override {
        tested.push_back(path);
        return existing.count(path) > 0;
    }
    std::string locateInDirectory(const std::string& directory, const std::string& fileName) const override {
        probes.push_back(directory + "|" + fileName);
        const std::string path = directory + fileName;
        return existing.count(path) ? path : std::string();
    }

    std::set<std::string> existing;
    mutable std::vector<std::string> probes;
    mutable std::vector<std::string> tested;
};

using Strings = std::vector<std::string>;

TEST(PathResolution, FreshInstanceProbesThePlainNameOnce) {
    ProbedFiles files;
    EXPECT_EQ(files.getSearchDirectories(), Strings({""}));
    EXPECT_EQ(files.getResolutionDirectories(), Strings({""}));
    EXPECT_EQ(files.resolvePath("a.png"), "");
    EXPECT_EQ(files.probes, Strings({"|a.png"}));
    EXPECT_EQ(files.resolvePath(""), "");
    EXPECT_EQ(files.probes.size(), 1u);
}

TEST(PathResolution, DirectoryListsAreNormalised) {
    struct Case {
        Strings given;
        Strings resolution;
    };
    const Case cases[] = {
        {{"hd"}, {"hd/", ""}},
        {{"", "hd"}, {"", "hd/"}},
        {{"hd/", "sd"}, {"hd/", "sd/", ""}},
        {{}, {""}},
    };
    for (const Case& c : cases) {
        ProbedFiles files;
        files.setResolutionDirectories(c.given);
        EXPECT_EQ(files.getResolutionDirectories(), c.resolution);
    }
    ProbedFiles files;
    files.setSearchDirectories({"/abs", "rel"});
    EXPECT_EQ(files.getSearchDirectories(), Strings({"/abs/", "rel/", ""}));
    files.setSearchDirectories({"", "/x/"});
    EXPECT_EQ(files.getSearchDirectories(), Strings({"", "/x/"}));
    files.addResolutionDirectory("sd", false);
    files.addResolutionDirectory("hd", true);
    EXPECT_EQ(files.getResolutionDirectories(), Strings({"hd/", "", "sd/"}));
}

TEST(PathResolution, EarlierSearchAndResolutionDirectoriesWin) {
    ProbedFiles files;
    files.setSearchDirectories({"/one/", "/two/"});
    files.setResolutionDirectories({"hd", "sd"});
    files.existing = {"/one/sd/a.png", "/two/hd/a.png", "/one/hd/b.png", "/one/sd/b.png"};
    EXPECT_EQ(files.resolvePath("a.png"), "/one/sd/a.png");
    EXPECT_EQ(files.resolvePath("b.png"), "/one/hd/b.png");
    // The name's own directory goes between the search and the resolution directory.
    files.existing.insert("/two/ui/hd/c.png");
    files.probes.clear();
    EXPECT_EQ(files.resolvePath("ui/c.png"), "/two/ui/hd/c.png");
    EXPECT_EQ(files.probes,
              Strings({"/one/ui/hd/|c.png", "/one/ui/sd/|c.png", "/one/ui/|c.png", "/two/ui/hd/|c.png"}));
}

TEST(PathResolution, HitsAreCachedUntilClearedAndMissesSearchedAgain) {
    ProbedFiles files;
    files.setSearchDirectories({"/r/"});
    files.existing = {"/r/a.png"};
    EXPECT_EQ(files.resolvePath("a.png"), "/r/a.png");
    const size_t afterHit = files.probes.size();
    files.existing.clear();
    EXPECT_EQ(files.resolvePath("a.png"), "/r/a.png");  // from the cache
    EXPECT_EQ(files.probes.size(), afterHit);
    files.addResolutionDirectory("hd", true);  // keeps the cache
    EXPECT_EQ(files.resolvePath("a.png"), "/r/a.png");
    files.clearPathCache();
    EXPECT_EQ(files.resolvePath("a.png"), "");

    const size_t beforeMiss = files.probes.size();
    EXPECT_EQ(files.resolvePath("gone.png"), "");
    const size_t oneSearch = files.probes.size() - beforeMiss;
    EXPECT_GT(oneSearch, 0u);
    EXPECT_EQ(files.resolvePath("gone.png"), "");
    EXPECT_EQ(files.probes.size(), beforeMiss + 2 * oneSearch);

    // Every list change clears the cache.
    files.existing = {"/r/b.png"};
    files.resolvePath("b.png");
    files.existing.clear();
    files.setResolutionDirectories({});
    EXPECT_EQ(files.resolvePath("b.png"), "");
}

TEST(PathResolution, AbsoluteNamesAreTakenAsTheyAre) {
    ProbedFiles files;
    EXPECT_EQ(files.resolvePath("/nowhere/x.png"), "/nowhere/x.png");
    EXPECT_TRUE(files.probes.empty());
    EXPECT_FALSE(files.fileExists("/nowhere/x.png"));
    EXPECT_EQ(files.tested, Strings({"/nowhere/x.png"}));
    files.existing = {"/nowhere/x.png"};
    EXPECT_TRUE(files.fileExists("/nowhere/x.png"));
    EXPECT_EQ(files.resolveOrEmpty("/nowhere/y.png"), "/nowhere/y.png");
    EXPECT_FALSE(files.isAbsolute(""));
    EXPECT_FALSE(files.isAbsolute("a/b"));
}

TEST(PathResolution, AliasesAreSearchedAndCachedUnderTheRequestedName) {
    ProbedFiles files;
    files.setSearchDirectories({"/r/"});
    files.existing = {"/r/b.png"};
    sg::ValueMap aliases;
    aliases["a.png"] = sg::Value("b.png");
    aliases["n.png"] = sg::Value(7);  // any value is taken as its text
    files.setFilenameAliases(aliases);
    EXPECT_EQ(files.applyFilenameAlias("n.png"), "7");
    EXPECT_EQ(files.applyFilenameAlias("c.png"), "c.png");
    EXPECT_EQ(files.resolvePath("a.png"), "/r/b.png");
    files.existing.clear();
    EXPECT_EQ(files.resolvePath("a.png"), "/r/b.png");  // cached under a.png
    EXPECT_EQ(files.resolvePath("b.png"), "");           // but not under b.png
    EXPECT_TRUE(files.fileExists("a.png"));
    // Setting the aliases clears the cache.
    files.setFilenameAliases({});
    EXPECT_EQ(files.resolvePath("a.png"), "");
}

TEST(PathResolution, BesideAnotherFile) {
    ProbedFiles files;
    sg::ValueMap aliases;
    aliases["t.png"] = sg::Value("u.png");
    files.setFilenameAliases(aliases);
    EXPECT_EQ(files.resolveBesideFile("t.png", "/a/b/p.plist"), "/a/b/u.png");
    EXPECT_EQ(files.resolveBesideFile("x.png", "p.plist"), "x.png");
    EXPECT_TRUE(files.probes.empty());
}

}  // namespace

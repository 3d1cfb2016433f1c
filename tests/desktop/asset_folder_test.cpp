// Finding the assets: the user's choice first and alone, else the installed folder beside the
// program, else the build tree; and a message naming every place looked at.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "desktop/Asset_Folder.h"

namespace {
namespace fs = std::filesystem;

// Builds its folders and probe files on construction and deletes them when the test ends, even
// after a failed ASSERT, which returns through the destructor. The folder "empty" gets no probe
// file, so it exists yet fails as an assets folder; "gone", which the tests also ask for, is never
// created.
struct Tree {
    fs::path root = fs::temp_directory_path() / ("care-asset-folder-" + std::to_string(::getpid()));
    Tree() {
        // Process ids get reused, so a folder left by an earlier run is cleared first.
        fs::remove_all(root);
        for (const char* d : {"prefix/bin", "prefix/share/care-game", "build", "mine", "empty"})
            fs::create_directories(root / d);
        // Each temporary stream closes at the end of its statement, so the probe files are on disk
        // before a search runs.
        for (const char* d : {"prefix/share/care-game", "build", "mine"}) std::ofstream(root / d / kAssetProbeFile) << "x";
    }
    ~Tree() { fs::remove_all(root); }
    std::string operator()(const char* sub) const { return (root / sub).string(); }
};
}  // namespace

TEST(AssetFolder, EachPlaceIsTakenInOrderAndAnExplicitChoiceIsNotPassedOver) {
    Tree t;
    const std::string bin = t("prefix/bin") + "/";  // as the platform gives it, with a final slash
    const std::string installed = t("prefix/share/care-game");
    struct Case {
        const char* what;
        std::string option;
        std::string env;
        std::string programDir;
        std::string buildDir;
        std::string found;
        // Counts candidates, not failures: in the installed case the build tree is listed too,
        // giving 2 although the first place succeeded. An option or variable gives 1, found or
        // not, and an empty program folder drops the installed place.
        size_t tried;
    };
    const Case cases[] = {
        {"option wins", t("mine"), t("build"), bin, t("build"), t("mine"), 1},
        {"option without assets", t("empty"), t("mine"), bin, t("build"), "", 1},
        {"environment next", "", t("mine"), bin, t("build"), t("mine"), 1},
        {"environment naming a missing folder", "", t("gone"), bin, t("build"), "", 1},
        {"installed beside the program", "", "", bin, t("build"), installed, 2},
        {"build tree when not installed", "", "", t("build") + "/", t("build"), t("build"), 2},
        {"unknown program folder", "", "", "", t("build"), t("build"), 1},
        {"nowhere", "", "", t("empty"), t("empty"), "", 2},
    };
    for (const Case& c : cases) {
        // An empty env stands for an unset variable here; one that is set but empty is checked
        // after the loop.
        Asset_Search s = findAssets(c.option, c.env.empty() ? nullptr : c.env.c_str(), c.programDir, c.buildDir);
        EXPECT_EQ(s.found, c.found) << c.what;
        EXPECT_EQ(s.tried.size(), c.tried) << c.what;
    }
    // An empty variable is as good as none.
    EXPECT_EQ(findAssets("", "", bin, t("build")).found, installed);
}

TEST(AssetFolder, MessageNamesEveryPlaceWhyItFailedAndHowToPointAtTheAssets) {
    Tree t;
    Asset_Search s = findAssets("", nullptr, t("empty"), t("gone"));
    ASSERT_TRUE(s.found.empty());
    std::string m = s.Message();
    // Normalised as text, since the folder does not exist: root/empty/../share/care-game becomes
    // root/share/care-game, and the message has to show that shorter form.
    const std::string installed = (fs::path(t("empty")) / ".." / "share" / "care-game").lexically_normal().string();
    EXPECT_NE(m.find(installed + "  (installed beside the program: no such folder)"), std::string::npos) << m;
    EXPECT_NE(m.find(t("gone") + "  (the build tree's generated assets: no such folder)"), std::string::npos) << m;
    EXPECT_NE(m.find("--assets DIR or the CARE_ASSETS environment variable"), std::string::npos) << m;

    // An existing folder without the probe file gets a different reason from a missing one.
    m = findAssets(t("empty"), nullptr, "", "").Message();
    EXPECT_NE(m.find(t("empty") + "  (--assets: no YOVA_MS_Bg.png in it)"), std::string::npos) << m;
}

// Loaders read asset bytes through the installed source (as on Android, where files have no path),
// and the folder source keeps refusing names that leave its folder.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "NodesFixture.h"
#include "engine/audio/RecordingAudioPlayer.h"
#include "engine/audio/SdlAudioPlayer.h"
#include "engine/audio/SoundLength.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ParticleDescription.h"
#include "engine/nodes/Sprite.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {
std::vector<uint8_t> fileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Assets held in memory by name.
class MemorySource final : public AssetSource {
public:
    std::map<std::string, std::vector<uint8_t>> files;
    bool exists(const std::string& name) const override { return files.count(name) != 0; }
    std::optional<std::vector<uint8_t>> read(const std::string& name) const override {
        auto it = files.find(name);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
};

const fs::path kAssets = CARE_ASSETS_DIR;

// Real game files under names the assets folder does not have, with the folder still the root:
// whatever loads came from the memory source.
class AssetSourceTest : public NodesFixture {
protected:
    void SetUp() override {
        NodesFixture::SetUp();
        Assets::setRoot(kAssets.string());
        auto mem = std::make_shared<MemorySource>();
        for (auto [name, file] : std::map<std::string, std::string>{{"mem/face.png", "BCV_C_Face.png"},
                                                                    {"mem/title.ttf", "debussy.ttf"},
                                                                    {"mem/puff.plist", "Soap_Particle.plist"},
                                                                    {"mem/press.mp3", "button_press.mp3"},
                                                                    {"mem/song.mp3", "BabyMusic.mp3"}}) {
            ASSERT_TRUE(fs::is_regular_file(kAssets / file)) << file;
            mem->files[name] = fileBytes(kAssets / file);
        }
        source = mem;
        Assets::setSource(mem);
    }
    void TearDown() override {
        Assets::setSource(nullptr);
        NodesFixture::TearDown();
    }

    std::shared_ptr<MemorySource> source;
};

TEST_F(AssetSourceTest, ImagesFontsAndParticlesLoadFromTheSource) {
    SDL_Surface* expected = IMG_Load((kAssets / "BCV_C_Face.png").c_str());
    ASSERT_NE(expected, nullptr);
    Sprite* sprite = Sprite::create("mem/face.png");
    ASSERT_NE(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getTexture()->width(), expected->w);
    EXPECT_EQ(sprite->getContentSize(), Size(float(expected->w), float(expected->h)));
    SDL_FreeSurface(expected);

    Label* label = Label::create("Hi", "mem/title.ttf", 40);
    ASSERT_NE(label->getTexture(), nullptr);
    float shortWidth = label->getContentSize().width;
    EXPECT_GT(shortWidth, 0);

    std::string error;
    std::string xml;
    for (uint8_t c : source->files["mem/puff.plist"]) xml += char(c);
    auto parsed = ParticleDescription::parse(xml, error);
    auto loaded = ParticleDescription::load("mem/puff.plist");
    ASSERT_TRUE(parsed && loaded) << error;
    EXPECT_EQ(loaded->maxParticles, parsed->maxParticles);
    EXPECT_EQ(loaded->textureFileName, parsed->textureFileName);

    // The font keeps its own bytes: with the source gone it still renders, in a new size as well.
    Assets::setSource(std::make_shared<MemorySource>());
    label->setString("Hi there, Loading...");
    EXPECT_GT(label->getContentSize().width, 2 * shortWidth);
    Label* big = Label::create("Hi", "mem/title.ttf", 80);
    EXPECT_NEAR(big->getContentSize().width / shortWidth, 2.0, 0.3);
    EXPECT_TRUE(runner.logLines().empty()) << runner.logLines()[0];
}

TEST_F(AssetSourceTest, SoundsAndMusicPlayFromTheSource) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto owned = SdlAudioPlayer::open();
    auto* sdl = dynamic_cast<SdlAudioPlayer*>(owned.get());
    ASSERT_NE(sdl, nullptr) << "the dummy driver must open";
    sdl->preloadEffect(Assets::fullPath("/assets/*.mp3"));  // the game's pattern: a hint, no file
    sdl->preloadEffect("mem/press.mp3");
    EXPECT_NE(sdl->playEffect("mem/press.mp3"), kNoEffect);
    EXPECT_GT(measureSoundSeconds("mem/song.mp3").value_or(0.0), 1.0);

    sdl->playBackgroundMusic("mem/song.mp3", true);
    EXPECT_TRUE(sdl->isBackgroundMusicPlaying());
    // The stream reads from the music's own bytes while it plays, whatever the source does.
    Assets::setSource(std::make_shared<MemorySource>());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(sdl->isBackgroundMusicPlaying());
    sdl->playBackgroundMusic("mem/song.mp3", true);  // the same file again keeps its stream
    EXPECT_TRUE(sdl->isBackgroundMusicPlaying());
    owned.reset();

    // The recording player asks the source whether a file exists and how long it plays.
    Assets::setSource(source);
    RecordingAudioPlayer rec;
    double t = 0;
    rec.setClock([&] { return t; });
    unsigned song = rec.playEffect("mem/song.mp3");
    t = 1.5;
    EXPECT_TRUE(rec.isEffectPlaying(song)) << "measured, not the one-second guess";
    t = 1000;
    EXPECT_FALSE(rec.isEffectPlaying(song));
    EXPECT_TRUE(runner.logLines().empty()) << runner.logLines()[0];
}

TEST_F(AssetSourceTest, ANameTheSourceLacksIsLoggedOnceAndTheGameGoesOn) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto owned = SdlAudioPlayer::open();
    // The folder has this file, but the source answers, and it has none.
    for (int i = 0; i < 2; ++i) {
        Sprite* s = Sprite::create("BCV_C_Face.png");
        EXPECT_EQ(s->getTexture(), nullptr);
        EXPECT_EQ(owned->playEffect("mem/none.mp3"), kNoEffect);
        owned->playBackgroundMusic("mem/none.mp3", true);
        EXPECT_FALSE(owned->isBackgroundMusicPlaying());
    }
    EXPECT_FALSE(ParticleDescription::load("mem/none.plist"));
    EXPECT_EQ(Label::create("Hi", "mem/none.ttf", 40)->getTexture(), nullptr);
    EXPECT_EQ(runner.logLines(), (std::vector<std::string>{
                                     "engine: cannot load image \"BCV_C_Face.png\": no such file",
                                     "engine: cannot load sound \"mem/none.mp3\": no such file",
                                     "engine: cannot load particles \"mem/none.plist\": no such file",
                                     "engine: cannot load font \"mem/none.ttf\": no such file",
                                 }));
    EXPECT_NE(Sprite::create("mem/face.png")->getTexture(), nullptr) << "and the next one loads";
}

// A folder "inner" inside a folder holding "outside.png": the root is inner.
class FolderSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldRoot = Assets::root();
        dir = fs::temp_directory_path() / ("asset_source_test_" + std::to_string(::getpid()));
        fs::create_directories(dir / "inner" / "sub");
        std::ofstream(dir / "outside.png") << "outside";
        std::ofstream(dir / "inner" / "ok.txt") << "inside";
        Assets::setRoot((dir / "inner").string());
    }
    void TearDown() override {
        Assets::setRoot(oldRoot);
        fs::remove_all(dir);
    }
    std::string oldRoot;
    fs::path dir;
};

TEST_F(FolderSourceTest, NamesLeavingTheFolderAreRefusedAndTheRestResolve) {
    struct Case {
        const char* name;
        std::optional<AssetMiss> miss;  // nothing: reads "inside"
    };
    const Case cases[] = {
        {"ok.txt", {}},
        {"/assets/ok.txt", {}},
        {"/ok.txt", {}},
        {"./sub/../ok.txt", AssetMiss::NotAName},
        {"../outside.png", AssetMiss::NotAName},
        {"/assets/../outside.png", AssetMiss::NotAName},
        {"sub/../../outside.png", AssetMiss::NotAName},
        {"", AssetMiss::NotAName},
        {"sub", AssetMiss::NoSuchFile},  // a folder is no asset
        {"missing.txt", AssetMiss::NoSuchFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AssetMiss miss{};
        auto bytes = Assets::read(c.name, &miss);
        EXPECT_EQ(Assets::exists(c.name), !c.miss);
        if (!c.miss) {
            ASSERT_TRUE(bytes);
            EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "inside");
        } else {
            EXPECT_FALSE(bytes);
            EXPECT_EQ(miss, *c.miss);
        }
    }
    // The source itself refuses too, when handed a raw name.
    FolderAssetSource folder;
    EXPECT_FALSE(folder.read("../outside.png"));
    EXPECT_FALSE(folder.exists("../outside.png"));
}
}  // namespace

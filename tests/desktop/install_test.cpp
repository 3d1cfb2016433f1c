// The game as a user gets it: installed into a fresh prefix and started from an unrelated folder,
// and started without its assets anywhere it looks.
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {
namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
    std::ifstream f(p);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// Built in steps: as one expression GCC 12 raises a false -Wrestrict alarm in the release build.
std::string Quote(const fs::path& p) {
    std::string q = "'";
    q += p.string();
    q += '\'';
    return q;
}

// Runs a shell command in `cwd` with standard output and error in files there; the exit status.
int Shell(const fs::path& cwd, const std::string& command) {
    std::string cmd = "cd " + Quote(cwd) + " && " + command + " >out.txt 2>err.txt";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

fs::path Scratch(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("care-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Distinct colours on a coarse grid: a blank or single-colour frame has one or two.
size_t SampledColours(const fs::path& png) {
    SDL_Surface* raw = IMG_Load(png.string().c_str());
    if (!raw) return 0;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    std::set<uint32_t> colours;
    for (int y = 0; y < s->h; y += 16)
        for (int x = 0; x < s->w; x += 16)
            colours.insert(*reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4));
    SDL_FreeSurface(s);
    return colours.size();
}

std::pair<int, int> PngSize(const fs::path& png) {
    SDL_Surface* s = IMG_Load(png.string().c_str());
    if (!s) return {0, 0};
    std::pair<int, int> size{s->w, s->h};
    SDL_FreeSurface(s);
    return size;
}

// No display and no offscreen driver: a program that tried to open a window would fail with
// "no window could be opened" instead of the assets message.
const std::string kNoDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u CARE_ASSETS SDL_VIDEODRIVER=x11 ";
}  // namespace

TEST(Install, InstalledGameRunsFromAnyFolderWithItsOwnAssetsMenuEntryAndIcons) {
    fs::path base = Scratch("install");
    fs::path destdir = base / "root";
    ASSERT_EQ(Shell(base, "DESTDIR=" + Quote(destdir) + " " + Quote(CARE_CMAKE_COMMAND) + " --install " +
                            Quote(CARE_BUILD_DIR) + " --prefix /opt/care"),
              0)
        << ReadFile(base / "err.txt");
    const fs::path prefix = destdir / "opt" / "care";
    const fs::path program = prefix / "bin" / "care-game";
    const fs::path share = prefix / "share";
    ASSERT_TRUE(fs::is_regular_file(program));
    EXPECT_TRUE(fs::is_regular_file(share / "care-game" / "YOVA_MS_Bg.png"));
    EXPECT_TRUE(fs::is_regular_file(share / "care-game" / "fonts" / "arial.ttf"));
    // The generator's own bookkeeping and the icons stay out of the game's folder.
    for (const auto& e : fs::recursive_directory_iterator(share / "care-game")) {
        std::string name = e.path().filename().string();
        EXPECT_NE(name[0], '.') << e.path();
        EXPECT_EQ(name.find("care-game-icon"), std::string::npos) << e.path();
    }
    const fs::path desktop = share / "applications" / "care-game.desktop";
    ASSERT_TRUE(fs::is_regular_file(desktop));
    EXPECT_EQ(Shell(base, "desktop-file-validate " + Quote(desktop)), 0) << ReadFile(base / "out.txt");
    EXPECT_NE(ReadFile(desktop).find("\nIcon=care-game\n"), std::string::npos);
    EXPECT_NE(ReadFile(desktop).find("\nExec=care-game\n"), std::string::npos);
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        std::string dir = std::to_string(size) + "x" + std::to_string(size);
        EXPECT_EQ(PngSize(share / "icons" / "hicolor" / dir / "apps" / "care-game.png"), std::make_pair(size, size)) << dir;
    }

    // Started by its installed path from a folder that has nothing to do with the game.
    fs::path cwd = Scratch("install-cwd");
    ASSERT_EQ(Shell(cwd, Quote(program) + " --version"), 0);
    EXPECT_EQ(ReadFile(cwd / "out.txt"), std::string("care-game ") + CARE_GAME_VERSION + "\n");
    ASSERT_EQ(Shell(cwd, Quote(program) + " --help"), 0);
    EXPECT_EQ(ReadFile(cwd / "out.txt").rfind(std::string("care-game ") + CARE_GAME_VERSION + ": ", 0), 0u);
    std::ofstream(cwd / "title.txt") << "1.5 screenshot title.png\n2 quit\n";
    const std::string play = "env -u CARE_ASSETS " + Quote(program) +
                             " --headless --mute --seed 1 --script title.txt --settings settings.txt";
    ASSERT_EQ(Shell(cwd, play), 0) << ReadFile(cwd / "err.txt");
    EXPECT_EQ(ReadFile(cwd / "err.txt").find("cannot load"), std::string::npos) << ReadFile(cwd / "err.txt");
    EXPECT_GT(SampledColours(cwd / "title.png"), 40u);

    // The assets it read are the installed ones: one taken away is missed.
    fs::remove(share / "care-game" / "YOVA_Titel.png");
    ASSERT_EQ(Shell(cwd, play), 0);
    EXPECT_NE(ReadFile(cwd / "err.txt").find("cannot load image \"YOVA_Titel.png\""), std::string::npos)
        << ReadFile(cwd / "err.txt");
    fs::remove_all(cwd);
    fs::remove_all(base);
}

TEST(Install, WithoutAssetsTheProgramSaysWhereItLookedAndExits2BeforeAnyWindow) {
    fs::path cwd = Scratch("no-assets");
    fs::create_directories(cwd / "empty");
    struct Case {
        const char* how;
        std::string command;
        const char* named;  // the place the message must name
    };
    const std::string program = Quote(CARE_GAME_BINARY);
    const Case cases[] = {
        {"--assets", kNoDisplay + program + " --assets empty", "empty  (--assets: no YOVA_MS_Bg.png in it)"},
        {"CARE_ASSETS", "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 CARE_ASSETS=nowhere " + program,
         "nowhere  (CARE_ASSETS: no such folder)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Shell(cwd, c.command), 2) << c.how;
        std::string err = ReadFile(cwd / "err.txt");
        EXPECT_NE(err.find(c.named), std::string::npos) << c.how << ": " << err;
        EXPECT_NE(err.find("--assets DIR or the CARE_ASSETS environment variable"), std::string::npos) << err;
        EXPECT_EQ(err.find("window"), std::string::npos) << err;
        EXPECT_EQ(ReadFile(cwd / "out.txt"), "") << c.how;
    }
    fs::remove_all(cwd);
}

// Where no display can be reached, SDL falls back to a driver with unseen windows: the program must
// say so and stop, not play unseen at full speed until killed. Asked for by name, that driver works.
TEST(Install, WithoutADisplayTheProgramSaysSoAndStopsUnlessTheUnseenDriverIsAskedFor) {
    fs::path cwd = Scratch("no-display");
    std::ofstream(cwd / "quit.txt") << "0.5 quit\n";
    const std::string game = Quote(CARE_GAME_BINARY) + " --mute --no-ads --settings settings.txt --assets " +
                             Quote(CARE_ASSETS_DIR) + " --script quit.txt";
    struct Case {
        const char* how;
        std::string env;
        int status;
        const char* said;  // in its error output
    };
    const Case cases[] = {
        {"no DISPLAY", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ", 1, "DISPLAY is unset"},
        {"a DISPLAY nobody serves", "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:987 ", 1,
         "DISPLAY is \":987\", which could not be opened"},
        {"the unseen driver named", "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen ", 0, ""},
    };
    for (const Case& c : cases) {
        // Played unseen, the script would end it with 0 after half a second.
        EXPECT_EQ(Shell(cwd, c.env + "timeout 30 " + game), c.status) << c.how << ": " << ReadFile(cwd / "err.txt");
        std::string err = ReadFile(cwd / "err.txt");
        EXPECT_NE(err.find(c.said), std::string::npos) << c.how << ": " << err;
        if (c.status != 0) {
            EXPECT_NE(err.find("try --headless"), std::string::npos) << err;
        }
    }
    fs::remove_all(cwd);
}

// care-soak: plays the endless level (6) headless for a long stretch of game time the way a child
// would (random taps, drags, second fingers, back and No), sampling the process memory and the
// level's node count, and prints their growth from minute 5 to the end.
//   care-soak [--minutes 120] [--seed 1] [--sample 1] [--assets DIR] [--cycles N]
//             [--max-node-growth N] [--max-rss-growth-kb N] [--quiet]
// --cycles N instead runs N back/No cycles of the exit popup in the level and reports memory and
// nodes before and after. The --max-* limits make the exit code 1 when a growth exceeds them
// (memory: the growth between samples that decoded no new image, which are kept by design).
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/audio/AudioPlayer.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Texture.h"
#include "engine/platform/HeadlessRunner.h"
#include "game/Game_Session.h"
#include "game/Globals.h"
#include "game/Level_Registry.h"
#include "game/menus/YOVA_Main_Screen.h"

using namespace eng;

namespace {
struct Args {
    double minutes = 120;
    uint32_t seed = 1;
    double sampleMinutes = 1;
    std::string assets = CARE_ASSETS_DIR;
    long cycles = 0;
    long maxNodeGrowth = -1;
    long maxRssGrowthKb = -1;
    bool quiet = false;
};

bool parseArgs(int argc, char** argv, Args& a) {
    for (int i = 1; i < argc; ++i) {
        std::string k = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (k == "--quiet") {
            a.quiet = true;
            continue;
        }
        if (!(v = next())) return false;
        char* end = nullptr;
        double d = std::strtod(v, &end);
        bool number = *v && *end == '\0' && std::isfinite(d) && d >= 0;
        if (k == "--assets") a.assets = v;
        else if (!number) return false;
        else if (k == "--minutes") a.minutes = d;
        else if (k == "--seed") a.seed = uint32_t(d);
        else if (k == "--sample") a.sampleMinutes = d > 0 ? d : 1;
        else if (k == "--cycles") a.cycles = long(d);
        else if (k == "--max-node-growth") a.maxNodeGrowth = long(d);
        else if (k == "--max-rss-growth-kb") a.maxRssGrowthKb = long(d);
        else return false;
    }
    return true;
}

long rssKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long countNodes(const Node* n) {
    long c = 1;
    for (const Node* ch : n->getChildren()) c += countNodes(ch);
    return c;
}

class Soak {
public:
    explicit Soak(const Args& a) : args_(a), rng_(a.seed) {
        settings_ = std::filesystem::temp_directory_path() / ("care-soak-" + std::to_string(::getpid()) + ".settings");
        Game_Session::Options o;
        o.assetsDir = a.assets;
        o.seed = a.seed;
        o.settingsPath = settings_.string();
        o.clock = [this] { return runner_.time(); };
        o.keepTrace = false;  // as the desktop program: lines go to a sink or nowhere
        o.traceSink = [this](const std::string& line) {
            if (line.find(" failed") != std::string::npos) ++failures_;
            if (line.find(" scene ") != std::string::npos) ++scenes_;
            if (line.find(" sound play ") != std::string::npos) ++sounds_;
        };
        session_ = std::make_unique<Game_Session>(std::move(o));
    }
    ~Soak() { std::filesystem::remove(settings_); }

    bool OpenLevel() {
        Register_All_Levels();
        session_->Launch();
        runner_.advance(1.5);
        isSelectedLevel = 6;
        Director::instance().replaceScene(Create_Level_Scene(6));
        runner_.advance(2.0);
        return InLevel();
    }

    bool InLevel() const { return sceneDisplayName(Director::instance().getActiveScene()) == "Baby_Eat_View"; }
    long LevelNodes() const { return countNodes(Director::instance().getActiveScene()); }
    int Failures() const { return failures_; }
    long Scenes() const { return scenes_; }
    long Sounds() const { return sounds_; }
    HeadlessRunner& runner() { return runner_; }

    // One thing a child does, then a pause.
    void Act() {
        switch (Roll(20)) {
            case 0: runner_.back(); break;
            case 1: case 2: runner_.tap(RandomPoint()); break;
            case 3: case 4: case 5: runner_.tap(ThingPoint()); break;
            case 6: case 7: case 8: runner_.tap(PanelPoint()); break;
            case 9: {
                runner_.touchDown(RandomPoint(), 1);
                Drag(PanelPoint(), 0);
                runner_.touchUp(RandomPoint(), 1);
                break;
            }
            default: Drag(Roll(3) ? ThingPoint() : PanelPoint(), 0); break;
        }
        runner_.frames(Roll(90));
        if (open_check == 1 && Roll(3) != 0) No();
        // Yes or a stray tap may leave the level: back into it, as a child would.
        if (Director::instance().getSceneCount() == 1 && !InLevel() && !Director::instance().isPaused()) {
            runner_.advance(1.0);
            if (!InLevel()) {
                Director::instance().replaceScene(Create_Level_Scene(6));
                runner_.advance(2.0);
            }
        }
    }

    // Closes the exit popup with No.
    void No() {
        runner_.tap({636, 80});
        runner_.frames(1);
    }

private:
    int Roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    Vec2 RandomPoint() { return {std::uniform_real_distribution<float>(0, 768)(rng_), std::uniform_real_distribution<float>(0, 1024)(rng_)}; }
    Vec2 PanelPoint() { return {std::uniform_real_distribution<float>(20, 748)(rng_), std::uniform_real_distribution<float>(20, 260)(rng_)}; }
    // Somewhere on a thing that shows an image or listens: food, a tool, the baby, a button.
    Vec2 ThingPoint() { return randomPointOnAThing(Director::instance().getActiveScene(), rng_); }
    void Drag(Vec2 from, int finger) {
        Vec2 at = from, to = Roll(2) ? ThingPoint() : RandomPoint();
        runner_.touchDown(at, finger);
        runner_.frames(1 + Roll(20));
        int steps = 5 + Roll(60);
        for (int i = 1; i <= steps; ++i) {
            at = from + (to - from) * (float(i) / float(steps));
            runner_.touchMove(at, finger);
            runner_.frames(1);
        }
        runner_.touchUp(at, finger);
    }

    Args args_;
    std::mt19937 rng_;
    std::filesystem::path settings_;
    HeadlessRunner runner_;
    std::unique_ptr<Game_Session> session_;
    int failures_ = 0;
    long scenes_ = 0, sounds_ = 0;
};

int runCycles(const Args& a, Soak& soak) {
    auto& r = soak.runner();
    auto cycle = [&] {
        r.back();
        r.frames(2);
        soak.No();
        r.frames(2);
    };
    cycle();
    long rss0 = rssKb(), nodes0 = soak.LevelNodes();
    for (long i = 1; i < a.cycles; ++i) cycle();
    long rss1 = rssKb(), nodes1 = soak.LevelNodes();
    std::printf("back/No cycles: %ld\n", a.cycles);
    std::printf("after the first: rss %.1f MB, level nodes %ld\n", rss0 / 1024.0, nodes0);
    std::printf("after the last:  rss %.1f MB, level nodes %ld\n", rss1 / 1024.0, nodes1);
    std::printf("growth: rss %+ld kB, nodes %+ld\n", rss1 - rss0, nodes1 - nodes0);
    bool bad = (a.maxNodeGrowth >= 0 && nodes1 - nodes0 > a.maxNodeGrowth) ||
               (a.maxRssGrowthKb >= 0 && rss1 - rss0 > a.maxRssGrowthKb);
    return bad ? 1 : 0;
}
}  // namespace

int main(int argc, char** argv) {
    Args a;
    if (!parseArgs(argc, argv, a)) {
        std::fprintf(stderr, "usage: care-soak [--minutes M] [--seed N] [--sample M] [--assets DIR] [--cycles N]\n"
                             "                 [--max-node-growth N] [--max-rss-growth-kb N] [--quiet]\n");
        return 2;
    }
    Soak soak(a);
    if (!soak.OpenLevel()) {
        std::fprintf(stderr, "care-soak: level 6 did not open (assets in %s?)\n", a.assets.c_str());
        return 1;
    }
    if (a.cycles > 0) return runCycles(a, soak);

    auto& r = soak.runner();
    const double start = r.time(), end = start + a.minutes * 60;
    const double warmUp = start + std::min(5.0, a.minutes / 2) * 60;
    double nextSample = start;
    long rssAtWarmUp = -1, nodesAtWarmUp = -1, rssLast = 0, nodesLast = 0, nodesMin = 1L << 40, nodesMax = 0;
    // Images are decoded once per file and kept: the first visit of a kitchen adds its pictures.
    long imagesAtWarmUp = 0, imagesLast = 0;
    // Growth between samples that decoded no new image: what a leak would show as.
    long steadyGrowth = 0, prevRss = -1;
    size_t prevTextures = 0;
    if (!a.quiet) std::printf("%8s %10s %8s %9s %11s\n", "minute", "rss MB", "nodes", "textures", "images MB");
    while (r.time() < end) {
        soak.Act();
        // Sampled only in the level itself with nothing open over it, so samples compare.
        if (r.time() < nextSample || !soak.InLevel() || open_check != 0 || Director::instance().getSceneCount() != 1) continue;
        nextSample = r.time() + a.sampleMinutes * 60;
        rssLast = rssKb();
        nodesLast = soak.LevelNodes();
        imagesLast = long(TextureCache::instance().bytes() / 1024);
        if (!a.quiet)
            std::printf("%8.1f %10.1f %8ld %9zu %11.1f\n", (r.time() - start) / 60, rssLast / 1024.0, nodesLast,
                        TextureCache::instance().size(), imagesLast / 1024.0);
        if (r.time() >= warmUp) {
            if (prevRss >= 0 && TextureCache::instance().size() == prevTextures) steadyGrowth += rssLast - prevRss;
            prevRss = rssLast;
            prevTextures = TextureCache::instance().size();
            if (rssAtWarmUp < 0) {
                rssAtWarmUp = rssLast;
                nodesAtWarmUp = nodesLast;
                imagesAtWarmUp = imagesLast;
            }
            nodesMin = std::min(nodesMin, nodesLast);
            nodesMax = std::max(nodesMax, nodesLast);
        }
    }
    if (rssAtWarmUp < 0) {
        std::fprintf(stderr, "care-soak: no sample after the warm-up\n");
        return 1;
    }
    std::printf("game time: %.1f min; from minute %.1f to the end: rss %+ld kB (%.1f -> %.1f MB), "
                "of which newly decoded images %+ld kB, the rest %+ld kB, between samples without a new image %+ld kB; "
                "level nodes %ld -> %ld (min %ld, max %ld); scenes started %ld, sounds played %ld; failures logged: %d\n",
                (r.time() - start) / 60, (warmUp - start) / 60, rssLast - rssAtWarmUp, rssAtWarmUp / 1024.0,
                rssLast / 1024.0, imagesLast - imagesAtWarmUp, (rssLast - rssAtWarmUp) - (imagesLast - imagesAtWarmUp), steadyGrowth, nodesAtWarmUp, nodesLast, nodesMin, nodesMax, soak.Scenes(), soak.Sounds(), soak.Failures());
    // The memory limit is on the growth while no new image was decoded (images are kept by design,
    // and their decoding leaves the allocator some spare).
    bool bad = (a.maxNodeGrowth >= 0 && nodesLast - nodesAtWarmUp > a.maxNodeGrowth) ||
               (a.maxRssGrowthKb >= 0 && steadyGrowth > a.maxRssGrowthKb) || soak.Failures() > 0;
    return bad ? 1 : 0;
}

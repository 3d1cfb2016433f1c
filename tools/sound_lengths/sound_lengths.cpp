// sound-lengths: measures every sound of an asset folder and writes the table the game reads its
// sound lengths from (engine/audio/SoundLength.h), so that no first play decodes a whole file.
//   sound-lengths ASSET_FOLDER
// Leaves a table newer than every sound and than this program as it is; writes a new one whole
// (through a temporary file) so that a build running beside it never reads half a table.
#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <system_error>

#include "engine/audio/SoundLength.h"
#include "engine/platform/Assets.h"

namespace fs = std::filesystem;

namespace {
bool isSound(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".mp3" || ext == ".wav" || ext == ".ogg";
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sound-lengths ASSET_FOLDER\n");
        return 2;
    }
    const fs::path dir = argv[1];
    const fs::path table = dir / eng::kSoundLengthsFile;
    std::error_code ec;
    std::map<std::string, fs::path> sounds;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.is_regular_file() && isSound(entry.path())) sounds[entry.path().filename().string()] = entry.path();
    if (ec) {
        std::fprintf(stderr, "sound-lengths: cannot list %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    if (fs::exists(table, ec)) {
        // A new program may measure differently, so it counts as a source too.
        auto newer = [made = fs::last_write_time(table, ec)](const fs::path& p) {
            std::error_code e;
            auto t = fs::last_write_time(p, e);
            return e || t > made;
        };
        bool fresh = !ec && !newer(fs::read_symlink("/proc/self/exe", ec)) && !ec;
        for (const auto& [name, path] : sounds) fresh = fresh && !newer(path);
        if (fresh) return 0;
    }
    eng::Assets::setRoot(dir.string());
    std::map<std::string, double> lengths;
    int failed = 0;
    for (const auto& [name, path] : sounds) {
        if (auto seconds = eng::measureSoundSeconds(name)) {
            lengths[name] = *seconds;
        } else {
            // Left out: the game measures it, or reports it, when it is played.
            std::fprintf(stderr, "sound-lengths: cannot measure %s\n", name.c_str());
            ++failed;
        }
    }
    const fs::path partial = table.string() + ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << eng::formatSoundLengths(lengths);
        if (!out.flush()) {
            std::fprintf(stderr, "sound-lengths: cannot write %s\n", partial.c_str());
            return 1;
        }
    }
    fs::rename(partial, table, ec);
    if (ec) {
        std::fprintf(stderr, "sound-lengths: cannot write %s: %s\n", table.c_str(), ec.message().c_str());
        return 1;
    }
    std::printf("sound-lengths: %zu sounds measured into %s%s\n", lengths.size(), table.c_str(),
                failed ? " (some left out)" : "");
    SDL_Quit();
    return 0;
}

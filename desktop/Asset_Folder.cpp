/*
 * Builds an ordered list of candidate folders and settles on the first that passes the probe. The
 * one-argument search gathers the process's own inputs and hands them to the four-argument one,
 * which depends only on its arguments and the disk. The same probe later supplies the reasons in
 * the failure message.
 */
#include "desktop/Asset_Folder.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {
// Why a folder does not hold the assets; empty when it does.
std::string missing(const std::string& dir) {
    // With an error code, a path that can't be examined counts as missing instead of throwing.
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return "no such folder";
    if (!fs::is_regular_file(fs::path(dir) / kAssetProbeFile, ec)) return std::string("no ") + kAssetProbeFile + " in it";
    return {};
}
}  // namespace

Asset_Search findAssets(const std::string& option, const char* env, const std::string& programDir,
                        const std::string& buildDir) {
    Asset_Search s;
    if (!option.empty()) {
        // An explicit choice is the sole candidate. An environment variable set to empty counts as
        // unset.
        s.tried.push_back({option, "--assets"});
    } else if (env && *env) {
        s.tried.push_back({env, "CARE_ASSETS"});
    } else {
        if (!programDir.empty())
            s.tried.push_back({(fs::path(programDir) / CARE_INSTALL_ASSETS_FROM_BIN).lexically_normal().string(),
                               "installed beside the program"});
        if (!buildDir.empty()) s.tried.push_back({buildDir, "the build tree's generated assets"});
    }
    for (const Asset_Place& p : s.tried) {
        if (missing(p.dir).empty()) {
            s.found = p.dir;
            break;
        }
    }
    return s;
}

Asset_Search findAssets(const std::string& option) {
    std::string programDir;
    // SDL may return null, leaving programDir empty so the installed place is skipped; otherwise
    // the string must be freed with SDL_free.
    if (char* base = SDL_GetBasePath()) {
        programDir = base;
        SDL_free(base);
    }
    return findAssets(option, std::getenv("CARE_ASSETS"), programDir, CARE_BUILD_ASSETS_DIR);
}

std::string Asset_Search::Message() const {
    std::string m = std::string("care-game: the game's assets were not found (a folder holding ") + kAssetProbeFile +
                    "); looked in:\n";
    // Each folder is probed again here, so the reasons describe the disk when the message is
    // built.
    for (const Asset_Place& p : tried) m += "  " + p.dir + "  (" + p.from + ": " + missing(p.dir) + ")\n";
    m += "Point the game at its assets with --assets DIR or the CARE_ASSETS environment variable;\n"
         "an installed game keeps them in share/care-game beside its bin folder, and a build generates\n"
         "them into assets/gen of the source tree (cmake --build builds them).\n";
    return m;
}

#pragma once
// Where the game's assets are, whatever folder the program is started from: the folder named by
// --assets or CARE_ASSETS, else the one installed beside the program, else the build tree's
// generated set.
#include <string>
#include <vector>

// Every complete asset set holds the title screen's background.
inline constexpr const char* kAssetProbeFile = "YOVA_MS_Bg.png";

struct Asset_Place {
    std::string dir;
    std::string from;  // how the place was chosen, for the message
};

struct Asset_Search {
    std::string found;  // empty when no place holds the assets
    std::vector<Asset_Place> tried;
    // Where it looked and how to point the program at the assets.
    std::string Message() const;
};

// A folder named on the command line or in the environment is the user's choice: when it lacks
// the assets that is reported, not passed over for another set. `env` may be null; `programDir` is
// the executable's folder (empty: unknown).
Asset_Search findAssets(const std::string& option, const char* env, const std::string& programDir,
                        const std::string& buildDir);
// The same for this process: CARE_ASSETS, the executable's own folder, the compiled-in build tree.
Asset_Search findAssets(const std::string& option);

#include "engine/platform/Assets.h"

#include <filesystem>

namespace eng {
namespace {
std::string& rootRef() {
    static std::string r = "assets";
    return r;
}
}  // namespace

void Assets::setRoot(const std::string& dir) { rootRef() = dir; }
const std::string& Assets::root() { return rootRef(); }

std::string Assets::fullPath(const std::string& name) {
    if (name.empty()) return {};
    std::filesystem::path p(name);
    std::string n = name;
    // The game asks for "/assets/x" in places; treat a leading "/assets/" or "/" as the asset root.
    if (n.rfind("/assets/", 0) == 0) n = n.substr(8);
    while (!n.empty() && n[0] == '/') n.erase(0, 1);
    for (auto& part : std::filesystem::path(n)) {
        if (part == "..") return {};
    }
    return (std::filesystem::path(rootRef()) / n).string();
}

bool Assets::exists(const std::string& name) {
    std::string p = fullPath(name);
    std::error_code ec;
    return !p.empty() && std::filesystem::is_regular_file(p, ec);
}

}  // namespace eng

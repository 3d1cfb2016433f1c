/*
 * Turns asset names into bytes through one replaceable source, the asset folder by default. A name
 * is first cleaned to a relative path, then handed to the source current at that moment, and a
 * failed read is sorted into one of three reasons. The source pointer is guarded by a mutex, while
 * the root folder is a plain string without one, so set the root before other threads load.
 */
#include "engine/platform/Assets.h"

#include <SDL_rwops.h>

#include <filesystem>
#include <fstream>
#include <mutex>

namespace eng {
namespace {
std::string& rootRef() {
    static std::string r = "assets";
    return r;
}

// The source may be installed from another thread than the one that loads (Android's UI thread).
std::mutex& sourceMutex() {
    static std::mutex m;
    return m;
}
std::shared_ptr<const AssetSource>& sourceRef() {
    static std::shared_ptr<const AssetSource> s = std::make_shared<FolderAssetSource>();
    return s;
}
}  // namespace

const char* describe(AssetMiss miss) {
    switch (miss) {
        case AssetMiss::NotAName: return "not an asset name";
        case AssetMiss::NoSuchFile: return "no such file";
        case AssetMiss::Unreadable: return "read error";
    }
    return "read error";
}

bool FolderAssetSource::exists(const std::string& name) const {
    // fullPath cleans the name again, so a refused name comes back empty here even when the source
    // is called directly.
    std::string p = Assets::fullPath(name);
    // With an error code the check returns false on a file system error instead of throwing.
    std::error_code ec;
    return !p.empty() && std::filesystem::is_regular_file(p, ec);
}

std::optional<std::vector<uint8_t>> FolderAssetSource::read(const std::string& name) const {
    if (!exists(name)) return std::nullopt;
    // Opening at the end makes tellg give the file size, which is checked before memory is
    // allocated for it.
    std::ifstream in(Assets::fullPath(name), std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    std::streamoff size = in.tellg();
    if (size < 0 || std::size_t(size) > kMaxAssetBytes) return std::nullopt;
    in.seekg(0);
    std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
    // An empty file gives an empty vector here, not nullopt.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
    return bytes;
}

void Assets::setRoot(const std::string& dir) { rootRef() = dir; }
const std::string& Assets::root() { return rootRef(); }

void Assets::setSource(std::shared_ptr<const AssetSource> source) {
    if (!source) source = std::make_shared<FolderAssetSource>();
    std::lock_guard lock(sourceMutex());
    sourceRef() = std::move(source);
}

std::shared_ptr<const AssetSource> Assets::source() {
    // The caller gets its own shared_ptr, so a source replaced in the middle of a read lives until
    // that read is done.
    std::lock_guard lock(sourceMutex());
    return sourceRef();
}

std::optional<std::string> Assets::cleanName(const std::string& name) {
    std::string n = name;
    // The game asks for "/assets/x" in places; treat a leading "/assets/" or "/" as the asset root.
    if (n.rfind("/assets/", 0) == 0) n = n.substr(8);
    std::string clean;
    // "/assets/fonts/./arial.ttf" has lost its prefix by now and becomes "fonts/arial.ttf". Any
    // ".." part refuses the whole name, even in "a/../b", which would stay inside the folder.
    for (const auto& part : std::filesystem::path(n)) {
        if (part == "..") return std::nullopt;
        if (part.empty() || part == "." || part == "/") continue;
        if (!clean.empty()) clean += '/';
        clean += part.string();
    }
    if (clean.empty()) return std::nullopt;
    return clean;
}

std::string Assets::fullPath(const std::string& name) {
    auto clean = cleanName(name);
    if (!clean) return {};
    return (std::filesystem::path(rootRef()) / *clean).string();
}

bool Assets::exists(const std::string& name) {
    auto clean = cleanName(name);
    return clean && source()->exists(*clean);
}

std::optional<std::vector<uint8_t>> Assets::read(const std::string& name, AssetMiss* miss) {
    auto fail = [miss](AssetMiss why) {
        if (miss) *miss = why;
        return std::nullopt;
    };
    auto clean = cleanName(name);
    if (!clean) return fail(AssetMiss::NotAName);
    auto src = source();
    auto bytes = src->read(*clean);
    // exists is asked only after a failed read, to choose the reason, and of the same source
    // object that failed.
    if (!bytes) return fail(src->exists(*clean) ? AssetMiss::Unreadable : AssetMiss::NoSuchFile);
    // Holds every installed source to the size limit, including one that doesn't check it itself.
    if (bytes->size() > kMaxAssetBytes) return fail(AssetMiss::Unreadable);
    return bytes;
}

SDL_RWops* memoryStream(const std::vector<uint8_t>& bytes) {
    if (bytes.empty() || bytes.size() > kMaxAssetBytes) return nullptr;
    // The limit of 256 MiB is 268435456 bytes, so the cast to int can't overflow.
    return SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
}

}  // namespace eng

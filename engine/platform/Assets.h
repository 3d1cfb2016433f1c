#pragma once
// Asset files are looked up by name ("fonts/arial.ttf" lies in its subfolder) through one source:
// by default the folder Assets::root() on disk; on Android the APK's packed assets, which have no
// path. Loaders therefore read an asset's bytes, never open it by path.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_RWops;

namespace eng {

// Bigger files are refused: nothing the game ships comes near it, and SDL's memory streams take
// an int size.
inline constexpr std::size_t kMaxAssetBytes = std::size_t(256) << 20;

// Where the bytes come from. Names arrive cleaned (Assets::cleanName): relative, no "..".
// Called from the thread that loads (the game's); a source must not keep state between calls
// that another thread could see half-written.
class AssetSource {
public:
    virtual ~AssetSource() = default;
    virtual bool exists(const std::string& name) const = 0;
    // The whole file; nothing when it is missing or cannot be read.
    virtual std::optional<std::vector<uint8_t>> read(const std::string& name) const = 0;
};

// Files under Assets::root(), as the desktop lays them out.
class FolderAssetSource final : public AssetSource {
public:
    bool exists(const std::string& name) const override;
    std::optional<std::vector<uint8_t>> read(const std::string& name) const override;
};

// Why a read gave nothing.
enum class AssetMiss { NotAName, NoSuchFile, Unreadable };
// The reason as the loaders' log lines word it ("no such file").
const char* describe(AssetMiss miss);

class Assets {
public:
    static void setRoot(const std::string& dir);
    static const std::string& root();
    // Installs the source every loader reads through; nullptr puts the folder source back.
    static void setSource(std::shared_ptr<const AssetSource> source);
    static std::shared_ptr<const AssetSource> source();

    // The name as sources see it: a leading "/assets/" or "/" is the asset root, "." parts are
    // dropped. Names that try to leave the folder ("..") or name nothing give nothing.
    static std::optional<std::string> cleanName(const std::string& name);
    // Path on disk in the folder layout, for callers that need one; refused names give an empty
    // string. Loaders use read() instead.
    static std::string fullPath(const std::string& name);
    static bool exists(const std::string& name);
    // The asset's bytes from the installed source; on failure nothing, and why in `miss`.
    static std::optional<std::vector<uint8_t>> read(const std::string& name, AssetMiss* miss = nullptr);
};

// A read-only SDL stream over `bytes`, which must outlive the stream; nullptr for no bytes.
SDL_RWops* memoryStream(const std::vector<uint8_t>& bytes);

}  // namespace eng

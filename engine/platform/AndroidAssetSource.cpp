#include "engine/platform/AndroidAssetSource.h"

#ifdef __ANDROID__

#include <android/asset_manager.h>

#include <memory>

namespace eng {
namespace {
struct AssetCloser {
    void operator()(AAsset* a) const { AAsset_close(a); }
};
using OpenAsset = std::unique_ptr<AAsset, AssetCloser>;

// Names are relative to the APK's assets folder, which is what Assets::cleanName gives.
OpenAsset open(AAssetManager* manager, const std::string& name, int mode) {
    if (!manager) return nullptr;
    return OpenAsset(AAssetManager_open(manager, name.c_str(), mode));
}
}  // namespace

bool AndroidAssetSource::exists(const std::string& name) const {
    // Folders do not open as assets, so this is true for files only.
    return open(manager_, name, AASSET_MODE_UNKNOWN) != nullptr;
}

std::optional<std::vector<uint8_t>> AndroidAssetSource::read(const std::string& name) const {
    OpenAsset asset = open(manager_, name, AASSET_MODE_BUFFER);
    if (!asset) return std::nullopt;
    off64_t length = AAsset_getLength64(asset.get());
    if (length < 0 || uint64_t(length) > kMaxAssetBytes) return std::nullopt;
    std::vector<uint8_t> bytes(static_cast<size_t>(length));
    size_t done = 0;
    while (done < bytes.size()) {
        int got = AAsset_read(asset.get(), bytes.data() + done, bytes.size() - done);
        if (got <= 0) return std::nullopt;  // an error, or the file shorter than it said
        done += size_t(got);
    }
    return bytes;
}

}  // namespace eng

#endif  // __ANDROID__

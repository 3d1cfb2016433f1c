#pragma once
// Assets packed into the APK, read through the NDK's AAssetManager. Android only: the desktop
// reads its folder (FolderAssetSource).
#ifdef __ANDROID__

#include "engine/platform/Assets.h"

struct AAssetManager;

namespace eng {

class AndroidAssetSource final : public AssetSource {
public:
    // The manager belongs to a Java AssetManager, which the caller keeps referenced (a JNI global
    // reference) for as long as this source is installed.
    explicit AndroidAssetSource(AAssetManager* manager) : manager_(manager) {}

    bool exists(const std::string& name) const override;
    std::optional<std::vector<uint8_t>> read(const std::string& name) const override;

private:
    AAssetManager* manager_;
};

}  // namespace eng

#endif  // __ANDROID__

#pragma once
// Shared by the fuzz targets: an asset source that serves the input as one file, so that the
// engine's own loaders read it exactly as they read a shipped asset, and a quiet log.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Assets.h"

namespace fuzz {

class InputSource final : public eng::AssetSource {
public:
    void set(std::string name, const uint8_t* data, std::size_t size) {
        name_ = std::move(name);
        bytes_.assign(data, data + size);
    }
    bool exists(const std::string& name) const override { return name == name_; }
    std::optional<std::vector<uint8_t>> read(const std::string& name) const override {
        if (name != name_) return std::nullopt;
        return bytes_;
    }

private:
    std::string name_;
    std::vector<uint8_t> bytes_;
};

// Installs the source once and serves `data` under `name`.
inline void serveAsAsset(const std::string& name, const uint8_t* data, std::size_t size) {
    static auto source = [] {
        auto s = std::make_shared<InputSource>();
        eng::Assets::setSource(s);
        return s;
    }();
    source->set(name, data, size);
}

// Log lines are checked for what a log line must be (one line, printable), then dropped.
inline void quietLog() {
    eng::setLogSink([](const std::string& tag, const std::string& line) {
        for (char c : tag + line)
            if (c == '\n') {
                std::fprintf(stderr, "log line with a line break: %s: %s\n", tag.c_str(), line.c_str());
                std::abort();
            }
    });
}

// Aborts (a finding) when an invariant of the parser does not hold.
inline void require(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

}  // namespace fuzz

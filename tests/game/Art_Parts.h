#pragma once
// Where the drawn parts of the game's images are (tools/assets/art/parts.tsv), mapped onto the
// sprites that show them, so that a test can ask whether a point the code uses lands on the part
// the child sees there.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Sprite.h"

class Art_Parts {
public:
    // Parts in image pixels: origin at the top left, y down (as the art is drawn).
    struct Part {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };

    static const Art_Parts& Get() {
        static const Art_Parts parts(std::string(CARE_SOURCE_DIR) + "/tools/assets/art/parts.tsv");
        return parts;
    }

    const std::vector<std::string>& problems() const { return problems_; }

    std::optional<Part> Find(const std::string& image, const std::string& part) const {
        auto it = parts_.find(image + "\t" + part);
        if (it == parts_.end()) return std::nullopt;
        return it->second;
    }
    // Every image with a part of this name.
    std::vector<std::string> ImagesWith(const std::string& part) const {
        std::vector<std::string> out;
        for (const auto& [key, _] : parts_) {
            size_t tab = key.find('\t');
            if (key.substr(tab + 1) == part) out.push_back(key.substr(0, tab));
        }
        return out;
    }

    // The part of the image `s` shows, as an axis-aligned box in world (design) space; nothing
    // when the file does not name that part of that image.
    std::optional<eng::Rect> World(const eng::Node* s, const std::string& part) const {
        auto p = Find(s->describeContent(), part);
        if (!p) return std::nullopt;
        return ImageBoxInWorld(s, *p);
    }

    // A box of a node's image (pixels from the top left) in world space; a flipped sprite mirrors
    // its drawing inside the unchanged box.
    static eng::Rect ImageBoxInWorld(const eng::Node* s, const Part& p) {
        const eng::Size size = s->getContentSize();
        float x0 = p.x0, x1 = p.x1;
        if (auto* sprite = dynamic_cast<const eng::Sprite*>(s); sprite && sprite->isFlippedX()) {
            x0 = size.width - p.x1;
            x1 = size.width - p.x0;
        }
        const eng::Affine toWorld = s->getNodeToWorldTransform();
        const eng::Vec2 corners[] = {{x0, size.height - p.y1}, {x1, size.height - p.y1},
                                     {x0, size.height - p.y0}, {x1, size.height - p.y0}};
        float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
        for (eng::Vec2 c : corners) {
            eng::Vec2 w = toWorld.apply(c);
            minX = std::min(minX, w.x);
            maxX = std::max(maxX, w.x);
            minY = std::min(minY, w.y);
            maxY = std::max(maxY, w.y);
        }
        return eng::Rect(minX, minY, maxX - minX, maxY - minY);
    }

private:
    explicit Art_Parts(const std::string& path) {
        std::ifstream in(path);
        if (!in) problems_.push_back("cannot read " + path);
        std::string line;
        int no = 0;
        while (std::getline(in, line)) {
            ++no;
            if (line.empty() || line[0] == '#') continue;
            std::vector<std::string> cells;
            std::string cell;
            std::istringstream ss(line);
            while (std::getline(ss, cell, '\t')) cells.push_back(cell);
            Part p;
            try {
                if (cells.size() < 6) throw std::invalid_argument("short");
                p = {std::stof(cells[2]), std::stof(cells[3]), std::stof(cells[4]), std::stof(cells[5])};
            } catch (const std::exception&) {
                problems_.push_back("parts.tsv:" + std::to_string(no) + ": want image, part, x0, y0, x1, y1, why");
                continue;
            }
            if (p.x1 <= p.x0 || p.y1 <= p.y0) problems_.push_back("parts.tsv:" + std::to_string(no) + ": empty box");
            if (!parts_.emplace(cells[0] + "\t" + cells[1], p).second)
                problems_.push_back("parts.tsv:" + std::to_string(no) + ": " + cells[0] + " " + cells[1] + " listed twice");
        }
    }

    std::map<std::string, Part> parts_;
    std::vector<std::string> problems_;
};

namespace eng {
// Found by the messages' lookup: a box as its x and y ranges.
inline std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "[" << r.minX() << ".." << r.maxX() << " x " << r.minY() << ".." << r.maxY() << "]";
}
}  // namespace eng

// The part of `node`'s image, failing the test when the file does not name it.
inline eng::Rect PartOf(const eng::Node* node, const std::string& part) {
    auto r = Art_Parts::Get().World(node, part);
    EXPECT_TRUE(r.has_value()) << "parts.tsv names no part '" << part << "' of " << node->describeContent();
    return r.value_or(eng::Rect(-1e6f, -1e6f, 0, 0));
}

// `what` at `p` lands on the part; the message says where both are.
inline ::testing::AssertionResult OnPart(const std::string& what, eng::Vec2 p, const eng::Node* node, const std::string& part) {
    eng::Rect r = PartOf(node, part);
    if (r.containsPoint(p)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what << " at (" << p.x << ", " << p.y << ") is off " << node->describeContent()
                                         << "'s " << part << " " << r;
}

// Two drawn things that must not lie over each other.
inline ::testing::AssertionResult Apart(const std::string& what, const eng::Rect& a, const eng::Rect& b) {
    if (!a.intersectsRect(b)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what << ": " << a << " meets " << b;
}

// How many of a system's live particles are inside a world box.
inline size_t ParticlesIn(const eng::ParticleSystem* s, const eng::Rect& r) {
    size_t n = 0;
    for (const auto& p : s->getParticles()) n += r.containsPoint(s->convertToWorldSpace(s->particleNodePosition(p)));
    return n;
}

// A stream leaves by `part` of `from`: some of its drops are there (the newest ones).
inline ::testing::AssertionResult StreamLeaves(const std::string& what, const eng::ParticleSystem* s, const eng::Node* from,
                                               const std::string& part) {
    eng::Rect r = PartOf(from, part);
    if (s->getParticleCount() > 0 && ParticlesIn(s, r) > 0) return ::testing::AssertionSuccess();
    eng::Vec2 at = s->getParent()->convertToWorldSpace(s->getPosition());
    return ::testing::AssertionFailure() << what << ": none of its " << s->getParticleCount() << " drops (emitter at ("
                                         << at.x << ", " << at.y << ")) is on " << from->describeContent() << "'s " << part
                                         << " " << r;
}

#pragma once
// GPU copies of the engine's textures: uploaded when first drawn, uploaded again when the texture's
// version changes, freed when the texture goes (through Texture's destroy hook).
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/Gl.h"

namespace eng {

class Texture;

class GlTextures {
public:
    // Installs the destroy hook; needs the context current. One instance at a time.
    GlTextures();
    ~GlTextures();
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;

    // The GL name to draw `tex` with: white for nullptr (untextured quads), transparent for a texture
    // whose pixels cannot be used (one log line per version).
    GLuint lookup(const Texture* tex);
    // Frees the GL copies of textures destroyed since the last call. The hook only queues them,
    // because a texture may die while the context is not current.
    void collectGarbage();

    // The context is gone and its textures with it: forgets every GL name without a GL call. Each
    // texture is uploaded again, into the next context, when next drawn.
    void abandon();

    size_t residentCount() const { return entries_.size(); }
    uint64_t uploadCount() const { return uploads_; }
    // Textures destroyed so far (another may be made at a gone one's address).
    uint64_t destroyedCount() const { return destroyed_; }

private:
    struct Entry {
        GLuint name = 0;
        uint64_t version = 0;
    };
    void upload(const Texture* tex, Entry& e);
    void forget(const Texture* tex);
    static GLuint makeSolid(const uint8_t rgba[4]);

    std::unordered_map<const Texture*, Entry> entries_;
    std::vector<GLuint> dead_;
    GLuint white_ = 0, transparent_ = 0;
    GLint maxSize_ = 0;
    uint64_t uploads_ = 0;
    uint64_t destroyed_ = 0;
};

}  // namespace eng

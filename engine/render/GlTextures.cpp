#include "engine/render/GlTextures.h"

#include "engine/core/Log.h"
#include "engine/core/Texture.h"

namespace eng {
namespace {
void setSampling() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}
}  // namespace

GlTextures::GlTextures() {
    const uint8_t white[4] = {255, 255, 255, 255}, clear[4] = {0, 0, 0, 0};
    white_ = makeSolid(white);
    transparent_ = makeSolid(clear);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize_);
    // Images bigger than the GPU holds are refused before they are decoded.
    TextureCache::instance().limitSide(int(maxSize_));
    Texture::setDestroyHook([this](Texture* t) { forget(t); });
}

GlTextures::~GlTextures() {
    Texture::setDestroyHook(nullptr);
    for (auto& [tex, e] : entries_) dead_.push_back(e.name);
    entries_.clear();
    collectGarbage();
    // Zero once abandoned: no GL call at all then, the context may be gone.
    if (white_) glDeleteTextures(1, &white_);
    if (transparent_) glDeleteTextures(1, &transparent_);
}

GLuint GlTextures::makeSolid(const uint8_t rgba[4]) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    setSampling();
    return name;
}

void GlTextures::forget(const Texture* tex) {
    // The entry goes at once: a new texture may be allocated at the same address.
    ++destroyed_;
    auto it = entries_.find(tex);
    if (it == entries_.end()) return;
    if (it->second.name) dead_.push_back(it->second.name);
    entries_.erase(it);
}

void GlTextures::abandon() {
    entries_.clear();
    dead_.clear();
    white_ = transparent_ = 0;
}

void GlTextures::collectGarbage() {
    if (dead_.empty()) return;
    glDeleteTextures(GLsizei(dead_.size()), dead_.data());
    dead_.clear();
}

GLuint GlTextures::lookup(const Texture* tex) {
    if (!tex) return white_;
    Entry& e = entries_[tex];
    if (e.version != tex->version()) upload(tex, e);
    return e.name ? e.name : transparent_;
}

void GlTextures::upload(const Texture* tex, Entry& e) {
    e.version = tex->version();
    int w = tex->width(), h = tex->height();
    size_t needed = size_t(w > 0 ? w : 0) * size_t(h > 0 ? h : 0) * 4;
    if (w <= 0 || h <= 0 || w > maxSize_ || h > maxSize_ || tex->pixels().size() < needed) {
        logf(kEngineLogTag, "texture \"%s\" not drawable: %dx%d with %zu bytes (limit %d)", tex->key().c_str(), w, h,
             tex->pixels().size(), int(maxSize_));
        if (e.name) dead_.push_back(e.name);
        e.name = 0;
        return;
    }
    if (!e.name) glGenTextures(1, &e.name);
    glBindTexture(GL_TEXTURE_2D, e.name);
    // Rows are tightly packed; the first row in memory is the image's top (v = 0).
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, tex->pixels().data());
    setSampling();
    ++uploads_;
}

}  // namespace eng

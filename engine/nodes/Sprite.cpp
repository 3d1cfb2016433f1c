/*
 * Shows one texture, or a rectangle of it, as a single quad and tells how opaque that picture is
 * at a point. Both ways of setting a texture end in the clamped rectangle, which also decides the
 * content size; drawing and the alpha lookup then read the two together. If the content size is
 * changed afterwards, the same pixels are stretched over it, because the uv come from the
 * rectangle and the quad from the content size.
 */
#include "engine/nodes/Sprite.h"

#include <algorithm>
#include <cmath>

namespace eng {

Sprite* Sprite::create() { return makeAutoreleased<Sprite>(); }
Sprite* Sprite::create(const std::string& file) { return makeAutoreleased<Sprite>(file); }

Sprite::Sprite() { anchor_ = Vec2(0.5f, 0.5f); }

bool Sprite::init(const std::string& file) {
    setTexture(file);
    return true;
}

std::string Sprite::describeContent() const { return texture_ ? texture_->key() : std::string(); }

void Sprite::setTexture(const std::string& file) {
    // The cache logs a missing file; the sprite is then left without an image.
    setTexture(TextureCache::instance().get(file));
}

void Sprite::setTexture(Texture* texture) {
    texture_ = RefPtr<Texture>(texture);
    if (texture) {
        // A new texture discards any rectangle chosen earlier, so a caller who wants part of it
        // calls setTextureRect afterwards.
        setTextureRect(Rect(0, 0, float(texture->width()), float(texture->height())));
    } else {
        textureRect_ = Rect();
        setContentSize(Size());
    }
}

void Sprite::setTextureRect(const Rect& rect) {
    if (!texture_) {
        textureRect_ = Rect();
        setContentSize(Size());
        return;
    }
    // Keep the rectangle inside the image so uv and alpha lookups never leave it.
    float w = float(texture_->width()), h = float(texture_->height());
    // With an image 100 wide, a rectangle from x 80 to 130 becomes 80 to 100, so the content is 20
    // wide. The far edges are clamped from x0 and y0 upwards, which keeps the size from going
    // negative.
    float x0 = std::clamp(rect.minX(), 0.0f, w), y0 = std::clamp(rect.minY(), 0.0f, h);
    float x1 = std::clamp(rect.maxX(), x0, w), y1 = std::clamp(rect.maxY(), y0, h);
    textureRect_ = Rect(x0, y0, x1 - x0, y1 - y0);
    setContentSize(textureRect_.size);
}

Rect Sprite::getUvRect() const {
    if (!texture_ || texture_->width() == 0 || texture_->height() == 0) return Rect(0, 0, 1, 1);
    float w = float(texture_->width()), h = float(texture_->height());
    return Rect(textureRect_.minX() / w, textureRect_.minY() / h, textureRect_.size.width / w,
                textureRect_.size.height / h);
}

Color4F Sprite::drawColor() const {
    return {color_.r / 255.0f, color_.g / 255.0f, color_.b / 255.0f, opacity_ / 255.0f};
}

uint8_t Sprite::alphaAtNodePoint(Vec2 p) const {
    float w = contentSize_.width, h = contentSize_.height;
    if (!texture_ || w <= 0 || h <= 0 || p.x < 0 || p.y < 0 || p.x >= w || p.y >= h) return 0;
    // Node y grows upwards, image rows downwards; the rectangle is drawn stretched over the content.
    float fx = p.x / w, fy = 1.0f - p.y / h;
    if (flippedX_) fx = 1.0f - fx;
    int x0 = int(textureRect_.minX()), y0 = int(textureRect_.minY());
    // With the rectangle at x 10, 20 wide, a mirrored point at p.x = 0 has fx = 1 and lands on
    // column 30, one past the end; the clamp brings it back to 29.
    int px = std::clamp(int(std::floor(textureRect_.minX() + fx * textureRect_.size.width)), x0,
                        std::max(x0, int(textureRect_.maxX()) - 1));
    int py = std::clamp(int(std::floor(textureRect_.minY() + fy * textureRect_.size.height)), y0,
                        std::max(y0, int(textureRect_.maxY()) - 1));
    return uint8_t(texture_->alphaAt(px, py) * opacity_ / 255);
}

void Sprite::draw(DrawList& list, const Affine& world) {
    if (!texture_ || contentSize_.width <= 0 || contentSize_.height <= 0) return;
    list.addQuad(texture_.get(), world, Rect(0, 0, contentSize_.width, contentSize_.height), getUvRect(), drawColor(),
                 blend_, globalZ_, flippedX_);
}

}  // namespace eng

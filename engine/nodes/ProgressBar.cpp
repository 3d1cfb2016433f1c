#include "engine/nodes/ProgressBar.h"

#include <algorithm>

namespace eng {
namespace {
float clamp01(float v) { return v > 0 ? std::min(v, 1.0f) : 0.0f; }  // NaN gives 0
}  // namespace

ProgressBar* ProgressBar::create(Sprite* sprite) { return makeAutoreleased<ProgressBar>(sprite); }

ProgressBar::ProgressBar() { anchor_ = Vec2(0.5f, 0.5f); }

bool ProgressBar::init(Sprite* sprite) {
    setSprite(sprite);
    return true;
}

void ProgressBar::setSprite(Sprite* sprite) {
    sprite_ = RefPtr<Sprite>(sprite);
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

// Kept as given (only clamped), so a bar stepped by whole percents reads whole percents.
void ProgressBar::setPercentage(float percent) { percentage_ = percent > 0 ? std::min(percent, 100.0f) : 0.0f; }

void ProgressBar::setMidpoint(Vec2 midpoint) { midpoint_ = Vec2(clamp01(midpoint.x), clamp01(midpoint.y)); }

void ProgressBar::setBarChangeRate(Vec2 rate) { changeRate_ = Vec2(clamp01(rate.x), clamp01(rate.y)); }

Rect ProgressBar::visibleFraction() const {
    float p = percentage_ / 100.0f;
    // Along an axis that changes the shown length is p, along one that does not it is 1; it spreads
    // from the midpoint in proportion to the room on each side.
    auto span = [p](float mid, float rate, float& lo, float& hi) {
        float len = (1.0f - rate) + rate * p;
        lo = clamp01(mid - len * mid);
        hi = clamp01(mid + len * (1.0f - mid));
    };
    float x0, x1, y0, y1;
    span(midpoint_.x, changeRate_.x, x0, x1);
    span(midpoint_.y, changeRate_.y, y0, y1);
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

Rect ProgressBar::visibleRect() const {
    Rect f = visibleFraction();
    float w = contentSize_.width, h = contentSize_.height;
    return Rect(f.minX() * w, f.minY() * h, f.size.width * w, f.size.height * h);
}

void ProgressBar::draw(DrawList& list, const Affine& world) {
    Texture* tex = sprite_ ? sprite_->getTexture() : nullptr;
    Rect shown = visibleRect();
    if (!tex || shown.size.width <= 0 || shown.size.height <= 0) return;
    Rect f = visibleFraction();
    Rect uv = sprite_->getUvRect();
    // Node y grows upwards, texture v downwards; a flipped sprite reads its image mirrored.
    float fx0 = f.minX(), fx1 = f.maxX();
    if (sprite_->isFlippedX()) {
        fx0 = 1.0f - f.maxX();
        fx1 = 1.0f - f.minX();
    }
    Rect sub(uv.minX() + fx0 * uv.size.width, uv.minY() + (1.0f - f.maxY()) * uv.size.height,
             (fx1 - fx0) * uv.size.width, f.size.height * uv.size.height);
    Color3B sc = sprite_->getColor();
    Color4F color{color_.r * sc.r / 65025.0f, color_.g * sc.g / 65025.0f, color_.b * sc.b / 65025.0f,
                  opacity_ * sprite_->getOpacity() / 65025.0f};
    list.addQuad(tex, world, shown, sub, color, sprite_->getBlendFunc(), globalZ_, sprite_->isFlippedX());
}

}  // namespace eng

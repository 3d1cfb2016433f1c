#pragma once
// Bar-type progress display: shows the part of a sprite given by the percentage. The midpoint is where
// the bar starts, the change rate which axes it grows along: midpoint (1, 0) with rate (0, 1) fills
// from the bottom edge upwards, midpoint (0, 1) with rate (1, 0) from the left edge rightwards.
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/nodes/Sprite.h"

namespace eng {

class ProgressBar : public Node {
public:
    // A null sprite gives an empty bar (0 x 0) rather than nullptr.
    static ProgressBar* create(Sprite* sprite);

    ProgressBar();
    bool init(Sprite* sprite);
    const char* className() const override { return "ProgressTimer"; }
    std::string describeContent() const override { return sprite_ ? sprite_->describeContent() : std::string(); }

    // Takes the sprite's content size; the sprite's own position and anchor play no part.
    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_.get(); }
    // Clamped to 0..100.
    void setPercentage(float percent);
    float getPercentage() const { return percentage_; }
    void setMidpoint(Vec2 midpoint);
    Vec2 getMidpoint() const { return midpoint_; }
    void setBarChangeRate(Vec2 rate);
    Vec2 getBarChangeRate() const { return changeRate_; }

    // The shown part as fractions (0..1) of the content, y up.
    Rect visibleFraction() const;
    // The shown part in the node's space.
    Rect visibleRect() const;

    void draw(DrawList& list, const Affine& world) override;

private:
    RefPtr<Sprite> sprite_;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 changeRate_{1, 1};
};

}  // namespace eng

#pragma once
// An image on screen: one texture (or a sub-rectangle of it), content size = the shown pixels.
#include <string>

#include "engine/core/DrawList.h"
#include "engine/core/Node.h"
#include "engine/core/Texture.h"

namespace eng {

class Sprite : public Node {
public:
    // No image: 0 x 0, draws nothing.
    static Sprite* create();
    // A missing image gives an empty sprite (and one log line), never nullptr.
    static Sprite* create(const std::string& file);

    Sprite();
    bool init() override { return true; }
    bool init(const std::string& file);
    const char* className() const override { return "Sprite"; }
    std::string describeContent() const override;

    // Swaps the image; the content size becomes the image's size, position and anchor stay.
    void setTexture(const std::string& file);
    void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_.get(); }
    // Shows only `rect` of the image, in pixels from its top-left corner; the content size follows.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return textureRect_; }
    // The shown part of the image in 0..1 texture coordinates (v = 0 at the top row).
    Rect getUvRect() const;

    // Mirrors the drawing, not the box.
    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    void setBlendFunc(Blend blend) { blend_ = blend; }
    Blend getBlendFunc() const { return blend_; }

    // Alpha (0..255) of the drawn image at a point of the node's space, opacity included; 0 outside.
    uint8_t alphaAtNodePoint(Vec2 p) const;

    void draw(DrawList& list, const Affine& world) override;

protected:
    // The vertex colour: node colour with the opacity as alpha.
    Color4F drawColor() const;

    RefPtr<Texture> texture_;
    Rect textureRect_;
    bool flippedX_ = false;
    Blend blend_;
};

}  // namespace eng

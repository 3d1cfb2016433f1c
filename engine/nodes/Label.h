#pragma once
// A line of TrueType text. It renders into its own texture, so it draws (and clips) like a sprite;
// its content size is the text's extent from the font's metrics.
#include <string>

#include "engine/nodes/Sprite.h"

namespace eng {

class Label : public Sprite {
public:
    // fontFile is an asset name ("fonts/arial.ttf"); size in points. A missing font gives an empty
    // label (and one log line), never nullptr.
    static Label* create(const std::string& text, const std::string& fontFile, float sizePoints);
    // Closes every font opened so far; labels open theirs again when they next render.
    static void closeFonts();

    bool init(const std::string& text, const std::string& fontFile, float sizePoints);
    const char* className() const override { return "Label"; }
    std::string describeContent() const override { return text_; }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // The colour the glyphs are rendered in; the node colour still tints on top of it.
    void setTextColor(Color3B color);
    Color3B getTextColor() const { return textColor_; }
    // A rim of `widthPoints` round every glyph in `color`, so that a light text reads on any
    // background; 0 takes it away. The box grows by the rim on every side.
    void setOutline(Color3B color, int widthPoints);
    int getOutlineWidth() const { return outlineWidth_; }
    const std::string& getFontFile() const { return fontFile_; }
    float getFontSize() const { return fontSize_; }

private:
    void render();

    std::string text_;
    std::string fontFile_;
    float fontSize_ = 0;
    Color3B textColor_;
    Color3B outlineColor_;
    int outlineWidth_ = 0;
    bool fontMissing_ = false;
    RefPtr<Texture> rendered_;  // re-used between texts so the renderer refreshes one copy
};

}  // namespace eng

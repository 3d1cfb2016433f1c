#include "engine/nodes/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/ImageHeader.h"
#include "engine/core/Log.h"
#include "engine/core/SurfacePixels.h"
#include "engine/core/Texture.h"
#include "engine/platform/Assets.h"

namespace eng {
namespace {
// Point sizes are rounded for the font cache; SDL_ttf takes whole points.
constexpr int kMaxFontSizePoints = 1000;
constexpr int kMaxOutlinePoints = 32;

// `top` (straight alpha) over `bottom` at (dx, dy), in place.
void blendOver(std::vector<uint8_t>& bottom, int bw, int bh, const std::vector<uint8_t>& top, int tw, int th, int dx, int dy) {
    for (int y = 0; y < th; ++y) {
        if (y + dy < 0 || y + dy >= bh) continue;
        for (int x = 0; x < tw; ++x) {
            if (x + dx < 0 || x + dx >= bw) continue;
            const uint8_t* s = &top[(size_t(y) * tw + x) * 4];
            uint8_t* d = &bottom[(size_t(y + dy) * bw + x + dx) * 4];
            const float sa = s[3] / 255.0f, da = d[3] / 255.0f;
            const float oa = sa + da * (1 - sa);
            for (int k = 0; k < 3; ++k)
                d[k] = oa > 0 ? uint8_t(std::lround((s[k] * sa + d[k] * da * (1 - sa)) / oa)) : 0;
            d[3] = uint8_t(std::lround(oa * 255));
        }
    }
}

struct FontCloser {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

// SDL_ttf reads glyphs from the font's stream for as long as the font is open, so the font holds
// its file's bytes; sizes of one file share them. Declared first, so they go after the font.
struct OpenFont {
    std::shared_ptr<const std::vector<uint8_t>> bytes;
    std::unique_ptr<TTF_Font, FontCloser> font;
};

// Opened fonts, shared by every label of one file and size. Failed opens are not kept, so a font
// that appears later is picked up; the failure is logged once per file all the same.
std::map<std::pair<std::string, int>, OpenFont>& fontCache() {
    static std::map<std::pair<std::string, int>, OpenFont> fonts;
    return fonts;
}

TTF_Font* openFont(const std::string& file, int sizePoints) {
    auto& fonts = fontCache();
    auto key = std::make_pair(file, sizePoints);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second.font.get();
    if (!TTF_WasInit() && TTF_Init() != 0) {
        logLine(kEngineLogTag, std::string("cannot start the font renderer: ") + TTF_GetError());
        return nullptr;
    }
    std::shared_ptr<const std::vector<uint8_t>> bytes;
    if (auto same = fonts.lower_bound({file, 0}); same != fonts.end() && same->first.first == file) {
        bytes = same->second.bytes;
    } else {
        AssetMiss miss{};
        auto read = Assets::read(file, &miss);
        if (!read) {
            logOnce("font " + file, kEngineLogTag, "cannot load font \"" + file + "\": " + describe(miss));
            return nullptr;
        }
        bytes = std::make_shared<const std::vector<uint8_t>>(std::move(*read));
    }
    // TTF_OpenFontRW closes the stream itself, on failure too.
    SDL_RWops* stream = memoryStream(*bytes);
    TTF_Font* font = stream ? TTF_OpenFontRW(stream, 1, sizePoints) : nullptr;
    if (!font) {
        logOnce("font " + file, kEngineLogTag, "cannot load font \"" + file + "\": " + (stream ? TTF_GetError() : "empty file"));
        return nullptr;
    }
    OpenFont& entry = fonts[key];
    entry.bytes = std::move(bytes);
    entry.font.reset(font);
    return font;
}
}  // namespace

void Label::closeFonts() { fontCache().clear(); }

Label* Label::create(const std::string& text, const std::string& fontFile, float sizePoints) {
    return makeAutoreleased<Label>(text, fontFile, sizePoints);
}

bool Label::init(const std::string& text, const std::string& fontFile, float sizePoints) {
    text_ = text;
    fontFile_ = fontFile;
    fontSize_ = sizePoints;
    render();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    render();
}

void Label::setTextColor(Color3B color) {
    if (color == textColor_) return;
    textColor_ = color;
    render();
}

void Label::setOutline(Color3B color, int widthPoints) {
    widthPoints = std::clamp(widthPoints, 0, kMaxOutlinePoints);
    if (color == outlineColor_ && widthPoints == outlineWidth_) return;
    outlineColor_ = color;
    outlineWidth_ = widthPoints;
    render();
}

void Label::render() {
    if (fontMissing_) return;  // logged once when the label was made
    int points = std::isfinite(fontSize_) ? int(std::lround(fontSize_)) : 0;
    if (points < 1 || points > kMaxFontSizePoints) {
        logf(kEngineLogTag, "font size %g of \"%s\" is out of range", double(fontSize_), fontFile_.c_str());
        fontMissing_ = true;
        setTexture(nullptr);
        return;
    }
    TTF_Font* font = openFont(fontFile_, points);
    if (!font) {
        fontMissing_ = true;
        setTexture(nullptr);
        return;
    }
    int w = 0, h = 0;
    if (text_.empty() || TTF_SizeUTF8(font, text_.c_str(), &w, &h) != 0 || w <= 0 || h <= 0) {
        setTexture(nullptr);
        return;
    }
    // A damaged font can claim glyphs of thousands of pixels: the text is held to what an image
    // may be before anything is rendered.
    ImageHeader extent;
    extent.width = w;
    extent.height = h;
    if (std::string why = checkImageSize(extent, TextureCache::instance().limits()); !why.empty()) {
        logOnce("text " + fontFile_, kEngineLogTag, "text in font \"" + fontFile_ + "\" not drawn: " + why);
        setTexture(nullptr);
        return;
    }
    SDL_Color c{textColor_.r, textColor_.g, textColor_.b, 255};
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, text_.c_str(), c);
    int tw = 0, th = 0;
    std::vector<uint8_t> pixels;
    bool ok = glyphs && surfaceToRgba(glyphs, tw, th, pixels);
    if (glyphs) SDL_FreeSurface(glyphs);
    if (ok && outlineWidth_ > 0) {
        // The rim: the same text drawn with SDL_ttf's outline (it grows by the width on every
        // side), the plain text over it. The font is shared, so its outline is put back.
        TTF_SetFontOutline(font, outlineWidth_);
        SDL_Color oc{outlineColor_.r, outlineColor_.g, outlineColor_.b, 255};
        SDL_Surface* rim = TTF_RenderUTF8_Blended(font, text_.c_str(), oc);
        TTF_SetFontOutline(font, 0);
        int rw = 0, rh = 0;
        std::vector<uint8_t> rimPixels;
        ok = rim && surfaceToRgba(rim, rw, rh, rimPixels);
        if (rim) SDL_FreeSurface(rim);
        if (ok) {
            blendOver(rimPixels, rw, rh, pixels, tw, th, outlineWidth_, outlineWidth_);
            pixels = std::move(rimPixels);
            tw = rw;
            th = rh;
            w += 2 * outlineWidth_;
            h += 2 * outlineWidth_;
        }
    }
    if (!ok) {
        logLine(kEngineLogTag, "cannot render text \"" + text_ + "\": " + SDL_GetError());
        setTexture(nullptr);
        return;
    }

    // Re-use the texture so the renderer refreshes its copy instead of making a new one.
    if (rendered_) {
        rendered_->update(tw, th, std::move(pixels));
    } else {
        auto* tex = new Texture(fontFile_, tw, th, std::move(pixels));
        rendered_ = RefPtr<Texture>(tex);
        tex->release();
    }
    texture_ = rendered_;
    textureRect_ = Rect(0, 0, float(tw), float(th));
    // The box is the text's extent from the metrics; the rendered image is stretched over it.
    setContentSize(Size(float(w), float(h)));
}

}  // namespace eng

#pragma once
// What a tween does to one property of its node: the start it takes and the value it sets at
// progress t. The single tweens (MoveBy, ScaleTo, RotateBy, FadeTo, TintTo, ...) and Tween, which
// changes several properties in one action, both go through these, so they set the same values.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Node.h"
#include "engine/core/Types.h"

namespace eng::tween_channel {

inline float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Eased progress may overshoot 0..1; a colour channel cannot.
inline uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
    float v = lerp(a, b, t);
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f));
}

// Moves add up: each step adds the change since the last step to wherever the node is now, so a
// placement or another move running meanwhile is kept.
struct Move {
    Vec2 delta;
    Vec2 start;
    Vec2 previous;
    void begin(const Node& n) { start = previous = n.getPosition(); }
    // To a fixed point: the distance is taken at the start.
    void beginTo(const Node& n, Vec2 end) {
        begin(n);
        delta = end - start;
    }
    void apply(Node& n, Vec2 offset) {
        start += n.getPosition() - previous;
        Vec2 p = start + offset;
        n.setPosition(p);
        previous = p;
    }
};

struct Scale {
    float endX = 1, endY = 1;
    float startX = 1, startY = 1;
    void begin(const Node& n) {
        startX = n.getScaleX();
        startY = n.getScaleY();
    }
    // By factors of the scale at the start.
    void beginBy(const Node& n, float fx, float fy) {
        begin(n);
        endX = startX * fx;
        endY = startY * fy;
    }
    void apply(Node& n, float t) const { n.setScale(lerp(startX, endX, t), lerp(startY, endY, t)); }
};

struct Turn {
    float start = 0;
    float change = 0;
    // By a set angle: `change` is set once, when the tween is made.
    void beginBy(const Node& n) { start = n.getRotation(); }
    // The shorter way: from the same angle within one turn, by at most half a turn, so the node
    // never spins through extra turns.
    void beginTo(const Node& n, float degrees) {
        start = std::fmod(n.getRotation(), 360.0f);
        change = std::remainder(degrees - start, 360.0f);
    }
    void apply(Node& n, float t) const { n.setRotation(start + change * t); }
};

struct Fade {
    uint8_t end = 255;
    uint8_t start = 255;
    void begin(const Node& n) { start = n.getOpacity(); }
    void apply(Node& n, float t) const { n.setOpacity(lerpByte(start, end, t)); }
};

struct Tint {
    Color3B end;
    Color3B start;
    void begin(const Node& n) { start = n.getColor(); }
    void apply(Node& n, float t) const {
        n.setColor({lerpByte(start.r, end.r, t), lerpByte(start.g, end.g, t), lerpByte(start.b, end.b, t)});
    }
};

}  // namespace eng::tween_channel

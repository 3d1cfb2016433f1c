#pragma once
// The emitter settings read from a particle description (a property-list XML file).
#include <optional>
#include <string>

#include "engine/core/DrawList.h"
#include "engine/core/Types.h"

namespace eng {

// Descriptions asking for more are clamped: a bigger pool only costs memory and frame time.
inline constexpr int kMaxParticlesLimit = 5000;
// Particles shorter-lived than this would make the emission rate unbounded.
inline constexpr float kMinParticleLifespanSeconds = 0.001f;
// A finish size of -1 means "keep the start size".
inline constexpr float kParticleSizeEqualToStart = -1.0f;

struct ParticleDescription {
    enum class EmitterMode { Gravity = 0, Radius = 1 };

    int maxParticles = 0;
    float durationSeconds = -1;  // -1: forever
    float lifespan = 1, lifespanVariance = 0;
    float angle = 0, angleVariance = 0;  // degrees, counter-clockwise from +x
    Vec2 sourcePosition, sourcePositionVariance;
    float startSize = 0, startSizeVariance = 0;
    float finishSize = 0, finishSizeVariance = 0;
    Color4F startColor, startColorVariance{0, 0, 0, 0};
    Color4F finishColor, finishColorVariance{0, 0, 0, 0};
    float rotationStart = 0, rotationStartVariance = 0;
    float rotationEnd = 0, rotationEndVariance = 0;
    EmitterMode emitterMode = EmitterMode::Gravity;
    // Gravity mode.
    Vec2 gravity;
    float speed = 0, speedVariance = 0;
    float radialAcceleration = 0, radialAccelerationVariance = 0;
    float tangentialAcceleration = 0, tangentialAccelerationVariance = 0;
    // Radius mode.
    float maxRadius = 0, maxRadiusVariance = 0;
    float minRadius = 0, minRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;
    Blend blend;
    std::string textureFileName;

    // Particles per second: the pool refills over one lifespan.
    float emissionRate() const { return maxParticles > 0 ? float(maxParticles) / lifespan : 0.0f; }

    // Parses the XML text. On failure returns nothing and puts the reason in `error`. A value
    // that had to be clamped is logged, or with `note` described there instead.
    static std::optional<ParticleDescription> parse(const std::string& xml, std::string& error);
    static std::optional<ParticleDescription> parse(const std::string& xml, std::string& error, std::string& note);
    // Loads an asset; a missing or damaged file logs one line naming it (once per file) and
    // returns nothing.
    static std::optional<ParticleDescription> load(const std::string& file);
};

}  // namespace eng

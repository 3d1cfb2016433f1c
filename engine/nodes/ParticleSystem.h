#pragma once
// A point emitter driven by a particle description. Emission starts when the node runs, unless the
// system was stopped; the system stays in the tree after it has finished.
#include <string>
#include <vector>

#include "engine/core/DrawList.h"
#include "engine/core/Node.h"
#include "engine/core/Texture.h"
#include "engine/nodes/ParticleDescription.h"

namespace eng {

class ParticleSystem : public Node {
public:
    enum class PositionType {
        Free,      // particles stay where they were emitted in the world
        Relative,  // they stay where they were emitted in the parent's space
        Grouped,   // they move with the emitter
    };

    // A missing or damaged file gives an empty system that never emits (and one log line), never
    // nullptr.
    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* createWithDescription(const ParticleDescription& description);

    ParticleSystem();
    bool init(const std::string& plistFile);
    bool init(const ParticleDescription& description);
    const char* className() const override { return "ParticleSystem"; }
    std::string describeContent() const override { return file_; }

    void onEnter() override;
    void update(float dt) override;
    void draw(DrawList& list, const Affine& world) override;

    // No new particles; those alive live out their lives.
    void stopSystem();
    // Clears all particles and emits again from time 0.
    void resetSystem();
    bool isActive() const { return active_; }
    // Whether a description was loaded (false for a missing or broken file).
    bool hasDescription() const { return loaded_; }
    size_t getParticleCount() const { return particles_.size(); }
    int getTotalParticles() const { return desc_.maxParticles; }
    float getEmissionRate() const { return emissionRate_; }

    // -1 emits forever.
    void setDuration(float seconds) { desc_.durationSeconds = seconds < 0 ? -1 : seconds; }
    float getDuration() const { return desc_.durationSeconds; }
    void setPositionType(PositionType t) { positionType_ = t; }
    PositionType getPositionType() const { return positionType_; }
    // Colour components 0..1 (larger values are taken as 1).
    void setStartColor(Color4F c) { desc_.startColor = c; }
    void setStartColorVar(Color4F c) { desc_.startColorVariance = c; }
    void setEndColor(Color4F c) { desc_.finishColor = c; }
    void setEndColorVar(Color4F c) { desc_.finishColorVariance = c; }
    Color4F getStartColor() const { return desc_.startColor; }
    Color4F getEndColor() const { return desc_.finishColor; }
    void setBlendFunc(Blend b) { blend_ = b; }
    Blend getBlendFunc() const { return blend_; }
    Texture* getTexture() const { return texture_.get(); }
    const ParticleDescription& getDescription() const { return desc_; }

    struct Particle {
        Vec2 pos;          // offset from the emission origin, in the node's space
        Vec2 worldOrigin;  // the emitter's origin at emission, in the world and in the parent's space
        Vec2 parentOrigin;
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float life = 0;
        // Gravity mode.
        Vec2 dir;
        float radialAccel = 0, tangentialAccel = 0;
        // Radius mode.
        Vec2 offset;
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
    };
    const std::vector<Particle>& getParticles() const { return particles_; }
    // Where a particle is drawn, in the node's space (depends on the position type).
    Vec2 particleNodePosition(const Particle& p) const;

private:
    void emit(const Affine& nodeToWorld);
    void advance(Particle& p, float dt) const;
    // Maps the stored emission origins into the node's space for the current position type.
    Affine originToNode() const;
    Vec2 nodePosition(const Particle& p, const Affine& originToNode) const;

    ParticleDescription desc_;
    std::string file_;
    bool loaded_ = false;
    bool active_ = false;
    float emissionRate_ = 0;
    double elapsedSeconds_ = 0;
    double emitCounter_ = 0;
    PositionType positionType_ = PositionType::Free;
    Blend blend_;
    RefPtr<Texture> texture_;
    bool textureMissing_ = false;
    std::vector<Particle> particles_;
};

}  // namespace eng

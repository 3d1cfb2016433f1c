/*
 * Runs one particle emitter. init() copies the settings and derives the emission rate; each
 * update() then emits what is due, ages and moves the living particles and drops the dead ones,
 * and draw() adds one quad per particle. The system's position type decides how a particle's
 * recorded origin is brought back into node space. Stopping ends emission only: particles already
 * alive play out, and resetSystem() starts over with an empty pool.
 */
#include "engine/nodes/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Assets.h"
#include "engine/platform/Random.h"

namespace eng {
namespace {
// Float steps of 1/60 s must emit on the frame where the emission time is reached, not one later.
constexpr double kEmitToleranceParticles = 1e-4;
// Summed float steps can end just short of the duration; without this slack emission would run one
// frame longer.
constexpr double kDurationToleranceSeconds = 1e-6;

// Uniform in [-1, 1) from the shared generator, so a seeded run repeats exactly.
float spread() { return float(Random::instance().randomReal(-1.0, 1.0)); }
// The test is written so that NaN fails it and becomes 0.
float clamp01(float v) { return v > 0 ? std::min(v, 1.0f) : 0.0f; }
Color4F clampColor(Color4F c) { return {clamp01(c.r), clamp01(c.g), clamp01(c.b), clamp01(c.a)}; }
// Each channel gets its own random draw, so the hue can shift as well as the brightness.
Color4F varied(Color4F base, Color4F var) {
    return clampColor({base.r + var.r * spread(), base.g + var.g * spread(), base.b + var.b * spread(),
                       base.a + var.a * spread()});
}
// Adding 0.5 rounds to the nearest byte: 0.5 gives 127.5 + 0.5, so 128.
uint8_t toByte(float v) { return uint8_t(clamp01(v) * 255.0f + 0.5f); }

// A texture named next to the description ("particles/star.png" for "particles/fire.plist") wins over
// one at the top of the assets folder.
std::string textureAssetName(const std::string& plistFile, const std::string& textureFile) {
    auto slash = plistFile.find_last_of('/');
    if (slash != std::string::npos) {
        std::string sibling = plistFile.substr(0, slash + 1) + textureFile;
        if (Assets::exists(sibling)) return sibling;
    }
    return textureFile;
}
}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    return makeAutoreleased<ParticleSystem>(plistFile);
}

ParticleSystem* ParticleSystem::createWithDescription(const ParticleDescription& description) {
    return makeAutoreleased<ParticleSystem>(description);
}

ParticleSystem::ParticleSystem() { anchor_ = Vec2(0.5f, 0.5f); }

bool ParticleSystem::init(const std::string& plistFile) {
    file_ = plistFile;
    auto d = ParticleDescription::load(plistFile);  // logs why when it fails
    // loaded_ stays false, and resetSystem() therefore leaves such a system alone.
    if (!d) return true;                              // an empty system that never emits
    return init(*d);
}

bool ParticleSystem::init(const ParticleDescription& description) {
    desc_ = description;
    loaded_ = true;
    active_ = desc_.maxParticles > 0;
    // The rate is fixed here. 100 particles with a lifespan of 2 s give 50 a second.
    emissionRate_ = desc_.emissionRate();
    blend_ = desc_.blend;
    // Descriptions are written for premultiplied images; ours keep straight alpha, so "one" as the
    // source factor would brighten every transparent edge.
    if (blend_.src == kBlendOne && blend_.dst == kBlendOneMinusSrcAlpha) blend_.src = kBlendSrcAlpha;
    setPosition(desc_.sourcePosition);
    if (!desc_.textureFileName.empty()) {
        texture_ = RefPtr<Texture>(TextureCache::instance().get(textureAssetName(file_, desc_.textureFileName)));
        // Without its image the system still runs but shows nothing, as a sprite would.
        textureMissing_ = !texture_;
    }
    // update() never fills the pool beyond this size, so emitting does not reallocate.
    particles_.reserve(size_t(desc_.maxParticles));
    return true;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();  // replaces an earlier registration; removal cleans it up
}

void ParticleSystem::stopSystem() {
    active_ = false;
    // Drops the unspent emission time.
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
    if (!loaded_ || desc_.maxParticles <= 0) return;
    active_ = true;
    elapsedSeconds_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

void ParticleSystem::update(float dt) {
    // Written as a negation so that NaN is turned away along with zero and negative steps; a NaN
    // would stay in the counters for good.
    if (!(dt > 0) || !std::isfinite(dt)) return;
    if (active_ && emissionRate_ > 0) {
        // The inner min keeps the unsigned subtraction from wrapping below zero.
        size_t room = size_t(desc_.maxParticles) - std::min(particles_.size(), size_t(desc_.maxParticles));
        // Time spent with a full pool is not saved up, otherwise a burst would follow as soon as
        // places came free.
        if (room > 0) emitCounter_ += dt;
        // At 30 particles a second a step of 1/60 s gives 0.5, so none; the next brings it to 1
        // and one is emitted. A sum of 0.99995 still counts as 1.
        double due = std::floor(emitCounter_ * emissionRate_ + kEmitToleranceParticles);
        size_t count = std::min(room, size_t(std::max(0.0, due)));
        if (count > 0) {
            Affine toWorld = getNodeToWorldTransform();
            for (size_t i = 0; i < count; ++i) emit(toWorld);
            // Takes off only the time that was paid out, so the fraction carries over. The
            // tolerance can make the difference slightly negative, hence the max.
            emitCounter_ = std::max(0.0, emitCounter_ - double(count) / emissionRate_);
        }
        elapsedSeconds_ += dt;
        // Checked after emitting, so the last step still gives its particles, and a duration of 0
        // emits for one step.
        if (desc_.durationSeconds >= 0 && elapsedSeconds_ + kDurationToleranceSeconds >= desc_.durationSeconds)
            stopSystem();
    }
    // Particles emitted above are aged by this same step. After a removal i stays put, because the
    // particle moved into the slot has not been updated yet.
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.life -= dt;
        if (p.life > 0) {
            advance(p, dt);
            ++i;
        } else {
            // Order among particles does not matter; fill the hole with the last one.
            p = particles_.back();
            particles_.pop_back();
        }
    }
}

// Life is drawn first and kept above zero, since the changes per second below are divided by it.
// Both origins are stored whatever the position type, so either kind of lookup works later.
void ParticleSystem::emit(const Affine& nodeToWorld) {
    const ParticleDescription& d = desc_;
    Particle p;
    p.life = std::max(kMinParticleLifespanSeconds, d.lifespan + d.lifespanVariance * spread());
    p.worldOrigin = nodeToWorld.apply(Vec2());
    p.parentOrigin = getNodeToParentTransform().apply(Vec2());
    p.offset = Vec2(d.sourcePositionVariance.x * spread(), d.sourcePositionVariance.y * spread());
    p.pos = p.offset;

    Color4F start = varied(d.startColor, d.startColorVariance);
    Color4F end = varied(d.finishColor, d.finishColorVariance);
    p.color = start;
    p.deltaColor = {(end.r - start.r) / p.life, (end.g - start.g) / p.life, (end.b - start.b) / p.life,
                    (end.a - start.a) / p.life};

    float startSize = std::max(0.0f, d.startSize + d.startSizeVariance * spread());
    // -1 is a marker and compared exactly; the particle then keeps its own varied start size, with
    // a size change of 0.
    float endSize = d.finishSize == kParticleSizeEqualToStart
                        ? startSize
                        : std::max(0.0f, d.finishSize + d.finishSizeVariance * spread());
    p.size = startSize;
    p.deltaSize = (endSize - startSize) / p.life;

    float rotStart = d.rotationStart + d.rotationStartVariance * spread();
    float rotEnd = d.rotationEnd + d.rotationEndVariance * spread();
    p.rotation = rotStart;
    p.deltaRotation = (rotEnd - rotStart) / p.life;

    float angle = degToRad(d.angle + d.angleVariance * spread());
    if (d.emitterMode == ParticleDescription::EmitterMode::Gravity) {
        float speed = d.speed + d.speedVariance * spread();
        // dir is a velocity, not a unit vector: 90 degrees at speed 100 gives about (0, 100).
        p.dir = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = d.radialAcceleration + d.radialAccelerationVariance * spread();
        p.tangentialAccel = d.tangentialAcceleration + d.tangentialAccelerationVariance * spread();
    } else {
        // The radius runs from the maximum to the minimum over the life: 100 to 0 in 2 s is -50 a
        // second.
        p.radius = d.maxRadius + d.maxRadiusVariance * spread();
        float endRadius = d.minRadius + d.minRadiusVariance * spread();
        p.deltaRadius = (endRadius - p.radius) / p.life;
        p.angle = angle;
        // Kept in radians per second, because advance() adds it to an angle that goes straight
        // into cos and sin.
        p.degreesPerSecond = degToRad(d.rotatePerSecond + d.rotatePerSecondVariance * spread());
        p.pos = p.offset + Vec2(std::cos(angle), std::sin(angle)) * p.radius;
    }
    particles_.push_back(p);
}

void ParticleSystem::advance(Particle& p, float dt) const {
    if (desc_.emitterMode == ParticleDescription::EmitterMode::Gravity) {
        Vec2 radial;
        float len = p.pos.length();
        // A particle exactly on its origin has no outward direction; skipping it avoids a division
        // by zero and leaves gravity as the only pull.
        if (len > 0) radial = p.pos * (1.0f / len);
        // The radial direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
        Vec2 tangential(-radial.y, radial.x);
        Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + desc_.gravity;
        // Velocity changes before position, so this step's acceleration already counts in this
        // step's move.
        p.dir += accel * dt;
        p.pos += p.dir * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        p.pos = p.offset + Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
    }
    p.color = {p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt, p.color.b + p.deltaColor.b * dt,
               p.color.a + p.deltaColor.a * dt};
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

// Gives the transform for a stored origin: from world space for Free, from the parent's space for
// Relative. Grouped particles move with the node and need none.
Affine ParticleSystem::originToNode() const {
    switch (positionType_) {
        case PositionType::Free:
            return getWorldToNodeTransform();
        case PositionType::Relative:
            return getNodeToParentTransform().inverse();
        case PositionType::Grouped:
            break;
    }
    return Affine::identity();
}

// Only the origin is transformed; p.pos is added along the node's own axes. For an unrotated,
// unscaled Free node that emitted at x = 100 and now stands at 150, the origin comes out at -50,
// so the particle stays where it was in the world.
Vec2 ParticleSystem::nodePosition(const Particle& p, const Affine& originToNode) const {
    switch (positionType_) {
        case PositionType::Free:
            return originToNode.apply(p.worldOrigin) + p.pos;
        case PositionType::Relative:
            return originToNode.apply(p.parentOrigin) + p.pos;
        case PositionType::Grouped:
            break;
    }
    return p.pos;
}

// Works the transform out anew on each call; loops should use nodePosition() with a shared one, as
// draw() does.
Vec2 ParticleSystem::particleNodePosition(const Particle& p) const { return nodePosition(p, originToNode()); }

void ParticleSystem::draw(DrawList& list, const Affine& world) {
    // textureMissing_ is set only when a named image failed to load. A description that names none
    // is still drawn, with a null texture.
    if (particles_.empty() || textureMissing_) return;
    Affine back = originToNode();  // once per frame, not per particle
    // Node colour and opacity are applied at draw time and not stored in the particles, so a
    // change shows at once on those already alive.
    float cr = color_.r / 255.0f, cg = color_.g / 255.0f, cb = color_.b / 255.0f, ca = opacity_ / 255.0f;
    for (const Particle& p : particles_) {
        Vec2 center = nodePosition(p, back);
        float h = p.size * 0.5f;
        // Rotation comes first and then the move to the centre, so a particle turns about its own
        // middle.
        Affine local = Affine::translation(center.x, center.y);
        if (p.rotation != 0) local = local * Affine::rotationDegrees(p.rotation);
        Affine m = world * local;
        uint8_t r = toByte(p.color.r * cr), g = toByte(p.color.g * cg), b = toByte(p.color.b * cb),
                a = toByte(p.color.a * ca);
        QuadVertex v[4] = {
            {m.apply({-h, -h}), {0, 1}, r, g, b, a},
            {m.apply({h, -h}), {1, 1}, r, g, b, a},
            {m.apply({-h, h}), {0, 0}, r, g, b, a},
            {m.apply({h, h}), {1, 0}, r, g, b, a},
        };
        list.addQuadVertices(texture_.get(), v, blend_, globalZ_);
    }
}

}  // namespace eng

#pragma once
// The tutorial layer every level and popup scene owns: a pointing hand, two pulsing rings, a
// bouncing arrow, and the celebration particles with their sounds.
#include <optional>
#include <vector>

#include "engine/core/Layer.h"

namespace eng {
class Sprite;
class ParticleSystem;
}  // namespace eng

class Hand_Indication : public eng::Layer {
public:
    // Built like a scene layer: base set-up, then the nodes.
    static Hand_Indication* create();
    bool init() override;
    const char* className() const override { return "Hand_Indication"; }

    void HideHand();
    void TapEffect(eng::Vec2 pos, float delay, float scale, int times, int rotation);
    void Blink(eng::Vec2 pos, int rotation, float delay, float scale, int times);
    void OneWayMove(eng::Vec2 from, eng::Vec2 to, int rotation, float delay, float scale, int times);
    void TowWayMove(eng::Vec2 from, eng::Vec2 to, int rotation, float delay, float scale, int times);
    void TowMove(eng::Vec2 p1, eng::Vec2 p2, eng::Vec2 p3, int rotation, float delay, float scale, int times);

    void Round1Indi1(eng::Vec2 pos, float delay, int times);
    void HideRound1();
    void Round1Indi2(eng::Vec2 pos, float delay, int times);
    void HideRound2();
    void Arrow1Indi(eng::Vec2 pos, float delay, int times);
    void HideArrow1();

    // The delay is what some callers call the particle's "size".
    void Particle(eng::Vec2 pos, float delay, bool fullScreen);
    void UnlockParticle(eng::Vec2 pos, float delay, bool flag);

    eng::Sprite* hand() const { return hand_; }
    eng::Sprite* ring1() const { return ring1_; }
    eng::Sprite* ring2() const { return ring2_; }
    eng::Sprite* arrow() const { return arrow_; }
    eng::ParticleSystem* toolParticle() const { return toolParticle_; }
    eng::ParticleSystem* fullScreenParticle() const { return fullParticle_; }
    eng::ParticleSystem* unlockParticle() const { return unlockParticle_; }
    // Particle systems currently in the layer (the slots' newest plus older ones still showing).
    size_t particleSystemCount() const;

    static constexpr float kParkX = 10000, kParkY = 10000;

    // What the layer shows a player now, in world points: the hand's gesture (the points it was
    // given), the ring and the arrow. Read only; `serial` grows with every new indication.
    struct Hint {
        enum class Kind { Tap, Blink, Move, Rub, Path, Ring, Arrow };
        Kind kind = Kind::Tap;
        eng::Vec2 from, to, via;  // to and via only for the moves
        unsigned serial = 0;
        bool visible = false;  // on screen this frame (a blink between its flashes is not)
    };
    std::vector<Hint> Showing() const;

private:
    // Puts a new system in a slot; an older one leaves the layer once it has finished showing.
    eng::ParticleSystem* fillSlot(eng::ParticleSystem*& slot, const char* file, eng::Vec2 pos, float scale);
    void sweepRetired();

    eng::Sprite* hand_ = nullptr;
    eng::Sprite* ring1_ = nullptr;
    eng::Sprite* ring2_ = nullptr;
    eng::Sprite* arrow_ = nullptr;
    eng::ParticleSystem* toolParticle_ = nullptr;
    eng::ParticleSystem* fullParticle_ = nullptr;
    eng::ParticleSystem* unlockParticle_ = nullptr;
    std::vector<eng::ParticleSystem*> retired_;  // replaced in their slot, still in the layer
    // The indication each node was last given (none once it is hidden).
    static void Note(std::optional<Hint>& slot, Hint::Kind kind, eng::Vec2 from, eng::Vec2 to = {},
                     eng::Vec2 via = {});
    std::optional<Hint> handHint_, ring1Hint_, ring2Hint_, arrowHint_;
};

/*
 * Shows hints by running timed action sequences on four sprites that wait unseen at a far-off
 * parking point. Each gesture method records a Hint through Note, places its sprite and starts the
 * sequence; except for TapEffect, these end by hiding and parking the sprite. Showing combines the
 * recorded hints with the sprites' present state. Blink stops the hand's earlier actions itself;
 * before another hand gesture, call HideHand if one may still run. Particle bursts live in three
 * slots, and replaced systems stay in retired_ until their last particles are gone.
 */
#include "game/Hand_Indication.h"

#include <algorithm>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Sprite.h"
#include "game/Helpers.h"

using namespace eng;

namespace {
// Doubles as a marker: Showing compares positions with this exact value to tell that a sprite has
// been put away.
const Vec2 kPark{Hand_Indication::kParkX, Hand_Indication::kParkY};

// Scenes pass -1 for "forever"; as an unsigned count that is 4294967295.
unsigned repeatCount(int times) { return static_cast<unsigned>(times); }

// A zero-second move, so the sprite jumps there. Each sequence gets a new action of its own.
FiniteTimeAction* park() { return MoveTo::create(0, kPark); }
}  // namespace

Hand_Indication* Hand_Indication::create() { return makeAutoreleased<Hand_Indication>(); }

// The sprites exist only after this succeeds, and the gesture methods use them without a null
// check.
bool Hand_Indication::init() {
    if (!Layer::init()) return false;
    hand_ = Sprite::create("Hand_Indication.png");
    // The picture's left edge, 87% along its height, lies on the position a gesture is given.
    hand_->setAnchorPoint({0, 0.87f});
    hand_->setScale(0);
    hand_->setOpacity(0);
    ring1_ = Sprite::create("Round_indication.png");
    ring1_->setOpacity(0);
    ring2_ = Sprite::create("Round_indication.png");
    // Starts at scale 0, unlike the first ring, so its first pulse grows from nothing.
    ring2_->setScale(0);
    ring2_->setOpacity(0);
    arrow_ = Sprite::create("arrow.png");
    arrow_->setAnchorPoint({0.5f, 0});
    arrow_->setVisible(false);
    for (Sprite* s : {hand_, ring1_, ring2_, arrow_}) {
        s->setPosition(kPark);
        addChild(s, 0);
    }
    return true;
}

// Actions are stopped before the hand is parked, or a running move would carry it back. Scale and
// rotation keep their last values.
void Hand_Indication::HideHand() {
    handHint_.reset();
    hand_->stopAllActions();
    hand_->setOpacity(0);
    hand_->setPosition(kPark);
    hand_->setAnchorPoint({0, 0.87f});
}

// Pulses between scale - 0.1 and scale, 0.6 seconds a round. Nothing hides the hand when the
// repeats run out: it stays visible until HideHand or another gesture.
void Hand_Indication::TapEffect(Vec2 pos, float delay, float scale, int times, int rotation) {
    Note(handHint_, Hint::Kind::Tap, pos);
    hand_->setPosition(pos);
    hand_->setOpacity(0);
    hand_->setRotation(static_cast<float>(rotation));
    hand_->runAction(Sequence::create(
        DelayTime::create(delay), FadeTo::create(0, 255),
        Repeat::create(Sequence::create(ScaleTo::create(0.3f, scale - 0.1f), ScaleTo::create(0.3f, scale)),
                       repeatCount(times))));
}

void Hand_Indication::Blink(Vec2 pos, int rotation, float delay, float scale, int times) {
    Note(handHint_, Hint::Kind::Blink, pos);
    hand_->stopAllActions();
    hand_->setPosition(pos);
    hand_->setRotation(static_cast<float>(rotation));
    hand_->setScale(scale);
    hand_->runAction(Sequence::create(
        DelayTime::create(delay),
        Repeat::create(Sequence::create(FadeTo::create(0.5f, 255), FadeTo::create(0.5f, 0)), repeatCount(times)),
        FadeTo::create(0, 0), park()));
}

// The hand fades out before it jumps back to the start, so the return is not seen. A round takes
// 1.5 seconds: with delay 1 and times 2 it is parked after 4 seconds.
void Hand_Indication::OneWayMove(Vec2 from, Vec2 to, int rotation, float delay, float scale, int times) {
    Note(handHint_, Hint::Kind::Move, from, to);
    hand_->setPosition(from);
    hand_->setRotation(static_cast<float>(rotation));
    hand_->setScale(scale);
    hand_->runAction(Sequence::create(
        DelayTime::create(delay),
        Repeat::create(Sequence::create(FadeTo::create(0, 255), MoveTo::create(1.0f, to), FadeTo::create(0.5f, 0),
                                        MoveTo::create(0, from)),
                       repeatCount(times)),
        FadeTo::create(0, 0), park()));
}

// Stays visible in both directions, as a rubbing motion; a round takes 2 seconds.
void Hand_Indication::TowWayMove(Vec2 from, Vec2 to, int rotation, float delay, float scale, int times) {
    Note(handHint_, Hint::Kind::Rub, from, to);
    hand_->setPosition(from);
    hand_->setRotation(static_cast<float>(rotation));
    hand_->setScale(scale);
    hand_->runAction(Sequence::create(
        DelayTime::create(delay), FadeTo::create(0, 255),
        Repeat::create(Sequence::create(MoveTo::create(1.0f, to), MoveTo::create(1.0f, from)), repeatCount(times)),
        FadeTo::create(0, 0), park()));
}

void Hand_Indication::TowMove(Vec2 p1, Vec2 p2, Vec2 p3, int rotation, float delay, float scale, int times) {
    // Note takes start, end, then middle point, hence p3 before p2.
    Note(handHint_, Hint::Kind::Path, p1, p3, p2);
    hand_->setPosition(p1);
    hand_->setRotation(static_cast<float>(rotation));
    hand_->setScale(scale);
    hand_->runAction(Sequence::create(
        DelayTime::create(delay),
        Repeat::create(Sequence::create(FadeTo::create(0, 255), MoveTo::create(1.0f, p2), MoveTo::create(1.0f, p3),
                                        FadeTo::create(0.5f, 0), MoveTo::create(0, p1)),
                       repeatCount(times)),
        FadeTo::create(0, 0), park()));
}

namespace {
// A pulse takes 0.8 seconds after a 0.1 second fade-in: delay 1 and times 2 end at 2.7 seconds.
void ringPulse(Sprite* ring, Vec2 pos, float delay, int times, Vec2 big, Vec2 small) {
    ring->setPosition(pos);
    ring->runAction(Sequence::create(
        DelayTime::create(delay), FadeTo::create(0.1f, 255),
        Repeat::create(Sequence::create(ScaleTo::create(0.4f, big.x, big.y), ScaleTo::create(0.4f, small.x, small.y)),
                       repeatCount(times)),
        FadeTo::create(0, 0), park()));
}

void hideRing(Sprite* ring) {
    ring->stopAllActions();
    ring->setOpacity(0);
    ring->setPosition(kPark);
}
}  // namespace

void Hand_Indication::Round1Indi1(Vec2 pos, float delay, int times) {
    Note(ring1Hint_, Hint::Kind::Ring, pos);
    ringPulse(ring1_, pos, delay, times, {1.0f, 1.0f}, {0.9f, 0.9f});
}
void Hand_Indication::HideRound1() {
    ring1Hint_.reset();
    hideRing(ring1_);
}
// The width settles at 1 while the height swings between 1.1 and 0.9, where the first ring changes
// both alike.
void Hand_Indication::Round1Indi2(Vec2 pos, float delay, int times) {
    Note(ring2Hint_, Hint::Kind::Ring, pos);
    ringPulse(ring2_, pos, delay, times, {1.0f, 1.1f}, {1.0f, 0.9f});
}
void Hand_Indication::HideRound2() {
    ring2Hint_.reset();
    hideRing(ring2_);
}

// Each jump has no offset and a height of 10, so it lands where it began and repeats do not drift.
// The arrow is switched by its visible flag, not by opacity.
void Hand_Indication::Arrow1Indi(Vec2 pos, float delay, int times) {
    Note(arrowHint_, Hint::Kind::Arrow, pos);
    arrow_->setPosition(pos);
    arrow_->runAction(Sequence::create(DelayTime::create(delay), Show::create(),
                                       Repeat::create(JumpBy::create(0.4f, {0, 0}, 10, 1), repeatCount(times)),
                                       Hide::create(), park()));
}

void Hand_Indication::HideArrow1() {
    arrowHint_.reset();
    arrow_->stopAllActions();
    arrow_->setVisible(false);
    arrow_->setPosition(kPark);
}

// The counter is shared by every layer and kind of hint, so repeating the same gesture at the same
// point still gives a new, higher serial. The visible flag is stored as false and worked out in
// Showing.
void Hand_Indication::Note(std::optional<Hint>& slot, Hint::Kind kind, Vec2 from, Vec2 to, Vec2 via) {
    static unsigned serial = 0;
    slot = Hint{kind, from, to, via, ++serial, false};
}

// Returns noted hints in the order hand, first ring, second ring, arrow. A hint still in its
// delay, or whose repeats have ended, is listed with visible false; a hidden one is left out.
std::vector<Hand_Indication::Hint> Hand_Indication::Showing() const {
    std::vector<Hint> out;
    auto add = [&](const std::optional<Hint>& h, const Sprite* node, bool onScreen) {
        if (!h) return;
        Hint w = *h;
        w.from = convertToWorldSpace(w.from);
        w.to = convertToWorldSpace(w.to);
        w.via = convertToWorldSpace(w.via);
        // Parked once its repeats ran out, though the scene never hid it.
        bool parked = node->getPosition() == kPark;
        w.visible = onScreen && !parked && isVisible() && isRunning();
        out.push_back(w);
    };
    // Opacity alone is not enough: the hand starts at scale 0 and has full opacity before a first
    // tap has grown it.
    add(handHint_, hand_, hand_->getOpacity() > 0 && hand_->getScaleX() != 0);
    add(ring1Hint_, ring1_, ring1_->getOpacity() > 0);
    add(ring2Hint_, ring2_, ring2_->getOpacity() > 0 && ring2_->getScaleX() != 0);
    add(arrowHint_, arrow_, arrow_->isVisible());
    return out;
}

ParticleSystem* Hand_Indication::fillSlot(ParticleSystem*& slot, const char* file, Vec2 pos, float scale) {
    sweepRetired();
    // The old system is retired rather than removed, so particles already on screen can finish.
    if (slot) retired_.push_back(slot);
    slot = ParticleSystem::create(file);
    slot->setScale(scale);
    slot->setPosition(pos);
    // Keeps the new system quiet until the caller's delayed resetSystem starts the burst.
    slot->stopSystem();
    addChild(slot);
    return slot;
}

// Systems that have been replaced in their slot and have nothing left to show leave the layer, so
// an endless level does not pile them up. What is on screen stays the same.
void Hand_Indication::sweepRetired() {
    // The test also removes the child, so a system leaves the layer and this list together and no
    // pointer to it stays behind.
    retired_.erase(std::remove_if(retired_.begin(), retired_.end(),
                                  [this](ParticleSystem* p) {
                                      if (p->isActive() || p->getParticleCount() > 0) return false;
                                      removeChild(p);
                                      return true;
                                  }),
                   retired_.end());
}

size_t Hand_Indication::particleSystemCount() const {
    return std::count_if(getChildren().begin(), getChildren().end(),
                         [](Node* n) { return dynamic_cast<ParticleSystem*>(n) != nullptr; });
}

// With delay 0.5 a tool burst and its sparkle sound come at 0.5 seconds and the praise voice at
// 0.7. The full-screen form ignores pos and plays no voice.
void Hand_Indication::Particle(Vec2 pos, float delay, bool fullScreen) {
    if (!fullScreen) {
        fillSlot(toolParticle_, "Tool_Complete.plist", pos, 1.0f);
        // The slot is read when the delay ends, so if another call has replaced the system
        // meanwhile, the newer one starts.
        runAction(Sequence::create(DelayTime::create(delay), CallFunc::create([this] {
                                       if (toolParticle_) toolParticle_->resetSystem();
                                       Audio::player()->playEffect("Sparkle_SFx.mp3");
                                   }),
                                   DelayTime::create(0.2f), CallFunc::create([] { Appriciation(); })));
        return;
    }
    // Half the window in portrait: 1536 by 2048 gives factors of 2 and the point (768, 1024).
    Vec2 centre(384 * ScreenFitX(), 512 * ScreenFitY());
    fillSlot(fullParticle_, "Zumri_Fullscreen.plist", centre, 1.0f);
    runAction(Sequence::create(DelayTime::create(delay), CallFunc::create([this] {
                                   if (fullParticle_) fullParticle_->resetSystem();
                                   Audio::player()->playEffect("View_Complete_Sfx.mp3");
                               })));
}

// Follows the same delayed start as Particle; the last argument has no effect.
void Hand_Indication::UnlockParticle(Vec2 pos, float delay, bool) {
    fillSlot(unlockParticle_, "startBlink.plist", pos, 1.0f);
    runAction(Sequence::create(DelayTime::create(delay), CallFunc::create([this] {
                                   if (unlockParticle_) unlockParticle_->resetSystem();
                                   Audio::player()->playEffect("Change_Sound.mp3");
                               })));
}

// Particle descriptions: the parser, then a system made from what it accepts, run for a while.
#include <cmath>

#include "FuzzSupport.h"
#include "engine/core/Ref.h"
#include "engine/nodes/ParticleDescription.h"
#include "engine/nodes/ParticleSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The comma expression runs quietLog during the static's initialisation, so the sink is
    // installed once, before the first load.
    static bool ready = (fuzz::quietLog(), true);
    (void)ready;
    fuzz::serveAsAsset("fuzz.plist", data, size);
    auto d = eng::ParticleDescription::load("fuzz.plist");
    // A refused description is a valid outcome and ends the run.
    if (!d) return 0;
    fuzz::require(d->maxParticles >= 0 && d->maxParticles <= eng::kMaxParticlesLimit, "particle count in range");
    fuzz::require(std::isfinite(d->emissionRate()) && d->emissionRate() >= 0, "finite emission rate");
    eng::RefPtr<eng::ParticleSystem> ps(eng::ParticleSystem::createWithDescription(*d));
    // Four steps of 0.25 make one simulated second.
    for (int i = 0; i < 4; ++i) ps->update(0.25f);
    fuzz::require(ps->getParticleCount() <= size_t(eng::kMaxParticlesLimit), "pool bounded");
    // Drained on each run that made a system, so autoreleased objects do not pile up across
    // inputs.
    eng::AutoreleasePool::instance().drain();
    return 0;
}

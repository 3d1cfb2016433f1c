"""The emitter settings of every particle description the game names.

Gravity-mode emission runs at maxParticles / particleLifespan particles a second, so a burst of
N particles over `duration` seconds needs maxParticles = N * lifespan / duration. Angles are
degrees counter-clockwise from +x (90 is up); sizes and distances are design points at scale 1.
"""

NORMAL = (770, 771)  # source alpha, one minus source alpha
ADDITIVE = (770, 1)

BASE = {
    "maxParticles": 50, "duration": -1.0,
    "particleLifespan": 1.0, "particleLifespanVariance": 0.0,
    "angle": 90.0, "angleVariance": 0.0,
    "speed": 0.0, "speedVariance": 0.0,
    "gravityx": 0.0, "gravityy": 0.0,
    "radialAcceleration": 0.0, "radialAccelVariance": 0.0,
    "tangentialAcceleration": 0.0, "tangentialAccelVariance": 0.0,
    "sourcePositionx": 0.0, "sourcePositiony": 0.0,
    "sourcePositionVariancex": 0.0, "sourcePositionVariancey": 0.0,
    "startParticleSize": 32.0, "startParticleSizeVariance": 0.0,
    "finishParticleSize": -1.0, "finishParticleSizeVariance": 0.0,
    "startColor": (1.0, 1.0, 1.0, 1.0), "startColorVariance": (0.0, 0.0, 0.0, 0.0),
    "finishColor": (1.0, 1.0, 1.0, 0.0), "finishColorVariance": (0.0, 0.0, 0.0, 0.0),
    "rotationStart": 0.0, "rotationStartVariance": 0.0,
    "rotationEnd": 0.0, "rotationEndVariance": 0.0,
    "emitterType": 0,
    "maxRadius": 0.0, "maxRadiusVariance": 0.0, "minRadius": 0.0, "minRadiusVariance": 0.0,
    "rotatePerSecond": 0.0, "rotatePerSecondVariance": 0.0,
    "blend": NORMAL,
    "textureFileName": "particle_soft.png",
}

# Bright, varied party colours for the celebrations.
PARTY = {"startColor": (0.75, 0.55, 0.55, 1.0), "startColorVariance": (0.25, 0.45, 0.45, 0.0),
         "finishColor": (0.9, 0.8, 0.8, 0.0), "finishColorVariance": (0.1, 0.2, 0.2, 0.0)}
WATER = {"startColor": (0.62, 0.86, 1.0, 0.92), "startColorVariance": (0.06, 0.05, 0.0, 0.05),
         "finishColor": (0.8, 0.94, 1.0, 0.35), "textureFileName": "particle_droplet.png"}


def burst(count, duration, lifespan):
    """The pool size that emits `count` particles over `duration`."""
    return {"maxParticles": int(round(count * lifespan / duration)), "duration": duration,
            "particleLifespan": lifespan}


EFFECTS = {
    # Hand layer, tool finished: golden stars burst from the tool's spot, about 1 s.
    "Tool_Complete.plist": {
        **burst(50, 0.2, 1.0), "particleLifespanVariance": 0.3,
        "angleVariance": 180.0, "speed": 230.0, "speedVariance": 90.0, "gravityy": -250.0,
        "radialAcceleration": -60.0,
        "startParticleSize": 40.0, "startParticleSizeVariance": 14.0,
        "finishParticleSize": 10.0, "finishParticleSizeVariance": 6.0,
        "startColor": (1.0, 0.85, 0.25, 1.0), "startColorVariance": (0.0, 0.15, 0.3, 0.0),
        "finishColor": (1.0, 1.0, 0.8, 0.0),
        "rotationStartVariance": 180.0, "rotationEnd": 270.0, "rotationEndVariance": 180.0,
        "textureFileName": "particle_star.png",
    },
    # Hand layer, level or popup done: coloured stars fly out from the screen centre over the whole
    # screen and fall; the emission stops after 1.2 s, the last star is gone by about 4 s.
    "Zumri_Fullscreen.plist": {
        **burst(140, 1.2, 2.6), "particleLifespanVariance": 0.6,
        "angleVariance": 180.0, "speed": 650.0, "speedVariance": 250.0, "gravityy": -500.0,
        "sourcePositionVariancex": 60.0, "sourcePositionVariancey": 60.0,
        "startParticleSize": 56.0, "startParticleSizeVariance": 20.0,
        "finishParticleSize": 30.0, "finishParticleSizeVariance": 12.0,
        **PARTY,
        "rotationStartVariance": 180.0, "rotationEnd": 360.0, "rotationEndVariance": 360.0,
        "textureFileName": "particle_star.png",
    },
    # Hand layer, the next tool's button unlocks: a quick twinkle on the button, under 1 s.
    "startBlink.plist": {
        **burst(34, 0.2, 0.7), "particleLifespanVariance": 0.2,
        "angleVariance": 180.0, "speed": 110.0, "speedVariance": 40.0, "radialAcceleration": -80.0,
        "sourcePositionVariancex": 20.0, "sourcePositionVariancey": 20.0,
        "startParticleSize": 34.0, "startParticleSizeVariance": 12.0, "finishParticleSize": 4.0,
        "startColor": (1.0, 1.0, 0.85, 1.0), "startColorVariance": (0.0, 0.0, 0.15, 0.0),
        "finishColor": (1.0, 0.95, 0.6, 0.0),
        "rotationEnd": 180.0, "rotationEndVariance": 90.0,
        "blend": ADDITIVE, "textureFileName": "particle_sparkle.png",
    },
    # Title Play button (system at half scale) and level pictures: a star burst that is over
    # before the scene changes (0.4 s later on the level screen, so it is quick and bright).
    "play_particle.plist": {
        **burst(50, 0.25, 0.9), "particleLifespanVariance": 0.3,
        "angleVariance": 180.0, "speed": 380.0, "speedVariance": 140.0, "gravityy": -300.0,
        "startParticleSize": 50.0, "startParticleSizeVariance": 18.0, "finishParticleSize": 12.0,
        **PARTY,
        "rotationStartVariance": 180.0, "rotationEnd": 360.0, "rotationEndVariance": 180.0,
        "textureFileName": "particle_star.png",
    },
    # Bath, at the two tub edges; restarted five times 0.3 s apart while the baby kicks: each
    # restart throws a small crown of drops up, which falls back within half a second.
    "Baby_Water_Splash.plist": {
        **burst(36, 0.1, 0.55), "particleLifespanVariance": 0.15,
        "angleVariance": 40.0, "speed": 450.0, "speedVariance": 120.0, "gravityy": -1300.0,
        "sourcePositionVariancex": 40.0, "sourcePositionVariancey": 6.0,
        "startParticleSize": 20.0, "startParticleSizeVariance": 8.0,
        "finishParticleSize": 12.0, "finishParticleSizeVariance": 4.0,
        **WATER,
    },
    # Bath tap spout, in the tub's space: a steady stream falling about 290 points into the tub
    # while the water runs (emits until the tap is turned off).
    "Bath_Tap_Particle.plist": {
        "maxParticles": 130, "duration": -1.0, "particleLifespan": 0.75, "particleLifespanVariance": 0.05,
        "angle": 270.0, "angleVariance": 3.0, "speed": 110.0, "speedVariance": 20.0, "gravityy": -700.0,
        "sourcePositionVariancex": 4.0,
        "startParticleSize": 24.0, "startParticleSizeVariance": 4.0,
        "finishParticleSize": 16.0, "finishParticleSizeVariance": 4.0,
        **WATER, "finishColor": (0.75, 0.92, 1.0, 0.7),
    },
    # Bath shower: a child of the held shower at (45, 1115) in its space, inside the drawn head.
    "BV_Shower_Particle.plist": {
        # From the head down and to the left, over the strip the shower rinses (20..200 below the
        # image's top, up to 75 left of the emitter): about 190 points of spray.
        "maxParticles": 150, "duration": -1.0, "particleLifespan": 0.55, "particleLifespanVariance": 0.1,
        "angle": 242.0, "angleVariance": 8.0, "speed": 250.0, "speedVariance": 40.0, "gravityy": -300.0,
        "sourcePositionVariancex": 8.0, "sourcePositionVariancey": 4.0,
        "startParticleSize": 16.0, "startParticleSizeVariance": 5.0,
        "finishParticleSize": 22.0, "finishParticleSizeVariance": 6.0,
        **WATER, "startColor": (0.7, 0.9, 1.0, 0.9),
    },
    # Bath soap, a child of the soap (scale 0.7, turned 90 degrees): foam bubbles swell around the
    # soap while it rubs; the scene sets 1.3 s, the file says the same.
    "Soap_Particle.plist": {
        "maxParticles": 60, "duration": 1.3, "particleLifespan": 0.9, "particleLifespanVariance": 0.3,
        "angleVariance": 180.0, "speed": 60.0, "speedVariance": 30.0,
        "sourcePositionVariancex": 40.0, "sourcePositionVariancey": 25.0,
        "startParticleSize": 26.0, "startParticleSizeVariance": 10.0,
        "finishParticleSize": 34.0, "finishParticleSizeVariance": 10.0,
        "startColor": (1.0, 1.0, 1.0, 0.9), "startColorVariance": (0.0, 0.05, 0.0, 0.1),
        "finishColor": (0.95, 0.97, 1.0, 0.0),
        "textureFileName": "particle_bubble.png",
    },
    # Bath bubble game: a popped bubble breaks into a few tiny bubbles, gone in half a second.
    "Bv_Bubble_Blast.plist": {
        **burst(20, 0.08, 0.45), "particleLifespanVariance": 0.1,
        "angleVariance": 180.0, "speed": 200.0, "speedVariance": 60.0, "gravityy": -300.0,
        "startParticleSize": 18.0, "startParticleSizeVariance": 6.0, "finishParticleSize": 4.0,
        "startColor": (0.85, 0.95, 1.0, 1.0), "startColorVariance": (0.15, 0.05, 0.0, 0.0),
        "finishColor": (1.0, 1.0, 1.0, 0.0),
        "textureFileName": "particle_bubble.png",
    },
    # Baby care powder: a child of the held bottle at its nozzle (9, 32), squeezed to 0.6 in
    # height; soft white puffs drift down-left onto the skin patch at touch + (-70, 30) while held.
    "Baby_Powder_Particle_1.plist": {
        "maxParticles": 50, "duration": -1.0, "particleLifespan": 1.0, "particleLifespanVariance": 0.3,
        "angle": 225.0, "angleVariance": 30.0, "speed": 60.0, "speedVariance": 25.0, "gravityy": -40.0,
        "sourcePositionVariancex": 6.0, "sourcePositionVariancey": 6.0,
        "startParticleSize": 30.0, "startParticleSizeVariance": 10.0,
        "finishParticleSize": 60.0, "finishParticleSizeVariance": 15.0,
        "startColor": (1.0, 1.0, 1.0, 0.75), "startColorVariance": (0.0, 0.0, 0.0, 0.15),
        "finishColor": (1.0, 1.0, 1.0, 0.0),
        "textureFileName": "particle_soft.png",
    },
    # Baby care headphones, beside the head at (248, 638), squeezed to 0.6 in height: coloured notes
    # rise and sway away for as long as the scene lasts.
    "music_node_Multi.plist": {
        "maxParticles": 14, "duration": -1.0, "particleLifespan": 2.2, "particleLifespanVariance": 0.5,
        "angle": 110.0, "angleVariance": 25.0, "speed": 100.0, "speedVariance": 25.0, "gravityy": 15.0,
        "tangentialAcceleration": 0.0, "tangentialAccelVariance": 20.0,
        "sourcePositionVariancex": 20.0, "sourcePositionVariancey": 10.0,
        "startParticleSize": 44.0, "startParticleSizeVariance": 10.0,
        "finishParticleSize": 52.0, "finishParticleSizeVariance": 10.0,
        "startColor": (0.6, 0.5, 0.8, 1.0), "startColorVariance": (0.4, 0.4, 0.2, 0.0),
        "finishColor": (0.7, 0.6, 0.9, 0.0), "finishColorVariance": (0.3, 0.3, 0.1, 0.0),
        "rotationStart": -15.0, "rotationStartVariance": 15.0, "rotationEnd": 15.0, "rotationEndVariance": 15.0,
        "textureFileName": "particle_note.png",
    },
    # Streams in radius mode: each drop starts at the spout, maxRadius from the emitter in the
    # direction `angle`, and runs straight through the emitter to minRadius on the far side, so the
    # stream joins the tipped carton or jar to what it fills although the scenes put the emitter
    # at the rim below.
    # Apple juice kitchen milk: the carton tipped 80 at (376, 914) has its spout 65 up and to the
    # left of the emitter at (612, 842); the stream ends 70 past it, in the jar (rim 806). The
    # scene sets the colour to opaque white, so the drops shrink rather than fade.
    "waterPouring1.plist": {
        "maxParticles": 140, "duration": -1.0, "particleLifespan": 0.45, "particleLifespanVariance": 0.03,
        "emitterType": 1, "angle": 116.5, "angleVariance": 3.0,
        "maxRadius": 65.0, "maxRadiusVariance": 4.0, "minRadius": -70.0, "minRadiusVariance": 6.0,
        "startParticleSize": 22.0, "startParticleSizeVariance": 3.0,
        "finishParticleSize": 12.0, "finishParticleSizeVariance": 3.0,
        "startColor": (1.0, 1.0, 1.0, 1.0), "finishColor": (1.0, 1.0, 1.0, 1.0),
        "textureFileName": "particle_droplet.png",
    },
    # Apple juice into the glass from the jar's lip (tipped -60 at (535, 499): 21 left of and 109
    # above the emitter at (382, 412)), golden; and milk into the cornflakes bowl from the carton's
    # spout (tipped -80 at (604, 608): 23 right of and 97 above the emitter at (368, 498)), where the
    # scene sets white. One file for both: the drops start on an arc about 105 above the emitter
    # from 76 to 101 degrees, which holds both spouts, and end 40 below it.
    "waterPouring4.plist": {
        "maxParticles": 120, "duration": -1.0, "particleLifespan": 0.38, "particleLifespanVariance": 0.03,
        "emitterType": 1, "angle": 88.5, "angleVariance": 12.5,
        "maxRadius": 105.0, "maxRadiusVariance": 7.0, "minRadius": -40.0, "minRadiusVariance": 5.0,
        "startParticleSize": 20.0, "startParticleSizeVariance": 3.0,
        "finishParticleSize": 12.0, "finishParticleSizeVariance": 3.0,
        "startColor": (1.0, 0.78, 0.25, 0.95), "finishColor": (1.0, 0.72, 0.2, 0.9),
        "textureFileName": "particle_droplet.png",
    },
    # Cornflakes kitchen: tumbling golden flakes from the box at (400, 584) about 140 points down
    # into the bowl while the box is tipped.
    "cORN.plist": {
        "maxParticles": 40, "duration": -1.0, "particleLifespan": 0.55, "particleLifespanVariance": 0.05,
        "angle": 265.0, "angleVariance": 8.0, "speed": 90.0, "speedVariance": 30.0, "gravityy": -600.0,
        "sourcePositionVariancex": 10.0, "sourcePositionVariancey": 2.0,
        "startParticleSize": 26.0, "startParticleSizeVariance": 6.0,
        "startColor": (1.0, 1.0, 1.0, 1.0), "finishColor": (1.0, 1.0, 1.0, 1.0),
        "rotationStartVariance": 180.0, "rotationEndVariance": 360.0,
        "textureFileName": "particle_flake.png",
    },
}

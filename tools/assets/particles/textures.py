"""Particle textures: small soft white-based shapes (the emitter colours tint them), as SVG.
Every texture is square because each particle is drawn as a square quad."""

# A light grey edge survives the colour tint, so a tinted star still shows on a pale background.
EDGE = "#8c8c8c"


def _svg(size, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 64 64">'
            '<defs><radialGradient id="glow"><stop offset="0" stop-color="#fff" stop-opacity="0.9"/>'
            '<stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient></defs>%s</svg>'
            % (size, size, body))


STAR = _svg(64, '<circle cx="32" cy="33" r="31" fill="url(#glow)" opacity="0.45"/>'
                '<path d="M32 6 L39.6 23.5 L58.7 25.3 L44.3 38 L48.5 56.7 L32 47 L15.5 56.7 L19.7 38 '
                'L5.3 25.3 L24.4 23.5 Z" fill="#fff" stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
                % EDGE)

SPARKLE = _svg(64, '<circle cx="32" cy="32" r="30" fill="url(#glow)" opacity="0.7"/>'
                   '<path d="M32 2 Q35 29 62 32 Q35 35 32 62 Q29 35 2 32 Q29 29 32 2 Z" fill="#fff"/>')

SOFT = _svg(64, '<circle cx="32" cy="32" r="31" fill="url(#glow)"/>')

DROPLET = _svg(32, '<circle cx="32" cy="32" r="26" fill="#fff" fill-opacity="0.85" stroke="#9fb9d6" '
                   'stroke-width="5"/><ellipse cx="23" cy="22" rx="8" ry="5" fill="#fff" '
                   'transform="rotate(-35 23 22)"/>')

BUBBLE = _svg(64, '<circle cx="32" cy="32" r="27" fill="#fff" fill-opacity="0.22" stroke="#fff" '
                  'stroke-opacity="0.95" stroke-width="4"/><circle cx="32" cy="32" r="29.5" fill="none" '
                  'stroke="#9fb9d6" stroke-opacity="0.6" stroke-width="1.5"/>'
                  '<path d="M16 26 A18 18 0 0 1 28 14" fill="none" stroke="#fff" stroke-width="5" '
                  'stroke-linecap="round"/>')

# A golden cornflake: an irregular, slightly curled plate; coloured here, the emitter keeps white.
FLAKE = _svg(48, '<path d="M10 22 Q14 10 24 12 Q30 6 38 10 Q50 14 48 26 Q56 34 46 42 Q40 54 28 50 '
                 'Q18 56 12 46 Q4 38 10 30 Q6 26 10 22 Z" fill="#f2b544" stroke="#a8641c" stroke-width="3.5" '
                 'stroke-linejoin="round"/><path d="M18 24 Q28 18 40 26" fill="none" stroke="#fbd98a" '
                 'stroke-width="4" stroke-linecap="round"/><circle cx="24" cy="36" r="2.5" fill="#c98a2c"/>'
                 '<circle cx="36" cy="40" r="2" fill="#c98a2c"/><circle cx="38" cy="31" r="1.8" fill="#c98a2c"/>')

# An eighth note drawn narrow: the baby-care scene squeezes its note system to 0.6 in height.
NOTE = _svg(64, '<g transform="translate(32 0) scale(0.62 1) translate(-32 0)" stroke="%s" '
                'stroke-width="3.5" stroke-linejoin="round" fill="#fff">'
                '<path d="M30 8 L34 8 L34 12 Q48 16 50 30 Q42 22 34 22 L34 48 L30 48 Z"/>'
                '<ellipse cx="22" cy="50" rx="13" ry="9" transform="rotate(-20 22 50)"/></g>' % EDGE)

TEXTURES = {
    "particle_star.png": (STAR, 64),
    "particle_sparkle.png": (SPARKLE, 64),
    "particle_soft.png": (SOFT, 64),
    "particle_droplet.png": (DROPLET, 32),
    "particle_bubble.png": (BUBBLE, 64),
    "particle_flake.png": (FLAKE, 48),
    "particle_note.png": (NOTE, 64),
}

"""The effects: their art (mostly white, tinted by the effect's renderers),
their animator controllers and their templates: the pops of pieces and
blockers, bomb and rocket blasts, stripes, rainbow stars and swirl, merges,
the friend's attack, booster and interface glows, and the glow round a
special piece that touches another.
"""
import math

from .core import (COLOURS, GLOSS, PAL, RAINBOW, SHAPE_D, SHAPE_OF, Svg, circle_points, glossy_shape, lighten,
                   poly_path, rounded_poly, shape_at, sparkle_path, star_points)
from .emblems import rocket
from .templates import (K, argb, burst, ease_out, effect, fx_child, fx_generic, grow_fade, hold_then, line,
                        self_ending, state, write_controllers)


def art_fx_puff():
    svg = Svg(100)
    g = svg.rad(50, 50, 50, [(0, "#ffffff", 1), (0.45, "#ffffff", 0.75), (1, "#ffffff", 0)])
    svg.put("circle", cx=50, cy=50, r=50, fill=g)
    return svg


def art_fx_flash():
    svg = Svg(100)
    g = svg.rad(50, 50, 50, [(0, "#ffffff", 1), (0.3, "#fff8c0", 0.95), (0.6, "#ffc040", 0.55), (1, "#ff8020", 0)])
    svg.put("circle", cx=50, cy=50, r=50, fill=g)
    return svg


def art_fx_ring():
    svg = Svg(100)
    g = svg.rad(50, 50, 50, [(0, "#ffffff", 0), (0.68, "#ffffff", 0), (0.84, "#ffffff", 1), (0.92, "#ffffff", 0.7),
                             (1, "#ffffff", 0)])
    svg.put("circle", cx=50, cy=50, r=50, fill=g)
    return svg


def art_fx_sparkle():
    svg = Svg(40)
    g = svg.rad(20, 20, 20, [(0, "#ffffff", 0.9), (1, "#ffffff", 0)])
    svg.put("circle", cx=20, cy=20, r=12, fill=g)
    svg.put("path", d=sparkle_path(20, 20, 19, 0.2), fill="#ffffff")
    return svg


def art_fx_chip(shape):
    svg = Svg(40)
    with svg.group(shape_at(shape, 20, 20, 36)):
        glossy_shape(svg, SHAPE_D[shape], "#ffffff", "#e8e8e8", "#a8a8a8", "#6a6a6a", gloss=GLOSS[shape],
                     stroke_w=5, shadow=False)
    return svg


def art_fx_star():
    svg = Svg(50)
    d = rounded_poly(star_points(25, 26, 24, 11), 3)
    glossy_shape(svg, d, "#ffffff", "#f4f4f4", "#c8c8c8", "#8a8a8a", gloss=(25, 20, 0.6, 0.5), stroke_w=2.5,
                 shadow=False, top=2, bottom=48)
    return svg


def art_fx_beam():
    svg = Svg(40, 200)
    across = svg.lin(0, 0, 40, 0, [(0, "#ffffff", 0), (0.3, "#ffffff", 0.55), (0.5, "#ffffff", 1),
                                   (0.7, "#ffffff", 0.55), (1, "#ffffff", 0)])
    svg.put("rect", x=0, y=6, width=40, height=188, rx=20, fill=across)
    svg.put("rect", x=16, y=0, width=8, height=200, rx=4, fill="#ffffff", opacity=0.9)
    return svg


def art_fx_rocket_head():
    svg = Svg(40, 80)
    rocket(svg, 20, 36, 0, 0.62, flame=True)
    return svg


def art_fx_rainbow_ring():
    svg = Svg(200)
    n = len(RAINBOW)
    for i, c in enumerate(RAINBOW):
        a0, a1 = i * 360.0 / n - 90, (i + 1) * 360.0 / n - 90
        pts_ = circle_points(100, 100, 92, a0, a1 + 1, 10) + list(reversed(circle_points(100, 100, 66, a0, a1 + 1, 10)))
        svg.put("path", d=poly_path(pts_), fill=c, opacity=0.85)
    g = svg.rad(100, 100, 100, [(0, "#ffffff", 0), (0.6, "#ffffff", 0), (0.79, "#ffffff", 0.7), (0.9, "#ffffff", 0)])
    svg.put("circle", cx=100, cy=100, r=100, fill=g)
    for a in range(0, 360, 60):
        x = 100 + 79 * math.cos(math.radians(a + 30))
        y = 100 + 79 * math.sin(math.radians(a + 30))
        svg.put("path", d=sparkle_path(x, y, 16, 0.22), fill="#ffffff")
    return svg


def art_fx_rays():
    svg = Svg(200)
    for i in range(12):
        with svg.group("rotate(%s 100 100)" % (i * 30)):
            g = svg.lin(100, 100, 100, 0, [(0, "#ffffff", 0.9), (1, "#ffffff", 0)])
            svg.put("path", d="M 100 100 L 88 0 L 112 0 Z", fill=g)
    g = svg.rad(100, 100, 60, [(0, "#ffffff", 1), (1, "#ffffff", 0)])
    svg.put("circle", cx=100, cy=100, r=60, fill=g)
    return svg


def art_fx_fluff():
    svg = Svg(50)
    for x, y, r in ((18, 28, 12), (30, 22, 13), (34, 32, 11), (22, 34, 10)):
        svg.put("circle", cx=x, cy=y, r=r, fill="#ffffff", stroke="#e0c0d8", stroke_width=1.5)
    svg.put("circle", cx=26, cy=18, r=4, fill="#ffffff")
    return svg


def art_fx_nut():
    svg = Svg(40)
    hexp = [(20 + 17 * math.cos(math.radians(a)), 20 + 17 * math.sin(math.radians(a))) for a in range(0, 360, 60)]
    g = svg.lin(0, 3, 0, 37, [(0, "#ffffff"), (1, "#9aa0b0")])
    svg.put("path", d=poly_path(hexp), fill=g, stroke="#4a5060", stroke_width=2.5, stroke_linejoin="round")
    svg.put("circle", cx=20, cy=20, r=6, fill="#4a5060")
    return svg


def art_fx_smoke():
    svg = Svg(60)
    g = svg.rad(30, 30, 30, [(0, "#ffffff", 0.85), (0.6, "#ffffff", 0.5), (1, "#ffffff", 0)])
    for x, y, r in ((22, 32, 18), (36, 26, 18), (34, 38, 16)):
        svg.put("circle", cx=x, cy=y, r=r, fill=g)
    return svg


def art_fx_burst():
    """The cartoon blast: a jagged star of fire, white-hot in the middle,
    with a dark rim so it reads on the bright board."""
    svg = Svg(200)
    pts = []
    for i in range(24):
        a = math.radians(-90 + i * 15)
        r = (96 if i % 4 == 0 else 80) if i % 2 == 0 else 58
        pts.append((100 + r * math.cos(a), 100 + r * math.sin(a)))
    fire = svg.rad(100, 100, 96, [(0, "#ffffff"), (0.3, "#fff6b0"), (0.55, "#ffd23a"), (0.8, "#ff8a1e"),
                                  (1, "#f0462a")])
    svg.put("path", d=rounded_poly(pts, 4), fill=fire, stroke="#c8321c", stroke_width=5, stroke_linejoin="round")
    inner = []
    for i in range(16):
        a = math.radians(-80 + i * 22.5)
        r = 50 if i % 2 == 0 else 34
        inner.append((100 + r * math.cos(a), 100 + r * math.sin(a)))
    core = svg.rad(100, 100, 50, [(0, "#ffffff"), (0.6, "#fffbe0"), (1, "#fff2a0", 0.6)])
    svg.put("path", d=rounded_poly(inner, 3), fill=core)
    return svg


def art_fx_dim():
    """A plain square, stretched and tinted over the whole board to dim it."""
    svg = Svg(16)
    svg.put("rect", x=0, y=0, width=16, height=16, fill="#ffffff")
    return svg


def art_merge_glow():
    """The glow ring round a special piece that touches another special."""
    svg = Svg(130)
    g = svg.rad(65, 65, 65, [(0, "#fff6a0", 0), (0.55, "#fff6a0", 0.0), (0.7, "#ffe24a", 0.95), (0.8, "#ffb020", 0.7),
                             (1, "#ff8a00", 0)])
    svg.put("circle", cx=65, cy=65, r=65, fill=g)
    for a in range(0, 360, 45):
        x = 65 + 55 * math.cos(math.radians(a))
        y = 65 + 55 * math.sin(math.radians(a))
        svg.put("path", d=sparkle_path(x, y, 7, 0.22), fill="#ffffff")
    return svg


def controllers():
    c = {}
    # colour pops and the plain crush
    pop = {"flash": grow_fade(0.3, 0.5, 1.25, 0.9), "ring": grow_fade(0.36, 0.3, 1.55)}
    for k in range(6):
        pop["chip%d" % k] = burst(0.5, 0.7, 90 + 60 * k + 15, fall=0.45, spin=(220 if k % 2 else -220), s0=1.0,
                                  s1=0.55, fade_at=0.55)
    for k in range(4):
        pop["spark%d" % k] = burst(0.38, 0.95, 45 + 90 * k, s0=0.5, s1=0.15, fade_at=0.4)
    c["Anim/Fx/Pop"] = pop
    # bombs: a white-hot blast of fire that bursts out at once, a shock ring
    # racing over the square, fire balls and sparks thrown out, smoke after
    bomb = {"burst": state(0.42, scale=[K(0, 0.35, 0, 22), K(0.11, 2.55, 4, 4), K(0.42, 2.95, 0, 0)],
                           rotation=line(0, 0, 0.42, 24), alpha=hold_then(0.14, 1, 0.42, 0)),
            "core": state(0.24, scale=ease_out(0, 0.4, 0.1, 2.2), alpha=hold_then(0.05, 1, 0.24, 0)),
            "flash": grow_fade(0.45, 0.6, 3.6, 0.85, hold=0.06),
            "ring": grow_fade(0.42, 0.6, 4.4),
            "ring2": grow_fade(0.6, 0.3, 3.2, 0.9, start=0.08)}
    for k in range(6):
        bomb["fire%d" % k] = burst(0.42, 1.45, 60 * k + 10, s0=1.0, s1=0.35, fade_at=0.35)
    for k in range(6):
        bomb["smoke%d" % k] = burst(0.8, 1.25, 60 * k + 30, s0=0.7, s1=1.9, fade_at=0.2)
        bomb["smoke%d" % k]["tracks"]["alpha"] = [K(0, 0), K(0.12, 0, 0, 4), K(0.3, 0.75, 0, 0),
                                                  K(0.8, 0, -1.5, 0)]
    for k in range(8):
        bomb["spark%d" % k] = burst(0.55, 2.3, 45 * k + 22.5, s0=1.3, s1=0.3, fade_at=0.45)
    c["Anim/Fx/Bomb"] = bomb
    # the burst at a rocket
    striped = {"flash": grow_fade(0.3, 0.4, 1.6), "ring": grow_fade(0.36, 0.3, 1.8)}
    for k in range(4):
        striped["spark%d" % k] = burst(0.35, 0.85, 90 * k, s0=0.8, s1=0.2, fade_at=0.4)
    c["Anim/Fx/Striped"] = striped
    # stripes: a beam that opens along the line while rockets race to both ends
    stripe = {}
    for name, w in (("beam", 1.0), ("core", 1.0)):
        st = state(0.55, alpha=hold_then(0.22 if name == "core" else 0.28, 1, 0.55, 0))
        st["tracks"]["scale"] = {"x": hold_then(0.25, w, 0.55, w * 0.25), "y": ease_out(0, 0.04, 0.2, 1)}
        stripe[name] = st
    for side, sign in (("Up", 1), ("Down", -1)):
        for col, x in (("", 0.0), ("L", -0.96), ("R", 0.96)):
            stripe["rocket" + side + col] = state(
                0.6, position={"x": [K(0, x)], "y": [K(0, 0, 0, 4 * sign), K(0.6, 10.5 * sign, 30 * sign, 0)]},
                alpha=hold_then(0.5, 1, 0.6, 0))
    c["Anim/Fx/Stripe"] = stripe
    # rainbow stars: a flash with rays turning out of it, a ring, and eight
    # stars of every colour flying out and spinning
    glow = {"flash": grow_fade(0.32, 0.4, 1.8),
            "rays": state(0.5, scale=ease_out(0, 0.3, 0.22, 1.35), rotation=line(0, 0, 0.5, 50),
                          alpha=hold_then(0.16, 0.95, 0.5, 0)),
            "ring": grow_fade(0.4, 0.35, 2.3, 0.9)}
    for k in range(8):
        glow["star%d" % k] = burst(0.65, 1.35, 22.5 + 45 * k, spin=(200 if k % 2 else -200), s0=0.5, s1=0.25,
                                   fade_at=0.55)
        glow["star%d" % k]["tracks"]["scale"] = {
            ax: [K(0, 0.45), K(0.18, 1.35), K(0.65, 0.35)] for ax in ("x", "y")}
    for k in range(4):
        glow["twinkle%d" % k] = burst(0.5, 0.5, 90 * k + 45, s0=1.1, s1=0.1, fade_at=0.3)
    c["Anim/Fx/GlowStars"] = glow
    # the rainbow swirl round a charging colour hunter (about 3 s, then gone)
    c["Anim/Fx/Rainbow"] = {
        "swirl": state(3.0, scale=ease_out(0, 0.6, 0.3, 1.0), rotation=line(0, 0, 3.0, -1080),
                       alpha=[K(0, 0, 0, 5), K(0.2, 1, 0, 0), K(2.6, 1, 0, -2.5), K(3.0, 0, -2.5, 0)]),
        "rays": state(3.0, rotation=line(0, 0, 3.0, 360),
                      alpha=[K(0, 0, 0, 3), K(0.3, 0.7, 0, 0), K(2.6, 0.7, 0, -1.75), K(3.0, 0, -1.75, 0)]),
    }
    # a merge: a ring closing in, then a flash
    c["Anim/Fx/Merge"] = {
        "ring": state(0.35, scale=line(0, 1.8, 0.35, 0.5), alpha=[K(0, 0, 0, 8), K(0.12, 1, 0, 0), K(0.35, 0, -4, 0)]),
        "flash": grow_fade(0.55, 0.4, 1.5, start=0.3),
    }
    # the ring at the map's play button
    ring = {"ring": grow_fade(0.6, 0.3, 2.2), "ring2": grow_fade(0.75, 0.2, 1.8, 0.8, start=0.15)}
    for k in range(6):
        ring["spark%d" % k] = burst(0.6, 1.2, 60 * k - 90, s0=1.0, s1=0.2, fade_at=0.45)
    c["Anim/Fx/MovesRing"] = ring
    # the friend's attack
    force = {"flash": grow_fade(0.5, 0.5, 3.0, hold=0.08), "ring": grow_fade(0.55, 0.5, 4.0),
             "ring2": grow_fade(0.65, 0.3, 3.0, 0.9, start=0.12)}
    for k in range(8):
        force["spark%d" % k] = burst(0.6, 2.2, 45 * k + 22.5, s0=1.2, s1=0.3, fade_at=0.5)
    c["Anim/Fx/Force"] = force
    # a booster switching on: two pulses of glow
    c["Anim/Fx/BoosterActive"] = {
        "glow": state(0.9, scale=[K(0, 1.0), K(0.22, 1.45), K(0.45, 1.0), K(0.67, 1.45), K(0.9, 1.2)],
                      alpha=[K(0, 0.9), K(0.22, 0.45), K(0.45, 0.9), K(0.67, 0.45), K(0.9, 0, -2, 0)]),
        "rays": state(0.9, rotation=line(0, 0, 0.9, 60), scale=ease_out(0, 0.5, 0.4, 1.0),
                      alpha=[K(0, 0, 0, 6), K(0.15, 0.8, 0, 0), K(0.6, 0.8, 0, -2.6), K(0.9, 0, -2.6, 0)]),
    }
    # user-interface effects: sizes in canvas units (one unit per art pixel)
    rare = {"rays": state(1.8, rotation=line(0, 0, 1.8, 90), scale=ease_out(0, 0.2, 0.4, 1.2),
                          alpha=[K(0, 0, 0, 3), K(0.3, 0.9, 0, 0), K(1.4, 0.9, 0, -2.25), K(1.8, 0, -2.25, 0)])}
    for k in range(6):
        a = math.radians(60 * k - 90)
        x, y = 95 * math.cos(a), 95 * math.sin(a)
        rare["twinkle%d" % k] = state(1.8, position={"x": [K(0, x)], "y": [K(0, y)]},
                                      scale=[K(0, 0), K(0.3 + 0.2 * k, 0), K(0.55 + 0.2 * k, 1.2),
                                             K(0.8 + 0.2 * k, 0)],
                                      alpha=[K(0, 0), K(0.3 + 0.2 * k, 0), K(0.45 + 0.2 * k, 1),
                                             K(0.65 + 0.2 * k, 1), K(0.8 + 0.2 * k, 0)],
                                      rotation=line(0, 0, 1.8, 180))
    c["Anim/Fx/Rare"] = rare
    star_explode = {"ring": grow_fade(0.5, 0.2, 2.0), "flash": grow_fade(0.4, 0.3, 1.6)}
    for k in range(8):
        star_explode["star%d" % k] = burst(0.7, 110, 45 * k - 90, spin=(180 if k % 2 else -180), s0=0.8, s1=0.3,
                                           fade_at=0.5)
    c["Anim/Fx/StarExplode"] = star_explode
    # the trail of a flying star: a glowing, spinning star head for the
    # whole flight (up to a second), sparks thrown off as it goes
    gold = {"glow": state(1.15, scale=[K(0, 0.6, 0, 8), K(0.12, 1.45, 0, 0), K(0.6, 1.2, 0, 0), K(1.15, 1.35)],
                          alpha=hold_then(0.85, 0.95, 1.15, 0)),
            "head": state(1.15, scale=[K(0, 0.3, 0, 6), K(0.12, 0.85, 0, 0), K(1.15, 0.75)],
                          rotation=line(0, 0, 1.15, -540), alpha=hold_then(0.85, 1, 1.15, 0))}
    for k in range(6):
        gold["twinkle%d" % k] = burst(0.8, 0.6, 60 * k, s0=0.9, s1=0.1, fade_at=0.3)
    c["Anim/Fx/StarGold"] = gold
    # the board dims while two colour hunters charge
    c["Anim/Fx/Dim"] = {"in": state(0.3, alpha=[K(0, 0, 0, 2), K(0.3, 0.6, 0, 0)])}
    # the glow round a special piece that touches another special
    c["Anim/MergeGlow"] = {"Pulse": state(0.8, loop=True, scale=[K(0, 1.0), K(0.4, 1.1), K(0.8, 1.0)],
                                          alpha=[K(0, 0.75), K(0.4, 1.0), K(0.8, 0.75)])}
    return c


DEFAULT_STATE = {
    "Anim/MergeGlow": "Pulse",
    "Anim/Fx/Dim": "in",
}


# Board effects draw above every piece, also one that pops or charges up on
# the "Effect" layer (orders 102 and 10000); the swirl round a charging piece
# stays just behind it.
BOARD_FX = 20000
HALO = 9990

COLOUR_TITLE = {"blue": "Blue", "green": "Green", "orange": "Orange", "purple": "Purple", "red": "Red",
                "yellow": "Yellow"}


def fx_pop(path, flash_col, ring_col, chip_art, chip_col, spark_col="#ffffffff", chip_scale=None):
    ch = [fx_child("Flash", "effects/puff", "Anim/Fx/Pop", "flash", color=flash_col, order=BOARD_FX + 0),
          fx_child("Ring", "effects/ring", "Anim/Fx/Pop", "ring", color=ring_col, order=BOARD_FX + 1)]
    for k in range(6):
        ch.append(fx_child("Chip%d" % k, chip_art, "Anim/Fx/Pop", "chip%d" % k, color=chip_col, order=BOARD_FX + 2,
                           scale=chip_scale))
    for k in range(4):
        ch.append(fx_child("Spark%d" % k, "effects/sparkle", "Anim/Fx/Pop", "spark%d" % k, color=spark_col,
                           order=BOARD_FX + 3))
    return effect(path, ch)


def fx_bomb(path, colour):
    base = PAL[colour][1]
    ch = [fx_child("Flash", "effects/flash", "Anim/Fx/Bomb", "flash", order=BOARD_FX + 1),
          fx_child("Ring", "effects/ring", "Anim/Fx/Bomb", "ring", color=argb(lighten(base, 0.45)),
                   order=BOARD_FX + 2),
          fx_child("Ring2", "effects/ring", "Anim/Fx/Bomb", "ring2", color="#fff3b0ff", order=BOARD_FX + 2)]
    for k in range(6):
        ch.append(fx_child("Smoke%d" % k, "effects/smoke", "Anim/Fx/Bomb", "smoke%d" % k,
                           color=argb(lighten(base, 0.7), 0.85), order=BOARD_FX + 0))
    for k in range(6):
        ch.append(fx_child("Fire%d" % k, "effects/flash", "Anim/Fx/Bomb", "fire%d" % k, order=BOARD_FX + 3))
    ch.append(fx_child("Burst", "effects/burst", "Anim/Fx/Bomb", "burst", order=BOARD_FX + 4))
    ch.append(fx_child("Core", "effects/puff", "Anim/Fx/Bomb", "core", order=BOARD_FX + 5))
    for k in range(8):
        ch.append(fx_child("Spark%d" % k, "effects/sparkle", "Anim/Fx/Bomb", "spark%d" % k, color="#fff0a0ff",
                           order=BOARD_FX + 6))
    return effect(path, ch)


def fx_striped(path, colour):
    base = PAL[colour][1]
    ch = [fx_child("Flash", "effects/puff", "Anim/Fx/Striped", "flash", color=argb(lighten(base, 0.6)), order=BOARD_FX + 0),
          fx_child("Ring", "effects/ring", "Anim/Fx/Striped", "ring", color=argb(lighten(base, 0.2)), order=BOARD_FX + 1)]
    for k in range(4):
        ch.append(fx_child("Spark%d" % k, "effects/sparkle", "Anim/Fx/Striped", "spark%d" % k, order=BOARD_FX + 2))
    return effect(path, ch)


def fx_stripe(path, colour, big):
    base = PAL[colour][1]
    w = 2.9 if big else 0.9
    ch = [fx_child("Beam", "effects/beam", "Anim/Fx/Stripe", "beam", color=argb(lighten(base, 0.25), 0.9),
                   size=[w, 21], order=BOARD_FX + 0),
          fx_child("Core", "effects/beam", "Anim/Fx/Stripe", "core", color="#ffffffff", size=[w * 0.35, 21],
                   order=BOARD_FX + 1)]
    cols = ("", "L", "R") if big else ("",)
    for col in cols:
        ch.append(fx_child("RocketUp" + col, "effects/rocket_head", "Anim/Fx/Stripe", "rocketUp" + col, order=BOARD_FX + 2,
                           scale=[1.8, 1.8, 1]))
        ch.append(fx_child("RocketDown" + col, "effects/rocket_head", "Anim/Fx/Stripe", "rocketDown" + col,
                           order=BOARD_FX + 2, rotation=[0, 0, 180], scale=[1.8, 1.8, 1]))
    return effect(path, ch)


def fx_glowstars(path):
    stars = RAINBOW + ["#fff3a0", "#ffffff"]
    # See-through enough that a piece being born under it shows
    ch = [fx_child("Rays", "effects/rays", "Anim/Fx/GlowStars", "rays", color="#fff2a0a0", order=BOARD_FX + 0),
          fx_child("Flash", "effects/puff", "Anim/Fx/GlowStars", "flash", color="#fffbe0a8", order=BOARD_FX + 1),
          fx_child("Ring", "effects/ring", "Anim/Fx/GlowStars", "ring", color="#ffffffff", order=BOARD_FX + 2)]
    for k in range(8):
        ch.append(fx_child("Star%d" % k, "effects/star", "Anim/Fx/GlowStars", "star%d" % k, color=argb(stars[k]),
                           order=BOARD_FX + 3))
    for k in range(4):
        ch.append(fx_child("Twinkle%d" % k, "effects/sparkle", "Anim/Fx/GlowStars", "twinkle%d" % k,
                           order=BOARD_FX + 4))
    return effect(path, ch)


def fx_rainbow(path):
    # Callers shrink the root (0.07 to 0.1) and hang it on a piece grown to
    # three times its size, so the art is laid out large here.
    return effect(path, [
        fx_child("Rays", "effects/rays", "Anim/Fx/Rainbow", "rays", color="#fff0a0b0", size=[22, 22], order=HALO + 0),
        fx_child("Swirl", "effects/rainbow_ring", "Anim/Fx/Rainbow", "swirl", size=[17, 17], order=HALO + 1),
    ])


def build(out):
    fx_art = {
        "puff": art_fx_puff, "flash": art_fx_flash, "ring": art_fx_ring, "sparkle": art_fx_sparkle,
        "star": art_fx_star, "beam": art_fx_beam, "rocket_head": art_fx_rocket_head,
        "rainbow_ring": art_fx_rainbow_ring, "rays": art_fx_rays, "fluff": art_fx_fluff, "nut": art_fx_nut,
        "smoke": art_fx_smoke, "merge_glow": art_merge_glow, "dim": art_fx_dim,
        "burst": art_fx_burst,
    }
    for name, fn in fx_art.items():
        out.art("effects/" + name, fn())
    for shape in SHAPE_D:
        out.art("effects/chip_" + shape, art_fx_chip(shape))

    write_controllers(out, controllers(), DEFAULT_STATE)

    for c in COLOURS:
        base = PAL[c][1]
        title = COLOUR_TITLE[c]
        shape = SHAPE_OF[c]
        out.resource("Effects/%sbox Explosion" % title,
                     fx_pop("Effects/%sbox Explosion" % title, argb(lighten(base, 0.6), 0.9),
                            argb(lighten(base, 0.25)), "effects/chip_" + shape, argb(base)))
        out.resource("Effects/%s Bomb Explosion" % title, fx_bomb("Effects/%s Bomb Explosion" % title, c))
        out.resource("Effects/%s Striped" % title, fx_striped("Effects/%s Striped" % title, c))
    out.resource("Effects/Explosion", fx_pop("Effects/Explosion", "#ffffffe6", "#ffffffff", "effects/sparkle",
                                             "#ffffffff"))
    out.resource("Effects/breakable Explosion",
                 fx_pop("Effects/breakable Explosion", "#ffe0f0e6", "#ffc0e0ff", "effects/fluff", "#ffe8f4ff"))
    out.resource("Effects/toymine Explosion",
                 fx_pop("Effects/toymine Explosion", "#e0e6ffe6", "#c8d2eaff", "effects/nut", "#c8d2eaff",
                        spark_col="#ffe14dff"))
    out.resource("Effects/GlowStars", fx_glowstars("Effects/GlowStars"))
    out.resource("Effects/Fx_Rainbow", fx_rainbow("Effects/Fx_Rainbow"))
    out.resource("Effects/MergeFx", fx_generic("Effects/MergeFx", "Anim/Fx/Merge", [
        ("Ring", "effects/ring", "ring", "#ffe24aff", 0), ("Flash", "effects/flash", "flash", None, 1)]))
    out.resource("Effects/Moves Ring", self_ending(fx_generic("Effects/Moves Ring", "Anim/Fx/MovesRing", [
        ("Ring", "effects/ring", "ring", "#ffd21fff", 0), ("Ring2", "effects/ring", "ring2", "#ffffffff", 0)] + [
        ("Spark%d" % k, "effects/sparkle", "spark%d" % k, "#fff3a0ff", 1) for k in range(6)]), 3.5))
    out.resource("Effects/Force Explosion", fx_generic("Effects/Force Explosion", "Anim/Fx/Force", [
        ("Flash", "effects/puff", "flash", "#d8fbffff", 0), ("Ring", "effects/ring", "ring", "#5bf0ffff", 1),
        ("Ring2", "effects/ring", "ring2", "#ffffffff", 1)] + [
        ("Spark%d" % k, "effects/sparkle", "spark%d" % k, "#b8fbffff", 2) for k in range(8)]))
    out.resource("Effects/Booster Active", fx_generic("Effects/Booster Active", "Anim/Fx/BoosterActive", [
        ("Rays", "effects/rays", "rays", "#ffe680c0", 0), ("Glow", "effects/puff", "glow", "#ffe24aff", 1)]))
    out.resource("Effects/Rare", self_ending(fx_generic("Effects/Rare", "Anim/Fx/Rare", [
        ("Rays", "effects/rays", "rays", "#ffd86bff", 0)] + [
        ("Twinkle%d" % k, "effects/sparkle", "twinkle%d" % k, None, 1) for k in range(6)]), 3.5))
    out.resource("Effects/StarGoldFX", self_ending(fx_generic("Effects/StarGoldFX", "Anim/Fx/StarGold", [
        ("Glow", "effects/flash", "glow", "#ffe680f0", BOARD_FX + 0),
        ("Head", "effects/star", "head", "#fff3a0ff", BOARD_FX + 2)] + [
        ("Twinkle%d" % k, "effects/sparkle", "twinkle%d" % k, "#fff3a0ff", BOARD_FX + 1) for k in range(6)]), 3.5))
    out.resource("Effects/StarExplode", self_ending(fx_generic("Effects/StarExplode", "Anim/Fx/StarExplode", [
        ("Ring", "effects/ring", "ring", "#ffd21fff", 0), ("Flash", "effects/flash", "flash", None, 1)] + [
        ("Star%d" % k, "effects/star", "star%d" % k, "#ffe14dff", 2) for k in range(8)]), 3.5))
    for n, c in enumerate(COLOURS, 1):
        out.resource("Stripes/StripeAnim%d" % n, fx_stripe("Stripes/StripeAnim%d" % n, c, False))
        out.resource("Stripes/BigStripeAnim%d" % n, fx_stripe("Stripes/BigStripeAnim%d" % n, c, True))

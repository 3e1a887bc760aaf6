"""The special pieces a big group leaves (bombs, rockets, the cross, the
colour cone and colour hunters, the rotor), the rotor's flights with what it
carries, the goal icons that show a special, and their animator controllers.
"""
import math

from .core import (COLOURS, PAL, RAINBOW, SHAPE_OF, Svg, darken, lighten, num, poly_path, rounded_poly,
                   shape_symbol, sparkle_path, star_points)
from .emblems import double_arrow_path, rainbow_sparkle_icon, rocket
from .templates import (CI, ITEMS, K, animator, ease_out, last, line, piece, plain_object, sprite, state,
                        write_controllers)


def special_glow(svg, cx=50, cy=52, r=48, col="#fff3a0", op=0.55):
    g = svg.rad(cx, cy, r, [(0, col, op), (0.65, col, op * 0.45), (1, col, 0)])
    svg.put("circle", cx=cx, cy=cy, r=r, fill=g)


def bomb_art(svg, cx, cy, r, light, base, dark, rim, fuse_len=1.0, spark_scale=1.0):
    """A glossy round bomb of radius r."""
    # shadow
    svg.put("circle", cx=cx + 1.5, cy=cy + 4.5, r=r, fill="#000000", opacity=0.3)
    # fuse cap, tilted towards the top right
    with svg.group("rotate(38 %s %s)" % (num(cx), num(cy))):
        cap = svg.lin(cx - r * 0.3, 0, cx + r * 0.3, 0, [(0, "#d6dbe8"), (0.5, "#ffffff"), (1, "#8a90a8")])
        svg.put("rect", x=cx - r * 0.3, y=cy - r * 1.18, width=r * 0.6, height=r * 0.42, rx=r * 0.1, fill=cap,
                stroke=rim, stroke_width=2.5)
    ang = math.radians(-52)
    fx0, fy0 = cx + math.cos(ang) * r * 1.12, cy + math.sin(ang) * r * 1.12
    fx1, fy1 = fx0 + 12 * fuse_len, fy0 - 12 * fuse_len
    svg.put("path", d="M %s %s Q %s %s %s %s" % (num(fx0), num(fy0), num(fx0 + 2), num(fy1 + 2), num(fx1),
                                                   num(fy1)),
            fill="none", stroke="#6b4a2a", stroke_width=3.6, stroke_linecap="round")
    body = svg.rad(cx - r * 0.35, cy - r * 0.4, r * 1.45, [(0, light), (0.45, base), (1, dark)],
                   fx=cx - r * 0.35, fy=cy - r * 0.4)
    svg.put("circle", cx=cx, cy=cy, r=r, fill=body, stroke=rim, stroke_width=3.5)
    svg.put("ellipse", cx=cx - r * 0.38, cy=cy - r * 0.4, rx=r * 0.3, ry=r * 0.17, fill="#ffffff", opacity=0.7,
            transform="rotate(-40 %s %s)" % (num(cx - r * 0.38), num(cy - r * 0.4)))
    svg.put("circle", cx=cx - r * 0.1, cy=cy - r * 0.62, r=r * 0.07, fill="#ffffff", opacity=0.8)
    # spark
    k = spark_scale
    svg.put("path", d=rounded_poly(star_points(fx1 + 1, fy1 - 1, 13 * k, 5 * k, 6), 1.2), fill="#ffb020",
            stroke="#e0520a", stroke_width=1.6, stroke_linejoin="round")
    svg.put("path", d=rounded_poly(star_points(fx1 + 1, fy1 - 1, 7 * k, 3 * k, 6, -60), 1), fill="#fff7b0")


def art_bomb():
    svg = Svg(100)
    special_glow(svg, col="#ffe38a", op=0.45)
    bomb_art(svg, 46, 58, 32, "#6f83c9", "#26336b", "#0c1230", "#070a1c")
    return svg


def art_mini_bomb():
    svg = Svg(100)
    special_glow(svg, r=40, col="#bff0ff", op=0.45)
    bomb_art(svg, 47, 57, 24, "#a9e6ff", "#2e9cf0", "#1150a8", "#0a2f6e", fuse_len=0.7, spark_scale=0.8)
    return svg


def art_big_bomb():
    svg = Svg(100)
    special_glow(svg, r=50, col="#ffd36b", op=0.55)
    cx, cy, r = 46, 59, 36
    bomb_art(svg, cx, cy, r, "#ff9a8a", "#d6242e", "#74060f", "#3e0208", fuse_len=0.7, spark_scale=1.1)
    # a hazard band round the middle
    band_top, band_h = cy - 7, 14
    w = math.sqrt(r * r - 7 * 7) - 1.5
    svg.put("rect", x=cx - w, y=band_top, width=2 * w, height=band_h, fill="#ffd21f", stroke="#3e0208",
            stroke_width=2)
    x = cx - w + 4
    while x < cx + w - 4:
        svg.put("path", d=poly_path([(x, band_top + band_h - 1), (x + 5, band_top + 1), (x + 9, band_top + 1),
                                     (x + 4, band_top + band_h - 1)]), fill="#2a1a10")
        x += 11
    svg.put("ellipse", cx=cx - r * 0.38, cy=cy - r * 0.45, rx=r * 0.26, ry=r * 0.14, fill="#ffffff",
            opacity=0.6, transform="rotate(-40 %s %s)" % (num(cx - r * 0.38), num(cy - r * 0.45)))
    return svg


def art_med_bomb():
    """Three sticks of dynamite strapped together."""
    svg = Svg(100)
    special_glow(svg, col="#ffd0a0", op=0.5)
    sticks = [(28, 34), (50, 28), (72, 34)]
    for x, top in sticks:
        svg.put("rect", x=x - 11 + 1.5, y=top + 4.5, width=22, height=60, rx=9, fill="#000000", opacity=0.28)
    svg.put("path", d="M 50 28 Q 52 14 62 10", fill="none", stroke="#6b4a2a", stroke_width=3.6,
            stroke_linecap="round")
    for x, top in sticks:
        g = svg.lin(x - 11, 0, x + 11, 0, [(0, "#ff8a7a"), (0.35, "#f0303a"), (1, "#9a0a18")])
        svg.put("rect", x=x - 11, y=top, width=22, height=60, rx=9, fill=g, stroke="#5a0410", stroke_width=3)
        svg.put("ellipse", cx=x, cy=top + 4, rx=8, ry=3, fill="#ffd0c8", opacity=0.9)
        svg.put("rect", x=x - 6.5, y=top + 10, width=4, height=40, rx=2, fill="#ffffff", opacity=0.45)
    # straps
    for y in (50, 76):
        svg.put("rect", x=14, y=y, width=72, height=9, rx=3, fill="#3b3f55", stroke="#15172a", stroke_width=2)
        svg.put("rect", x=16, y=y + 1.5, width=68, height=2.5, rx=1, fill="#8d93b5", opacity=0.8)
    # the label plate
    svg.put("rect", x=36, y=60, width=28, height=14, rx=3, fill="#fff3c4", stroke="#5a0410", stroke_width=2)
    for xx in (41, 47, 53, 59):
        svg.put("line", x1=xx, y1=63.5, x2=xx, y2=70.5, stroke="#c8102c", stroke_width=2.2, stroke_linecap="round")
    svg.put("path", d=rounded_poly(star_points(63, 9, 12, 5, 6), 1.2), fill="#ffb020", stroke="#e0520a",
            stroke_width=1.6, stroke_linejoin="round")
    svg.put("path", d=rounded_poly(star_points(63, 9, 6.5, 3, 6, -60), 1), fill="#fff7b0")
    return svg


def art_line_rocket(vertical):
    svg = Svg(100)
    special_glow(svg, col="#fff3a0", op=0.45)
    a = 0 if vertical else 90
    with svg.group("rotate(%s 50 50)" % a):
        # a bright core where the two rockets meet
        g = svg.rad(50, 50, 18, [(0, "#fffbe0"), (0.6, "#ffd24a", 0.8), (1, "#ff9a1f", 0)])
        svg.put("circle", cx=50, cy=50, r=18, fill=g)
        # shadows first, then the rockets
        with svg.group("translate(1.5 4.5)", opacity=0.28):
            svg.put("path", d="M 50 3 C 64 11, 66 28, 64 46 L 64 54 C 66 72, 64 89, 50 97 C 36 89, 34 72, 36 54 "
                              "L 36 46 C 34 28, 36 11, 50 3 Z", fill="#000000")
        rocket(svg, 50, 29, 0, 0.76, fat=1.3)
        rocket(svg, 50, 71, 180, 0.76, fat=1.3)
    return svg


def art_hrocket():
    svg = Svg(100)
    special_glow(svg, col="#fff3a0", op=0.45)
    with svg.group("translate(1.5 4.5)", opacity=0.28):
        svg.put("path", d="M 8 50 C 16 38, 30 36, 50 37 L 68 38 L 68 62 L 50 63 C 30 64, 16 62, 8 50 Z",
                fill="#000000")
    rocket(svg, 42, 50, -90, 1.12, flame=True)
    return svg


def art_cross():
    """The X-breaker: a pink star of four arrows on the diagonals."""
    svg = Svg(100)
    special_glow(svg, col="#ffc6f0", op=0.5)
    arm = double_arrow_path(50, 50, 92, 16, 34)
    for pass_ in ("shadow", "body"):
        for a in (45, -45):
            with svg.group("rotate(%s 50 50)" % a):
                if pass_ == "shadow":
                    with svg.group("translate(1.5 4.5)"):
                        svg.put("path", d=arm, fill="#000000", opacity=0.25)
                else:
                    g = svg.lin(0, 4, 0, 96, [(0, "#ffd1f4"), (0.3, "#ff4fc4"), (0.7, "#c21aa0"), (1, "#ff7fd9")])
                    svg.put("path", d=arm, fill=g, stroke="#6a0a58", stroke_width=3, stroke_linejoin="round")
                    svg.put("line", x1=47, y1=18, x2=47, y2=40, stroke="#ffffff", stroke_width=3,
                            stroke_linecap="round", opacity=0.75)
    # centre gem
    g = svg.rad(46, 45, 20, [(0, "#ffffff"), (0.4, "#ffe066"), (1, "#ff9a1f")], fx=46, fy=45)
    svg.put("path", d=rounded_poly([(50, 34), (66, 50), (50, 66), (34, 50)], 4), fill=g, stroke="#6a0a58",
            stroke_width=3, stroke_linejoin="round")
    svg.put("path", d=sparkle_path(46, 46, 6), fill="#ffffff", opacity=0.9)
    return svg


def art_colorcone():
    svg = Svg(100)
    special_glow(svg, col="#ffffff", op=0.4)
    apex, base_y = (50, 7), 80
    lx, rx = 20, 80
    # shadow
    with svg.group("translate(1.5 4.5)"):
        svg.put("path", d=rounded_poly([apex, (rx, base_y), (lx, base_y)], 6), fill="#000000", opacity=0.28)
        svg.put("rect", x=10, y=76, width=80, height=16, rx=6, fill="#000000", opacity=0.28)
    # stripes, bottom up so each band covers the seam of the one below
    bands = len(RAINBOW)
    top_y = apex[1] + 6
    for i in range(bands):
        y0 = top_y + (base_y - top_y) * i / bands
        y1 = top_y + (base_y - top_y) * (i + 1) / bands + 0.6
        def half(y):
            return (y - apex[1]) / (base_y - apex[1]) * (rx - lx) / 2.0
        col = RAINBOW[i]
        g = svg.lin(lx, 0, rx, 0, [(0, lighten(col, 0.35)), (0.4, col), (1, darken(col, 0.35))])
        if i == 0:
            d = rounded_poly([apex, (50 + half(y1), y1), (50 - half(y1), y1)], 6)
        else:
            d = poly_path([(50 - half(y0), y0), (50 + half(y0), y0), (50 + half(y1), y1), (50 - half(y1), y1)])
        svg.put("path", d=d, fill=g)
    svg.put("path", d=rounded_poly([apex, (rx, base_y), (lx, base_y)], 6), fill="none", stroke="#2c1f4a",
            stroke_width=3.2, stroke_linejoin="round")
    # gloss stripe down the left side
    svg.put("path", d="M 46 16 L 33 70", stroke="#ffffff", stroke_width=5, stroke_linecap="round", opacity=0.55)
    # base plate
    g = svg.lin(0, 76, 0, 92, [(0, "#ffffff"), (0.5, "#d6dbef"), (1, "#8e96bd")])
    svg.put("rect", x=10, y=76, width=80, height=16, rx=6, fill=g, stroke="#2c1f4a", stroke_width=3)
    svg.put("rect", x=15, y=79, width=40, height=3, rx=1.5, fill="#ffffff", opacity=0.9)
    svg.put("path", d=sparkle_path(68, 28, 9), fill="#ffffff", opacity=0.95)
    svg.put("path", d=sparkle_path(30, 40, 5), fill="#ffffff", opacity=0.85)
    return svg


def art_colorhunter(colour):
    """A disco ball in its colour with the colour's shape as a badge."""
    svg = Svg(100)
    if colour:
        light, base, dark, rim = PAL[colour]
    else:
        light, base, dark, rim = "#ffffff", "#c9cfe6", "#6f7898", "#363c58"
    special_glow(svg, col=lighten(base, 0.5), op=0.55)
    cx, cy, r = 50, 52, 40
    svg.put("circle", cx=cx + 1.5, cy=cy + 4.5, r=r, fill="#000000", opacity=0.3)
    g = svg.rad(cx - 14, cy - 16, r * 1.5, [(0, "#ffffff"), (0.25, light), (0.6, base), (1, dark)],
                fx=cx - 14, fy=cy - 16)
    svg.put("circle", cx=cx, cy=cy, r=r, fill=g, stroke=rim, stroke_width=3.5)
    # facets: latitude lines and meridians
    for k in (-0.66, -0.33, 0, 0.33, 0.66):
        y = cy + k * r
        hw = math.sqrt(max(0.0, r * r - (k * r) ** 2))
        svg.put("path", d="M %s %s Q %s %s %s %s" % (num(cx - hw), num(y), num(cx), num(y + 5 * (1 - abs(k))),
                                                       num(cx + hw), num(y)),
                fill="none", stroke="#ffffff", stroke_width=1.4, opacity=0.5)
    for k in (0.35, 0.72):
        svg.put("ellipse", cx=cx, cy=cy, rx=r * k, ry=r, fill="none", stroke="#ffffff", stroke_width=1.4,
                opacity=0.45)
    svg.put("line", x1=cx, y1=cy - r, x2=cx, y2=cy + r, stroke="#ffffff", stroke_width=1.4, opacity=0.45)
    # a few bright facets
    for fx, fy, op in ((33, 32, 0.9), (41, 26, 0.7), (28, 43, 0.6), (62, 70, 0.35), (70, 58, 0.3)):
        svg.put("rect", x=fx - 3.5, y=fy - 3, width=7, height=6, rx=1, fill="#ffffff", opacity=op)
    # badge
    svg.put("circle", cx=cx, cy=cy, r=17, fill="#ffffff", stroke=rim, stroke_width=3)
    if colour:
        shape_symbol(svg, SHAPE_OF[colour], cx, cy + 0.5, 24, base, rim, 2.5)
    else:
        rainbow_sparkle_icon(svg, cx, cy, 26, ink=rim, sw=2.2)
    svg.put("path", d=sparkle_path(76, 22, 11), fill="#ffffff")
    svg.put("path", d=sparkle_path(20, 70, 6), fill="#ffffff", opacity=0.8)
    return svg


def rotor_blades(svg, cx, cy, s):
    for a in (0, 120, 240):
        with svg.group("rotate(%s %s %s)" % (a - 90, num(cx), num(cy))):
            d = "M %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s Z" % tuple(num(v) for v in (
                cx + 6 * s, cy - 5 * s,
                cx + 18 * s, cy - 18 * s, cx + 44 * s, cy - 17 * s, cx + 45 * s, cy - 3 * s,
                cx + 44 * s, cy + 9 * s, cx + 22 * s, cy + 9 * s, cx + 6 * s, cy + 5 * s))
            with svg.group("translate(1.5 4.5)"):
                svg.put("path", d=d, fill="#000000", opacity=0.25)
            g = svg.lin(cx, cy - 18 * s, cx, cy + 9 * s, [(0, "#ffb3a8"), (0.4, "#ff4a3d"), (1, "#b3121c")])
            svg.put("path", d=d, fill=g, stroke="#5c0610", stroke_width=3, stroke_linejoin="round")
            # white tip
            svg.put("path", d="M %s %s C %s %s %s %s %s %s Z" % tuple(num(v) for v in (
                cx + 36 * s, cy - 15 * s, cx + 42 * s, cy - 14 * s, cx + 44 * s, cy - 6 * s, cx + 43 * s, cy + 4 * s)),
                fill="#ffffff", opacity=0.9)
            svg.put("path", d="M %s %s Q %s %s %s %s" % tuple(num(v) for v in (
                cx + 12 * s, cy - 8 * s, cx + 22 * s, cy - 14 * s, cx + 32 * s, cy - 13 * s)),
                fill="none", stroke="#ffffff", stroke_width=2.4, stroke_linecap="round", opacity=0.7)


def rotor_hub(svg, cx, cy, s):
    svg.put("circle", cx=cx + 1.5, cy=cy + 4.5, r=13 * s, fill="#000000", opacity=0.3)
    g = svg.rad(cx - 4 * s, cy - 5 * s, 16 * s, [(0, "#fffbd0"), (0.5, "#ffd21f"), (1, "#d48a00")],
                fx=cx - 4 * s, fy=cy - 5 * s)
    svg.put("circle", cx=cx, cy=cy, r=13 * s, fill=g, stroke="#6a4200", stroke_width=3)
    svg.put("circle", cx=cx, cy=cy, r=5 * s, fill="#7a5000", opacity=0.55)
    svg.put("circle", cx=cx - 4 * s, cy=cy - 5 * s, r=3 * s, fill="#ffffff", opacity=0.9)


def art_rotor():
    svg = Svg(100)
    special_glow(svg, col="#ffe0a0", op=0.45)
    rotor_blades(svg, 50, 50, 1.0)
    rotor_hub(svg, 50, 50, 1.0)
    return svg


def art_rotor_blades():
    svg = Svg(100)
    rotor_blades(svg, 50, 50, 1.0)
    return svg


def art_rotor_hub():
    svg = Svg(100)
    # a hook underneath for the piece a flying rotor carries
    svg.put("path", d="M 50 58 L 50 72 Q 50 78 44 78", fill="none", stroke="#4a4f6a", stroke_width=4,
            stroke_linecap="round")
    rotor_hub(svg, 50, 50, 1.25)
    return svg


def art_column_row_icon():
    """Goal icon for rockets of either direction: a vertical and a horizontal rocket."""
    svg = Svg(100)
    special_glow(svg, col="#fff3a0", op=0.4)
    rocket(svg, 50, 50, 90, 0.9)
    rocket(svg, 50, 50, 0, 0.9)
    return svg


def rotor_flight(path, carried_art):
    obj = {
        "name": last(path),
        "components": [
            sprite("specials/rotor_hub", "Effect", 500),
            animator("Anim/RotorFly"),
            {"type": "AudioSource", "loop": True},
            {"type": "RotorFly"},
        ],
        "children": [
            # under the hub, which the flight draws at order 500 and up
            {"name": "Blades", "components": [sprite("specials/rotor_blades", "Effect", 499),
                                              animator("Anim/RotorBlades")]},
        ],
    }
    if carried_art:
        obj["children"].append({
            "name": "MovingItem", "scale": [0.8, 0.8, 1],
            "components": [sprite(carried_art, "Effect", 498, pivot=[0.5, 1.35]), animator("Anim/RotorMovingItem"),
                           {"type": "RotorMovingItem"}]})
    return obj


def controllers():
    c = {}
    # flying rotors
    wobble = state(1.2, loop=True, rotation=[K(0, 0), K(0.3, 6), K(0.9, -6), K(1.2, 0)])
    c["Anim/RotorFly"] = {"rotorflying": wobble, "sallananmovingitemstart": wobble}
    c["Anim/RotorBlades"] = {"spin": state(0.18, loop=True, rotation=line(0, 0, 0.18, -360))}
    c["Anim/Item"] = item_clips()
    c["Anim/RotorMovingItem"] = {
        "sallananmovingitemstart": state(0.4, rotation=ease_out(0, 0, 0.4, 14),
                                         events=[{"time": 0.4, "method": "Sallan"}]),
        "sallananmovingitem": state(1.4, loop=True, rotation=[K(0, 14), K(0.7, -14), K(1.4, 14)]),
    }
    return c


def sprite_state(length, x=None, y=None, rotation=None, loop=False, settle=True):
    """A clip of the pieces' controller: it pulses the drawn sprite (its
    own scale on top of the object's, which tweens may be growing) and may
    turn the piece. A clip that does not loop hands over to "idle" at its
    end, which holds the picture at its own size and nothing else, so no
    clip keeps the piece from being turned or scaled afterwards."""
    st = state(length, loop=loop, rotation=rotation)
    tracks = {}
    if x is not None:
        tracks["x"] = x
    if y is not None:
        tracks["y"] = y
    if tracks:
        st["tracks"]["spriteScale"] = tracks
    if settle and not loop:
        st["events"] = [{"time": round(length, 4), "method": "Play", "arg": "idle"}]
    return st


def keys(*pairs):
    """Keys at their values' turning points: each levels off (flat tangents)."""
    return [K(t, v) for t, v in pairs]


def pop(peak, dip, rebound, length):
    """A sprite that springs out from small: overshoot, dip, small rebound."""
    return keys((0, 0.25), (length * 0.32, peak), (length * 0.58, dip), (length * 0.8, rebound), (length, 1))


def item_clips():
    """The birth clips of the special pieces and the coin turn of the
    pre-win bonus, all states of the one controller the pieces share."""
    wobble = keys((0, 0), (0.12, -14), (0.26, 10), (0.4, -4), (0.5, 0))
    c = {"idle": {"length": 0, "tracks": {"spriteScale": {"x": [K(0, 1)], "y": [K(0, 1)]}}}}
    c["bomb_birth"] = sprite_state(0.5, x=pop(1.3, 0.9, 1.05, 0.5), y=pop(1.3, 0.9, 1.05, 0.5), rotation=wobble)
    # the mini bomb's own routine shrinks the object from 1.5: a squash and stretch on top
    c["mini_bomb_birth"] = sprite_state(0.45, x=keys((0, 1), (0.1, 1.2), (0.22, 0.9), (0.34, 1.05), (0.45, 1)),
                                        y=keys((0, 1), (0.1, 0.82), (0.22, 1.12), (0.34, 0.97), (0.45, 1)),
                                        rotation=keys((0, 0), (0.1, 10), (0.22, -7), (0.34, 3), (0.45, 0)))
    c["tnt_birth"] = sprite_state(0.55, x=keys((0, 0.2), (0.16, 1.38), (0.3, 0.86), (0.43, 1.07), (0.55, 1)),
                                  y=keys((0, 0.2), (0.16, 0.92), (0.3, 1.22), (0.43, 0.96), (0.55, 1)),
                                  rotation=keys((0, 0), (0.16, 8), (0.3, -6), (0.43, 2), (0.55, 0)))
    c["big_bomb_birth"] = sprite_state(0.6, x=pop(1.45, 0.85, 1.08, 0.6), y=pop(1.45, 0.85, 1.08, 0.6),
                                       rotation=keys((0, 0), (0.18, -16), (0.34, 11), (0.48, -4), (0.6, 0)))
    c["xcross_birth"] = sprite_state(0.5, x=pop(1.25, 0.92, 1.03, 0.5), y=pop(1.25, 0.92, 1.03, 0.5),
                                     rotation=[K(0, -180, 0, 900), K(0.36, 8, 0, 0), K(0.5, 0)])
    stretch = keys((0, 0.2), (0.14, 1.45), (0.28, 0.88), (0.4, 1.05), (0.5, 1))
    squeeze = keys((0, 0.6), (0.14, 0.8), (0.28, 1.15), (0.4, 0.97), (0.5, 1))
    c["row_birth"] = sprite_state(0.5, x=stretch, y=squeeze)
    c["col_birth"] = sprite_state(0.5, x=squeeze, y=stretch)
    # the directional rocket is turned to its direction by a tween: no turn here
    c["hrocket_birth"] = sprite_state(0.5, x=stretch, y=squeeze)
    c["colorcone_birth"] = sprite_state(0.6, x=pop(1.35, 0.88, 1.05, 0.6), y=pop(1.35, 0.88, 1.05, 0.6),
                                        rotation=[K(0, 0, 0, -1500), K(0.42, -370, 0, 0), K(0.6, -360)])
    c["rotorbirth"] = sprite_state(0.6, x=pop(1.3, 0.9, 1.04, 0.6), y=pop(1.3, 0.9, 1.04, 0.6),
                                   rotation=[K(0, 0, 0, -2400), K(0.6, -720, 0, 0)])
    for n in range(1, 7):
        c["colorhunter%d_birth" % n] = sprite_state(
            0.6, x=pop(1.35, 0.88, 1.05, 0.6), y=pop(1.35, 0.88, 1.05, 0.6),
            rotation=[K(0, 0, 0, 1500), K(0.42, 370, 0, 0), K(0.6, 360)])
    # a charging colour hunter (or the piece that takes its place) spins while it grows
    c["colorcone_rotate"] = sprite_state(0.8, loop=True, x=keys((0, 1), (0.4, 1.08), (0.8, 1)),
                                         y=keys((0, 1), (0.4, 1.08), (0.8, 1)),
                                         rotation=line(0, 0, 0.8, -360))
    # a gold coin of the pre-win bonus turns about its upright axis as it flies
    c["goldrotate"] = sprite_state(0.7, loop=True, x=keys((0, 1), (0.35, -1), (0.7, 1)))
    return c


DEFAULT_STATE = {
    "Anim/Item": "idle",
    "Anim/RotorFly": "rotorflying",
    "Anim/RotorBlades": "spin",
    "Anim/RotorMovingItem": "sallananmovingitemstart",
}


def special_piece(path, art):
    """A special piece: a board piece with the pieces' animator, which plays
    its birth clip as the cell makes it."""
    obj = piece(path, art)
    obj["components"].append(animator("Anim/Item"))
    return obj


def build(out):
    specials = {
        "bomb": art_bomb, "mini_bomb": art_mini_bomb, "big_bomb": art_big_bomb, "med_bomb": art_med_bomb,
        "column_rocket": lambda: art_line_rocket(True), "row_rocket": lambda: art_line_rocket(False),
        "hrocket": art_hrocket, "cross": art_cross, "colorcone": art_colorcone,
        "colorhunter": lambda: art_colorhunter(None), "rotor": art_rotor, "rotor_blades": art_rotor_blades,
        "rotor_hub": art_rotor_hub, "column_row": art_column_row_icon,
    }
    for name, fn in specials.items():
        out.art("specials/" + name, fn())
    for c in COLOURS:
        out.art("specials/colorhunter_" + c, art_colorhunter(c))

    write_controllers(out, controllers(), DEFAULT_STATE)

    for name, art in [("blue_bomb", "bomb"), ("mini_bomb", "mini_bomb"), ("blue_column", "column_rocket"),
                      ("blue_row", "row_rocket"), ("blue_cross", "cross"), ("hrocket_row", "hrocket"),
                      ("colorcone", "colorcone"), ("big_bomb", "big_bomb"), ("med_bomb", "med_bomb"),
                      ("rotor", "rotor"), ("colorhunter", "colorhunter")]:
        out.resource(ITEMS + name, special_piece(ITEMS + name, "specials/" + art))
    for n, c in enumerate(COLOURS, 1):
        out.resource(ITEMS + "colorhunter%d" % n,
                     special_piece(ITEMS + "colorhunter%d" % n, "specials/colorhunter_" + c))
    out.resource(ITEMS + "rotorfly", rotor_flight(ITEMS + "rotorfly", None))
    for name, art in [("MiniBomb", "mini_bomb"), ("Bomb", "bomb"), ("MedBomb", "med_bomb"), ("BigBomb", "big_bomb"),
                      ("HRocket", "hrocket"), ("Rocket", "column_rocket"), ("XCross", "cross")]:
        path = ITEMS + "rotor_%s_fly" % name
        out.resource(path, rotor_flight(path, "specials/" + art))

    # goal icons (only their sprite is read)
    out.resource(CI + "column_row_breaker", plain_object(CI + "column_row_breaker", "specials/column_row", "Item"))
    out.resource(CI + "generic_bomb", plain_object(CI + "generic_bomb", "specials/bomb", "Item"))
    out.resource(CI + "generic_cross", plain_object(CI + "generic_cross", "specials/cross", "Item"))

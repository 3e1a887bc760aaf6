"""The blockers that sit in a cell in place of a piece (breakables and their
skins, rocket toys, toy mines, lego boxes), with the bad friend's corrupted
variants; the waffles under a piece and the cages over one; and their
templates.
"""
import math

from .core import (COLOURS, PAL, RAINBOW, SHAPE_OF, Svg, corrupt, glossy_shape, lighten, mix, num, poly_path,
                   rounded_poly, shape_symbol, star_points)
from .templates import CI, SKINS, K, animator, piece, plain_object, state, write_controllers


def aura(svg, strength=1.0):
    """The bad friend's dark glow behind a corrupted object."""
    with svg.raw():
        g = svg.rad(50, 52, 52, [(0, "#c040ff", 0.8 * strength), (0.7, "#9020e0", 0.6 * strength),
                                 (1, "#5a0090", 0)])
        svg.put("circle", cx=50, cy=52, r=52, fill=g)


def veins(svg):
    """Glowing cracks of corruption over an object."""
    with svg.raw():
        for d in ("M 18 30 L 28 38 L 25 47 L 34 55", "M 80 24 L 72 34 L 78 42", "M 64 84 L 60 74 L 68 66 L 64 58"):
            svg.put("path", d=d, fill="none", stroke="#2a0046", stroke_width=5, stroke_linecap="round",
                    stroke_linejoin="round", opacity=0.85)
            svg.put("path", d=d, fill="none", stroke="#ff5cf0", stroke_width=1.8, stroke_linecap="round",
                    stroke_linejoin="round")


def chains(svg):
    """Chains across an object that cannot move."""
    def link_row(x0, y0, x1, y1, n):
        ang = math.degrees(math.atan2(y1 - y0, x1 - x0))
        for i in range(n):
            t = (i + 0.5) / n
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            ry = 3.6 if i % 2 == 0 else 1.6
            rot = "rotate(%s %s %s)" % (num(ang), num(x), num(y))
            svg.put("ellipse", cx=x, cy=y, rx=6.5, ry=ry, fill="none", stroke="#1c0a2a", stroke_width=4.2,
                    transform=rot)
            svg.put("ellipse", cx=x, cy=y, rx=6.5, ry=ry, fill="none", stroke="#b9a6d6", stroke_width=2,
                    transform=rot)
    with svg.raw():
        link_row(6, 12, 94, 88, 9)
        link_row(94, 12, 6, 88, 9)
        svg.put("circle", cx=50, cy=50, r=7, fill="#6d5a8a", stroke="#1c0a2a", stroke_width=3)
        svg.put("circle", cx=48, cy=48, r=2.5, fill="#ffffff", opacity=0.7)


def bad_variant(draw, level):
    """`draw` redrawn corrupted: level 1 chained (cannot move), level 2 free."""
    svg = Svg(100, cmap=corrupt)
    aura(svg, 1.0 if level == 1 else 0.8)
    draw(svg)
    veins(svg)
    if level == 1:
        chains(svg)
    return svg


def plain(draw):
    svg = Svg(100)
    draw(svg)
    return svg


def pillow_path(x0, y0, x1, y1, bulge):
    """A square with softly bulging sides."""
    mx, my = (x0 + x1) / 2.0, (y0 + y1) / 2.0
    return ("M %s %s Q %s %s %s %s Q %s %s %s %s Q %s %s %s %s Q %s %s %s %s Z" % tuple(num(v) for v in (
        x0, y0, mx, y0 - bulge, x1, y0, x1 + bulge, my, x1, y1, mx, y1 + bulge, x0, y1, x0 - bulge, my, x0, y0)))


def draw_breakable(svg):
    """The plain breakable: a puffy sugar block, pink and cream."""
    d = pillow_path(11, 12, 89, 88, 6)
    glossy_shape(svg, d, "#fff4fa", "#ffc4de", "#f07fb2", "#a8306e", gloss=(50, 18, 0.82, 0.42), spark=(24, 22, 4))
    # a cream band across the middle, like a filled sponge cake
    svg.put("path", d="M 12 44 Q 50 50 88 44 L 88 58 Q 50 64 12 58 Z", fill="#fff2c8", stroke="#e8a8c8",
            stroke_width=1.8)
    svg.put("path", d="M 16 47 Q 50 53 84 47", fill="none", stroke="#ffffff", stroke_width=2, opacity=0.9,
            stroke_linecap="round")
    for x, y, c in ((28, 28, "#ff5f8a"), (44, 24, "#5bc8ff"), (62, 30, "#ffd21f"), (74, 22, "#35c94a"),
                    (34, 74, "#a34dff"), (56, 78, "#ff9424"), (70, 72, "#ff5f8a")):
        svg.put("rect", x=x - 3.5, y=y - 1.5, width=7, height=3, rx=1.5, fill=c,
                transform="rotate(%s %s %s)" % ((x * 7) % 90 - 45, num(x), num(y)))


def draw_crate(svg):
    glossy_shape(svg, rounded_poly([(10, 10), (90, 10), (90, 90), (10, 90)], 8), "#f2c27e", "#c98a43", "#8a5522",
                 "#4f2c0c", spark=(20, 18, 3))
    for y in (33, 56):
        svg.put("line", x1=14, y1=y, x2=86, y2=y, stroke="#6b3d14", stroke_width=2.5, opacity=0.7)
    svg.put("rect", x=16, y=16, width=68, height=68, rx=3, fill="none", stroke="#6b3d14", stroke_width=4)
    svg.put("path", d="M 20 80 L 80 20", stroke="#6b3d14", stroke_width=9, stroke_linecap="round")
    svg.put("path", d="M 20 80 L 80 20", stroke="#e0a860", stroke_width=5, stroke_linecap="round")
    for x, y in ((18, 18), (82, 18), (18, 82), (82, 82)):
        svg.put("circle", cx=x, cy=y, r=3, fill="#5a5f78", stroke="#2a2d40", stroke_width=1)


def draw_cardboard(svg):
    glossy_shape(svg, rounded_poly([(9, 14), (91, 14), (91, 90), (9, 90)], 6), "#f5dcae", "#d9ad6c", "#a87838",
                 "#5e3e14", spark=(20, 22, 3))
    svg.put("path", d="M 9 30 L 91 30", stroke="#a87838", stroke_width=2.5)
    svg.put("rect", x=42, y=14, width=16, height=40, fill="#c4d8f0", stroke="#7f93b5", stroke_width=1.5, opacity=0.9)
    svg.put("path", d="M 22 66 L 34 66 M 22 73 L 40 73", stroke="#7a5626", stroke_width=3, stroke_linecap="round")
    svg.put("path", d="M 66 62 L 72 56 L 78 62 M 72 56 L 72 76", fill="none", stroke="#7a5626", stroke_width=3,
            stroke_linecap="round", stroke_linejoin="round")


def draw_ice(svg):
    d = rounded_poly([(10, 10), (90, 10), (90, 90), (10, 90)], 12)
    glossy_shape(svg, d, "#f2fdff", "#a6e6ff", "#4cb2e8", "#1d6ea8", gloss=(50, 20, 0.8, 0.45), spark=(22, 22, 5))
    svg.put("path", d="M 30 70 L 44 56 L 40 46 L 54 36", fill="none", stroke="#ffffff", stroke_width=2.5,
            stroke_linecap="round", stroke_linejoin="round", opacity=0.9)
    svg.put("path", d="M 44 56 L 58 62", fill="none", stroke="#ffffff", stroke_width=2, stroke_linecap="round",
            opacity=0.8)
    svg.put("path", d="M 74 30 L 80 44", stroke="#ffffff", stroke_width=3, stroke_linecap="round", opacity=0.7)


def draw_cushion(svg):
    d = pillow_path(12, 12, 88, 88, 9)
    glossy_shape(svg, d, "#e6b8ff", "#a557e0", "#6a249c", "#3e0f63", gloss=(50, 20, 0.78, 0.4), spark=(24, 22, 4))
    for (x1, y1, x2, y2) in ((50, 50, 20, 20), (50, 50, 80, 20), (50, 50, 20, 80), (50, 50, 80, 80)):
        svg.put("line", x1=x1, y1=y1, x2=x2, y2=y2, stroke="#6a249c", stroke_width=2, opacity=0.6)
    svg.put("circle", cx=50, cy=50, r=7, fill="#ffd21f", stroke="#7a4a00", stroke_width=2)
    svg.put("circle", cx=48, cy=48, r=2.2, fill="#ffffff")


def draw_bubble(svg):
    svg.put("circle", cx=51.5, cy=54.5, r=41, fill="#000000", opacity=0.2)
    g = svg.rad(40, 38, 50, [(0, "#ffffff", 0.25), (0.7, "#bfe8ff", 0.5), (0.92, "#9fd0ff", 0.85), (1, "#e0a0ff")])
    svg.put("circle", cx=50, cy=50, r=41, fill=g, stroke="#6f8fd8", stroke_width=3)
    ring = svg.lin(10, 10, 90, 90, [(0, "#ff9ad0"), (0.3, "#ffe27a"), (0.6, "#8ff0b0"), (1, "#88b8ff")])
    svg.put("circle", cx=50, cy=50, r=36, fill="none", stroke=ring, stroke_width=3, opacity=0.7)
    svg.put("ellipse", cx=34, cy=30, rx=12, ry=7, fill="#ffffff", opacity=0.85, transform="rotate(-35 34 30)")
    svg.put("circle", cx=66, cy=70, r=4, fill="#ffffff", opacity=0.6)


def draw_cookie(svg):
    svg.put("circle", cx=51.5, cy=54.5, r=41, fill="#000000", opacity=0.25)
    g = svg.rad(38, 36, 56, [(0, "#ffe3a8"), (0.6, "#e0a24e"), (1, "#a8641e")], fx=38, fy=36)
    d = rounded_poly(star_points(50, 50, 42, 39, 14), 3)
    svg.put("path", d=d, fill=g, stroke="#6a3a0c", stroke_width=3, stroke_linejoin="round")
    for x, y, r in ((34, 34, 5), (60, 30, 4), (68, 56, 5.5), (42, 64, 5), (28, 52, 3.5), (54, 48, 3), (56, 72, 3.5)):
        svg.put("circle", cx=x, cy=y, r=r, fill="#5a2e0e")
        svg.put("circle", cx=x - r * 0.3, cy=y - r * 0.3, r=r * 0.35, fill="#a0643a")
    svg.put("ellipse", cx=30, cy=24, rx=8, ry=4, fill="#ffffff", opacity=0.45, transform="rotate(-30 30 24)")


def draw_pot(svg):
    with svg.group("translate(1.5 4.5)"):
        svg.put("path", d="M 22 48 L 78 48 L 70 92 L 30 92 Z", fill="#000000", opacity=0.25)
    # flower
    svg.put("path", d="M 50 50 Q 48 36 50 28", fill="none", stroke="#2f9a3a", stroke_width=4, stroke_linecap="round")
    svg.put("ellipse", cx=40, cy=40, rx=8, ry=4, fill="#45c24e", stroke="#1f6a28", stroke_width=1.5,
            transform="rotate(30 40 40)")
    for a in range(0, 360, 60):
        x = 50 + 10 * math.cos(math.radians(a))
        y = 22 + 10 * math.sin(math.radians(a))
        svg.put("circle", cx=x, cy=y, r=7, fill="#ff7fb0", stroke="#b0306a", stroke_width=1.8)
    svg.put("circle", cx=50, cy=22, r=6, fill="#ffd21f", stroke="#a86f00", stroke_width=1.8)
    g = svg.lin(22, 0, 78, 0, [(0, "#ffb58a"), (0.4, "#e0703a"), (1, "#9a3e14")])
    svg.put("path", d="M 26 56 L 74 56 L 67 90 Q 66 92 64 92 L 36 92 Q 34 92 33 90 Z", fill=g, stroke="#5a2206",
            stroke_width=3, stroke_linejoin="round")
    svg.put("rect", x=20, y=46, width=60, height=13, rx=4, fill=g, stroke="#5a2206", stroke_width=3)
    svg.put("rect", x=24, y=48.5, width=30, height=3, rx=1.5, fill="#ffffff", opacity=0.5)


def draw_gift(svg):
    glossy_shape(svg, rounded_poly([(10, 24), (90, 24), (90, 90), (10, 90)], 8), "#a6f0c4", "#2fbf72", "#138a4c",
                 "#0a5530", spark=(18, 30, 3))
    svg.put("rect", x=44, y=24, width=12, height=66, fill="#ffd21f", stroke="#a86f00", stroke_width=2)
    svg.put("rect", x=6, y=22, width=88, height=16, rx=4, fill="#41d487", stroke="#0a5530", stroke_width=3)
    svg.put("rect", x=44, y=22, width=12, height=16, fill="#ffd21f", stroke="#a86f00", stroke_width=2)
    for sx in (-1, 1):
        svg.put("path", d="M 50 22 C %s 4, %s 6, %s 18 Z" % (num(50 + sx * 8), num(50 + sx * 24), num(50 + sx * 20)),
                fill="#ffd21f", stroke="#a86f00", stroke_width=2.2, stroke_linejoin="round")


# The skins a level can dress its breakables in (breakable1..8).
BREAKABLE_SKINS = [draw_crate, draw_cardboard, draw_ice, draw_cushion, draw_bubble, draw_cookie, draw_pot,
                   draw_gift]


# ---- rocket toys (colour n, or the generic one)

def draw_rocket_toy(colour):
    def draw(svg):
        if colour:
            light, base, dark, rim = PAL[colour]
        else:
            light, base, dark, rim = "#ffffff", "#d8def0", "#8c94b8", "#3c4262"
        svg.put("ellipse", cx=50, cy=92, rx=26, ry=5, fill="#000000", opacity=0.25)
        with svg.group("translate(50 52) scale(1.25)"):
            fin = svg.lin(0, 8, 0, 32, [(0, light), (0.5, base), (1, dark)])
            for sx in (-1, 1):
                svg.put("path", d="M %s 4 Q %s 12 %s 32 L %s 25 Z" % (num(12 * sx), num(26 * sx), num(24 * sx),
                                                                    num(11 * sx)),
                        fill=fin, stroke=rim, stroke_width=2.2, stroke_linejoin="round")
            bg = svg.lin(-15, 0, 15, 0, [(0, light), (0.35, base), (1, dark)])
            svg.put("path", d="M 0 -34 C 14 -25, 16 -10, 15 8 L 13 26 Q 13 29 10 29 L -10 29 Q -13 29 -13 26 "
                              "L -15 8 C -16 -10, -14 -25, 0 -34 Z", fill=bg, stroke=rim, stroke_width=2.4,
                    stroke_linejoin="round")
            svg.put("path", d="M 0 -34 C 7 -30, 11 -23, 12 -18 Q 0 -13 -12 -18 C -11 -23, -7 -30, 0 -34 Z",
                    fill="#ffffff", stroke=rim, stroke_width=2.2, stroke_linejoin="round", opacity=0.95)
            svg.put("circle", cx=0, cy=0, r=10, fill="#ffffff", stroke=rim, stroke_width=2.2)
            if colour:
                shape_symbol(svg, SHAPE_OF[colour], 0, 0.5, 14, base, rim, 1.6)
            else:
                for i, c in enumerate(RAINBOW):
                    a = math.radians(i * 60 - 90)
                    svg.put("circle", cx=5 * math.cos(a), cy=5 * math.sin(a), r=2.6, fill=c)
            svg.put("path", d="M -8 -20 C -10 -10, -10 4, -9 16", fill="none", stroke="#ffffff", stroke_width=2.6,
                    stroke_linecap="round", opacity=0.75)
            svg.put("rect", x=-14, y=14, width=28, height=5, fill="#ffffff", opacity=0.5)
            svg.put("path", d="M -7 29 L -9 34 L 9 34 L 7 29 Z", fill="#5a607e", stroke=rim, stroke_width=1.8,
                    stroke_linejoin="round")
    return draw


# ---- toy mines: a round spiked toy; each layer left is one lit lamp, and the
# outer layers add armour bands.

MINE_SKINS = {
    "": ("#c8d2ea", "#7d8bb0", "#3e4868", "#1d2238", "#ffe14d"),   # steel
    "a": ("#ffb0a8", "#e8403a", "#8e1414", "#4a0606", "#fff1a0"),  # red toy
    "b": ("#b8f0a0", "#4cb844", "#1e6a1e", "#0c3a0c", "#fffbd0"),  # green
    "c": ("#ffe9a0", "#e8b020", "#94620a", "#4e3000", "#ffffff"),  # gold
    "d": ("#ffc8ec", "#f060b8", "#9a1e6e", "#520a3a", "#fffbd0"),  # pink
    "e": ("#a8f4f0", "#2cbab4", "#0e6a66", "#053836", "#fff6a0"),  # teal
}


def draw_toymine(layers, skin):
    light, base, dark, rim, lamp = MINE_SKINS[skin]

    def draw(svg):
        cx, cy, r = 50, 53, 30
        svg.put("circle", cx=cx + 1.5, cy=cy + 4.5, r=r + 6, fill="#000000", opacity=0.25)
        # spikes: more of them as the layers grow
        n = 6 + 2 * min(layers, 4)
        for i in range(n):
            a = math.radians(i * 360.0 / n - 90)
            tx, ty = cx + (r + 12) * math.cos(a), cy + (r + 12) * math.sin(a)
            bx1, by1 = cx + r * math.cos(a - 0.22), cy + r * math.sin(a - 0.22)
            bx2, by2 = cx + r * math.cos(a + 0.22), cy + r * math.sin(a + 0.22)
            svg.put("path", d=rounded_poly([(tx, ty), (bx2, by2), (bx1, by1)], 3), fill=base, stroke=rim,
                    stroke_width=2.2, stroke_linejoin="round")
        g = svg.rad(cx - 10, cy - 12, r * 1.5, [(0, light), (0.5, base), (1, dark)], fx=cx - 10, fy=cy - 12)
        svg.put("circle", cx=cx, cy=cy, r=r, fill=g, stroke=rim, stroke_width=3)
        # armour bands for the outer layers
        for k in range(max(0, layers - 1)):
            if k >= 3:
                break
            rr = r - 5 - k * 5
            svg.put("circle", cx=cx, cy=cy, r=rr, fill="none", stroke=dark, stroke_width=2.2, opacity=0.7)
        svg.put("ellipse", cx=cx - 11, cy=cy - 13, rx=9, ry=5, fill="#ffffff", opacity=0.65,
                transform="rotate(-35 %s %s)" % (num(cx - 11), num(cy - 13)))
        # a lamp per layer on an arc across the top, the face below
        for i in range(layers):
            t = (i - (layers - 1) / 2.0)
            a = math.radians(-90 + t * 26)
            lx, ly = cx + 19 * math.cos(a), cy + 6 + 19 * math.sin(a)
            svg.put("circle", cx=lx, cy=ly, r=4.4, fill=lamp, stroke=rim, stroke_width=1.8)
            svg.put("circle", cx=lx - 1.3, cy=ly - 1.3, r=1.4, fill="#ffffff")
        for sx in (-1, 1):
            svg.put("ellipse", cx=cx + sx * 8, cy=cy + 8, rx=3, ry=4, fill=rim)
            svg.put("circle", cx=cx + sx * 8 - 1, cy=cy + 6.6, r=1.1, fill="#ffffff")
        svg.put("path", d="M %s %s Q %s %s %s %s" % (num(cx - 4), num(cy + 16), num(cx), num(cy + 19), num(cx + 4),
                                                       num(cy + 16)),
                fill="none", stroke=rim, stroke_width=2.2, stroke_linecap="round")
    return draw


# ---- lego boxes: toy bricks in the six colours (and a generic white one);
# the skins change the stud layout.

LEGO_GENERIC = ("#ffffff", "#e6e9f4", "#a8aec8", "#4a5070")


def draw_lego(colour, skin):
    light, base, dark, rim = PAL[colour] if colour else LEGO_GENERIC

    def stud(svg, x, y, r):
        svg.put("ellipse", cx=x, cy=y + r * 0.35, rx=r, ry=r * 0.55, fill=dark, stroke=rim, stroke_width=2)
        svg.put("rect", x=x - r, y=y - r * 0.35, width=2 * r, height=r * 0.7, fill=dark)
        svg.put("line", x1=x - r, y1=y - r * 0.35, x2=x - r, y2=y + r * 0.35, stroke=rim, stroke_width=2)
        svg.put("line", x1=x + r, y1=y - r * 0.35, x2=x + r, y2=y + r * 0.35, stroke=rim, stroke_width=2)
        g = svg.lin(x - r, 0, x + r, 0, [(0, light), (1, base)])
        svg.put("ellipse", cx=x, cy=y - r * 0.35, rx=r, ry=r * 0.55, fill=g, stroke=rim, stroke_width=2)
        svg.put("ellipse", cx=x - r * 0.3, cy=y - r * 0.45, rx=r * 0.35, ry=r * 0.18, fill="#ffffff", opacity=0.8)

    # skin: (top of the brick, stud rows back to front as (xs, r))
    layout = {
        "": (32, [((32, 68), 10)]),
        "a": (34, [((32, 68), 8.5), ((32, 68), 8.5)]),
        "b": (24, [((36, 64), 9)]),
        "c": (32, [((50,), 15)]),
        "d": (40, [((24, 42, 58, 76), 6.5)]),
    }[skin]

    def draw(svg):
        top, rows = layout
        body = rounded_poly([(10, top), (90, top), (90, 90), (10, 90)], 7)
        glossy_shape(svg, body, light, base, dark, rim, gloss=(50, top + 4, 0.86, 0.36), top=top)
        for k, (xs, r) in enumerate(rows):
            y = top - 0.9 * r + 3 - (len(rows) - 1 - k) * 7
            for x in xs:
                stud(svg, x, y, r)
        # the colour's shape on the front, so the colour reads without hue
        mid = (top + 90) / 2.0 + 3
        if colour:
            shape_symbol(svg, SHAPE_OF[colour], 50, mid, min(30, (90 - top) * 0.62), lighten(base, 0.55), rim, 2.4)
        else:
            svg.put("rect", x=30, y=mid - 6, width=40, height=12, rx=6, fill="#c6cbe0", stroke=rim, stroke_width=2)
    return draw


# ---- waffles: the floor layers under a piece (96 px, exactly one cell)

WAFFLE_SKINS = {  # base, dark, rim
    "": ("#f0b44a", "#b8741a", "#6e3e06"),    # golden waffle
    "a": ("#8fd8f5", "#3f9fd0", "#1b5e8a"),   # soap foam
    "b": ("#a6e070", "#5fa830", "#2d6410"),   # green honeycomb jelly
}


def art_waffle(layers, skin):
    base, dark, rim = WAFFLE_SKINS[skin]
    svg = Svg(96)
    # deeper layers are darker and more opaque
    body = [lighten(base, 0.2), mix(base, dark, 0.3), mix(base, dark, 0.75)][layers - 1]
    op = [0.7, 0.88, 1.0][layers - 1]
    g = svg.lin(0, 2, 0, 94, [(0, lighten(body, 0.35)), (1, body)])
    svg.put("rect", x=3, y=3, width=90, height=90, rx=14, fill=g, stroke=rim, stroke_width=3, opacity=op)
    if skin == "a":
        for x, y, r in ((26, 28, 12), (62, 22, 9), (72, 60, 14), (34, 66, 10), (50, 44, 7), (20, 48, 5),
                        (80, 34, 5), (56, 80, 6)):
            svg.put("circle", cx=x, cy=y, r=r, fill="#ffffff", opacity=0.35, stroke="#ffffff", stroke_width=2)
            svg.put("circle", cx=x - r * 0.35, cy=y - r * 0.35, r=r * 0.25, fill="#ffffff", opacity=0.9)
    elif skin == "b":
        for row in range(4):
            for col in range(4):
                x = 18 + col * 20 + (10 if row % 2 else 0)
                y = 16 + row * 21
                if x > 86:
                    continue
                hexp = [(x + 8 * math.cos(math.radians(a)), y + 8 * math.sin(math.radians(a)))
                        for a in range(30, 390, 60)]
                svg.put("path", d=poly_path(hexp), fill=dark, opacity=0.35, stroke=lighten(base, 0.5),
                        stroke_width=1.5)
    else:
        for i in range(4):
            for j in range(4):
                x, y = 12 + j * 19, 12 + i * 19
                svg.put("rect", x=x, y=y, width=15, height=15, rx=3, fill=dark, opacity=0.55)
                svg.put("rect", x=x + 1, y=y + 1, width=13, height=4, rx=2, fill="#000000", opacity=0.18)
    # each extra layer shows as one more frame inside the edge
    for i in range(1, layers):
        inset = 3 + 5 * i
        svg.put("rect", x=inset, y=inset, width=96 - 2 * inset, height=96 - 2 * inset, rx=max(4, 14 - 4 * i),
                fill="none", stroke=lighten(base, 0.45), stroke_width=2.5, opacity=0.9)
    # the number of layers as notches along the bottom edge
    for i in range(layers):
        x = 48 + (i - (layers - 1) / 2.0) * 12
        svg.put("circle", cx=x, cy=86, r=3.5, fill="#ffffff", stroke=rim, stroke_width=1.5, opacity=0.95)
    svg.put("rect", x=10, y=6, width=50, height=4, rx=2, fill="#ffffff", opacity=0.5)
    return svg


# ---- cages

def art_cage(kind):
    """kind 0: the level's cage; 1, 2: the bad friend's thorny cages."""
    svg = Svg(100)
    if kind == 0:
        bar, bar_hi, ink = "#8f99b8", "#eef2ff", "#2a3048"
    else:
        bar, bar_hi, ink = "#7a2aa8", "#e4a8ff", "#1c0530"
    if kind:
        g = svg.rad(50, 50, 56, [(0, "#9a30ff", 0.0), (0.7, "#6a10b0", 0.15 * kind), (1, "#2a0050", 0.55)])
        svg.put("rect", x=2, y=2, width=96, height=96, rx=16, fill=g)
    w = 7 if kind < 2 else 9
    svg.put("rect", x=5, y=5, width=90, height=90, rx=14, fill="none", stroke=ink, stroke_width=w + 4)
    svg.put("rect", x=5, y=5, width=90, height=90, rx=14, fill="none", stroke=bar, stroke_width=w)
    svg.put("rect", x=5, y=5, width=90, height=90, rx=14, fill="none", stroke=bar_hi, stroke_width=2, opacity=0.8)
    xs = (28, 50, 72)
    for x in xs:
        svg.put("line", x1=x, y1=7, x2=x, y2=93, stroke=ink, stroke_width=w + 1)
        svg.put("line", x1=x, y1=7, x2=x, y2=93, stroke=bar, stroke_width=w - 3)
        svg.put("line", x1=x - 1, y1=9, x2=x - 1, y2=91, stroke=bar_hi, stroke_width=1.6, opacity=0.8)
    if kind == 2:
        svg.put("line", x1=7, y1=50, x2=93, y2=50, stroke=ink, stroke_width=w + 1)
        svg.put("line", x1=7, y1=50, x2=93, y2=50, stroke=bar, stroke_width=w - 3)
    if kind:
        for (x, y, a) in ((28, 28, 0), (72, 40, 180), (50, 66, 0), (28, 78, 180), (72, 82, 0), (50, 20, 180)):
            svg.put("path", d=poly_path([(x, y - 4), (x + (9 if a == 0 else -9), y), (x, y + 4)]), fill=bar_hi,
                    stroke=ink, stroke_width=1.5, stroke_linejoin="round")
    # the padlock
    svg.put("path", d="M 41 76 L 41 68 Q 41 59 50 59 Q 59 59 59 68 L 59 76", fill="none", stroke=ink,
            stroke_width=7)
    svg.put("path", d="M 41 76 L 41 68 Q 41 59 50 59 Q 59 59 59 68 L 59 76", fill="none", stroke="#c9cfe6",
            stroke_width=3.5)
    lg = svg.lin(0, 72, 0, 94, [(0, "#ffe68a"), (0.5, "#f0b020"), (1, "#a06800")])
    if kind:
        lg = svg.lin(0, 72, 0, 94, [(0, "#f0a8ff"), (0.5, "#b040e0"), (1, "#5a0a8a")])
    svg.put("rect", x=35, y=72, width=30, height=22, rx=5, fill=lg, stroke=ink, stroke_width=3)
    svg.put("circle", cx=50, cy=81, r=3.2, fill=ink)
    svg.put("rect", x=48.6, y=81, width=2.8, height=7, rx=1.2, fill=ink)
    svg.put("rect", x=38, y=74.5, width=14, height=3, rx=1.5, fill="#ffffff", opacity=0.7)
    return svg


WAFFLE_CONTROLLER = "Anim/Waffle"


def controllers():
    """The layers' clip "waffle": it pulses the drawn sprite (a squash and
    a spring back) and hands over to "idle", which holds the picture at its
    own size and nothing else."""
    def keys(*pairs):
        return [K(t, v) for t, v in pairs]
    waffle = state(0.42, rotation=keys((0, 0), (0.08, -6), (0.18, 5), (0.3, -2), (0.42, 0)))
    waffle["tracks"]["spriteScale"] = {
        "x": keys((0, 0.7), (0.1, 1.18), (0.2, 0.92), (0.31, 1.04), (0.42, 1)),
        "y": keys((0, 0.7), (0.1, 0.9), (0.2, 1.12), (0.31, 0.98), (0.42, 1)),
    }
    waffle["events"] = [{"time": 0.42, "method": "Play", "arg": "idle"}]
    idle = {"length": 0, "tracks": {"spriteScale": {"x": [K(0, 1)], "y": [K(0, 1)]}}}
    return {WAFFLE_CONTROLLER: {"idle": idle, "waffle": waffle}}


DEFAULT_STATE = {WAFFLE_CONTROLLER: "idle"}


def build(out):
    out.art("blockers/breakable", plain(draw_breakable))
    out.art("blockers/breakable_bad", bad_variant(draw_breakable, 1))
    out.art("blockers/breakable_bad2", bad_variant(draw_breakable, 2))
    for i, fn in enumerate(BREAKABLE_SKINS):
        out.art("blockers/breakable_%d" % (i + 1), plain(fn))
    for c in COLOURS + ["generic"]:
        draw = draw_rocket_toy(None if c == "generic" else c)
        out.art("blockers/rocket_" + c, plain(draw))
        out.art("blockers/rocket_%s_bad" % c, bad_variant(draw, 2))
    for n in range(1, 7):
        for v in ["", "a", "b", "c", "d", "e"]:
            out.art("blockers/toymine_%d%s" % (n, v), plain(draw_toymine(n, v)))
    for n in range(1, 4):
        out.art("blockers/toymine_%d_bad" % n, bad_variant(draw_toymine(n, ""), 2))
    for c in COLOURS + ["generic"]:
        col = None if c == "generic" else c
        out.art("blockers/lego_" + c, plain(draw_lego(col, "")))
        for v in "abcd":
            out.art("blockers/lego_%s_%s" % (c, v), plain(draw_lego(col, v)))
        out.art("blockers/lego_%s_bad" % c, bad_variant(draw_lego(col, ""), 1))
        out.art("blockers/lego_%s_bad2" % c, bad_variant(draw_lego(col, ""), 2))
    for n in range(1, 4):
        for v in ["", "a", "b"]:
            out.art("blockers/waffle_%d%s" % (n, v), art_waffle(n, v))
    out.art("blockers/cage", art_cage(0))
    out.art("blockers/cage_bad", art_cage(1))
    out.art("blockers/cage_bad2", art_cage(2))

    out.resource(CI + "breakable", piece(CI + "breakable", "blockers/breakable"))
    out.resource(CI + "BADbreakable", piece(CI + "BADbreakable", "blockers/breakable_bad"))
    out.resource(CI + "BAD2breakable", piece(CI + "BAD2breakable", "blockers/breakable_bad2"))
    for n in range(1, 9):
        out.resource(SKINS + "breakable%d" % n, piece(SKINS + "breakable%d" % n, "blockers/breakable_%d" % n))
    for key, c in [(str(n), COLOURS[n - 1]) for n in range(1, 7)] + [("generic", "generic")]:
        out.resource(CI + "rocket_" + key, piece(CI + "rocket_" + key, "blockers/rocket_" + c))
        out.resource(CI + "BADrocket_" + key, piece(CI + "BADrocket_" + key, "blockers/rocket_%s_bad" % c))
        out.resource(CI + "lego_box_" + key, piece(CI + "lego_box_" + key, "blockers/lego_" + c))
        out.resource(CI + "BADlego_box_" + key, piece(CI + "BADlego_box_" + key, "blockers/lego_%s_bad" % c))
        out.resource(CI + "BAD2lego_box_" + key, piece(CI + "BAD2lego_box_" + key, "blockers/lego_%s_bad2" % c))
        for v in "abcd":
            path = SKINS + "lego_box_%s%s" % (key, v)
            out.resource(path, piece(path, "blockers/lego_%s_%s" % (c, v)))
    for n in range(1, 7):
        out.resource(CI + "toymine_%d" % n, piece(CI + "toymine_%d" % n, "blockers/toymine_%d" % n))
        for v in "abcde":
            path = SKINS + "toymine_%d%s" % (n, v)
            out.resource(path, piece(path, "blockers/toymine_%d%s" % (n, v)))
    for n in range(1, 4):
        out.resource(CI + "BADtoymine_%d" % n, piece(CI + "BADtoymine_%d" % n, "blockers/toymine_%d_bad" % n))
    # waffles and cages sit on a cell with its piece: not pieces themselves;
    # they shake when they lose a layer and spring in when they grow
    write_controllers(out, controllers(), DEFAULT_STATE)
    for n in range(1, 4):
        for v in ["", "a", "b"]:
            path = (CI + "waffle_%d" % n) if not v else (SKINS + "waffle_%d%s" % (n, v))
            obj = plain_object(path, "blockers/waffle_%d%s" % (n, v), "Waffle", 0, extra=[{"type": "Waffle"}])
            obj["components"].append(animator(WAFFLE_CONTROLLER))
            out.resource(path, obj)
    for name, art in [("Locked", "cage"), ("BADLocked", "cage_bad"), ("BADLocked2", "cage_bad2")]:
        obj = plain_object(CI + name, "blockers/" + art, "Cage", 0, extra=[{"type": "Cage"}])
        obj["components"].append(animator(WAFFLE_CONTROLLER))
        out.resource(CI + name, obj)

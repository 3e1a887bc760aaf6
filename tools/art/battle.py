"""The battle beside the board and the header above it: the figures' stands
and the bad friend's cage, the two health bars, the charge rings, the
bullets, the flying star and coin, the header's panel and star bar, the
friend-colour blocks; with the templates and controllers that use them.
"""
import math

from .core import PAL, Svg, darken, lighten, num, rounded_poly, star_points
from .templates import K, animator, plain_object, sprite, state

ART = "battle/"


def stand(top, side, rim, glow=None):
    svg = Svg(300, 90)
    svg.put("ellipse", cx=150, cy=58, rx=140, ry=28, fill="#000000", opacity=0.25)
    svg.put("path", d="M 14 40 L 14 56 C 14 84, 286 84, 286 56 L 286 40 Z",
            fill=svg.lin(0, 40, 0, 84, [(0, side), (1, darken(side, 0.35))]), stroke=rim, stroke_width=4)
    svg.put("ellipse", cx=150, cy=40, rx=136, ry=26, fill=svg.lin(0, 14, 0, 66, [(0, lighten(top, 0.3)),
                                                                                     (1, top)]),
            stroke=rim, stroke_width=4)
    svg.put("ellipse", cx=130, cy=34, rx=90, ry=12, fill="#ffffff", opacity=0.22)
    if glow:
        for x0, pts in ((70, [(70, 50), (84, 62), (78, 74)]), (200, [(200, 54), (214, 66), (226, 60)])):
            svg.put("path", d="M " + " L ".join("%s %s" % (num(x), num(y)) for x, y in pts), fill="none",
                    stroke=glow, stroke_width=4, stroke_linecap="round", opacity=0.9)
    else:
        for x in range(40, 270, 26):
            svg.put("path", d="M %s 28 l -4 -8 M %s 28 l 4 -9" % (num(x), num(x + 6)), stroke=darken(top, 0.35),
                    stroke_width=3, stroke_linecap="round", fill="none")
    return svg


def bar_frame():
    svg = Svg(360, 64)
    svg.put("rect", x=3, y=5, width=354, height=56, rx=28, fill="#000000", opacity=0.3)
    svg.put("rect", x=2, y=2, width=354, height=56, rx=28, fill="#2a2444", stroke="#151028", stroke_width=4)
    svg.put("rect", x=10, y=10, width=338, height=40, rx=20, fill="#120e22")
    return svg


def bar_fill(light, base, dark):
    svg = Svg(338, 40)
    svg.put("rect", x=0, y=0, width=338, height=40, rx=20, fill=svg.lin(0, 0, 0, 40, [(0, light), (0.5, base),
                                                                                         (1, dark)]))
    svg.put("rect", x=10, y=5, width=318, height=10, rx=5, fill="#ffffff", opacity=0.35)
    return svg


def heart(fill, rim, horns=False):
    svg = Svg(80, 80)
    d = ("M 40 70 C 28 62, 6 48, 6 28 C 6 16, 15 8, 25 8 C 32 8, 37 12, 40 18 "
         "C 43 12, 48 8, 55 8 C 65 8, 74 16, 74 28 C 74 48, 52 62, 40 70 Z")
    if horns:
        for sx in (-1, 1):
            svg.put("path", d=rounded_poly([(40 + sx * 10, 14), (40 + sx * 30, -2), (40 + sx * 24, 18)], 2),
                    fill="#d8d0e8", stroke="#2a1f3d", stroke_width=3)
    svg.put("path", d=d, fill=svg.lin(0, 8, 0, 70, [(0, lighten(fill, 0.4)), (1, darken(fill, 0.2))]), stroke=rim,
            stroke_width=4)
    svg.put("ellipse", cx=24, cy=22, rx=8, ry=5, fill="#ffffff", opacity=0.8, transform="rotate(-35 24 22)")
    return svg


def ring(col, width=16, full=True):
    svg = Svg(150, 150)
    if full:
        svg.put("circle", cx=75, cy=75, r=66, fill="none", stroke="#151028", stroke_width=width + 8)
        svg.put("circle", cx=75, cy=75, r=66, fill="none", stroke="#2a2444", stroke_width=width)
    else:
        svg.put("circle", cx=75, cy=75, r=66, fill="none", stroke=col, stroke_width=width - 4)
        svg.put("circle", cx=75, cy=75, r=70, fill="none", stroke="#ffffff", stroke_width=2, opacity=0.5)
    return svg


def bullet_friend():
    svg = Svg(90, 90)
    g = svg.rad(45, 45, 44, [(0, "#fff7c0", 0.95), (0.5, "#ffd21f", 0.5), (1, "#ffd21f", 0.0)])
    svg.put("circle", cx=45, cy=45, r=44, fill=g)
    svg.put("path", d=rounded_poly(star_points(45, 47, 30, 13), 3), fill=svg.lin(0, 15, 0, 77, [(0, "#fff6a8"),
                                                                                               (1, "#ff9a00")]),
            stroke="#9a5a00", stroke_width=3, stroke_linejoin="round")
    svg.put("circle", cx=38, cy=38, r=5, fill="#ffffff", opacity=0.9)
    return svg


def bullet_bad():
    svg = Svg(90, 90)
    g = svg.rad(45, 45, 44, [(0, "#ff8af0", 0.8), (0.55, "#b04cff", 0.45), (1, "#6a1fd0", 0.0)])
    svg.put("circle", cx=45, cy=45, r=44, fill=g)
    pts = []
    for k in range(16):
        a = math.radians(k * 22.5)
        r = 30 if k % 2 == 0 else 19
        pts.append((45 + r * math.cos(a), 45 + r * math.sin(a)))
    svg.put("path", d=rounded_poly(pts, 2), fill=svg.lin(0, 15, 0, 75, [(0, "#c86aff"), (1, "#4a1470")]),
            stroke="#2a0a48", stroke_width=3, stroke_linejoin="round")
    svg.put("circle", cx=45, cy=45, r=9, fill="#ffb0ff", opacity=0.9)
    return svg


def star_icon(light, base, rim):
    svg = Svg(80, 80)
    svg.put("path", d=rounded_poly(star_points(40, 43, 36, 16), 4), fill=svg.lin(0, 6, 0, 78, [(0, light),
                                                                                             (1, base)]),
            stroke=rim, stroke_width=4, stroke_linejoin="round")
    svg.put("ellipse", cx=32, cy=30, rx=7, ry=4, fill="#ffffff", opacity=0.7, transform="rotate(-30 32 30)")
    return svg


def coin():
    svg = Svg(72, 72)
    svg.put("circle", cx=36, cy=36, r=32, fill=svg.lin(0, 4, 0, 68, [(0, "#fff2a0"), (1, "#e89e00")]),
            stroke="#9a6400", stroke_width=4)
    svg.put("circle", cx=36, cy=36, r=21, fill="none", stroke="#9a6400", stroke_width=3, opacity=0.55)
    svg.put("path", d=rounded_poly(star_points(36, 37, 12, 5), 1), fill="#fff6c8", stroke="#9a6400",
            stroke_width=2)
    return svg


def header_panel():
    svg = Svg(1040, 120)
    svg.put("rect", x=4, y=8, width=1032, height=110, rx=36, fill="#000000", opacity=0.28)
    svg.put("rect", x=2, y=2, width=1036, height=108, rx=36,
            fill=svg.lin(0, 0, 0, 110, [(0, "#5a6fd8"), (1, "#2e3a8a")]), stroke="#1a2260", stroke_width=4)
    svg.put("rect", x=18, y=10, width=1004, height=30, rx=15, fill="#ffffff", opacity=0.14)
    for x in (250, 790):
        svg.put("rect", x=x - 2, y=20, width=4, height=72, rx=2, fill="#1a2260", opacity=0.5)
    return svg


def progress_frame():
    svg = Svg(500, 46)
    svg.put("rect", x=2, y=2, width=496, height=42, rx=21, fill="#151a4a", stroke="#0b1030", stroke_width=3)
    return svg


def progress_fill():
    svg = Svg(484, 30)
    svg.put("rect", x=0, y=0, width=484, height=30, rx=15, fill=svg.lin(0, 0, 0, 30, [(0, "#fff3a0"),
                                                                                         (0.5, "#ffc21f"),
                                                                                         (1, "#e08a00")]))
    svg.put("rect", x=8, y=4, width=468, height=8, rx=4, fill="#ffffff", opacity=0.45)
    return svg


def cage(front):
    svg = Svg(280, 300)
    bar = "#8a8fb0"
    if front:
        for x in range(34, 260, 36):
            svg.put("rect", x=x - 6, y=34, width=12, height=248, rx=6, fill=svg.lin(x - 6, 0, x + 6, 0, [
                (0, "#d8dcf0"), (0.5, bar), (1, "#4a5070")]), stroke="#2a2444", stroke_width=2)
        for y in (34, 160, 282):
            svg.put("rect", x=14, y=y - 10, width=252, height=20, rx=8, fill="#6a6f90", stroke="#2a2444",
                    stroke_width=3)
        svg.put("rect", x=116, y=140, width=48, height=40, rx=8, fill="#ffd21f", stroke="#2a1f3d", stroke_width=3)
        svg.put("circle", cx=140, cy=156, r=6, fill="#2a1f3d")
    else:
        svg.put("path", d="M 14 34 L 266 34 L 266 282 L 14 282 Z", fill="#2a1f3d", opacity=0.35)
        for x in range(52, 240, 36):
            svg.put("rect", x=x - 4, y=34, width=8, height=248, rx=4, fill="#4a4f70")
    return svg


def bubble_tail():
    """The speech bubble's tail, pointing down; the bubble turns it to its side."""
    svg = Svg(90, 70)
    svg.put("path", d="M 4 4 L 86 4 L 46 66 Z", fill="#6a4ee8", stroke="#35238f", stroke_width=5,
            stroke_linejoin="round")
    svg.put("path", d="M 18 2 L 72 2 L 46 46 Z", fill="#fffdf7")
    return svg


def build(out):
    out.art(ART + "stand_friend", stand("#6ad06a", "#9a7a5a", "#3a2a1a"))
    out.art(ART + "stand_bad", stand("#6a4a8a", "#3a2a4a", "#1a1028", glow="#ff5fd0"))
    out.art(ART + "health_frame", bar_frame())
    out.art(ART + "health_fill_friend", bar_fill("#b8ff8a", "#3ad24a", "#168a2c"))
    out.art(ART + "health_fill_bad", bar_fill("#ffa0d8", "#d03aa8", "#7a1070"))
    out.art(ART + "heart", heart("#ff3d52", "#850818"))
    out.art(ART + "heart_bad", heart("#8a3ac8", "#2a0a48", horns=True))
    out.art(ART + "charge_ring", ring(None))
    out.art(ART + "charge_fill", ring("#ffd21f", full=False))
    out.art(ART + "shot_fill", ring("#d03aa8", full=False))
    out.art(ART + "bullet_friend", bullet_friend())
    out.art(ART + "bullet_bad", bullet_bad())
    out.art(ART + "star", star_icon("#fff3a0", "#ffb000", "#9a5a00"))
    out.art(ART + "star_grey", star_icon("#c8cce0", "#7a809a", "#3a3f5a"))
    out.art(ART + "coin", coin())
    out.art(ART + "header_panel", header_panel())
    out.art(ART + "progress_frame", progress_frame())
    out.art(ART + "progress_fill", progress_fill())
    out.art(ART + "cage_front", cage(True))
    out.art(ART + "cage_back", cage(False))
    out.art(ART + "bubble_tail", bubble_tail())

    # The friend-colour blocks the charge ghosts fly to.
    for c, name in zip(["blue", "green", "orange", "purple", "red", "yellow"],
                       ["bluebox", "greenbox", "orangebox", "purplebox", "redbox", "yellowbox"]):
        out.resource("Itemsimg/" + name, plain_object("Itemsimg/" + name, "pieces/" + c, "UI", 30))
    # Flying icons: the star of the pre-win bonus (and the header's gold
    # marker), the coin of the gold flights, and the two bullets.
    out.resource("Prefabs/Icons/Star", plain_object("Prefabs/Icons/Star", ART + "star", "UI", 120))
    out.resource("Prefabs/Icons/Gold", plain_object("Prefabs/Icons/Gold", ART + "coin", "UI", 120))
    out.resource("Prefabs/Icons/Bullet1", plain_object("Prefabs/Icons/Bullet1", ART + "bullet_bad", "UI", 120))
    out.resource("Prefabs/Icons/Bullet2", plain_object("Prefabs/Icons/Bullet2", ART + "bullet_friend", "UI", 120))

    # The last-health warning pulses its bar.
    pulse = state(1.2, scale=[K(0, 1, 0, 0), K(0.15, 1.18, 0, 0), K(0.3, 1, 0, 0), K(0.45, 1.14, 0, 0),
                              K(0.6, 1, 0, 0), K(0.75, 1.1, 0, 0), K(1.2, 1, 0, 0)])
    still = state(0.1, scale=[K(0, 1, 0, 0), K(0.1, 1, 0, 0)])
    out.resource("Anim/UI/LeftMoves", {"default": "idle", "states": {"idle": still, "leftmoves": pulse}})

"""The map screen: its episode backdrops, the stage with the lobby friend,
the header's counters and icons, the side buttons, the play button, the
progress bars and the friend's rank badges, and the scene "Map" that lays
them out (assets/scenes/Map.json).

The backdrops are 3456 x 1920: the middle 1080 is the portrait screen, the
rest is more of the same country for wide windows. The path of stepping
stones that winds up to the stage is the way through the episode's levels.
"""
import math

from .core import Svg, darken, lighten, mix, num, poly_path, rounded_poly, star_points, sparkle_path, HEART_D
from . import map_scene

BG_W, BG_H = 3456, 1920
MID = BG_W / 2

# One theme per episode: sky top and bottom, far hills, near hills, ground,
# path stones, the accent of the decorations and what grows there.
EPISODES = [
    # sky top    sky low    far        near       ground     stone      accent     kind
    ("#7fc8ff", "#d8f1ff", "#8fd67a", "#5bbf55", "#49a847", "#f6e7c1", "#ff6f91", "meadow"),
    ("#56c2ff", "#bff0ff", "#f3d9a0", "#ffd98f", "#f2c777", "#fff6e0", "#27c2b3", "beach"),
    ("#ffb0c8", "#ffe7f0", "#d9a3ff", "#ff9fcf", "#ff86c1", "#fff3fb", "#ffd422", "candy"),
    ("#9fd6ff", "#eef8ff", "#c9def2", "#e4f1ff", "#d5e8fa", "#ffffff", "#6fb8ff", "snow"),
    ("#ffb36b", "#ffe3b0", "#d99a5c", "#e8a964", "#d69050", "#ffe2b5", "#35c94a", "desert"),
    ("#5d6fe0", "#b7a6ff", "#5a4bb5", "#6d5ccc", "#5b4ab8", "#d9d0ff", "#ffd422", "night"),
    ("#6fd0c4", "#d5fff6", "#3fa88c", "#2f9a7a", "#268a6a", "#e8fff3", "#ff9424", "jungle"),
    ("#ff8aa8", "#ffd0a0", "#b06adf", "#e66ab5", "#c9559f", "#ffe0f2", "#fff27a", "sunset"),
]


def _hills(svg, y, amp, waves, phase, fill, bottom=BG_H):
    pts = []
    steps = 72
    for i in range(steps + 1):
        x = BG_W * i / steps
        t = i / steps * math.pi * 2 * waves + phase
        pts.append((x, y - amp * (0.55 * math.sin(t) + 0.3 * math.sin(2.3 * t + 1.1) + 0.15 * math.sin(5.1 * t))))
    d = "M 0 %s " % num(bottom) + " ".join("L %s %s" % (num(x), num(yy)) for x, yy in pts)
    d += " L %s %s Z" % (num(BG_W), num(bottom))
    svg.put("path", d=d, fill=fill)


def _cloud(svg, cx, cy, s, op=0.9):
    with svg.group("translate(%s %s) scale(%s)" % (num(cx), num(cy), num(s)), opacity=op):
        svg.put("ellipse", cx=0, cy=18, rx=120, ry=34, fill="#ffffff")
        svg.put("circle", cx=-50, cy=0, r=46, fill="#ffffff")
        svg.put("circle", cx=10, cy=-22, r=60, fill="#ffffff")
        svg.put("circle", cx=70, cy=4, r=40, fill="#ffffff")


def _tree(svg, x, y, s, kind, accent):
    with svg.group("translate(%s %s) scale(%s)" % (num(x), num(y), num(s))):
        svg.put("ellipse", cx=0, cy=4, rx=46, ry=12, fill="#000000", opacity=0.15)
        if kind in ("meadow", "jungle", "sunset"):
            svg.put("rect", x=-9, y=-70, width=18, height=74, rx=6, fill="#8a5a32")
            leaf = "#3f9e45" if kind != "sunset" else "#b84f9c"
            if kind == "jungle":
                leaf = "#1f8a5c"
            svg.put("circle", cx=0, cy=-100, r=52, fill=darken(leaf, 0.15))
            svg.put("circle", cx=-26, cy=-86, r=36, fill=leaf)
            svg.put("circle", cx=24, cy=-112, r=34, fill=lighten(leaf, 0.2))
            for i, (fx, fy) in enumerate([(-20, -120), (18, -84), (-34, -80)]):
                svg.put("circle", cx=fx, cy=fy, r=7, fill=accent)
        elif kind == "beach":
            svg.put("path", d="M -6 0 Q 6 -80 -4 -150 L 8 -150 Q 20 -80 8 0 Z", fill="#b07a42")
            for a in (-150, -110, -60, -20, 20):
                r = math.radians(a)
                ex, ey = 90 * math.cos(r), -150 + 60 * math.sin(r)
                svg.put("path", d="M 2 -150 Q %s %s %s %s" % (num(ex * 0.5), num(-190), num(ex), num(ey + 30)),
                        fill="none", stroke="#2fae62", stroke_width=16, stroke_linecap="round")
        elif kind == "candy":
            svg.put("rect", x=-6, y=-110, width=12, height=114, rx=6, fill="#ffffff")
            svg.put("circle", cx=0, cy=-130, r=44, fill=accent)
            svg.put("path", d="M -44 -130 A 44 44 0 0 1 0 -174 L 0 -130 Z", fill="#ffffff", opacity=0.55)
            svg.put("path", d="M 0 -130 L 44 -130 A 44 44 0 0 1 0 -86 Z", fill="#ffffff", opacity=0.55)
        elif kind == "snow":
            for k, w in enumerate((70, 56, 40)):
                yy = -40 - k * 42
                svg.put("path", d=poly_path([(-w, yy), (w, yy), (0, yy - 70)]), fill="#2f8f6a")
                svg.put("path", d=poly_path([(-w * 0.7, yy - 10), (w * 0.7, yy - 10), (0, yy - 56)]),
                        fill="#ffffff", opacity=0.8)
            svg.put("rect", x=-8, y=-40, width=16, height=42, fill="#7a4a2a")
        elif kind == "desert":
            svg.put("rect", x=-16, y=-130, width=32, height=134, rx=16, fill="#3fae55")
            svg.put("path", d="M -16 -70 L -44 -70 L -44 -110", fill="none", stroke="#3fae55", stroke_width=22,
                    stroke_linecap="round", stroke_linejoin="round")
            svg.put("path", d="M 16 -50 L 40 -50 L 40 -90", fill="none", stroke="#3fae55", stroke_width=20,
                    stroke_linecap="round", stroke_linejoin="round")
            svg.put("circle", cx=0, cy=-134, r=9, fill=accent)
        else:  # night: a glowing mushroom
            svg.put("rect", x=-12, y=-60, width=24, height=64, rx=10, fill="#f1e6ff")
            svg.put("path", d="M -60 -56 Q 0 -140 60 -56 Z", fill=accent)
            svg.put("circle", cx=-20, cy=-80, r=9, fill="#ffffff", opacity=0.8)
            svg.put("circle", cx=18, cy=-92, r=7, fill="#ffffff", opacity=0.8)


def _stars(svg, count, seed, top, bottom):
    x = seed
    for i in range(count):
        x = (x * 1103515245 + 12345) % 2147483648
        sx = (x >> 8) % BG_W
        x = (x * 1103515245 + 12345) % 2147483648
        sy = top + (x >> 8) % int(bottom - top)
        r = 3 + (i % 3) * 2
        svg.put("path", d=sparkle_path(sx, sy, r * 2.2), fill="#ffffff", opacity=0.75)


def path_points():
    """The winding way of stepping stones, bottom to the stage (screen y down)."""
    pts = []
    for i in range(11):
        t = i / 10.0
        y = 1880 - t * 860
        x = MID + 250 * math.sin(t * math.pi * 1.6 + 0.4) * (1 - 0.55 * t)
        pts.append((x, y, 1.0 - 0.5 * t))
    return pts


def art_episode(theme):
    sky_top, sky_low, far, near, ground, stone, accent, kind = theme
    svg = Svg(BG_W, BG_H)
    svg.put("rect", x=0, y=0, width=BG_W, height=BG_H, fill=svg.lin(0, 0, 0, 1100, [(0, sky_top), (1, sky_low)]))
    if kind in ("night",):
        _stars(svg, 70, 7, 40, 700)
        svg.put("circle", cx=MID + 330, cy=250, r=90, fill="#fff6cf")
        svg.put("circle", cx=MID + 365, cy=225, r=80, fill=sky_top)
    else:
        sun = svg.rad(MID - 360, 260, 220, [(0, "#fffbe0", 0.95), (0.45, "#fff3a8", 0.6), (1, "#fff3a8", 0)])
        svg.put("circle", cx=MID - 360, cy=260, r=220, fill=sun)
        svg.put("circle", cx=MID - 360, cy=260, r=70, fill="#fffbe6")
    for cx, cy, s in [(MID - 520, 170, 0.9), (MID + 300, 360, 1.2), (MID - 1300, 300, 1.1), (MID + 1250, 180, 1.0),
                      (MID + 820, 420, 0.7), (MID - 860, 470, 0.8)]:
        _cloud(svg, cx, cy, s, 0.85 if kind != "night" else 0.25)
    if kind == "snow":
        for k in range(7):
            x = MID - 1600 + k * 540
            svg.put("path", d=poly_path([(x - 360, 900), (x, 480 + (k % 3) * 60), (x + 360, 900)]), fill="#b8d3ee")
            svg.put("path", d=poly_path([(x - 90, 600 + (k % 3) * 60 - 30), (x, 480 + (k % 3) * 60),
                                         (x + 90, 600 + (k % 3) * 60 - 30)]), fill="#ffffff")
    if kind == "beach":
        svg.put("rect", x=0, y=820, width=BG_W, height=220, fill=svg.lin(0, 820, 0, 1040,
                                                                         [(0, "#2fb6e8"), (1, "#7fe0f0")]))
        for k in range(14):
            svg.put("path", d="M %s 900 q 40 -18 80 0" % num(120 + k * 250), fill="none", stroke="#ffffff",
                    stroke_width=8, stroke_linecap="round", opacity=0.6)
    _hills(svg, 900, 120, 3.2, 0.6, far)
    _hills(svg, 1080, 90, 4.1, 2.1, near)
    svg.put("path", d="M 0 1200 Q %s 1120 %s 1200 L %s %s L 0 %s Z" % (num(BG_W / 2), num(BG_W), num(BG_W),
                                                                        num(BG_H), num(BG_H)),
            fill=svg.lin(0, 1150, 0, BG_H, [(0, ground), (1, darken(ground, 0.18))]))
    # grass tufts / dunes / sprinkles across the ground
    for k in range(40):
        x = (k * 997) % BG_W
        y = 1260 + (k * 331) % 620
        if abs(x - MID) < 430 and y < 1500:
            continue
        svg.put("path", d="M %s %s q 10 -26 20 0 q 10 -20 20 0" % (num(x), num(y)), fill="none",
                stroke=lighten(ground, 0.25), stroke_width=6, stroke_linecap="round", opacity=0.8)
    # trees along both sides, bigger nearer the bottom
    for k, (dx, y, s) in enumerate([(-470, 1190, 0.9), (470, 1170, 0.85), (-700, 1330, 1.2), (690, 1350, 1.15),
                                    (-1050, 1250, 1.0), (1080, 1230, 1.05), (-1450, 1380, 1.3), (1480, 1400, 1.25),
                                    (-1800, 1240, 0.95), (1820, 1260, 1.0), (-520, 1700, 1.5), (540, 1740, 1.6)]):
        _tree(svg, MID + dx, y, s, kind, accent)
    # the way: a soft track with stepping stones, up to the stage
    pts = path_points()
    d = "M %s %s" % (num(pts[0][0]), num(pts[0][1]))
    for (x0, y0, _), (x1, y1, _) in zip(pts, pts[1:]):
        d += " Q %s %s %s %s" % (num(x0), num((y0 + y1) / 2), num((x0 + x1) / 2), num((y0 + y1) / 2))
    d += " L %s %s" % (num(pts[-1][0]), num(pts[-1][1]))
    svg.put("path", d=d, fill="none", stroke=darken(ground, 0.12), stroke_width=150, stroke_linecap="round",
            opacity=0.45)
    svg.put("path", d=d, fill="none", stroke=lighten(ground, 0.3), stroke_width=96, stroke_linecap="round",
            opacity=0.5)
    for i, (x, y, s) in enumerate(pts):
        rx, ry = 70 * s, 34 * s
        svg.put("ellipse", cx=x, cy=y + 10 * s, rx=rx, ry=ry, fill="#000000", opacity=0.18)
        svg.put("ellipse", cx=x, cy=y, rx=rx, ry=ry, fill=stone, stroke=darken(stone, 0.25), stroke_width=5 * s)
        svg.put("ellipse", cx=x - rx * 0.25, cy=y - ry * 0.3, rx=rx * 0.45, ry=ry * 0.3, fill="#ffffff",
                opacity=0.55)
        if i % 3 == 1:
            svg.put("path", d=rounded_poly(star_points(x, y - 2, 20 * s, 9 * s), 2), fill=accent, opacity=0.9)
    # flags on the far hill where the way leads on
    for k, dx in enumerate((-220, 230)):
        x, y = MID + dx, 930 - k * 30
        svg.put("rect", x=x - 4, y=y - 120, width=8, height=124, fill="#6a4a2a")
        svg.put("path", d=poly_path([(x + 4, y - 120), (x + 74, y - 100), (x + 4, y - 80)]), fill=accent)
    return svg


def art_stand():
    """The round stage the lobby friend stands on."""
    svg = Svg(560, 300)
    glow = svg.rad(280, 120, 280, [(0, "#fff8c0", 0.7), (1, "#fff8c0", 0)])
    svg.put("ellipse", cx=280, cy=130, rx=280, ry=130, fill=glow)
    svg.put("ellipse", cx=280, cy=236, rx=250, ry=50, fill="#000000", opacity=0.22)
    svg.put("path", d="M 50 150 L 50 200 A 230 70 0 0 0 510 200 L 510 150 Z",
            fill=svg.lin(0, 150, 0, 270, [(0, "#a66cff"), (1, "#5a2fc0")]))
    svg.put("path", d="M 50 170 A 230 70 0 0 0 510 170", fill="none", stroke="#ffd65a", stroke_width=8)
    for k in range(9):
        a = math.radians(200 - k * 27.5)
        x = 280 + 230 * math.cos(a)
        y = 190 - 70 * math.sin(a) * -1
        svg.put("circle", cx=x, cy=y, r=7, fill="#fff3a0")
    svg.put("ellipse", cx=280, cy=150, rx=230, ry=70, fill=svg.lin(0, 80, 0, 220, [(0, "#ffe98a"), (1, "#ffb22e")]),
            stroke="#c97a00", stroke_width=6)
    svg.put("ellipse", cx=280, cy=150, rx=190, ry=52, fill=svg.lin(0, 100, 0, 200, [(0, "#fff6c4"), (1, "#ffd65a")]))
    svg.put("ellipse", cx=220, cy=132, rx=90, ry=18, fill="#ffffff", opacity=0.5)
    return svg


def art_lobby_friend():
    """The friend who waits on the stage: a round, cheerful fluff."""
    svg = Svg(360, 400)
    svg.put("ellipse", cx=180, cy=382, rx=110, ry=16, fill="#000000", opacity=0.2)
    body = svg.lin(0, 60, 0, 380, [(0, "#9ee0ff"), (0.5, "#3fa8ff"), (1, "#1f6ad6")])
    svg.put("path", d="M 60 360 Q 50 300 70 250 Q 40 150 110 90 Q 180 40 250 90 Q 320 150 290 250 "
                      "Q 310 300 300 360 Q 180 392 60 360 Z", fill=body, stroke="#174a9a", stroke_width=7,
            stroke_linejoin="round")
    # ears
    for sx in (-1, 1):
        x = 180 + sx * 80
        svg.put("path", d="M %s 110 Q %s 20 %s 40 Q %s 70 %s 120 Z" % (
            num(x - sx * 30), num(x + sx * 10), num(x + sx * 40), num(x + sx * 46), num(x + sx * 30)),
            fill="#3fa8ff", stroke="#174a9a", stroke_width=6, stroke_linejoin="round")
    svg.put("ellipse", cx=180, cy=270, rx=80, ry=70, fill="#dff4ff", opacity=0.9)
    for sx in (-1, 1):
        x = 180 + sx * 48
        svg.put("ellipse", cx=x, cy=180, rx=30, ry=36, fill="#ffffff", stroke="#174a9a", stroke_width=5)
        svg.put("circle", cx=x + sx * 4, cy=186, r=17, fill="#1b2350")
        svg.put("circle", cx=x + sx * 4 - 6, cy=178, r=6, fill="#ffffff")
        svg.put("ellipse", cx=180 + sx * 92, cy=226, rx=20, ry=12, fill="#ff7aa8", opacity=0.7)
    svg.put("path", d="M 150 232 Q 180 262 210 232", fill="#c2185b", stroke="#174a9a", stroke_width=5,
            stroke_linejoin="round")
    # arms waving
    svg.put("path", d="M 66 250 Q 20 220 30 170", fill="none", stroke="#1f6ad6", stroke_width=26,
            stroke_linecap="round")
    svg.put("path", d="M 294 250 Q 330 280 332 320", fill="none", stroke="#1f6ad6", stroke_width=26,
            stroke_linecap="round")
    svg.put("ellipse", cx=130, cy=110, rx=36, ry=16, fill="#ffffff", opacity=0.5, transform="rotate(-25 130 110)")
    return svg


# ---- header, counters and icons --------------------------------------------------------------


def art_pill():
    svg = Svg(300, 84)
    svg.put("rect", x=0, y=4, width=300, height=80, rx=40, fill="#1c1450", opacity=0.55)
    svg.put("rect", x=0, y=0, width=300, height=78, rx=39, fill=svg.lin(0, 0, 0, 78, [(0, "#2d2275"), (1, "#3f3196")]),
            stroke="#ffffff", stroke_width=4, stroke_opacity=0.35)
    svg.put("rect", x=16, y=8, width=268, height=16, rx=8, fill="#ffffff", opacity=0.12)
    return svg


def art_panel():
    svg = Svg(500, 150)
    svg.put("rect", x=0, y=6, width=500, height=144, rx=40, fill="#1c1450", opacity=0.35)
    svg.put("rect", x=0, y=0, width=500, height=142, rx=40,
            fill=svg.lin(0, 0, 0, 142, [(0, "#5f4bd8", 0.92), (1, "#3a2a9e", 0.92)]), stroke="#ffffff",
            stroke_width=4, stroke_opacity=0.4)
    svg.put("rect", x=24, y=10, width=452, height=24, rx=12, fill="#ffffff", opacity=0.15)
    return svg


def art_heart():
    svg = Svg(100)
    svg.put("path", d=HEART_D, fill="#000000", opacity=0.25, transform="translate(2 5)")
    svg.put("path", d=HEART_D, fill=svg.lin(0, 9, 0, 91, [(0, "#ff9aa8"), (0.5, "#ff3d52"), (1, "#c8102c")]),
            stroke="#850818", stroke_width=4, stroke_linejoin="round")
    svg.put("ellipse", cx=33, cy=30, rx=14, ry=9, fill="#ffffff", opacity=0.7, transform="rotate(-30 33 30)")
    return svg


def art_coin():
    svg = Svg(100)
    svg.put("circle", cx=51, cy=54, r=44, fill="#000000", opacity=0.25)
    svg.put("circle", cx=50, cy=50, r=44, fill=svg.lin(0, 6, 0, 94, [(0, "#fff09a"), (0.5, "#ffc21f"), (1, "#e08a00")]),
            stroke="#9a5a00", stroke_width=4)
    svg.put("circle", cx=50, cy=50, r=31, fill="none", stroke="#b86f00", stroke_width=4, opacity=0.6)
    svg.put("path", d=rounded_poly(star_points(50, 52, 20, 9), 2), fill="#fff6c8", stroke="#b86f00", stroke_width=2)
    svg.put("ellipse", cx=34, cy=28, rx=12, ry=7, fill="#ffffff", opacity=0.7, transform="rotate(-30 34 28)")
    return svg


def art_gem():
    svg = Svg(100)
    top = [(22, 30), (78, 30), (94, 46), (50, 94), (6, 46)]
    svg.put("path", d=poly_path([(x + 2, y + 4) for x, y in top]), fill="#000000", opacity=0.25)
    svg.put("path", d=poly_path(top), fill=svg.lin(0, 30, 0, 94, [(0, "#9ff7c9"), (0.5, "#20d08a"), (1, "#0a8a5a")]),
            stroke="#065c3b", stroke_width=4, stroke_linejoin="round")
    svg.put("path", d=poly_path([(22, 30), (78, 30), (94, 46), (6, 46)]), fill="#c8ffe6", opacity=0.8)
    svg.put("path", d=poly_path([(36, 46), (64, 46), (50, 94)]), fill="#ffffff", opacity=0.25)
    svg.put("path", d=sparkle_path(30, 38, 9), fill="#ffffff")
    return svg


def art_star_icon(fill=("#fff39a", "#ffd422", "#e89e00"), rim="#9a6400"):
    svg = Svg(100)
    d = rounded_poly(star_points(50, 54, 46, 21), 6)
    svg.put("path", d=d, fill="#000000", opacity=0.25, transform="translate(2 4)")
    svg.put("path", d=d, fill=svg.lin(0, 8, 0, 96, [(0, fill[0]), (0.5, fill[1]), (1, fill[2])]), stroke=rim,
            stroke_width=4, stroke_linejoin="round")
    svg.put("ellipse", cx=40, cy=34, rx=10, ry=6, fill="#ffffff", opacity=0.7, transform="rotate(-30 40 34)")
    return svg


def art_trophy():
    svg = Svg(100)
    gold = svg.lin(0, 10, 0, 90, [(0, "#fff09a"), (0.5, "#ffc21f"), (1, "#e08a00")])
    svg.put("path", d="M 26 14 L 74 14 L 72 44 Q 70 64 50 66 Q 30 64 28 44 Z", fill=gold, stroke="#9a5a00",
            stroke_width=4, stroke_linejoin="round")
    for sx in (-1, 1):
        x = 50 + sx * 25
        svg.put("path", d="M %s 22 Q %s 24 %s 36 Q %s 48 %s 46" % (num(x), num(x + sx * 18), num(x + sx * 16),
                                                                  num(x + sx * 12), num(x - sx * 2)),
                fill="none", stroke="#e08a00", stroke_width=6, stroke_linecap="round")
    svg.put("rect", x=44, y=64, width=12, height=14, fill="#e08a00")
    svg.put("rect", x=30, y=76, width=40, height=14, rx=4, fill=gold, stroke="#9a5a00", stroke_width=3)
    svg.put("ellipse", cx=38, cy=28, rx=6, ry=10, fill="#ffffff", opacity=0.6)
    return svg


def art_xp():
    svg = Svg(100)
    d = rounded_poly([(50, 4), (92, 28), (92, 72), (50, 96), (8, 72), (8, 28)], 10)
    svg.put("path", d=d, fill=svg.lin(0, 4, 0, 96, [(0, "#c9a6ff"), (0.5, "#8a4dff"), (1, "#5a1fc0")]),
            stroke="#3a0f8a", stroke_width=4, stroke_linejoin="round")
    svg.put("path", d=rounded_poly(star_points(50, 52, 26, 12), 3), fill="#fff6a8", stroke="#c98a00", stroke_width=3)
    return svg


def art_key():
    """Score points: a shining key."""
    svg = Svg(100)
    g = svg.lin(0, 10, 0, 90, [(0, "#a8f0ff"), (1, "#2f8cff")])
    svg.put("circle", cx=34, cy=36, r=22, fill=g, stroke="#0b358a", stroke_width=4)
    svg.put("circle", cx=34, cy=36, r=9, fill="#0b358a")
    svg.put("path", d="M 48 50 L 86 88 M 70 72 L 80 62 M 78 80 L 88 70", fill="none", stroke="#0b358a",
            stroke_width=13, stroke_linecap="round")
    svg.put("path", d="M 48 50 L 86 88 M 70 72 L 80 62 M 78 80 L 88 70", fill="none", stroke="#7fd0ff",
            stroke_width=6, stroke_linecap="round")
    return svg


def art_pass():
    """The star-pass ticket."""
    svg = Svg(100)
    d = "M 8 26 L 92 26 L 92 42 A 8 8 0 0 0 92 58 L 92 74 L 8 74 L 8 58 A 8 8 0 0 0 8 42 Z"
    svg.put("path", d=d, fill=svg.lin(0, 26, 0, 74, [(0, "#ffb8e0"), (1, "#ff3d8e")]), stroke="#9a0a4a",
            stroke_width=4, stroke_linejoin="round")
    svg.put("path", d=rounded_poly(star_points(50, 51, 18, 8), 2), fill="#fff39a", stroke="#c98a00", stroke_width=2)
    return svg


def art_plus():
    svg = Svg(100)
    svg.put("circle", cx=50, cy=54, r=42, fill="#1e6a12")
    svg.put("circle", cx=50, cy=50, r=42, fill=svg.lin(0, 8, 0, 92, [(0, "#9be85a"), (1, "#3a9a22")]),
            stroke="#1e6a12", stroke_width=4)
    svg.put("path", d="M 50 30 L 50 70 M 30 50 L 70 50", stroke="#ffffff", stroke_width=12, stroke_linecap="round")
    return svg


def art_round_button(col):
    svg = Svg(160)
    light, base, dark = lighten(col, 0.35), col, darken(col, 0.3)
    svg.put("circle", cx=80, cy=88, r=72, fill=darken(col, 0.5), opacity=0.8)
    svg.put("circle", cx=80, cy=80, r=72, fill=svg.lin(0, 8, 0, 152, [(0, light), (0.5, base), (1, dark)]),
            stroke="#ffffff", stroke_width=6)
    svg.put("ellipse", cx=80, cy=42, rx=48, ry=20, fill="#ffffff", opacity=0.3)
    return svg


def art_icon_shop():
    svg = Svg(100)
    svg.put("path", d="M 18 40 L 82 40 L 76 88 L 24 88 Z", fill="#fff3e0", stroke="#7a3a00", stroke_width=4,
            stroke_linejoin="round")
    svg.put("path", d="M 34 40 Q 34 14 50 14 Q 66 14 66 40", fill="none", stroke="#7a3a00", stroke_width=6)
    svg.put("rect", x=18, y=40, width=64, height=12, fill="#ff9424")
    svg.put("path", d=rounded_poly(star_points(50, 68, 14, 6), 2), fill="#ffd422", stroke="#b86f00", stroke_width=2)
    return svg


def art_icon_quest():
    svg = Svg(100)
    svg.put("rect", x=20, y=12, width=60, height=80, rx=8, fill="#fff8e6", stroke="#5a3a12", stroke_width=4)
    svg.put("rect", x=36, y=6, width=28, height=14, rx=5, fill="#b07a42", stroke="#5a3a12", stroke_width=3)
    for k in range(3):
        y = 36 + k * 18
        svg.put("path", d="M 30 %s l 5 5 l 9 -10" % num(y), fill="none", stroke="#35c94a", stroke_width=5,
                stroke_linecap="round", stroke_linejoin="round")
        svg.put("rect", x=50, y=y - 4, width=22, height=6, rx=3, fill="#b07a42")
    return svg


def art_icon_leaderboard():
    svg = Svg(100)
    for x, h, c in ((14, 40, "#c0c8d8"), (38, 62, "#ffd422"), (62, 30, "#e0a070")):
        svg.put("rect", x=x, y=88 - h, width=24, height=h, rx=4, fill=c, stroke="#3a2a7a", stroke_width=4)
    svg.put("path", d=rounded_poly(star_points(50, 16, 12, 5), 2), fill="#ffffff", stroke="#3a2a7a", stroke_width=2)
    return svg


def art_icon_achievement():
    svg = Svg(100)
    svg.put("path", d="M 34 50 L 24 92 L 40 82 L 50 96 L 56 56 Z", fill="#ff3d52", stroke="#850818", stroke_width=3)
    svg.put("path", d="M 66 50 L 76 92 L 60 82 L 50 96 L 44 56 Z", fill="#2f8cff", stroke="#0b358a", stroke_width=3)
    svg.put("circle", cx=50, cy=40, r=30, fill="#ffd422", stroke="#9a6400", stroke_width=4)
    svg.put("path", d=rounded_poly(star_points(50, 42, 17, 8), 2), fill="#fff6c8")
    return svg


def art_icon_friends():
    svg = Svg(100)
    for cx, col in ((34, "#ff9424"), (66, "#2f8cff")):
        svg.put("circle", cx=cx, cy=40, r=18, fill=col, stroke="#ffffff", stroke_width=4)
        svg.put("path", d="M %s 92 Q %s 58 %s 60 Q %s 58 %s 92 Z" % (num(cx - 24), num(cx - 22), num(cx),
                                                                      num(cx + 22), num(cx + 24)),
                fill=col, stroke="#ffffff", stroke_width=4)
    return svg


def art_icon_lock():
    svg = Svg(100)
    svg.put("path", d="M 32 46 L 32 32 Q 32 12 50 12 Q 68 12 68 32 L 68 46", fill="none", stroke="#8a94a8",
            stroke_width=9)
    svg.put("rect", x=22, y=44, width=56, height=46, rx=10, fill=svg.lin(0, 44, 0, 90, [(0, "#ffd86a"),
                                                                                       (1, "#e09a00")]),
            stroke="#8a5a00", stroke_width=4)
    svg.put("circle", cx=50, cy=64, r=7, fill="#6a4000")
    return svg


def art_icon_video():
    svg = Svg(100)
    svg.put("rect", x=8, y=24, width=62, height=52, rx=12, fill="#ffffff")
    svg.put("path", d=poly_path([(70, 42), (92, 28), (92, 72), (70, 58)]), fill="#ffffff")
    svg.put("path", d=poly_path([(30, 38), (52, 50), (30, 62)]), fill="#ff9424")
    return svg


def art_alert():
    svg = Svg(64)
    svg.put("circle", cx=32, cy=34, r=28, fill="#850818")
    svg.put("circle", cx=32, cy=32, r=28, fill=svg.lin(0, 4, 0, 60, [(0, "#ff7a8a"), (1, "#e0102c")]),
            stroke="#ffffff", stroke_width=4)
    return svg


def art_play_button():
    svg = Svg(600, 210)
    svg.put("rect", x=0, y=20, width=600, height=190, rx=92, fill="#9a5a00")
    svg.put("rect", x=0, y=0, width=600, height=190, rx=92, fill="#b86f00")
    svg.put("rect", x=8, y=8, width=584, height=174, rx=84, fill=svg.lin(0, 8, 0, 182, [(0, "#fff07a"),
                                                                                        (0.5, "#ffc21f"),
                                                                                        (1, "#ff9a10")]))
    svg.put("rect", x=50, y=18, width=500, height=62, rx=31, fill="#ffffff", opacity=0.4)
    for x, y, r in ((70, 60, 12), (540, 140, 9)):
        svg.put("path", d=sparkle_path(x, y, r * 1.8), fill="#ffffff", opacity=0.9)
    return svg


def art_hard_badge():
    """The hard-level mark: a red flame."""
    svg = Svg(100)
    d = "M 50 6 Q 58 30 74 40 Q 92 56 86 74 Q 78 96 50 96 Q 22 96 14 74 Q 8 56 26 42 Q 30 60 40 60 Q 30 30 50 6 Z"
    svg.put("path", d=d, fill=svg.lin(0, 6, 0, 96, [(0, "#ffd422"), (0.5, "#ff7a1a"), (1, "#e0102c")]),
            stroke="#7a0010", stroke_width=4, stroke_linejoin="round")
    svg.put("path", d="M 50 50 Q 62 64 60 76 Q 56 88 50 88 Q 40 88 38 76 Q 38 64 50 50 Z", fill="#fff3a0")
    return svg


def art_bar_back():
    svg = Svg(400, 44)
    svg.put("rect", x=0, y=0, width=400, height=44, rx=22, fill="#1c1450", opacity=0.75)
    svg.put("rect", x=4, y=4, width=392, height=14, rx=7, fill="#000000", opacity=0.2)
    return svg


def art_bar_fill(top, bottom):
    svg = Svg(400, 44)
    svg.put("rect", x=4, y=4, width=392, height=36, rx=18, fill=svg.lin(0, 4, 0, 40, [(0, top), (1, bottom)]))
    svg.put("rect", x=18, y=8, width=364, height=10, rx=5, fill="#ffffff", opacity=0.45)
    return svg


RANKS = [("#e7a86a", "#b06a2a", "#6a3a10"), ("#eef2f8", "#a9b4c8", "#5a6478"), ("#fff09a", "#ffc21f", "#9a5a00"),
         ("#c9f6ff", "#5ad2f0", "#1a6a8a"), ("#f3c9ff", "#b46cff", "#5a1fa0")]


def art_rank_badge(light, base, rim):
    svg = Svg(120, 130)
    d = "M 60 6 L 110 22 L 108 70 Q 104 106 60 124 Q 16 106 12 70 L 10 22 Z"
    svg.put("path", d=d, fill="#000000", opacity=0.25, transform="translate(2 4)")
    svg.put("path", d=d, fill=svg.lin(0, 6, 0, 124, [(0, light), (0.55, base), (1, darken(base, 0.25))]),
            stroke=rim, stroke_width=5, stroke_linejoin="round")
    svg.put("path", d="M 60 18 L 98 30 L 96 70 Q 92 98 60 112 Q 28 98 24 70 L 22 30 Z", fill="none",
            stroke="#ffffff", stroke_width=3, opacity=0.5)
    svg.put("ellipse", cx=44, cy=34, rx=16, ry=8, fill="#ffffff", opacity=0.55, transform="rotate(-20 44 34)")
    return svg


def art_season_ribbon():
    svg = Svg(440, 110)
    svg.put("path", d=poly_path([(0, 20), (40, 20), (40, 90), (0, 90), (18, 55)]), fill="#9a1a5a")
    svg.put("path", d=poly_path([(440, 20), (400, 20), (400, 90), (440, 90), (422, 55)]), fill="#9a1a5a")
    svg.put("rect", x=30, y=6, width=380, height=80, rx=16, fill=svg.lin(0, 6, 0, 86, [(0, "#ff8ac0"),
                                                                                       (1, "#e0307a")]),
            stroke="#9a1a5a", stroke_width=5)
    svg.put("rect", x=50, y=12, width=340, height=18, rx=9, fill="#ffffff", opacity=0.3)
    return svg


# ---- timed offers: free gift boxes, the daily chest, unlimited lives ------------------------

# Gift box colours: body light, body, body dark, ribbon light, ribbon, ribbon dark.
GIFTS = {
    "blue": ("#9ad8ff", "#2f8cff", "#1450c8", "#fff39a", "#ffd422", "#b86f00"),
    "pink": ("#ffc0e0", "#ff4f9a", "#c8105a", "#c9f6ff", "#5ad2f0", "#1a6a8a"),
}


def _gift_body(svg, c, x0, y0, w, h):
    """The box under the lid: body, ribbon band and a gloss."""
    light, base, dark, rl, rb, rd = c
    svg.put("rect", x=x0, y=y0, width=w, height=h, rx=12,
            fill=svg.lin(0, y0, 0, y0 + h, [(0, light), (0.35, base), (1, dark)]), stroke=darken(dark, 0.35),
            stroke_width=5)
    svg.put("rect", x=x0 + w / 2 - 15, y=y0 + 2, width=30, height=h - 4,
            fill=svg.lin(0, y0, 0, y0 + h, [(0, rl), (1, rb)]), stroke=rd, stroke_width=3)
    svg.put("rect", x=x0 + 10, y=y0 + 10, width=w / 2 - 32, height=12, rx=6, fill="#ffffff", opacity=0.35)


def _gift_lid(svg, c, x0, y0, w, h):
    light, base, dark, rl, rb, rd = c
    svg.put("rect", x=x0, y=y0, width=w, height=h, rx=10,
            fill=svg.lin(0, y0, 0, y0 + h, [(0, lighten(light, 0.2)), (1, base)]), stroke=darken(dark, 0.35),
            stroke_width=5)
    svg.put("rect", x=x0 + w / 2 - 17, y=y0 + 2, width=34, height=h - 4, fill=rb, stroke=rd, stroke_width=3)
    svg.put("rect", x=x0 + 12, y=y0 + 6, width=w - 24, height=8, rx=4, fill="#ffffff", opacity=0.45)


def _gift_bow(svg, c, cx, cy, s=1.0):
    rl, rb, rd = c[3], c[4], c[5]
    for sx in (-1, 1):
        d = "M %s %s Q %s %s %s %s Q %s %s %s %s Z" % (
            num(cx), num(cy), num(cx + sx * 46 * s), num(cy - 46 * s), num(cx + sx * 40 * s), num(cy - 8 * s),
            num(cx + sx * 36 * s), num(cy + 16 * s), num(cx), num(cy))
        svg.put("path", d=d, fill=svg.lin(0, cy - 40 * s, 0, cy + 16 * s, [(0, rl), (1, rb)]), stroke=rd,
                stroke_width=4, stroke_linejoin="round")
    svg.put("circle", cx=cx, cy=cy, r=11 * s, fill=rb, stroke=rd, stroke_width=4)


def draw_gift_box(svg, c):
    """A closed gift box in colours `c` (see GIFTS) on a 200-unit square."""
    svg.put("ellipse", cx=100, cy=186, rx=78, ry=12, fill="#000000", opacity=0.22)
    _gift_body(svg, c, 30, 92, 140, 92)
    _gift_lid(svg, c, 20, 64, 160, 36)
    _gift_bow(svg, c, 100, 62)


def art_gift_box(c):
    """A closed free gift box, 200 square, seen a little from above."""
    svg = Svg(200)
    draw_gift_box(svg, c)
    return svg


def art_gift_open(c):
    """The ready box: the lid springs up, light and stars pour out."""
    svg = Svg(200)
    svg.put("ellipse", cx=100, cy=186, rx=78, ry=12, fill="#000000", opacity=0.22)
    for k in range(9):
        a = math.radians(-160 + k * 17.5)
        x1, y1 = 100 + 40 * math.cos(a - 0.12), 96 + 40 * math.sin(a - 0.12)
        x2, y2 = 100 + 112 * math.cos(a - 0.09), 96 + 112 * math.sin(a - 0.09)
        x3, y3 = 100 + 112 * math.cos(a + 0.09), 96 + 112 * math.sin(a + 0.09)
        x4, y4 = 100 + 40 * math.cos(a + 0.12), 96 + 40 * math.sin(a + 0.12)
        svg.put("path", d=poly_path([(x1, y1), (x2, y2), (x3, y3), (x4, y4)]), fill="#fff6b0", opacity=0.75)
    svg.put("ellipse", cx=100, cy=96, rx=66, ry=20, fill=svg.rad(100, 96, 66, [(0, "#ffffff"), (0.6, "#fff39a"),
                                                                                 (1, "#ffd422")]))
    _gift_body(svg, c, 30, 96, 140, 88)
    with svg.group("rotate(-24 40 58)"):
        _gift_lid(svg, c, 14, 30, 160, 34)
        _gift_bow(svg, c, 94, 28, 0.85)
    for x, y, r in ((34, 40, 11), (170, 30, 14), (150, 76, 8), (60, 14, 7)):
        svg.put("path", d=rounded_poly(star_points(x, y, r, r * 0.45), 1.5), fill="#fff39a", stroke="#c98a00",
                stroke_width=1.5)
    return svg


def art_offer_disc(light, base, rim):
    """The round plate under a timed offer on the map."""
    svg = Svg(180)
    svg.put("circle", cx=90, cy=96, r=80, fill=darken(base, 0.55), opacity=0.7)
    svg.put("circle", cx=90, cy=90, r=80, fill=svg.rad(90, 70, 96, [(0, light), (0.7, base), (1, darken(base, 0.2))]),
            stroke=rim, stroke_width=6)
    svg.put("circle", cx=90, cy=90, r=66, fill="none", stroke="#ffffff", stroke_width=3, opacity=0.35)
    svg.put("ellipse", cx=90, cy=42, rx=50, ry=18, fill="#ffffff", opacity=0.28)
    return svg


def art_ready_burst():
    """A gold plate with sun rays, behind a box that is ready to open."""
    svg = Svg(180)
    pts = []
    for k in range(32):
        r = 88 if k % 2 == 0 else 70
        a = math.radians(k * 360 / 32)
        pts.append((90 + r * math.cos(a), 90 + r * math.sin(a)))
    svg.put("path", d=poly_path(pts), fill=svg.rad(90, 90, 88, [(0, "#fff8c0"), (1, "#ffb81f")]), stroke="#c97a00",
            stroke_width=3, stroke_linejoin="round")
    svg.put("circle", cx=90, cy=90, r=66, fill=svg.rad(90, 80, 70, [(0, "#ffffff"), (0.5, "#fff39a"), (1, "#ffc21f")]),
            stroke="#ffffff", stroke_width=5)
    return svg


def art_tag(top, bottom, rim):
    """A small rounded tag under a map offer, for its caption."""
    svg = Svg(200, 64)
    svg.put("rect", x=2, y=6, width=196, height=56, rx=28, fill=darken(bottom, 0.5), opacity=0.6)
    svg.put("rect", x=2, y=2, width=196, height=54, rx=27, fill=svg.lin(0, 2, 0, 56, [(0, top), (1, bottom)]),
            stroke=rim, stroke_width=4)
    svg.put("rect", x=18, y=8, width=164, height=12, rx=6, fill="#ffffff", opacity=0.4)
    return svg


def art_icon_clock():
    svg = Svg(100)
    svg.put("circle", cx=50, cy=54, r=40, fill="#000000", opacity=0.25)
    svg.put("circle", cx=50, cy=50, r=40, fill=svg.lin(0, 10, 0, 90, [(0, "#ffffff"), (1, "#d9e4ff")]),
            stroke="#2a1d7a", stroke_width=7)
    for k in range(12):
        a = math.radians(k * 30)
        svg.put("circle", cx=50 + 30 * math.cos(a), cy=50 + 30 * math.sin(a), r=3 if k % 3 else 4.5, fill="#2a1d7a")
    svg.put("path", d="M 50 50 L 50 26 M 50 50 L 66 58", fill="none", stroke="#ff3d52", stroke_width=7,
            stroke_linecap="round")
    svg.put("circle", cx=50, cy=50, r=6, fill="#2a1d7a")
    return svg


def art_daily_chest():
    """The daily free chest: a wooden chest banded in gold."""
    svg = Svg(200)
    svg.put("ellipse", cx=100, cy=184, rx=80, ry=12, fill="#000000", opacity=0.22)
    wood = svg.lin(0, 88, 0, 180, [(0, "#d98a4a"), (0.5, "#b0652e"), (1, "#7a3f18")])
    svg.put("rect", x=24, y=92, width=152, height=86, rx=12, fill=wood, stroke="#4a2208", stroke_width=5)
    svg.put("path", d="M 24 96 L 24 74 Q 24 28 100 28 Q 176 28 176 74 L 176 96 Z",
            fill=svg.lin(0, 28, 0, 96, [(0, "#e8a060"), (1, "#b0652e")]), stroke="#4a2208", stroke_width=5,
            stroke_linejoin="round")
    gold = svg.lin(0, 28, 0, 180, [(0, "#fff09a"), (0.5, "#ffc21f"), (1, "#e08a00")])
    for x in (44, 140):
        svg.put("path", d="M %s 34 L %s 178" % (num(x + 8), num(x + 8)), stroke="#9a5a00", stroke_width=20)
        svg.put("path", d="M %s 34 L %s 178" % (num(x + 8), num(x + 8)), stroke=gold, stroke_width=14)
    svg.put("rect", x=20, y=88, width=160, height=16, rx=6, fill=gold, stroke="#9a5a00", stroke_width=3)
    svg.put("rect", x=84, y=90, width=32, height=40, rx=8, fill=gold, stroke="#9a5a00", stroke_width=4)
    svg.put("circle", cx=100, cy=106, r=6, fill="#6a3a00")
    svg.put("path", d="M 100 108 L 100 120", stroke="#6a3a00", stroke_width=5, stroke_linecap="round")
    svg.put("path", d="M 44 50 Q 70 38 100 38", fill="none", stroke="#ffffff", stroke_width=7,
            stroke_linecap="round", opacity=0.45)
    for x, y, r in ((30, 30, 12), (176, 44, 9)):
        svg.put("path", d=sparkle_path(x, y, r * 1.6), fill="#ffffff", opacity=0.9)
    return svg


INFINITY_D = ("M 50 50 C 40 36, 20 34, 20 50 C 20 66, 40 64, 50 50 C 60 36, 80 34, 80 50 "
              "C 80 66, 60 64, 50 50 Z")


def art_unlimited():
    """The lives counter's heart while lives are unlimited: golden, with the
    sign of infinity."""
    svg = Svg(100)
    svg.put("path", d=HEART_D, fill="#000000", opacity=0.25, transform="translate(2 5)")
    svg.put("path", d=HEART_D, fill=svg.lin(0, 9, 0, 91, [(0, "#fff39a"), (0.45, "#ffb81f"), (1, "#ff6a1a")]),
            stroke="#9a3a02", stroke_width=4, stroke_linejoin="round")
    svg.put("ellipse", cx=33, cy=30, rx=14, ry=9, fill="#ffffff", opacity=0.7, transform="rotate(-30 33 30)")
    with svg.group("translate(50 52) scale(0.78) translate(-50 -50)"):
        svg.put("path", d=INFINITY_D, fill="none", stroke="#850818", stroke_width=17, stroke_linejoin="round")
        svg.put("path", d=INFINITY_D, fill="none", stroke="#ffffff", stroke_width=9, stroke_linejoin="round")
    return svg


def build(out):
    for n, theme in enumerate(EPISODES, 1):
        out.art("map/episode_%d" % n, art_episode(theme))
    out.art("map/stand", art_stand())
    out.art("map/lobby_friend", art_lobby_friend())
    out.art("map/pill", art_pill())
    out.art("map/panel", art_panel())
    out.art("map/icon_heart", art_heart())
    out.art("map/icon_coin", art_coin())
    out.art("map/icon_gem", art_gem())
    out.art("map/icon_star", art_star_icon())
    out.art("map/icon_trophy", art_trophy())
    out.art("map/icon_xp", art_xp())
    out.art("map/icon_key", art_key())
    out.art("map/icon_pass", art_pass())
    out.art("map/icon_plus", art_plus())
    out.art("map/icon_shop", art_icon_shop())
    out.art("map/icon_quest", art_icon_quest())
    out.art("map/icon_leaderboard", art_icon_leaderboard())
    out.art("map/icon_achievement", art_icon_achievement())
    out.art("map/icon_friends", art_icon_friends())
    out.art("map/icon_lock", art_icon_lock())
    out.art("map/icon_video", art_icon_video())
    out.art("map/alert", art_alert())
    out.art("map/play_button", art_play_button())
    out.art("map/hard_badge", art_hard_badge())
    out.art("map/bar_back", art_bar_back())
    out.art("map/bar_fill_gold", art_bar_fill("#fff07a", "#ffae10"))
    out.art("map/bar_fill_blue", art_bar_fill("#9ae8ff", "#2f8cff"))
    out.art("map/bar_fill_pink", art_bar_fill("#ffc0e0", "#ff3d8e"))
    out.art("map/season_ribbon", art_season_ribbon())
    for name, colours in GIFTS.items():
        out.art("map/gift_box_" + name, art_gift_box(colours))
        out.art("map/gift_open_" + name, art_gift_open(colours))
    out.art("map/offer_disc_blue", art_offer_disc("#8ad0ff", "#3a5ee0", "#ffffff"))
    out.art("map/offer_disc_pink", art_offer_disc("#ffb0d8", "#c03a9a", "#ffffff"))
    out.art("map/offer_disc_orange", art_offer_disc("#ffe08a", "#ff8a1f", "#ffffff"))
    out.art("map/offer_disc_grey", art_offer_disc("#c9c4e0", "#6d6890", "#d9d4f0"))
    out.art("map/ready_burst", art_ready_burst())
    out.art("map/tag_green", art_tag("#9be85a", "#2f9a1e", "#ffffff"))
    out.art("map/tag_orange", art_tag("#ffd26a", "#ff7a10", "#ffffff"))
    out.art("map/tag_red", art_tag("#ff8a9a", "#e0102c", "#ffffff"))
    out.art("map/tag_dark", art_tag("#3f3196", "#241a66", "#8a80c8"))
    out.art("map/icon_clock", art_icon_clock())
    out.art("map/daily_chest", art_daily_chest())
    out.art("map/icon_unlimited", art_unlimited())
    for k, (light, base, rim) in enumerate(RANKS, 1):
        out.art("map/rank_%d" % k, art_rank_badge(light, base, rim))
    for name, colour in (("round_orange", "#ff9424"), ("round_blue", "#2f8cff"), ("round_purple", "#a34dff"),
                         ("round_green", "#35c94a"), ("round_pink", "#ff3d8e")):
        out.art("map/" + name, art_round_button(colour))
    map_scene.build(out, len(EPISODES), len(RANKS))

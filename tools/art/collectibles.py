"""The collectibles: twenty little toys, each with its number on a badge, that
ride down the board to its way out (the box); and their templates.
"""
import math

from .core import HEART_D, Svg, glossy_shape, num, poly_path, rounded_poly, sparkle_path, star_points
from .templates import CI, piece, plain_object


# Seven-segment digits drawn with round strokes, in a 10 x 16 box.
_SEGMENTS = {
    "a": ((0, 0), (10, 0)), "b": ((10, 0), (10, 8)), "c": ((10, 8), (10, 16)), "d": ((0, 16), (10, 16)),
    "e": ((0, 8), (0, 16)), "f": ((0, 0), (0, 8)), "g": ((0, 8), (10, 8)),
}


_DIGITS = {"0": "abcdef", "1": "bc", "2": "abged", "3": "abgcd", "4": "fgbc", "5": "afgcd", "6": "afgedc",
           "7": "abc", "8": "abcdefg", "9": "abcdfg"}


def digits(svg, text, cx, cy, h, col, sw):
    k = h / 16.0
    gap = 5 * k
    widths = [(0 if ch == "1" else 10 * k) for ch in text]
    total = sum(widths) + (len(text) - 1) * gap
    x = cx - total / 2.0
    for ch, w in zip(text, widths):
        ox, oy = x - (10 * k if ch == "1" else 0), cy - h / 2.0
        x += w + gap
        d = ""
        for seg in _DIGITS[ch]:
            (ax, ay), (bx, by) = _SEGMENTS[seg]
            d += "M %s %s L %s %s " % (num(ox + ax * k), num(oy + ay * k), num(ox + bx * k), num(oy + by * k))
        svg.put("path", d=d.strip(), fill="none", stroke=col, stroke_width=sw, stroke_linecap="round",
                stroke_linejoin="round")


def number_badge(svg, n):
    t = str(n)
    cx, cy = 79, 80
    rx = 12 if len(t) == 1 else 15
    svg.put("ellipse", cx=cx + 1, cy=cy + 2.5, rx=rx, ry=12, fill="#000000", opacity=0.3)
    svg.put("ellipse", cx=cx, cy=cy, rx=rx, ry=12, fill="#ffffff", stroke="#3a2a6a", stroke_width=2.5)
    digits(svg, t, cx, cy, 12, "#3a2a6a", 2.6)


def toy_shadow(svg, cx=50, cy=88, rx=28):
    svg.put("ellipse", cx=cx, cy=cy, rx=rx, ry=5, fill="#000000", opacity=0.28)


def toy_duck(svg):
    toy_shadow(svg)
    g = svg.rad(40, 40, 50, [(0, "#fff7b0"), (0.5, "#ffd422"), (1, "#e09000")], fx=40, fy=40)
    svg.put("path", d="M 18 62 Q 16 86 48 86 Q 82 86 84 64 Q 86 50 72 52 Q 64 54 60 58 Q 64 46 60 36 "
                      "Q 54 22 40 24 Q 24 26 24 42 Q 24 52 32 56 Q 22 54 18 62 Z", fill=g, stroke="#8a5a00",
            stroke_width=3, stroke_linejoin="round")
    svg.put("path", d="M 22 40 Q 10 40 8 46 Q 14 50 24 48 Z", fill="#ff8a24", stroke="#8a3a00", stroke_width=2.2,
            stroke_linejoin="round")
    svg.put("circle", cx=36, cy=36, r=3.6, fill="#1b1838")
    svg.put("circle", cx=35, cy=34.8, r=1.2, fill="#ffffff")
    svg.put("path", d="M 44 66 Q 56 74 70 64", fill="none", stroke="#e09000", stroke_width=3, stroke_linecap="round")
    svg.put("ellipse", cx=38, cy=30, rx=7, ry=3.5, fill="#ffffff", opacity=0.6, transform="rotate(-20 38 30)")


def toy_teddy(svg):
    toy_shadow(svg)
    fur = svg.rad(44, 40, 52, [(0, "#e8b884"), (0.6, "#b97a3e"), (1, "#7a4a1e")], fx=44, fy=40)
    for x in (26, 74):
        svg.put("circle", cx=x, cy=24, r=12, fill=fur, stroke="#4a2a0a", stroke_width=3)
        svg.put("circle", cx=x, cy=24, r=6, fill="#f0c8a0")
    svg.put("circle", cx=50, cy=52, r=34, fill=fur, stroke="#4a2a0a", stroke_width=3)
    svg.put("ellipse", cx=50, cy=64, rx=15, ry=11, fill="#f3d2a8", stroke="#7a4a1e", stroke_width=2)
    svg.put("ellipse", cx=50, cy=58, rx=5, ry=3.5, fill="#3a1e0a")
    svg.put("path", d="M 44 68 Q 50 72 56 68", fill="none", stroke="#3a1e0a", stroke_width=2.4,
            stroke_linecap="round")
    for x in (38, 62):
        svg.put("circle", cx=x, cy=46, r=4, fill="#1b1838")
        svg.put("circle", cx=x - 1.2, cy=44.8, r=1.3, fill="#ffffff")
    svg.put("ellipse", cx=36, cy=30, rx=8, ry=4, fill="#ffffff", opacity=0.35, transform="rotate(-30 36 30)")


def toy_beachball(svg):
    toy_shadow(svg)
    cx, cy, r = 50, 50, 36
    cols = ["#ff3d52", "#ffffff", "#2f8cff", "#ffffff", "#ffd422", "#ffffff"]
    for i, c in enumerate(cols):
        a0 = math.radians(i * 60 - 90)
        a1 = math.radians((i + 1) * 60 - 90)
        d = "M %s %s A %s %s 0 0 1 %s %s Q %s %s %s %s Z" % tuple(num(v) for v in (
            cx + r * math.cos(a0), cy + r * math.sin(a0), r, r, cx + r * math.cos(a1), cy + r * math.sin(a1),
            cx, cy, cx + r * math.cos(a0), cy + r * math.sin(a0)))
        svg.put("path", d=d, fill=c)
    g = svg.rad(38, 36, 50, [(0, "#ffffff", 0.5), (0.5, "#ffffff", 0), (1, "#000000", 0.3)], fx=38, fy=36)
    svg.put("circle", cx=cx, cy=cy, r=r, fill=g, stroke="#2a2a50", stroke_width=3)
    svg.put("circle", cx=cx, cy=cy, r=5, fill="#ffd422", stroke="#2a2a50", stroke_width=2)
    svg.put("ellipse", cx=36, cy=32, rx=9, ry=5, fill="#ffffff", opacity=0.8, transform="rotate(-35 36 32)")


def toy_car(svg):
    toy_shadow(svg, rx=36)
    g = svg.lin(0, 30, 0, 78, [(0, "#ff9aa2"), (0.5, "#ff3d52"), (1, "#a80a22")])
    svg.put("path", d="M 10 70 L 10 56 Q 10 50 18 48 L 30 46 L 38 32 Q 40 28 46 28 L 66 28 Q 72 28 74 32 "
                      "L 80 46 Q 90 48 90 56 L 90 70 Z", fill=g, stroke="#5a0410", stroke_width=3,
            stroke_linejoin="round")
    svg.put("path", d="M 42 44 L 47 33 L 57 33 L 57 44 Z", fill="#9fe0ff", stroke="#5a0410", stroke_width=2,
            stroke_linejoin="round")
    svg.put("path", d="M 61 44 L 61 33 L 68 33 L 74 44 Z", fill="#9fe0ff", stroke="#5a0410", stroke_width=2,
            stroke_linejoin="round")
    for x in (28, 72):
        svg.put("circle", cx=x, cy=72, r=11, fill="#2a2d40", stroke="#101220", stroke_width=2.5)
        svg.put("circle", cx=x, cy=72, r=4.5, fill="#c9cfe6")
    svg.put("rect", x=84, y=54, width=6, height=5, rx=2, fill="#fff3a0")
    svg.put("path", d="M 16 54 L 80 54", stroke="#ffffff", stroke_width=2.5, stroke_linecap="round", opacity=0.6)


def gem(svg, points, top_cols, ink):
    svg.put("path", d=poly_path([(x + 1.5, y + 4.5) for x, y in points]), fill="#000000", opacity=0.28)
    g = svg.lin(0, min(y for _, y in points), 0, max(y for _, y in points),
                [(0, top_cols[0]), (0.45, top_cols[1]), (1, top_cols[2])])
    svg.put("path", d=poly_path(points), fill=g, stroke=ink, stroke_width=3, stroke_linejoin="round")


def toy_diamond(svg):
    pts_ = [(28, 22), (72, 22), (88, 40), (50, 88), (12, 40)]
    gem(svg, pts_, ("#e0f8ff", "#4cc2ff", "#1456b8"), "#0a2a6a")
    for d in ("M 12 40 L 88 40", "M 28 22 L 38 40 L 50 88 L 62 40 L 72 22", "M 38 40 L 50 22 L 62 40"):
        svg.put("path", d=d, fill="none", stroke="#0a2a6a", stroke_width=1.8, stroke_linejoin="round", opacity=0.6)
    svg.put("path", d="M 30 26 L 36 38 L 18 38 Z", fill="#ffffff", opacity=0.7)
    svg.put("path", d=sparkle_path(74, 30, 8), fill="#ffffff")


def toy_star(svg):
    toy_shadow(svg)
    d = rounded_poly(star_points(50, 52, 42, 19), 5)
    glossy_shape(svg, d, "#fff6b0", "#ffcc1a", "#e08a00", "#8a5200", gloss=(50, 40, 0.6, 0.5), spark=(42, 28, 3.5))
    for x in (42, 58):
        svg.put("ellipse", cx=x, cy=52, rx=3, ry=4, fill="#5a3000")


def toy_crown(svg):
    toy_shadow(svg)
    pts_ = [(12, 78), (12, 34), (30, 52), (50, 22), (70, 52), (88, 34), (88, 78)]
    glossy_shape(svg, rounded_poly(pts_, 4), "#fff3a0", "#f5c21a", "#c07a00", "#6a3e00", gloss=(50, 40, 0.8, 0.45))
    svg.put("rect", x=12, y=66, width=76, height=12, fill="#d99a00", stroke="#6a3e00", stroke_width=2.5)
    for x, c in ((30, "#ff3d52"), (50, "#2f8cff"), (70, "#35c94a")):
        svg.put("circle", cx=x, cy=72, r=4.5, fill=c, stroke="#6a3e00", stroke_width=1.5)
    for x, y in ((12, 34), (50, 22), (88, 34)):
        svg.put("circle", cx=x, cy=y, r=5, fill="#ffffff", stroke="#6a3e00", stroke_width=2)


def toy_ruby(svg):
    d = HEART_D
    with svg.group("translate(50 52) scale(0.86) translate(-50 -50)"):
        glossy_shape(svg, d, "#ffc0c8", "#ff2a48", "#9a0420", "#5a0010", gloss=(50, 22, 0.7, 0.42))
        svg.put("path", d="M 50 21 L 50 91 M 7 36 L 50 54 L 93 36", fill="none", stroke="#5a0010", stroke_width=2,
                opacity=0.45)
    svg.put("path", d=sparkle_path(72, 26, 8), fill="#ffffff")


def toy_lollipop(svg):
    svg.put("rect", x=47, y=56, width=6, height=36, rx=3, fill="#f4f0ff", stroke="#6a6a90", stroke_width=2)
    svg.put("circle", cx=51.5, cy=40.5, r=30, fill="#000000", opacity=0.25)
    svg.put("circle", cx=50, cy=36, r=30, fill="#ff70b8", stroke="#8a1050", stroke_width=3)
    d = "M 50 36"
    for i in range(1, 40):
        a = i * 0.42
        r = 1.0 + i * 0.68
        d += " L %s %s" % (num(50 + r * math.cos(a)), num(36 + r * math.sin(a)))
    svg.put("path", d=d, fill="none", stroke="#ffffff", stroke_width=4.5, stroke_linecap="round", opacity=0.9)
    svg.put("ellipse", cx=38, cy=22, rx=8, ry=4, fill="#ffffff", opacity=0.7, transform="rotate(-35 38 22)")
    svg.put("path", d="M 40 62 Q 50 70 60 62 L 56 60 Q 50 64 44 60 Z", fill="#35c94a", stroke="#0b5e1d",
            stroke_width=1.5)


def toy_balloon(svg):
    svg.put("path", d="M 50 72 Q 44 82 52 88 Q 58 92 52 96", fill="none", stroke="#6a6a90", stroke_width=2)
    with svg.group("translate(1.5 4.5)"):
        svg.put("ellipse", cx=50, cy=38, rx=28, ry=33, fill="#000000", opacity=0.25)
    g = svg.rad(40, 26, 44, [(0, "#ffffff"), (0.25, "#9ad8ff"), (0.7, "#2f8cff"), (1, "#1450c8")], fx=40, fy=26)
    svg.put("ellipse", cx=50, cy=38, rx=28, ry=33, fill=g, stroke="#0b358a", stroke_width=3)
    svg.put("path", d="M 45 70 L 55 70 L 52 76 L 48 76 Z", fill="#2f8cff", stroke="#0b358a", stroke_width=2,
            stroke_linejoin="round")
    svg.put("ellipse", cx=38, cy=24, rx=6, ry=10, fill="#ffffff", opacity=0.6, transform="rotate(25 38 24)")


def toy_robot(svg):
    toy_shadow(svg)
    svg.put("line", x1=50, y1=22, x2=50, y2=10, stroke="#4a5070", stroke_width=3)
    svg.put("circle", cx=50, cy=9, r=5, fill="#ff3d52", stroke="#5a0410", stroke_width=2)
    glossy_shape(svg, rounded_poly([(16, 22), (84, 22), (84, 82), (16, 82)], 14), "#f0f4ff", "#aab4d0", "#5e6888",
                 "#2a3048", gloss=(50, 30, 0.8, 0.4))
    svg.put("rect", x=24, y=34, width=52, height=24, rx=10, fill="#1d2240", stroke="#2a3048", stroke_width=2)
    for x in (38, 62):
        svg.put("circle", cx=x, cy=46, r=6, fill="#5bf0ff")
        svg.put("circle", cx=x - 2, cy=44, r=2, fill="#ffffff")
    for x in (34, 44, 54, 64):
        svg.put("rect", x=x - 3, y=66, width=6, height=8, rx=1.5, fill="#ffffff", stroke="#2a3048",
                stroke_width=1.5)
    for x in (12, 88):
        svg.put("rect", x=x - 4, y=40, width=8, height=20, rx=3, fill="#ffd422", stroke="#6a4200",
                stroke_width=2)


def toy_yoyo(svg):
    toy_shadow(svg)
    svg.put("path", d="M 50 50 Q 60 20 80 8", fill="none", stroke="#6a6a90", stroke_width=2)
    svg.put("circle", cx=51.5, cy=58.5, r=32, fill="#000000", opacity=0.25)
    g = svg.rad(40, 44, 44, [(0, "#c8ffa0"), (0.5, "#35c94a"), (1, "#0e6a22")], fx=40, fy=44)
    svg.put("circle", cx=50, cy=54, r=32, fill=g, stroke="#0b4a18", stroke_width=3)
    svg.put("circle", cx=50, cy=54, r=20, fill="none", stroke="#ffffff", stroke_width=3, opacity=0.6)
    svg.put("circle", cx=50, cy=54, r=7, fill="#ffd422", stroke="#6a4200", stroke_width=2)
    svg.put("ellipse", cx=36, cy=38, rx=8, ry=4, fill="#ffffff", opacity=0.7, transform="rotate(-35 36 38)")


def toy_top(svg):
    toy_shadow(svg, rx=16)
    svg.put("rect", x=46, y=8, width=8, height=18, rx=3, fill="#c9cfe6", stroke="#3a3f5a", stroke_width=2)
    d = "M 12 44 Q 50 18 88 44 Q 80 60 50 90 Q 20 60 12 44 Z"
    glossy_shape(svg, d, "#e8c8ff", "#a34dff", "#5a18a8", "#32086a", gloss=(50, 30, 0.8, 0.4), top=20, bottom=90)
    for i, c in enumerate(("#ffd422", "#ff70b8")):
        y = 46 + i * 10
        svg.put("path", d="M %s %s Q 50 %s %s %s" % (num(16 + i * 8), num(y), num(y + 8), num(84 - i * 8), num(y)),
                fill="none", stroke=c, stroke_width=4, stroke_linecap="round")


def toy_trophy(svg):
    toy_shadow(svg, rx=24)
    g = svg.lin(20, 0, 80, 0, [(0, "#fff3a0"), (0.4, "#f5c21a"), (1, "#b07000")])
    for sx in (-1, 1):
        svg.put("path", d="M %s 24 Q %s 26 %s 40 Q %s 52 %s 52" % (num(50 + sx * 24), num(50 + sx * 40),
                                                                  num(50 + sx * 38), num(50 + sx * 34),
                                                                  num(50 + sx * 20)),
                fill="none", stroke="#6a3e00", stroke_width=7, stroke_linecap="round")
        svg.put("path", d="M %s 24 Q %s 26 %s 40 Q %s 52 %s 52" % (num(50 + sx * 24), num(50 + sx * 40),
                                                                  num(50 + sx * 38), num(50 + sx * 34),
                                                                  num(50 + sx * 20)),
                fill="none", stroke="#f5c21a", stroke_width=3.5, stroke_linecap="round")
    svg.put("path", d="M 24 16 L 76 16 Q 76 56 50 62 Q 24 56 24 16 Z", fill=g, stroke="#6a3e00", stroke_width=3,
            stroke_linejoin="round")
    svg.put("rect", x=44, y=60, width=12, height=14, fill=g, stroke="#6a3e00", stroke_width=2.5)
    svg.put("rect", x=30, y=72, width=40, height=14, rx=3, fill="#7a4a1e", stroke="#3a1e0a", stroke_width=2.5)
    svg.put("path", d=rounded_poly(star_points(50, 36, 11, 5), 1.5), fill="#ffffff", opacity=0.85)
    svg.put("path", d="M 32 22 Q 32 40 40 48", fill="none", stroke="#ffffff", stroke_width=3, stroke_linecap="round",
            opacity=0.6)


def toy_boat(svg):
    svg.put("path", d="M 8 84 Q 30 78 50 84 Q 70 90 92 84", fill="none", stroke="#5bc8ff", stroke_width=4,
            stroke_linecap="round", opacity=0.8)
    svg.put("line", x1=50, y1=12, x2=50, y2=70, stroke="#6a4a2a", stroke_width=3.5)
    svg.put("path", d="M 54 16 Q 80 40 82 62 L 54 62 Z", fill="#ffffff", stroke="#3a3f5a", stroke_width=2.5,
            stroke_linejoin="round")
    svg.put("path", d="M 46 24 Q 28 44 24 62 L 46 62 Z", fill="#ff3d52", stroke="#5a0410", stroke_width=2.5,
            stroke_linejoin="round")
    g = svg.lin(0, 64, 0, 82, [(0, "#ffd98a"), (1, "#c07a20")])
    svg.put("path", d="M 12 64 L 88 64 Q 82 82 68 82 L 32 82 Q 18 82 12 64 Z", fill=g, stroke="#5e3e14",
            stroke_width=3, stroke_linejoin="round")
    svg.put("path", d="M 50 12 L 62 16 L 50 20 Z", fill="#ffd422", stroke="#6a4200", stroke_width=1.5)


def toy_dice(svg):
    glossy_shape(svg, rounded_poly([(14, 14), (86, 14), (86, 86), (14, 86)], 16), "#ffffff", "#f0f2fa", "#b8bed6",
                 "#3a3f5a", gloss=(50, 22, 0.8, 0.42))
    for x, y in ((30, 30), (70, 30), (50, 50), (30, 70), (70, 70)):
        svg.put("circle", cx=x, cy=y, r=7, fill="#ff3d52" if (x, y) == (50, 50) else "#2a2d50")


def toy_drum(svg):
    toy_shadow(svg, rx=36)
    g = svg.lin(14, 0, 86, 0, [(0, "#ff9aa2"), (0.4, "#ff3d52"), (1, "#a80a22")])
    svg.put("path", d="M 14 34 L 14 74 Q 50 90 86 74 L 86 34 Z", fill=g, stroke="#5a0410", stroke_width=3,
            stroke_linejoin="round")
    for i in range(5):
        x0 = 14 + i * 18
        svg.put("path", d="M %s 38 L %s 76" % (num(x0), num(x0 + 18)), stroke="#ffd422", stroke_width=2.6,
                stroke_linecap="round")
    svg.put("ellipse", cx=50, cy=34, rx=36, ry=12, fill="#f8f4e8", stroke="#5a0410", stroke_width=3)
    svg.put("ellipse", cx=42, cy=31, rx=16, ry=4, fill="#ffffff", opacity=0.8)
    for a in (-26, 26):
        svg.put("line", x1=50 + a * 0.4, y1=28, x2=50 + a * 1.3, y2=6, stroke="#c07a20", stroke_width=4,
                stroke_linecap="round")
        svg.put("circle", cx=50 + a * 1.3, cy=6, r=4, fill="#ffd98a", stroke="#6a3e00", stroke_width=1.5)


def toy_kite(svg):
    svg.put("path", d="M 50 86 Q 40 92 46 96 Q 56 98 50 100", fill="none", stroke="#6a6a90", stroke_width=2)
    for x, y, c in ((38, 90, "#ff3d52"), (54, 96, "#ffd422")):
        svg.put("path", d="M %s %s l -5 -3 l 0 6 Z" % (num(x), num(y)), fill=c)
    pts_ = [(50, 6), (84, 40), (50, 86), (16, 40)]
    svg.put("path", d=poly_path([(x + 1.5, y + 4.5) for x, y in pts_]), fill="#000000", opacity=0.25)
    quads = [("#ff3d52", [(50, 6), (84, 40), (50, 40)]), ("#ffd422", [(84, 40), (50, 86), (50, 40)]),
             ("#2f8cff", [(50, 86), (16, 40), (50, 40)]), ("#35c94a", [(16, 40), (50, 6), (50, 40)])]
    for c, tri in quads:
        svg.put("path", d=poly_path(tri), fill=c)
    svg.put("path", d=poly_path(pts_), fill="none", stroke="#2a2a50", stroke_width=3, stroke_linejoin="round")
    svg.put("path", d="M 50 6 L 50 86 M 16 40 L 84 40", stroke="#2a2a50", stroke_width=2)
    svg.put("path", d="M 50 12 L 26 38", stroke="#ffffff", stroke_width=3, stroke_linecap="round", opacity=0.6)


def toy_bell(svg):
    toy_shadow(svg, rx=30)
    svg.put("circle", cx=50, cy=84, r=7, fill="#b07000", stroke="#5a3000", stroke_width=2)
    d = "M 50 10 Q 26 12 24 40 Q 22 64 12 76 L 88 76 Q 78 64 76 40 Q 74 12 50 10 Z"
    glossy_shape(svg, d, "#fff3a0", "#f5c21a", "#b07000", "#5a3000", gloss=(50, 20, 0.7, 0.45), top=10, bottom=80)
    svg.put("rect", x=10, y=72, width=80, height=8, rx=4, fill="#d99a00", stroke="#5a3000", stroke_width=2.5)
    svg.put("circle", cx=50, cy=9, r=5, fill="none", stroke="#5a3000", stroke_width=3)


def toy_emerald(svg):
    pts_ = [(34, 10), (66, 10), (88, 32), (88, 64), (66, 88), (34, 88), (12, 64), (12, 32)]
    gem(svg, pts_, ("#c8ffd8", "#2fd07a", "#0a7a40"), "#04401e")
    inner = [(40, 24), (60, 24), (74, 38), (74, 60), (60, 74), (40, 74), (26, 60), (26, 38)]
    svg.put("path", d=poly_path(inner), fill="#4fe89a", opacity=0.6, stroke="#04401e", stroke_width=1.5)
    for (a, b) in zip(pts_, inner):
        svg.put("line", x1=a[0], y1=a[1], x2=b[0], y2=b[1], stroke="#04401e", stroke_width=1.5, opacity=0.6)
    svg.put("path", d="M 40 24 L 60 24 L 52 34 L 36 34 Z", fill="#ffffff", opacity=0.6)
    svg.put("path", d=sparkle_path(72, 22, 8), fill="#ffffff")


# The twenty collectibles, toy_1 .. toy_20.
TOYS = [toy_duck, toy_teddy, toy_beachball, toy_car, toy_diamond, toy_star, toy_crown, toy_ruby, toy_lollipop,
        toy_balloon, toy_robot, toy_yoyo, toy_top, toy_trophy, toy_boat, toy_dice, toy_drum, toy_kite, toy_bell,
        toy_emerald]


def art_toy(n):
    svg = Svg(100)
    TOYS[n - 1](svg)
    number_badge(svg, n)
    return svg


def art_collect_box():
    """Where collectibles leave the board: a glowing chute with a down arrow."""
    svg = Svg(96, 48)
    g = svg.lin(0, 2, 0, 46, [(0, "#7cf0a0"), (0.5, "#2fbf72"), (1, "#138a4c")])
    svg.put("rect", x=5, y=6, width=86, height=38, rx=19, fill="#000000", opacity=0.3)
    svg.put("rect", x=4, y=2, width=88, height=38, rx=19, fill=g, stroke="#0a5530", stroke_width=3)
    svg.put("path", d=rounded_poly([(36, 10), (60, 10), (60, 20), (70, 20), (48, 36), (26, 20), (36, 20)], 2.5),
            fill="#ffffff", stroke="#0a5530", stroke_width=2.5, stroke_linejoin="round")
    svg.put("rect", x=12, y=6, width=34, height=4, rx=2, fill="#ffffff", opacity=0.55)
    return svg


def build(out):
    for n in range(1, 21):
        out.art("collectibles/toy_%d" % n, art_toy(n))
    out.art("collectibles/box", art_collect_box())
    for n in range(1, 21):
        out.resource(CI + "toy_%d" % n, piece(CI + "toy_%d" % n, "collectibles/toy_%d" % n))
    # the collectibles' way out
    out.resource(CI + "wimbrel", plain_object(CI + "wimbrel", "collectibles/box", "Tile", 5))

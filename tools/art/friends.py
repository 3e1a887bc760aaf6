"""The friend roster's figures and cards: twelve friends and thirteen bad
friends, each drawn as a character (body, face and eyelids for its blink),
with its card (sticker) and its locked card; the locked placeholder figure,
the booster and prize cards, the figures' animator controllers, their
templates and the friends' definitions.

A figure is two sprites on one 240 x 240 canvas whose bottom centre is the
figure's feet: the body, and the eyelids, which the blink controller shows
for a moment every few seconds. Both sit at the figure's origin, so the same
template stands on a world stand and under a UI stand alike. The figure's
own animator plays its idle ("f1") and its attack ("f1_Force" for a friend,
"f1_bad_force" for a bad friend), which goes back to the idle at its end.
"""
import json
import math

from .core import PAL, Svg, darken, lighten, num, rounded_poly, star_points
from .emblems import double_arrow_path
from .friend_screens import card_badges
from .templates import K, animator, line, sprite, state

W = 240  # figure canvas
FEET_Y = 226

FRIENDS_GAMEPLAY = "Prefabs/FRIENDS/GAMEPLAY/"
STICKERS = "Prefabs/FRIENDS/STICKERS/"
DATA = "FRIENDS/DATA/"
FIG_ANIM = "Anim/Figures/"

INK = "#2a1f3d"
BLUSH = "#ff7aa0"


class Fig:
    """One drawing under way: the SVG and where its eyes ended up (for the lids)."""

    def __init__(self, svg):
        self.svg = svg
        self.eyes = []  # (cx, cy, rx, ry, lid colour)


def grad(svg, top, bottom, light, base, dark):
    return svg.lin(0, top, 0, bottom, [(0, light), (0.5, base), (1, dark)])


def shade(c):
    """(light, base, dark, rim) of one colour."""
    return (lighten(c, 0.35), c, darken(c, 0.22), darken(c, 0.5))


def blob(svg, cx, cy, rx, ry, col, sw=4, gloss=True):
    light, base, dark, rim = shade(col)
    svg.put("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill=grad(svg, cy - ry, cy + ry, light, base, dark), stroke=rim,
            stroke_width=sw)
    if gloss:
        g = svg.lin(0, cy - ry, 0, cy, [(0, "#ffffff", 0.55), (1, "#ffffff", 0.0)])
        svg.put("ellipse", cx=cx - rx * 0.12, cy=cy - ry * 0.45, rx=rx * 0.62, ry=ry * 0.42, fill=g)


def path(svg, d, col, sw=4, flat=False):
    light, base, dark, rim = shade(col)
    fill = base if flat else svg.lin(0, 0, 0, W, [(0, light), (0.5, base), (1, dark)])
    svg.put("path", d=d, fill=fill, stroke=rim, stroke_width=sw, stroke_linejoin="round")


def shadow(svg, rx=62):
    svg.put("ellipse", cx=120, cy=FEET_Y + 4, rx=rx, ry=9, fill="#000000", opacity=0.25)


def feet(svg, col, spread=30, rx=22, ry=13, y=FEET_Y - 8):
    for sx in (-1, 1):
        blob(svg, 120 + sx * spread, y, rx, ry, col, sw=3.5, gloss=False)


def body(svg, col, belly=None, cx=120, cy=172, rx=56, ry=52):
    blob(svg, cx, cy, rx, ry, col)
    if belly:
        svg.put("ellipse", cx=cx, cy=cy + ry * 0.18, rx=rx * 0.62, ry=ry * 0.62, fill=belly, opacity=0.95)


def arms(svg, col, y=170, out=52, length=30, up=False):
    for sx in (-1, 1):
        a = (-35 if up else 28) * sx
        x = 120 + sx * out
        with svg.group("rotate(%s %s %s)" % (a, num(x), num(y))):
            blob(svg, x, y + length * 0.35, 15, length * 0.62, col, sw=3.5, gloss=False)


def head(svg, col, cx=120, cy=96, rx=64, ry=58):
    blob(svg, cx, cy, rx, ry, col)


def round_ears(svg, col, inner, cx=120, cy=96, dx=50, dy=-44, r=22):
    for sx in (-1, 1):
        x, y = cx + sx * dx, cy + dy
        blob(svg, x, y, r, r, col, sw=3.5, gloss=False)
        svg.put("circle", cx=x, cy=y + 2, r=r * 0.55, fill=inner)


def pointy_ears(svg, col, inner, cx=120, cy=96, dx=40, h=58, w=30, tip=None):
    for sx in (-1, 1):
        bx = cx + sx * dx
        pts = [(bx - w * 0.6, cy - 32), (bx + sx * 12, cy - 32 - h), (bx + w * 0.6, cy - 24)]
        path(svg, rounded_poly(pts, 6), col, sw=3.5)
        ipts = [(bx - w * 0.3, cy - 34), (bx + sx * 10, cy - 24 - h), (bx + w * 0.3, cy - 30)]
        svg.put("path", d=rounded_poly(ipts, 4), fill=inner)
        if tip:
            tpts = [(bx + sx * 12 - 9, cy - 32 - h + 18), (bx + sx * 12, cy - 32 - h), (bx + sx * 12 + 9,
                                                                                          cy - 32 - h + 18)]
            svg.put("path", d=rounded_poly(tpts, 3), fill=tip)


def tall_ears(svg, col, inner, cx=120, cy=96):
    for sx, tilt in ((-1, -12), (1, 14)):
        x = cx + sx * 26
        with svg.group("rotate(%s %s %s)" % (tilt, num(x), num(cy - 40))):
            blob(svg, x, cy - 82, 17, 48, col, sw=3.5, gloss=False)
            svg.put("ellipse", cx=x, cy=cy - 80, rx=8, ry=36, fill=inner)


def floppy_ears(svg, col, cx=120, cy=96):
    for sx in (-1, 1):
        x = cx + sx * 58
        with svg.group("rotate(%s %s %s)" % (sx * 18, num(x), num(cy - 20))):
            blob(svg, x, cy + 6, 20, 42, col, sw=3.5, gloss=False)


def eyes(f, cx=120, cy=96, dx=24, rx=13, ry=16, lid="#ffffff", iris=None, look=2):
    svg = f.svg
    for sx in (-1, 1):
        x = cx + sx * dx
        svg.put("ellipse", cx=x, cy=cy, rx=rx, ry=ry, fill="#ffffff", stroke=INK, stroke_width=2.5)
        if iris:
            svg.put("ellipse", cx=x + look, cy=cy + 2, rx=rx * 0.7, ry=ry * 0.72, fill=iris)
        svg.put("ellipse", cx=x + look, cy=cy + 3, rx=rx * 0.48, ry=ry * 0.52, fill="#1b1530")
        svg.put("circle", cx=x + look - rx * 0.25, cy=cy - ry * 0.12, r=rx * 0.24, fill="#ffffff")
        svg.put("circle", cx=x + look + rx * 0.22, cy=cy + ry * 0.32, r=rx * 0.11, fill="#ffffff")
        f.eyes.append((x, cy, rx + 2, ry + 2, lid))


def mean_eyes(f, cx=120, cy=96, dx=24, rx=13, ry=11, lid="#ffffff", iris="#ffd21f", brow=INK):
    """A bad friend's eyes: slanted brows, narrow pupils."""
    svg = f.svg
    for sx in (-1, 1):
        x = cx + sx * dx
        svg.put("ellipse", cx=x, cy=cy, rx=rx, ry=ry, fill=iris, stroke=INK, stroke_width=2.5)
        svg.put("ellipse", cx=x - sx * 1.5, cy=cy + 1, rx=rx * 0.22, ry=ry * 0.78, fill="#1b1530")
        svg.put("circle", cx=x - sx * 4, cy=cy - ry * 0.35, r=2.4, fill="#ffffff")
        bx0, bx1 = x + sx * (rx + 3), x - sx * (rx + 1)  # outer end high, inner end low
        svg.put("path", d="M %s %s L %s %s" % (num(bx0), num(cy - ry - 12), num(bx1), num(cy - ry + 2)),
                stroke=brow, stroke_width=6, stroke_linecap="round", fill="none")
        f.eyes.append((x, cy, rx + 2, ry + 2, lid))


def cheeks(svg, cx=120, cy=118, dx=42, r=10):
    for sx in (-1, 1):
        svg.put("ellipse", cx=cx + sx * dx, cy=cy, rx=r, ry=r * 0.6, fill=BLUSH, opacity=0.45)


def smile(svg, cx=120, cy=122, w=14, open_=False):
    if open_:
        d = "M %s %s Q %s %s %s %s Z" % (num(cx - w), num(cy - 3), num(cx), num(cy + w * 1.3), num(cx + w),
                                          num(cy - 3))
        svg.put("path", d=d, fill="#8a1d3a", stroke=INK, stroke_width=3, stroke_linejoin="round")
        svg.put("ellipse", cx=cx, cy=cy + w * 0.55, rx=w * 0.5, ry=w * 0.28, fill="#ff7a8a")
    else:
        svg.put("path", d="M %s %s Q %s %s %s %s" % (num(cx - w), num(cy), num(cx), num(cy + w * 0.9), num(cx + w),
                                                       num(cy)),
                fill="none", stroke=INK, stroke_width=4, stroke_linecap="round")


def fang_grin(svg, cx=120, cy=124, w=24, teeth=2, col="#6a0f2a"):
    d = "M %s %s Q %s %s %s %s Q %s %s %s %s Z" % (num(cx - w), num(cy - 4), num(cx), num(cy + 4), num(cx + w),
                                                    num(cy - 4), num(cx), num(cy + w * 0.9), num(cx - w),
                                                    num(cy - 4))
    svg.put("path", d=d, fill=col, stroke=INK, stroke_width=3, stroke_linejoin="round")
    step = 2 * w / (teeth + 1)
    for k in range(teeth):
        x = cx - w + step * (k + 1)
        svg.put("path", d="M %s %s L %s %s L %s %s Z" % (num(x - 5), num(cy - 1), num(x), num(cy + 9), num(x + 5),
                                                         num(cy - 1)), fill="#ffffff", stroke=INK,
                stroke_width=1.5, stroke_linejoin="round")


def muzzle(svg, col, cx=120, cy=118, rx=24, ry=17, nose=INK):
    svg.put("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill=col, stroke=darken(col, 0.35), stroke_width=2)
    svg.put("ellipse", cx=cx, cy=cy - ry * 0.45, rx=8, ry=5.5, fill=nose)
    svg.put("ellipse", cx=cx - 2, cy=cy - ry * 0.55, rx=3, ry=1.6, fill="#ffffff", opacity=0.7)
    svg.put("path", d="M %s %s Q %s %s %s %s Q %s %s %s %s" % (num(cx - 10), num(cy + 4), num(cx - 5), num(cy + 9),
                                                                num(cx), num(cy + 3), num(cx + 5), num(cy + 9),
                                                                num(cx + 10), num(cy + 4)),
            fill="none", stroke=INK, stroke_width=3, stroke_linecap="round")


def beak(svg, col, cx=120, cy=116, w=14, h=12):
    light, base, dark, rim = shade(col)
    svg.put("path", d="M %s %s Q %s %s %s %s Q %s %s %s %s Z" % (num(cx - w), num(cy - 2), num(cx), num(cy - h),
                                                                  num(cx + w), num(cy - 2), num(cx), num(cy + h),
                                                                  num(cx - w), num(cy - 2)),
            fill=base, stroke=rim, stroke_width=2.5, stroke_linejoin="round")
    svg.put("path", d="M %s %s L %s %s" % (num(cx - w + 2), num(cy - 1), num(cx + w - 2), num(cy - 1)),
            stroke=rim, stroke_width=2, fill="none")


def whiskers(svg, cx=120, cy=118):
    for sx in (-1, 1):
        for dy in (-4, 4):
            svg.put("path", d="M %s %s L %s %s" % (num(cx + sx * 22), num(cy + dy * 0.5), num(cx + sx * 48),
                                                   num(cy + dy * 1.6)),
                    stroke=INK, stroke_width=2, fill="none", stroke_linecap="round", opacity=0.7)


def scarf(svg, col, cy=146, w=50):
    light, base, dark, rim = shade(col)
    svg.put("path", d="M %s %s Q 120 %s %s %s L %s %s Q 120 %s %s %s Z" % (
        num(120 - w), num(cy - 6), num(cy + 8), num(120 + w), num(cy - 6), num(120 + w - 2), num(cy + 8),
        num(cy + 22), num(120 - w + 2), num(cy + 8)), fill=grad(svg, cy - 8, cy + 20, light, base, dark),
            stroke=rim, stroke_width=3, stroke_linejoin="round")
    svg.put("path", d=rounded_poly([(128, cy + 8), (152, cy + 12), (150, cy + 44), (134, cy + 40)], 5),
            fill=base, stroke=rim, stroke_width=3)


def tail(svg, d, col):
    path(svg, d, col, sw=3.5)


def sparkles(svg, col, pts):
    for x, y, r in pts:
        svg.put("path", d=rounded_poly(star_points(x, y, r, r * 0.38, 4, -90), 1), fill=col, opacity=0.9)


def aura(svg, col="#b04cff"):
    g = svg.rad(120, 140, 118, [(0, col, 0.35), (0.7, col, 0.12), (1, col, 0.0)])
    svg.put("circle", cx=120, cy=140, r=118, fill=g)


# ==========================================================================
# The friends
# ==========================================================================


def bear(f, fur, belly, accent):
    s = f.svg
    shadow(s)
    feet(s, darken(fur, 0.1))
    body(s, fur, belly)
    arms(s, fur)
    scarf(s, accent)
    round_ears(s, fur, belly)
    head(s, fur)
    muzzle(s, belly)
    eyes(f, cy=88, lid=fur)
    cheeks(s, cy=112)


def penguin(f, fur, belly, accent):
    s = f.svg
    shadow(s)
    feet(s, "#ff9a2e", spread=26, rx=24, ry=11)
    body(s, fur, belly, ry=56)
    for sx in (-1, 1):
        with s.group("rotate(%s %s 160)" % (sx * 30, num(120 + sx * 54))):
            blob(s, 120 + sx * 54, 176, 12, 34, darken(fur, 0.1), sw=3.5, gloss=False)
    head(s, fur, rx=62, ry=56)
    s.put("path", d="M 78 112 C 70 70, 100 62, 120 80 C 140 62, 170 70, 162 112 C 150 140, 90 140, 78 112 Z",
          fill=belly)
    eyes(f, cy=94, dx=22, rx=12, ry=14, lid=belly)
    beak(s, "#ff9a2e", cy=118, w=12, h=10)
    cheeks(s, cy=118, dx=36)
    # a knitted hat in the friend's colour
    path(s, "M 70 66 Q 120 10 170 66 Q 120 54 70 66 Z", accent, sw=3.5)
    blob(s, 120, 24, 12, 12, lighten(accent, 0.4), sw=3, gloss=False)
    s.put("path", d="M 68 68 Q 120 52 172 68 L 170 80 Q 120 64 70 80 Z", fill=lighten(accent, 0.3),
          stroke=darken(accent, 0.5), stroke_width=3)


def bunny(f, fur, belly, accent):
    s = f.svg
    shadow(s)
    feet(s, lighten(fur, 0.15), spread=30, rx=26, ry=12)
    body(s, fur, belly)
    arms(s, fur)
    tall_ears(s, fur, "#ffb8d0")
    head(s, fur)
    eyes(f, cy=92, lid=fur)
    cheeks(s, cy=114)
    s.put("ellipse", cx=120, cy=108, rx=7, ry=5, fill="#ff7aa0", stroke=INK, stroke_width=2)
    smile(s, cy=116, w=10)
    s.put("rect", x=114, y=119, width=12, height=11, rx=2, fill="#ffffff", stroke=INK, stroke_width=2)
    # a bow in the friend's colour between the ears
    for sx in (-1, 1):
        path(s, rounded_poly([(120, 44), (120 + sx * 26, 30), (120 + sx * 26, 58)], 5), accent, sw=3)
    blob(s, 120, 44, 8, 8, accent, sw=3, gloss=False)


def fox(f, fur, belly, accent):
    s = f.svg
    shadow(s)
    tail(s, "M 160 200 C 220 200, 236 130, 206 104 C 214 150, 190 172, 150 176 Z", fur)
    s.put("path", d="M 206 104 C 222 120, 222 140, 214 152 C 208 136, 204 120, 206 104 Z", fill="#fff4e8")
    feet(s, darken(fur, 0.35))
    body(s, fur, belly)
    arms(s, fur)
    pointy_ears(s, fur, "#3a1d14", tip=None)
    head(s, fur, ry=56)
    s.put("path", d="M 66 110 C 84 96, 100 104, 120 128 C 140 104, 156 96, 174 110 C 160 142, 80 142, 66 110 Z",
          fill=belly)
    eyes(f, cy=90, dx=26, rx=12, ry=14, lid=fur, iris="#7a3c10")
    s.put("ellipse", cx=120, cy=118, rx=8, ry=6, fill=INK)
    smile(s, cy=124, w=9)
    cheeks(s, cy=114, dx=44)
    scarf(s, accent, cy=150)


def frog(f, fur, belly, accent):
    s = f.svg
    shadow(s)
    feet(s, darken(fur, 0.1), spread=38, rx=28, ry=11)
    body(s, fur, belly, cy=176, rx=58, ry=48)
    arms(s, fur, out=54)
    head(s, fur, cy=104, rx=70, ry=48)
    for sx in (-1, 1):
        blob(s, 120 + sx * 34, 66, 26, 24, fur, sw=3.5, gloss=False)
    eyes(f, cy=64, dx=34, rx=16, ry=16, lid=fur)
    smile(s, cy=112, w=40)
    cheeks(s, cy=116, dx=52, r=11)
    # a leaf cap in the friend's colour
    path(s, "M 100 42 C 104 20, 136 14, 150 28 C 136 30, 120 36, 100 42 Z", accent, sw=3)


def chick(f, fur, belly, accent):
    s = f.svg
    shadow(s, rx=56)
    feet(s, "#ff8a1e", spread=22, rx=16, ry=9)
    blob(s, 120, 150, 74, 74, fur)
    s.put("ellipse", cx=120, cy=182, rx=46, ry=34, fill=belly, opacity=0.9)
    for sx in (-1, 1):
        with s.group("rotate(%s %s 160)" % (sx * -25, num(120 + sx * 72))):
            blob(s, 120 + sx * 72, 168, 14, 26, darken(fur, 0.05), sw=3.5, gloss=False)
    for k, (x, a) in enumerate(((112, -20), (122, 0), (132, 20))):
        with s.group("rotate(%s %s 80)" % (a, num(x))):
            blob(s, x, 70, 7, 16, fur, sw=3, gloss=False)
    eyes(f, cy=128, dx=26, rx=12, ry=15, lid=fur)
    beak(s, "#ff8a1e", cy=152, w=13, h=10)
    cheeks(s, cy=150, dx=44)
    # a sun-flower hairclip in the friend's colour
    for a in range(0, 360, 60):
        with s.group("rotate(%s 152 92)" % a):
            s.put("ellipse", cx=152, cy=82, rx=6, ry=9, fill=accent, stroke=darken(accent, 0.45), stroke_width=2)
    s.put("circle", cx=152, cy=92, r=6, fill="#8a4a12")


def cat(f, fur, belly, accent):
    s = f.svg
    shadow(s)
    tail(s, "M 164 204 C 212 204, 214 150, 196 128 C 188 118, 178 124, 186 136 C 200 160, 190 188, 158 188 Z",
         fur)
    feet(s, lighten(fur, 0.2))
    body(s, fur, belly)
    arms(s, fur)
    pointy_ears(s, fur, "#ffb0c4", dx=42, h=44, w=34)
    head(s, fur)
    for k in (-1, 0, 1):
        s.put("path", d="M %s 42 L %s 60" % (num(120 + k * 14), num(120 + k * 12)), stroke=darken(fur, 0.3),
              stroke_width=5, stroke_linecap="round", fill="none")
    eyes(f, cy=94, dx=26, lid=fur, iris="#58b848")
    s.put("path", d="M 114 112 L 126 112 L 120 119 Z", fill="#ff7aa0", stroke=INK, stroke_width=2,
          stroke_linejoin="round")
    s.put("path", d="M 108 124 Q 114 130 120 122 Q 126 130 132 124", fill="none", stroke=INK, stroke_width=3,
          stroke_linecap="round")
    whiskers(s, cy=118)
    cheeks(s, cy=116, dx=46)
    # a bell collar in the friend's colour
    s.put("path", d="M 74 144 Q 120 160 166 144 L 164 154 Q 120 170 76 154 Z", fill=accent,
          stroke=darken(accent, 0.5), stroke_width=3)
    blob(s, 120, 162, 9, 9, "#ffd422", sw=2.5, gloss=True)


def owl(f, fur, belly, accent):
    s = f.svg
    shadow(s)
    feet(s, "#ffb02e", spread=24, rx=16, ry=9)
    blob(s, 120, 148, 72, 78, fur)
    s.put("ellipse", cx=120, cy=184, rx=44, ry=38, fill=belly)
    for k in range(3):
        for j in range(3 - k % 2):
            x = 100 + j * 20 + (k % 2) * 10
            y = 170 + k * 16
            s.put("path", d="M %s %s Q %s %s %s %s" % (num(x - 6), num(y), num(x), num(y + 7), num(x + 6), num(y)),
                  fill="none", stroke=darken(belly, 0.3), stroke_width=2.5, stroke_linecap="round")
    for sx in (-1, 1):
        with s.group("rotate(%s %s 150)" % (sx * 12, num(120 + sx * 66))):
            blob(s, 120 + sx * 66, 170, 16, 40, darken(fur, 0.15), sw=3.5, gloss=False)
        path(s, rounded_poly([(120 + sx * 34, 84), (120 + sx * 70, 48), (120 + sx * 60, 94)], 5), fur, sw=3.5)
        s.put("circle", cx=120 + sx * 28, cy=106, r=27, fill=lighten(fur, 0.55), stroke=darken(fur, 0.4),
              stroke_width=3)
    eyes(f, cy=106, dx=28, rx=15, ry=16, lid=lighten(fur, 0.55), iris="#ffb02e", look=0)
    beak(s, "#ffb02e", cy=128, w=10, h=12)
    # a scholar's cap in the friend's colour
    s.put("path", d=rounded_poly([(78, 66), (120, 48), (162, 66), (120, 84)], 4), fill=darken(accent, 0.35),
          stroke=INK, stroke_width=3)
    s.put("path", d="M 120 64 Q 150 70 152 96", fill="none", stroke="#ffd422", stroke_width=3)
    s.put("circle", cx=152, cy=98, r=4.5, fill="#ffd422")


def mouse(f, fur, belly, accent):
    s = f.svg
    shadow(s)
    tail(s, "M 160 208 C 214 210, 226 170, 206 150 C 200 144, 196 150, 200 156 C 214 176, 200 198, 160 198 Z",
         "#ffa4bc")
    feet(s, "#ffa4bc", spread=26, rx=18, ry=10)
    body(s, fur, belly, ry=48, cy=176)
    arms(s, fur)
    round_ears(s, fur, "#ffb8cc", dx=54, dy=-40, r=32)
    head(s, fur, rx=60, ry=54)
    eyes(f, cy=94, dx=22, rx=12, ry=15, lid=fur)
    s.put("ellipse", cx=120, cy=116, rx=8, ry=6, fill="#ff7aa0", stroke=INK, stroke_width=2)
    smile(s, cy=124, w=9)
    whiskers(s, cy=116)
    cheeks(s, cy=116, dx=40)
    # a backpack strap and a little cheese in the friend's colour satchel
    s.put("path", d="M 82 150 L 150 214", stroke=darken(accent, 0.3), stroke_width=7, stroke_linecap="round")
    blob(s, 156, 206, 22, 18, accent, sw=3)
    s.put("path", d="M 142 202 L 170 202", stroke=darken(accent, 0.5), stroke_width=3)


def turtle(f, fur, belly, accent):
    s = f.svg
    shadow(s, rx=70)
    feet(s, fur, spread=44, rx=20, ry=12)
    shell = accent
    blob(s, 120, 176, 74, 52, shell)
    for x, y in ((96, 170), (144, 170), (120, 194), (120, 150)):
        s.put("path", d=rounded_poly([(x - 14, y), (x - 7, y - 12), (x + 7, y - 12), (x + 14, y), (x + 7, y + 12),
                                      (x - 7, y + 12)], 3), fill=lighten(shell, 0.3), opacity=0.85,
              stroke=darken(shell, 0.4), stroke_width=2)
    for sx in (-1, 1):
        with s.group("rotate(%s %s 160)" % (sx * -30, num(120 + sx * 70))):
            blob(s, 120 + sx * 74, 168, 12, 20, fur, sw=3, gloss=False)
    s.put("rect", x=100, y=116, width=40, height=34, rx=12, fill=fur, stroke=darken(fur, 0.5), stroke_width=3.5)
    head(s, fur, cy=92, rx=50, ry=44)
    eyes(f, cy=86, dx=20, rx=11, ry=13, lid=fur)
    smile(s, cy=106, w=16, open_=True)
    cheeks(s, cy=104, dx=34, r=8)
    # a sprig of clover
    for a in (-40, 0, 40):
        with s.group("rotate(%s 120 56)" % a):
            s.put("circle", cx=120, cy=44, r=8, fill="#2fbf4a", stroke="#0b5e1d", stroke_width=2)
    s.put("path", d="M 120 56 L 120 64", stroke="#0b5e1d", stroke_width=3)


def puppy(f, fur, belly, accent):
    s = f.svg
    shadow(s)
    tail(s, "M 162 190 C 196 182, 206 156, 196 140 C 190 150, 180 168, 156 178 Z", fur)
    feet(s, lighten(fur, 0.3))
    body(s, fur, belly)
    arms(s, fur)
    head(s, fur)
    floppy_ears(s, darken(fur, 0.3))
    s.put("ellipse", cx=92, cy=86, rx=18, ry=16, fill=darken(fur, 0.2), opacity=0.6)
    eyes(f, cy=90, lid=fur)
    muzzle(s, belly, cy=118)
    s.put("path", d="M 116 128 Q 120 140 126 130 Z", fill="#ff7a8a", stroke=INK, stroke_width=2)
    cheeks(s, cy=116, dx=46)
    # a bandana in the friend's colour
    light, base, dark, rim = shade(accent)
    s.put("path", d="M 70 144 Q 120 160 170 144 L 120 190 Z", fill=grad(s, 144, 190, light, base, dark),
          stroke=rim, stroke_width=3, stroke_linejoin="round")
    for x, y in ((104, 158), (128, 162), (118, 176)):
        s.put("circle", cx=x, cy=y, r=3, fill="#ffffff", opacity=0.85)


def panda(f, fur, belly, accent):
    s = f.svg
    black = "#2c2838"
    shadow(s)
    feet(s, black)
    body(s, fur, None)
    arms(s, black)
    round_ears(s, black, "#4a4458")
    head(s, fur)
    for sx in (-1, 1):
        with s.group("rotate(%s %s 92)" % (sx * -20, num(120 + sx * 24))):
            s.put("ellipse", cx=120 + sx * 24, cy=92, rx=19, ry=23, fill=black)
    eyes(f, cy=90, dx=24, rx=10, ry=12, lid=black)
    s.put("ellipse", cx=120, cy=110, rx=8, ry=5.5, fill=black)
    smile(s, cy=118, w=10)
    cheeks(s, cy=114, dx=44)
    # a straw hat in the friend's colour band, and a bamboo shoot
    s.put("ellipse", cx=120, cy=46, rx=64, ry=14, fill="#f3d27a", stroke="#9a6400", stroke_width=3)
    s.put("path", d="M 84 46 Q 90 12 120 12 Q 150 12 156 46 Z", fill="#f7de93", stroke="#9a6400", stroke_width=3)
    s.put("path", d="M 86 40 Q 120 48 154 40 L 155 30 Q 120 38 85 30 Z", fill=accent, stroke=darken(accent, 0.5),
          stroke_width=2)
    s.put("rect", x=160, y=150, width=10, height=70, rx=4, fill="#7cc850", stroke="#2f7a2a", stroke_width=2.5,
          transform="rotate(-20 165 185)")


# ==========================================================================
# The bad friends
# ==========================================================================

TOXIC = "#9cff3a"


def storm(f, body_col, accent):
    s = f.svg
    aura(s)
    shadow(s, rx=50)
    for x, y, r in ((70, 150, 44), (170, 150, 44), (120, 116, 62), (96, 170, 40), (146, 172, 40)):
        blob(s, x, y, r, r * 0.9, body_col, sw=4, gloss=False)
    blob(s, 120, 140, 70, 50, body_col, sw=0)
    path(s, rounded_poly([(128, 180), (104, 212), (120, 212), (106, 240), (144, 200), (126, 200), (140, 180)], 2),
         "#ffe14d", sw=3)
    mean_eyes(f, cy=132, dx=28, lid=body_col)
    s.put("path", d="M 98 166 Q 120 150 142 166", fill="none", stroke=INK, stroke_width=5, stroke_linecap="round")
    for x, y in ((40, 210), (60, 226), (190, 214)):
        s.put("ellipse", cx=x, cy=y, rx=3, ry=7, fill="#6ec8ff", opacity=0.8)


def soda_imp(f, body_col, accent):
    s = f.svg
    aura(s, "#4cd8ff")
    shadow(s)
    feet(s, darken(body_col, 0.2), spread=26, rx=16, ry=10)
    blob(s, 120, 150, 66, 72, body_col)
    for sx in (-1, 1):
        path(s, rounded_poly([(120 + sx * 30, 88), (120 + sx * 52, 40), (120 + sx * 54, 92)], 4), darken(body_col,
                                                                                                           0.3))
    for x, y, r in ((38, 96, 14), (206, 80, 10), (196, 150, 16), (44, 176, 9), (70, 50, 8)):
        s.put("circle", cx=x, cy=y, r=r, fill="#bff4ff", opacity=0.45, stroke="#ffffff", stroke_width=2)
        s.put("circle", cx=x - r * 0.35, cy=y - r * 0.35, r=r * 0.25, fill="#ffffff", opacity=0.9)
    mean_eyes(f, cy=128, lid=body_col, iris="#ff5fd0")
    fang_grin(s, cy=164, w=26)
    # a straw in its head
    s.put("rect", x=140, y=14, width=12, height=72, rx=5, fill=accent, stroke=INK, stroke_width=2.5,
          transform="rotate(18 146 50)")


def hedgehog(f, body_col, accent):
    s = f.svg
    aura(s)
    shadow(s)
    spikes = []
    for k in range(13):
        a = -170 + k * 13.5
        r0, r1 = 70, 104
        ra = math.radians(a)
        ra0, ra1 = math.radians(a - 7), math.radians(a + 7)
        spikes.append([(120 + r0 * math.cos(ra0), 140 + r0 * math.sin(ra0)),
                       (120 + r1 * math.cos(ra), 140 + r1 * math.sin(ra)),
                       (120 + r0 * math.cos(ra1), 140 + r0 * math.sin(ra1))])
    for sp in spikes:
        path(s, rounded_poly(sp, 2), darken(body_col, 0.35), sw=3)
    feet(s, "#c88a6a", spread=28, rx=18, ry=10)
    blob(s, 120, 150, 72, 70, body_col)
    s.put("ellipse", cx=120, cy=168, rx=48, ry=44, fill="#e8c0a0")
    mean_eyes(f, cy=132, dx=24, lid="#e8c0a0", iris="#ff4a3a")
    s.put("ellipse", cx=120, cy=154, rx=9, ry=7, fill=INK)
    fang_grin(s, cy=172, w=20, teeth=2)


def gremlin(f, body_col, accent):
    s = f.svg
    aura(s)
    shadow(s)
    # a rocket pack behind
    for sx in (-1, 1):
        s.put("rect", x=120 + sx * 56 - 12, y=120, width=24, height=70, rx=10, fill="#9aa3c8", stroke=INK,
              stroke_width=3)
        path(s, rounded_poly([(120 + sx * 56 - 10, 190), (120 + sx * 56, 220), (120 + sx * 56 + 10, 190)], 3),
             "#ff8a2e", sw=2.5)
    feet(s, darken(body_col, 0.2))
    body(s, body_col, lighten(body_col, 0.35), rx=50, ry=46, cy=176)
    arms(s, body_col, out=46, up=True)
    for sx in (-1, 1):
        path(s, rounded_poly([(120 + sx * 40, 90), (120 + sx * 112, 64), (120 + sx * 52, 118)], 6), body_col, sw=3.5)
        s.put("path", d=rounded_poly([(120 + sx * 46, 94), (120 + sx * 96, 74), (120 + sx * 54, 110)], 4),
              fill="#ff9ab8", opacity=0.8)
    head(s, body_col, rx=56, ry=52)
    mean_eyes(f, cy=92, dx=24, lid=body_col, iris=TOXIC)
    fang_grin(s, cy=122, w=28, teeth=3)
    # goggles on its forehead
    for sx in (-1, 1):
        s.put("circle", cx=120 + sx * 20, cy=56, r=13, fill="#bfe8ff", stroke=INK, stroke_width=3.5)
    s.put("path", d="M 133 56 L 107 56", stroke=INK, stroke_width=4)


def brick_golem(f, body_col, accent):
    s = f.svg
    aura(s)
    shadow(s, rx=70)
    for sx in (-1, 1):
        s.put("rect", x=120 + sx * 32 - 22, y=200, width=44, height=26, rx=5, fill=darken(body_col, 0.2), stroke=INK,
              stroke_width=3)
    s.put("rect", x=56, y=112, width=128, height=96, rx=10, fill=body_col, stroke=INK, stroke_width=4)
    for row in range(4):
        y = 112 + row * 24
        s.put("path", d="M 56 %s L 184 %s" % (num(y), num(y)), stroke=darken(body_col, 0.4), stroke_width=2.5)
        off = 0 if row % 2 == 0 else 21
        for k in range(4):
            x = 56 + off + k * 42
            if 56 < x < 184:
                s.put("path", d="M %s %s L %s %s" % (num(x), num(y), num(x), num(y + 24)),
                      stroke=darken(body_col, 0.4), stroke_width=2.5)
    for sx in (-1, 1):
        s.put("rect", x=120 + sx * 80 - 16, y=118, width=32, height=62, rx=8, fill=darken(body_col, 0.1), stroke=INK,
              stroke_width=3.5, transform="rotate(%s %s 120)" % (sx * 12, num(120 + sx * 80)))
    s.put("rect", x=74, y=30, width=92, height=86, rx=12, fill=lighten(body_col, 0.1), stroke=INK, stroke_width=4)
    for x in (92, 120, 148):
        s.put("rect", x=x - 9, y=20, width=18, height=14, rx=4, fill=lighten(body_col, 0.1), stroke=INK,
              stroke_width=3)
    mean_eyes(f, cy=66, dx=22, rx=12, ry=10, lid=lighten(body_col, 0.1), iris="#ffd21f")
    s.put("rect", x=98, y=90, width=44, height=12, rx=4, fill="#3a1020", stroke=INK, stroke_width=2.5)


def padlock_bot(f, body_col, accent):
    s = f.svg
    aura(s, "#ffcc40")
    shadow(s)
    feet(s, "#7a8098", spread=28, rx=18, ry=10)
    s.put("path", d="M 78 104 L 78 70 C 78 22, 162 22, 162 70 L 162 104", fill="none", stroke="#9aa3c8",
          stroke_width=18, stroke_linecap="round")
    s.put("path", d="M 78 104 L 78 70 C 78 22, 162 22, 162 70 L 162 104", fill="none", stroke=INK,
          stroke_width=3, opacity=0.6)
    light, base, dark, rim = shade(body_col)
    s.put("rect", x=52, y=96, width=136, height=118, rx=22, fill=grad(s, 96, 214, light, base, dark), stroke=rim,
          stroke_width=4)
    for sx in (-1, 1):
        s.put("rect", x=120 + sx * 80 - 9, y=126, width=18, height=56, rx=8, fill="#9aa3c8", stroke=INK,
              stroke_width=3)
    mean_eyes(f, cy=136, dx=28, rx=14, ry=11, lid=body_col, iris="#ff4a3a")
    s.put("circle", cx=120, cy=172, r=11, fill=INK)
    s.put("path", d="M 114 172 L 126 172 L 124 198 L 116 198 Z", fill=INK)
    for x in (66, 174):
        for y in (108, 202):
            s.put("circle", cx=x, cy=y, r=4, fill=darken(body_col, 0.4))


def bat_witch(f, body_col, accent):
    s = f.svg
    aura(s)
    shadow(s, rx=50)
    for sx in (-1, 1):
        d = ("M 120 150 C %s 100, %s 80, %s 96 C %s 120, %s 120, %s 140 C %s 140, %s 150, %s 170 Z"
             % tuple(num(120 + sx * v) for v in (40, 96, 116, 104, 92, 84, 70, 62, 44)))
        path(s, d, darken(body_col, 0.25), sw=3.5)
    feet(s, darken(body_col, 0.3), spread=18, rx=12, ry=8)
    blob(s, 120, 160, 50, 56, body_col)
    for sx in (-1, 1):
        path(s, rounded_poly([(120 + sx * 22, 116), (120 + sx * 44, 80), (120 + sx * 46, 124)], 4), body_col, sw=3)
    mean_eyes(f, cy=144, dx=20, rx=12, ry=10, lid=body_col, iris="#ff5fd0")
    fang_grin(s, cy=174, w=16, teeth=2)
    s.put("ellipse", cx=120, cy=104, rx=62, ry=11, fill="#2a1f3d", stroke="#ff5fd0", stroke_width=2.5)
    s.put("path", d="M 92 104 C 100 70, 112 40, 150 18 C 134 46, 140 74, 148 104 Z", fill="#2a1f3d",
          stroke="#ff5fd0", stroke_width=2.5, stroke_linejoin="round")
    s.put("path", d="M 96 94 Q 122 100 146 94 L 147 86 Q 122 92 95 86 Z", fill=accent)


def jailer_owl(f, body_col, accent):
    s = f.svg
    aura(s, "#ffcc40")
    shadow(s)
    feet(s, "#8a6a2e", spread=24, rx=16, ry=9)
    blob(s, 120, 148, 70, 78, body_col)
    s.put("ellipse", cx=120, cy=186, rx=42, ry=36, fill=lighten(body_col, 0.25))
    for sx in (-1, 1):
        with s.group("rotate(%s %s 150)" % (sx * 12, num(120 + sx * 64))):
            blob(s, 120 + sx * 64, 170, 16, 40, darken(body_col, 0.2), sw=3.5, gloss=False)
        path(s, rounded_poly([(120 + sx * 30, 82), (120 + sx * 72, 40), (120 + sx * 60, 94)], 5), body_col, sw=3.5)
    mean_eyes(f, cy=106, dx=28, rx=15, ry=13, lid=body_col, iris="#ffb02e")
    beak(s, "#6a5a3a", cy=130, w=10, h=12)
    # a jailer's key ring
    s.put("circle", cx=168, cy=196, r=16, fill="none", stroke="#ffd21f", stroke_width=5)
    for a in (-30, 20, 70):
        with s.group("rotate(%s 168 196)" % a):
            s.put("rect", x=164, y=208, width=8, height=24, rx=2, fill="#ffd21f", stroke=INK, stroke_width=2)
    s.put("rect", x=84, y=54, width=72, height=16, rx=4, fill=darken(accent, 0.3), stroke=INK, stroke_width=3)


def slime(f, body_col, accent):
    s = f.svg
    aura(s, TOXIC)
    shadow(s, rx=70)
    light, base, dark, rim = shade(body_col)
    d = ("M 40 222 C 30 160, 50 70, 120 60 C 190 70, 210 160, 200 222 C 190 232, 180 212, 170 222 "
         "C 160 234, 150 214, 140 224 C 130 234, 110 234, 100 224 C 90 214, 80 234, 70 222 C 60 212, 50 232, 40 222 Z")
    s.put("path", d=d, fill=grad(s, 60, 230, light, base, dark), stroke=rim, stroke_width=4)
    g = s.lin(0, 60, 0, 140, [(0, "#ffffff", 0.5), (1, "#ffffff", 0.0)])
    s.put("ellipse", cx=100, cy=100, rx=40, ry=26, fill=g)
    for x, y, r in ((80, 180, 8), (150, 196, 6), (170, 140, 5)):
        s.put("circle", cx=x, cy=y, r=r, fill=lighten(body_col, 0.4), opacity=0.7)
    mean_eyes(f, cy=126, dx=26, lid=body_col, iris="#ffd21f")
    fang_grin(s, cy=160, w=30, teeth=3, col="#2a3a10")
    s.put("ellipse", cx=120, cy=52, rx=6, ry=10, fill=body_col, stroke=rim, stroke_width=3)


def shark(f, body_col, accent):
    s = f.svg
    aura(s, "#4cd8ff")
    shadow(s)
    feet(s, darken(body_col, 0.2), spread=30, rx=20, ry=11)
    path(s, rounded_poly([(104, 60), (132, 6), (150, 66)], 6), darken(body_col, 0.1), sw=3.5)
    blob(s, 120, 138, 76, 82, body_col)
    s.put("path", d="M 62 150 C 80 210, 160 210, 178 150 Z", fill="#eef4ff", stroke=darken(body_col, 0.4),
          stroke_width=2.5)
    for sx in (-1, 1):
        for k in range(3):
            s.put("path", d="M %s %s q %s 8 0 16" % (num(120 + sx * (58 + k * 8)), num(96 + k * 2),
                                                     num(sx * 6)),
                  fill="none", stroke=darken(body_col, 0.45), stroke_width=3, stroke_linecap="round")
        with s.group("rotate(%s %s 170)" % (sx * 40, num(120 + sx * 72))):
            path(s, rounded_poly([(120 + sx * 64, 150), (120 + sx * 96, 186), (120 + sx * 60, 186)], 4), body_col)
    mean_eyes(f, cy=106, dx=30, rx=12, ry=10, lid=body_col, iris="#ffd21f")
    d = "M 78 148 Q 120 136 162 148 Q 152 184 120 186 Q 88 184 78 148 Z"
    s.put("path", d=d, fill="#5a0f2a", stroke=INK, stroke_width=3)
    for k in range(7):
        x = 84 + k * 12
        s.put("path", d="M %s 146 L %s 158 L %s 144 Z" % (num(x), num(x + 6), num(x + 12)), fill="#ffffff",
              stroke=INK, stroke_width=1.5)


def goblin(f, body_col, accent):
    s = f.svg
    aura(s)
    shadow(s)
    feet(s, "#6a4a2a")
    body(s, "#7a5a3a", None, rx=50, ry=48, cy=176)
    s.put("path", d="M 74 160 L 166 160 L 158 214 L 82 214 Z", fill="#8a6a3a", stroke=INK, stroke_width=3)
    arms(s, body_col, out=48)
    for sx in (-1, 1):
        path(s, rounded_poly([(120 + sx * 44, 88), (120 + sx * 116, 70), (120 + sx * 50, 116)], 5), body_col, sw=3.5)
    head(s, body_col, rx=58, ry=52)
    mean_eyes(f, cy=86, dx=26, rx=12, ry=10, lid=body_col, iris="#ff4a3a")
    blob(s, 120, 108, 14, 16, darken(body_col, 0.1), sw=3, gloss=False)
    fang_grin(s, cy=130, w=26, teeth=2)
    for x, y in ((84, 60), (156, 70), (100, 120)):
        s.put("circle", cx=x, cy=y, r=4, fill=darken(body_col, 0.3), opacity=0.7)
    # a spiked club
    s.put("rect", x=178, y=120, width=14, height=90, rx=6, fill="#8a5a2e", stroke=INK, stroke_width=3,
          transform="rotate(25 185 165)")
    blob(s, 204, 118, 18, 22, "#8a5a2e", sw=3, gloss=False)


def ghost(f, body_col, accent):
    s = f.svg
    aura(s, "#c8a0ff")
    shadow(s, rx=44)
    light, base, dark, rim = shade(body_col)
    d = ("M 56 210 L 56 110 C 56 40, 184 40, 184 110 L 184 210 C 174 220, 164 196, 152 210 "
         "C 140 224, 132 198, 120 210 C 108 224, 100 198, 88 210 C 76 224, 66 198, 56 210 Z")
    s.put("path", d=d, fill=grad(s, 40, 220, light, base, dark), stroke=rim, stroke_width=4, opacity=0.95)
    g = s.lin(0, 40, 0, 120, [(0, "#ffffff", 0.6), (1, "#ffffff", 0.0)])
    s.put("ellipse", cx=104, cy=84, rx=36, ry=24, fill=g)
    for sx in (-1, 1):
        with s.group("rotate(%s %s 130)" % (sx * -30, num(120 + sx * 64))):
            blob(s, 120 + sx * 68, 140, 14, 26, body_col, sw=3, gloss=False)
    mean_eyes(f, cy=110, dx=24, rx=13, ry=11, lid=body_col, iris="#6a3cff")
    s.put("ellipse", cx=120, cy=150, rx=14, ry=18, fill="#2a1040", stroke=INK, stroke_width=3)
    # a chain on its arm
    for k in range(4):
        s.put("ellipse", cx=38 + k * 10, cy=170 + k * 8, rx=7, ry=4.5, fill="none", stroke="#9aa3c8",
              stroke_width=3, transform="rotate(35 %s %s)" % (num(38 + k * 10), num(170 + k * 8)))


def baron(f, body_col, accent):
    s = f.svg
    aura(s)
    shadow(s)
    # the cape
    path(s, "M 60 132 C 40 180, 36 212, 44 228 L 196 228 C 204 212, 200 180, 180 132 Z", "#3a0f3a", sw=3.5)
    s.put("path", d="M 72 136 C 58 180, 56 208, 62 222 L 178 222 C 184 208, 182 180, 168 136 Z", fill="#b0123a",
          opacity=0.8)
    feet(s, "#2a1f3d", spread=24, rx=16, ry=9)
    body(s, "#3a2f55", None, rx=46, ry=54, cy=172)
    s.put("path", d="M 104 130 L 120 170 L 136 130 Z", fill="#ffffff", stroke=INK, stroke_width=2.5)
    s.put("path", d="M 112 134 L 120 146 L 128 134 Z", fill=accent)
    head(s, body_col, cy=98, rx=50, ry=48)
    mean_eyes(f, cy=94, dx=20, rx=11, ry=9, lid=body_col, iris="#ff4a3a")
    s.put("circle", cx=140, cy=94, r=15, fill="none", stroke="#ffd21f", stroke_width=3)
    s.put("path", d="M 154 100 Q 160 130 150 150", fill="none", stroke="#ffd21f", stroke_width=2)
    # the moustache and grin
    for sx in (-1, 1):
        s.put("path", d="M 120 114 C %s 106, %s 108, %s 120 C %s 114, %s 118, 120 118 Z" % tuple(
            num(120 + sx * v) for v in (18, 34, 40, 30, 16)), fill=INK)
    s.put("path", d="M 106 128 Q 120 136 134 128", fill="none", stroke=INK, stroke_width=3, stroke_linecap="round")
    # the top hat
    s.put("ellipse", cx=120, cy=56, rx=58, ry=10, fill="#2a1f3d", stroke=INK, stroke_width=3)
    s.put("rect", x=84, y=2, width=72, height=56, rx=6, fill="#2a1f3d", stroke=INK, stroke_width=3)
    s.put("rect", x=84, y=40, width=72, height=10, fill=accent)


# ==========================================================================
# The roster: who is who, and the friends' numbers
# ==========================================================================

# name, drawing, fur, belly, friend colour (and the friend's own ranks below)
FRIENDS = [
    ("Bramble", bear, "#c8743a", "#f6d6a8", "orange"),
    ("Pip", penguin, "#2e3f66", "#f4f8ff", "blue"),
    ("Juno", bunny, "#c9a6ff", "#f4e6ff", "purple"),
    ("Fennel", fox, "#ff6a2a", "#fff4e8", "red"),
    ("Taddy", frog, "#5ccf5a", "#e6ffb8", "green"),
    ("Sunny", chick, "#ffd84a", "#fff4b8", "yellow"),
    ("Mochi", cat, "#ffbe7a", "#fff0dc", "orange"),
    ("Hoot", owl, "#8a62c8", "#efe2ff", "purple"),
    ("Nib", mouse, "#9fb4d8", "#eef2ff", "blue"),
    ("Clover", turtle, "#a8e878", "#eaffd0", "green"),
    ("Biscuit", puppy, "#e8b878", "#fff2da", "red"),
    ("Bao", panda, "#fbfbff", "#ffffff", "yellow"),
]

ABOUT = {
    "Bramble": "A sleepy bear cub who wakes up fast when a friend needs a hand. Bramble's big hugs come with big "
               "bombs.",
    "Pip": "Pip slides across the board on his belly and never misses a row. He knits a new hat for every win.",
    "Juno": "Juno hops from cloud to cloud looking for trouble to fix. Her ears hear a bad friend coming from far "
            "away.",
    "Fennel": "Quick and clever, Fennel always knows a shortcut. Her rockets zip wherever she points her tail.",
    "Taddy": "Taddy leaps before he looks, and it usually works out. Nobody has ever out-jumped him.",
    "Sunny": "Sunny wakes the whole board with a chirp. Where she sings, the colours line up by themselves.",
    "Mochi": "A soft cat with a sharp eye. Mochi sits very still, then strikes the whole board crosswise.",
    "Hoot": "Hoot has read every book twice and remembers where every piece fell. Slow to talk, quick to win.",
    "Nib": "Small, brave and always snacking. Nib packs a rotor in his satchel for emergencies.",
    "Clover": "Clover is never in a hurry, but she always gets there. Her shell has kept out every bad friend.",
    "Biscuit": "Biscuit fetches anything, even rockets. His bandana is his lucky charm.",
    "Bao": "Bao naps in the shade until a bad friend shows up. Then the bamboo comes out.",
}

# Per friend: begin level, cards to unlock, the power it grows into, health
# and attack at rank 1, charge needed at rank 1, defence at rank 1.
NUMBERS = {
    "Bramble": (1, 0, "Bomb", 26, 6, 16, 10),
    "Pip": (3, 10, "Rocket", 24, 6, 15, 8),
    "Juno": (6, 12, "Rotor", 25, 5, 14, 12),
    "Fennel": (9, 15, "HRocket", 23, 7, 15, 6),
    "Taddy": (12, 15, "MiniBomb", 27, 5, 13, 10),
    "Sunny": (16, 18, "ColorHunter", 24, 6, 18, 8),
    "Mochi": (20, 20, "Cross", 25, 7, 16, 9),
    "Hoot": (25, 20, "MedBomb", 26, 6, 17, 14),
    "Nib": (30, 24, "Rotor", 22, 8, 14, 7),
    "Clover": (36, 24, "BigBomb", 30, 5, 18, 20),
    "Biscuit": (42, 28, "Rocket", 26, 7, 15, 11),
    "Bao": (50, 30, "Bomb", 28, 7, 17, 15),
}

UPGRADE_PRICES = [0, 400, 900, 1800, 3200, 5000, 7500, 10000]


def power_ranks(name):
    """Eight power ranks: a friend grows stronger and its signature power grows."""
    begin, cards, power, health, attack, charge, defense = NUMBERS[name]
    ranks, forces = [], []
    for r in range(8):
        ranks.append({
            "UpgradePrice": str(UPGRADE_PRICES[r]),
            "Health": str(health + 2 * r),
            "Attack": str(attack + r + r // 2),
            "AttackRequiedItemNumber": str(max(8, charge - r // 2)),
            "WinTrophy": str(8 + r),
            "Intelligence": str(min(95, 35 + 8 * r)),
            "Defense": str(min(90, defense + 5 * r)),
        })
        f = {}
        count = 1 + r // 3
        if power in ("ColorHunter", "BigBomb", "MedBomb"):
            # the big powers start with a mini bomb and take over from rank 3
            f["MiniBomb"] = 2 if r < 2 else 1
            f[power] = 0 if r < 2 else 1 + r // 5
        else:
            f[power] = count
            if r >= 4:
                f["MiniBomb"] = 1 + (r - 4) // 2
            if r >= 6:
                f["Rotor" if power != "Rotor" else "Bomb"] = 1
        forces.append(f)
    return ranks, forces


def definition(name):
    begin, cards, _, _, _, _, _ = NUMBERS[name]
    ranks, forces = power_ranks(name)
    return {
        "Tag": [{"Name": name, "About": ABOUT[name], "Id": name, "BeginLevel": str(begin),
                 "RequiredCardNumber": str(cards), "Probability": "100"}],
        "PowerRank": ranks,
        "Force": forces,
    }


# index, name, drawing, body colour, accent, bad powers [(BADPOWER_TYPE, count)], about
BAD_FRIENDS = [
    (0, "Grumble", storm, "#7a6a9a", "#ffe14d", [(1, 3)], "A sulky storm cloud that freezes whatever it rains on."),
    (1, "Fizzle", soda_imp, "#5ab8d8", "#ff5fd0", [(2, 3)], "Fizzle blows sticky bubbles over the board, just to "
                                                             "watch them pop."),
    (2, "Prickle", hedgehog, "#8a5a8a", "#ff4a3a", [(3, 2)], "Prickle rolls into a ball and leaves toy mines "
                                                              "behind."),
    (3, "Rattle", gremlin, "#3a9aa8", "#ff8a2e", [(4, 2)], "A gremlin with a rocket pack and no brakes."),
    (4, "Bricktop", brick_golem, "#b0564a", "#ffd21f", [(5, 2)], "Bricktop builds walls where nobody asked for "
                                                                  "them."),
    (5, "Clank", padlock_bot, "#8a8fb0", "#ff4a3a", [(6, 2)], "A padlock on legs. Clank locks every piece it can "
                                                               "reach."),
    (6, "Hexa", bat_witch, "#6a4a9a", "#ff5fd0", [(7, 2)], "Hexa's spells turn pieces into cursed blocks."),
    (7, "Grimlock", jailer_owl, "#5a4a6a", "#ffd21f", [(13, 2)], "The jailer of the night, with a key for every "
                                                                  "cage."),
    (8, "Sludge", slime, "#6ac83a", TOXIC, [(9, 2)], "Sludge oozes across the board and leaves sticky mines."),
    (9, "Snaggle", shark, "#5a7ab8", "#ffd21f", [(10, 2)], "All teeth and no manners. Snaggle bites rockets out "
                                                            "of the air."),
    (10, "Gnash", goblin, "#7ab04a", "#ff4a3a", [(11, 2)], "A goblin who stacks cursed bricks for fun."),
    (11, "Murk", ghost, "#d8c8ff", "#6a3cff", [(8, 2)], "Murk drifts through walls and chills whatever it "
                                                        "touches."),
    (12, "Baron Vex", baron, "#e8c8b0", "#b0123a", [(12, 2), (13, 1)], "The boss of all bad friends, who never "
                                                                        "loses a bet, he says."),
]


# ==========================================================================
# Drawing the figures, cards and their templates
# ==========================================================================


def figure_art(draw, *args):
    f = Fig(Svg(W))
    draw(f, *args)
    lids = Svg(W)
    for x, y, rx, ry, col in f.eyes:
        lids.put("ellipse", cx=x, cy=y, rx=rx, ry=ry, fill=col, stroke=INK, stroke_width=2.5)
        lids.put("path", d="M %s %s Q %s %s %s %s" % (num(x - rx + 2), num(y + 1), num(x), num(y + ry * 0.45),
                                                       num(x + rx - 2), num(y + 1)),
                 fill="none", stroke=INK, stroke_width=3, stroke_linecap="round")
    return f.svg, lids


def silhouette(draw, *args):
    """The character in one dark tone, with a padlock: the locked card's figure."""
    f = Fig(Svg(W, cmap=lambda c: "#3a3550"))
    draw(f, *args)
    return f.svg


CARD_W, CARD_H = 200, 260


def card_art(draw, args, colour, locked=False, bad=False):
    """A card: frame and background in the card's colour, the figure within."""
    svg = Svg(CARD_W, CARD_H)
    base = "#6a6f88" if locked else colour
    light, mid, dark, rim = shade(base)
    svg.put("rect", x=4, y=6, width=192, height=250, rx=22, fill="#000000", opacity=0.25)
    svg.put("rect", x=2, y=2, width=192, height=250, rx=22, fill=svg.lin(0, 0, 0, 250, [(0, light), (1, dark)]),
            stroke=rim, stroke_width=4)
    svg.put("rect", x=12, y=12, width=172, height=190, rx=16,
            fill=svg.rad(98, 90, 130, [(0, lighten(base, 0.7)), (1, lighten(base, 0.15))]),
            stroke=darken(base, 0.3), stroke_width=2.5)
    if bad:
        g = svg.rad(98, 120, 100, [(0, "#b04cff", 0.4), (1, "#b04cff", 0.0)])
        svg.put("rect", x=12, y=12, width=172, height=190, rx=16, fill=g)
    for x, y in ((30, 30), (166, 40), (40, 180)):
        svg.put("path", d=rounded_poly(star_points(x, y, 7, 3, 4, -90), 1), fill="#ffffff", opacity=0.7)
    # the figure, scaled into the window
    inner = Fig(Svg(W, cmap=(lambda c: "#3a3550") if locked else None))
    inner.svg.n = 500  # its gradient ids stay apart from the card's own
    draw(inner, *args)
    with svg.group("translate(18 14) scale(0.68)"):
        svg.defs.extend(inner.svg.defs)
        svg.body.extend(inner.svg.body)
    # the name plate (its text is a label on the card)
    svg.put("rect", x=14, y=206, width=168, height=38, rx=12, fill=darken(base, 0.35), stroke=rim, stroke_width=2.5)
    if locked:
        svg.put("rect", x=72, y=100, width=52, height=42, rx=8, fill="#ffd21f", stroke=INK, stroke_width=3.5)
        svg.put("path", d="M 82 100 L 82 86 C 82 64, 114 64, 114 86 L 114 100", fill="none", stroke=INK,
                stroke_width=7)
        svg.put("circle", cx=98, cy=118, r=6, fill=INK)
    return svg


def figure_controllers():
    breath = 2.4
    idle = state(breath, loop=True, rotation=[K(0, 0, 0, 0), K(breath * 0.25, 2.2, 0, 0), K(breath * 0.75, -2.2,
                                                                                               0, 0),
                                               K(breath, 0, 0, 0)])
    idle["tracks"]["scale"] = {"x": [K(0, 1, 0, 0), K(breath / 2, 1.035, 0, 0), K(breath, 1, 0, 0)],
                               "y": [K(0, 1, 0, 0), K(breath / 2, 0.965, 0, 0), K(breath, 1, 0, 0)]}
    attack = state(0.9, scale=[K(0, 1, 0, 0), K(0.15, 0.85, 0, 0), K(0.35, 1.22, 0, 0), K(0.6, 0.95, 0, 0),
                               K(0.9, 1, 0, 0)],
                   rotation=[K(0, 0, 0, 0), K(0.15, 8, 0, 0), K(0.35, -12, 0, 0), K(0.6, 4, 0, 0), K(0.9, 0, 0, 0)],
                   events=[{"time": 0.9, "method": "Play", "arg": "f1"}])
    bad_attack = state(0.9, scale=[K(0, 1, 0, 0), K(0.15, 0.85, 0, 0), K(0.35, 1.22, 0, 0), K(0.6, 0.95, 0, 0),
                                   K(0.9, 1, 0, 0)],
                       rotation=[K(0, 0, 0, 0), K(0.15, -8, 0, 0), K(0.35, 12, 0, 0), K(0.6, -4, 0, 0),
                                 K(0.9, 0, 0, 0)],
                       events=[{"time": 0.9, "method": "Play", "arg": "f1"}])
    blink = state(3.6, loop=True, alpha=[K(0, 0, 0, 0), K(3.3, 0, 0, 0), K(3.36, 1, 0, 0), K(3.46, 1, 0, 0),
                                         K(3.52, 0, 0, 0)])
    sticker = state(0.45, scale=[K(0, 0.2, 0, 0), K(0.28, 1.12, 0, 0), K(0.45, 1, 0, 0)])
    still = state(0.1, scale=line(0, 1, 0.1, 1))
    return {
        FIG_ANIM + "Friend": ({"f1": idle, "f1_Force": attack}, "f1"),
        FIG_ANIM + "BadFriend": ({"f1": idle, "f1_bad_force": bad_attack}, "f1"),
        FIG_ANIM + "Blink": ({"blink": blink}, "blink"),
        FIG_ANIM + "Sticker": ({"sticker_open_reward_list": sticker, "still": still}, "still"),
    }


def figure_template(name, art, lids, controller, extra, blink_speed):
    return {
        "name": name,
        "components": extra + [animator(controller)],
        "children": [
            {"name": "Body", "components": [sprite(art, "UI", 40, pivot=[0.5, 0.0])]},
            {"name": "Lids", "components": [sprite(lids, "UI", 41, pivot=[0.5, 0.0]),
                                            dict(animator(FIG_ANIM + "Blink"), speed=blink_speed)]},
        ],
    }


def ui_rect(w, h, anchor=(0.5, 0.5), pos=None):
    r = {"type": "UIRect", "anchorMin": list(anchor), "anchorMax": list(anchor), "sizeDelta": [w, h]}
    return r


def sticker_template(name, art, locked_art, state_comp, translated=False):
    """A card for the UI lists: the art, the locked art (shown while the friend is locked) and the name label."""
    children = [
        {"name": "Art", "id": "art", "components": [ui_rect(CARD_W, CARD_H),
                                                    {"type": "Image", "sprite": art, "raycastTarget": False}]},
    ]
    if locked_art:
        children.append({"name": "LockedArt", "id": "locked", "active": False,
                         "components": [ui_rect(CARD_W, CARD_H),
                                        {"type": "Image", "sprite": locked_art, "raycastTarget": False}]})
    children.append({"name": "Name", "id": "name", "position": [0, -97, 0],
                     "components": [ui_rect(164, 34),
                                    {"type": "Text", "text": state_comp.pop("_label", ""), "fontSize": 26,
                                     "bold": True, "color": "#ffffff", "outlineColor": "#2a1f3d"}]
                     + ([{"type": "Language"}] if translated else [])})
    comps = [ui_rect(CARD_W, CARD_H), {"type": "DestroyObje"}, animator(FIG_ANIM + "Sticker")]
    if state_comp.get("type") == "FriendState":
        badges, fields = card_badges()
        if state_comp.get("Locked"):
            # a locked slot: only its tap, which tells how friends are found
            children[-1:-1] = badges[:1]
        else:
            # a friend's card: its rank badges, progress bar, stats panel and taps
            children[-1:-1] = badges[:-1]
            children.append(badges[-1])
            state_comp.update(fields)
    if state_comp:
        comps.append(state_comp)
    return {"name": name, "id": "root", "components": comps, "children": children}


def card_count():
    """The card-count bar a friend card shows on the chest popup (hidden elsewhere)."""
    rect = lambda w, h: ui_rect(w, h)
    return {"name": "CardCount", "id": "cards", "active": False, "position": [0, -40, 0],
            "components": [rect(168, 34)],
            "children": [{"name": "Bar", "id": "cards_bar",
                          "components": [rect(168, 34), {"type": "Image", "sprite": "map/bar_back",
                                                         "raycastTarget": False},
                                         {"type": "Slider", "minValue": 0, "maxValue": 1, "interactable": False,
                                          "fillRect": "#cards_fill"}],
                          "children": [{"name": "Fill", "id": "cards_fill",
                                        "components": [{"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                                        "sizeDelta": [0, 0]},
                                                       {"type": "Image", "sprite": "map/bar_fill_blue",
                                                        "fillMethod": "Horizontal", "raycastTarget": False}]}]},
                         {"name": "Text", "id": "cards_text",
                          "components": [rect(168, 34), {"type": "Text", "text": "", "fontSize": 24, "bold": True,
                                                         "color": "#ffffff", "outlineColor": "#102a5acc"}]}]}


def prize_card(svg_draw, colour):
    svg = Svg(CARD_W, CARD_H)
    light, mid, dark, rim = shade(colour)
    svg.put("rect", x=4, y=6, width=192, height=250, rx=22, fill="#000000", opacity=0.25)
    svg.put("rect", x=2, y=2, width=192, height=250, rx=22, fill=svg.lin(0, 0, 0, 250, [(0, light), (1, dark)]),
            stroke=rim, stroke_width=4)
    svg.put("rect", x=12, y=12, width=172, height=190, rx=16,
            fill=svg.rad(98, 90, 130, [(0, lighten(colour, 0.75)), (1, lighten(colour, 0.2))]),
            stroke=darken(colour, 0.3), stroke_width=2.5)
    svg_draw(svg)
    svg.put("rect", x=14, y=206, width=168, height=38, rx=12, fill=darken(colour, 0.35), stroke=rim,
            stroke_width=2.5)
    return svg


def draw_gem(svg):
    pts = [(98, 40), (150, 80), (98, 170), (46, 80)]
    svg.put("path", d=rounded_poly(pts, 6), fill=svg.lin(0, 40, 0, 170, [(0, "#9af0ff"), (1, "#1a8ad8")]),
            stroke="#0b4a8a", stroke_width=4)
    svg.put("path", d="M 46 80 L 150 80 M 98 40 L 80 80 L 98 170 L 116 80 Z", fill="none", stroke="#ffffff",
            stroke_width=2.5, opacity=0.7)


def draw_gold(svg):
    for k, (x, y) in enumerate(((72, 130), (124, 130), (98, 96))):
        svg.put("circle", cx=x, cy=y, r=34, fill=svg.lin(0, y - 34, 0, y + 34, [(0, "#fff2a0"), (1, "#e89e00")]),
                stroke="#9a6400", stroke_width=4)
        svg.put("circle", cx=x, cy=y, r=22, fill="none", stroke="#9a6400", stroke_width=2.5, opacity=0.6)


def draw_heart_infinity(svg):
    svg.put("path", d="M 98 176 C 60 150, 30 120, 30 88 C 30 60, 52 44, 72 44 C 86 44, 94 52, 98 62 "
                      "C 102 52, 110 44, 124 44 C 144 44, 166 60, 166 88 C 166 120, 136 150, 98 176 Z",
            fill=svg.lin(0, 44, 0, 176, [(0, "#ff9aa8"), (1, "#d01032")]), stroke="#850818", stroke_width=4)
    svg.put("path", d="M 70 100 C 70 84, 92 84, 98 100 C 104 116, 126 116, 126 100 C 126 84, 104 84, 98 100 "
                      "C 92 116, 70 116, 70 100 Z", fill="none", stroke="#ffffff", stroke_width=6)


def draw_breaker(kind):
    """The three in-level boosters: the hammer, and the row and column breakers' arrows."""
    def draw(svg):
        if kind == 0:
            svg.put("rect", x=86, y=90, width=24, height=90, rx=8, fill="#b07a3a", stroke="#5a3a10",
                    stroke_width=4, transform="rotate(-30 98 135)")
            svg.put("path", d=rounded_poly([(60, 60), (130, 40), (150, 80), (80, 100)], 8), fill="#c8d2ea",
                    stroke="#4a5070", stroke_width=4)
            return
        fill, ink = ("#5fb8ff", "#104a8a") if kind == 1 else ("#ff6a5a", "#8a1010")
        turn = "rotate(90 98 106)" if kind == 1 else None
        with svg.group(turn):
            svg.put("path", d=double_arrow_path(98, 106, 170, 34, 74), fill=fill, stroke=ink, stroke_width=4,
                    stroke_linejoin="round")
            svg.put("path", d=double_arrow_path(98, 106, 120, 10, 0.1), fill="#ffffff", opacity=0.6)
    return draw


def build(out):
    # ---- controllers
    for path_, (states, default) in figure_controllers().items():
        out.resource(path_, {"default": default, "states": states})

    # ---- the friends
    for i, (name, draw, fur, belly, colour) in enumerate(FRIENDS):
        accent = PAL[colour][1]
        key = name.lower()
        art, lids = figure_art(draw, fur, belly, accent)
        out.art("friends/" + key, art)
        out.art("friends/" + key + "_lids", lids)
        out.art("friends/" + key + "_card", card_art(draw, (fur, belly, accent), accent))
        out.art("friends/" + key + "_card_locked", card_art(draw, (fur, belly, accent), accent, locked=True))
        colour_type = {"blue": 18, "green": 19, "orange": 20, "purple": 21, "red": 22, "yellow": 23}[colour]
        out.resource(FRIENDS_GAMEPLAY + "Friend_" + name, figure_template(
            "Friend_" + name, "friends/" + key, "friends/" + key + "_lids", FIG_ANIM + "Friend",
            [{"type": "Friend", "RequiredType": colour_type}], round(0.85 + 0.03 * i, 2)))
        sticker = sticker_template(
            "Sticker_" + name, "friends/" + key + "_card", "friends/" + key + "_card_locked",
            {"type": "FriendState", "FrndIndex": i, "Id": name, "FriendName": "#name", "LockedArt": "#locked",
             "FriendCard": "#cards", "FriendTrophySlider": "#cards_bar", "FriendTrophySliderText": "#cards_text",
             "_label": name})
        sticker["children"].append(card_count())
        out.resource(STICKERS + "Sticker_" + name, sticker)
        out.resource(DATA + name, definition(name))

    # ---- the bad friends
    for n, name, draw, col, accent, powers, about in BAD_FRIENDS:
        key = "bad_%d" % n
        art, lids = figure_art(draw, col, accent)
        out.art("friends/" + key, art)
        out.art("friends/" + key + "_lids", lids)
        out.art("friends/" + key + "_card", card_art(draw, (col, accent), "#8a3ac8", bad=True))
        out.art("friends/" + key + "_card_locked", card_art(draw, (col, accent), "#8a3ac8", locked=True))
        forces = [{"Force": p, "Value": v} for p, v in powers]
        out.resource(FRIENDS_GAMEPLAY + "Bad_Friend_Base_%d" % n, figure_template(
            "Bad_Friend_Base_%d" % n, "friends/" + key, "friends/" + key + "_lids", FIG_ANIM + "BadFriend",
            [{"type": "BadFriend", "BadFriendForceSectors": forces}], round(1.1 - 0.02 * n, 2)))
        out.resource(STICKERS + "BadSticker_%d" % n, sticker_template(
            "BadSticker_%d" % n, "friends/" + key + "_card", "friends/" + key + "_card_locked",
            {"_label": name}))

    # ---- the locked placeholder and the locked slot
    lock_fig = Svg(W)
    lock_fig.put("ellipse", cx=120, cy=FEET_Y + 4, rx=60, ry=9, fill="#000000", opacity=0.25)
    lock_fig.put("path", d="M 70 226 C 60 160, 80 140, 120 140 C 160 140, 180 160, 170 226 Z", fill="#4a4560",
                 stroke="#2a2538", stroke_width=4)
    lock_fig.put("circle", cx=120, cy=96, r=52, fill="#4a4560", stroke="#2a2538", stroke_width=4)
    lock_fig.put("path", d="M 102 84 C 102 60, 140 60, 140 84 C 140 100, 120 100, 120 116", fill="none",
                 stroke="#ffd21f", stroke_width=10, stroke_linecap="round")
    lock_fig.put("circle", cx=120, cy=134, r=6, fill="#ffd21f")
    out.art("friends/lock_friend", lock_fig)
    out.resource("Prefabs/FRIENDS/MAP/LockFriend", {
        "name": "LockFriend", "components": [animator(FIG_ANIM + "Friend")],
        "children": [{"name": "Body", "components": [sprite("friends/lock_friend", "UI", 40, pivot=[0.5, 0.0])]}]})
    lock_card = card_art(lambda f: None, (), "#6a6f88", locked=True)
    out.art("friends/card_lock", lock_card)
    out.resource(STICKERS + "Sticker_Lock", sticker_template("Sticker_Lock", "friends/card_lock", None,
                                                             {"type": "FriendState", "Locked": True,
                                                              "_label": "?"}))

    # ---- booster and prize cards
    for i, (label, colour) in enumerate((("Hammer", "#8a96c8"), ("Row Breaker", "#3a8ad8"),
                                         ("Column Breaker", "#e05a4a"))):
        out.art("friends/card_booster_%d" % i, prize_card(draw_breaker(i), colour))
        # the card's template, with its counter, is the chest popup's (tools/art/chests.py)
    for key, label, draw, colour in (("Gem", "Gems", draw_gem, "#2f8cff"), ("Gold", "Gold", draw_gold, "#ffb020"),
                                     ("UnlimitedLife", "Unlimited Lives", draw_heart_infinity, "#ff3d52")):
        out.art("friends/card_" + key.lower(), prize_card(draw, colour))


def roster_records():
    """The start-up scene's roster records (printed for the scene, which is written by hand)."""
    return {
        "FriendsSectors": [{"FriendPrefab": FRIENDS_GAMEPLAY + "Friend_" + n, "FriendSticker": STICKERS + "Sticker_" + n,
                            "DataText": DATA + n} for n, *_ in FRIENDS],
        "BadFriendsSectors": [{"Name": name, "About": about, "BeginLevel": 0, "Health": 12 + n, "Attack": 3 + n // 2,
                               "WinTrophy": 7 + n, "Intelligence": 25 + 2 * n, "Defense": 5 + n,
                               "Probability": 100} for n, name, _, _, _, _, about in BAD_FRIENDS],
    }


if __name__ == "__main__":
    print(json.dumps(roster_records(), indent=2))

#!/usr/bin/env python3
"""Writes the board art (SVG) and the piece, blocker, floor and effect
templates (JSON) of the game.

    python3 tools/make_art.py            # writes under assets/
    python3 tools/make_art.py --check    # exits 1 when a written file would change

Everything here is deterministic: the same script always writes the same
bytes, so the outputs can be committed and re-generated at will.

The SVGs are drawn for SDL2_image's nanosvg rasteriser: plain shapes, paths,
linear and radial gradients in user space, transforms and opacity. No
filters, masks, clip paths, patterns, text or CSS.

Art is addressed by the engine as a name relative to assets/art without the
extension ("pieces/blue" is assets/art/pieces/blue.svg); templates live at
assets/resources/<resource path>.json and animator controllers under
assets/resources/Anim/.
"""
import argparse
import json
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")

# --------------------------------------------------------------------------
# Colours
# --------------------------------------------------------------------------


def _rgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def _hex(rgb):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(c)))) for c in rgb)


def mix(a, b, t):
    """The colour t of the way from a to b."""
    ra, rb = _rgb(a), _rgb(b)
    return _hex([ra[i] + (rb[i] - ra[i]) * t for i in range(3)])


def lighten(c, t):
    return mix(c, "#ffffff", t)


def darken(c, t):
    return mix(c, "#000000", t)


# The bad friend's corruption: every colour of a drawing pulled towards a dark
# violet, highlights kept a little brighter so the gloss still reads.
CORRUPT = "#4a1470"


def corrupt(c):
    r, g, b = _rgb(c)
    lum = (0.3 * r + 0.59 * g + 0.11 * b) / 255.0
    base = mix(c, CORRUPT, 0.4)
    return mix(base, "#d8a0ff", 0.3 * lum * lum)


# --------------------------------------------------------------------------
# SVG writer
# --------------------------------------------------------------------------


def num(v):
    if isinstance(v, str):
        return v
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


_COLOUR_ATTRS = ("fill", "stroke", "stop-color")


class Svg:
    """One SVG document; elements are added in painter's order."""

    def __init__(self, w, h=None, cmap=None):
        self.w = w
        self.h = w if h is None else h
        self.defs = []
        self.body = []
        self.n = 0
        self.cmap = cmap  # colour transform applied to every colour written

    def uid(self, prefix):
        self.n += 1
        return "%s%d" % (prefix, self.n)

    def col(self, c):
        if self.cmap and isinstance(c, str) and c.startswith("#"):
            return self.cmap(c)
        return c

    def attrs(self, kw):
        out = []
        for k, v in kw.items():
            if v is None:
                continue
            name = k.rstrip("_").replace("_", "-")
            if name in _COLOUR_ATTRS:
                v = self.col(v)
            if isinstance(v, (list, tuple)):
                v = " ".join(num(x) for x in v)
            out.append('%s="%s"' % (name, num(v)))
        return " ".join(out)

    def el(self, tag, **kw):
        return "<%s %s/>" % (tag, self.attrs(kw))

    def put(self, tag, **kw):
        self.body.append(self.el(tag, **kw))

    def raw(self):
        """Within it, colours are written as given (the colour transform is off)."""
        return _Raw(self)

    def group(self, transform=None, opacity=None):
        return _Group(self, transform, opacity)

    def _stops(self, stops):
        out = []
        for s in stops:
            off, c = s[0], s[1]
            op = s[2] if len(s) > 2 else None
            out.append(self.el("stop", offset=off, stop_color=c, stop_opacity=op))
        return "".join(out)

    def lin(self, x1, y1, x2, y2, stops):
        gid = self.uid("g")
        self.defs.append('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%s" y1="%s" x2="%s" y2="%s">%s'
                         '</linearGradient>' % (gid, num(x1), num(y1), num(x2), num(y2), self._stops(stops)))
        return "url(#%s)" % gid

    def rad(self, cx, cy, r, stops, fx=None, fy=None):
        gid = self.uid("r")
        focus = ""
        if fx is not None:
            focus = ' fx="%s" fy="%s"' % (num(fx), num(fy))
        self.defs.append('<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" r="%s"%s>%s'
                         '</radialGradient>' % (gid, num(cx), num(cy), num(r), focus, self._stops(stops)))
        return "url(#%s)" % gid

    def text(self):
        head = '<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">' % (
            num(self.w), num(self.h), num(self.w), num(self.h))
        parts = [head]
        if self.defs:
            parts.append("<defs>" + "".join(self.defs) + "</defs>")
        parts.extend(self.body)
        parts.append("</svg>\n")
        return "\n".join(parts)


class _Raw:
    def __init__(self, svg):
        self.svg = svg
        self.saved = None

    def __enter__(self):
        self.saved, self.svg.cmap = self.svg.cmap, None
        return self.svg

    def __exit__(self, *exc):
        self.svg.cmap = self.saved
        return False


class _Group:
    def __init__(self, svg, transform, opacity):
        self.svg, self.transform, self.opacity = svg, transform, opacity

    def __enter__(self):
        a = self.svg.attrs({"transform": self.transform, "opacity": self.opacity})
        self.svg.body.append("<g %s>" % a if a else "<g>")
        return self.svg

    def __exit__(self, *exc):
        self.svg.body.append("</g>")
        return False


# --------------------------------------------------------------------------
# Geometry helpers (all return SVG path data in absolute coordinates)
# --------------------------------------------------------------------------


def poly_path(points):
    return "M " + " L ".join("%s %s" % (num(x), num(y)) for x, y in points) + " Z"


def rounded_poly(points, r):
    """A closed polygon whose corners are rounded with quadratic curves."""
    n = len(points)
    corners = []
    for i in range(n):
        px, py = points[i]
        ax, ay = points[i - 1]
        bx, by = points[(i + 1) % n]
        la = math.hypot(ax - px, ay - py)
        lb = math.hypot(bx - px, by - py)
        ta = min(r, la / 2) / la
        tb = min(r, lb / 2) / lb
        corners.append(((px + (ax - px) * ta, py + (ay - py) * ta), (px, py),
                        (px + (bx - px) * tb, py + (by - py) * tb)))
    d = "M %s %s" % (num(corners[0][2][0]), num(corners[0][2][1]))
    for i in list(range(1, n)) + [0]:
        a, p, b = corners[i]
        d += " L %s %s Q %s %s %s %s" % (num(a[0]), num(a[1]), num(p[0]), num(p[1]), num(b[0]), num(b[1]))
    return d + " Z"


def star_points(cx, cy, ro, ri, n=5, rot=-90):
    out = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180.0 / n)
        r = ro if i % 2 == 0 else ri
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def circle_points(cx, cy, r, a0, a1, steps):
    out = []
    for i in range(steps + 1):
        a = math.radians(a0 + (a1 - a0) * i / steps)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def sparkle_path(cx, cy, r, w=0.28):
    """A four-pointed sparkle."""
    k = r * w
    return ("M %s %s Q %s %s %s %s Q %s %s %s %s Q %s %s %s %s Q %s %s %s %s Z" % tuple(num(v) for v in (
        cx, cy - r, cx + k, cy - k, cx + r, cy, cx + k, cy + k, cx, cy + r,
        cx - k, cy + k, cx - r, cy, cx - k, cy - k, cx, cy - r)))


# --------------------------------------------------------------------------
# The six colours and their shapes (colour n = 1..6)
# --------------------------------------------------------------------------

COLOURS = ["blue", "green", "orange", "purple", "red", "yellow"]

PAL = {
    #          light      base       dark       rim
    "blue":   ("#9ad8ff", "#2f8cff", "#1450c8", "#0b358a"),
    "green":  ("#b2f57e", "#35c94a", "#158a2c", "#0b5e1d"),
    "orange": ("#ffd98a", "#ff9424", "#e05a08", "#9a3a02"),
    "purple": ("#e2b8ff", "#a34dff", "#6b1fd0", "#461090"),
    "red":    ("#ffa6ad", "#ff3d52", "#c8102c", "#850818"),
    "yellow": ("#fff6a8", "#ffd422", "#e89e00", "#9a6400"),
}

SHAPE_OF = {"blue": "square", "green": "circle", "orange": "triangle",
            "purple": "diamond", "red": "heart", "yellow": "star"}

HEART_D = ("M 50 91 C 34 80, 7 62, 7 36 C 7 19, 19 9, 32 9 C 41 9, 47 14, 50 21 "
           "C 53 14, 59 9, 68 9 C 81 9, 93 19, 93 36 C 93 62, 66 80, 50 91 Z")

SHAPE_D = {
    "square": rounded_poly([(9, 9), (91, 9), (91, 91), (9, 91)], 22),
    "circle": "M 50 7 A 43 43 0 1 1 50 93 A 43 43 0 1 1 50 7 Z",
    "triangle": rounded_poly([(50, 7), (95, 88), (5, 88)], 15),
    "diamond": rounded_poly([(50, 4), (96, 50), (50, 96), (4, 50)], 13),
    "heart": HEART_D,
    "star": rounded_poly(star_points(50, 54, 49, 25), 6),
}

# Where the face sits and how big it may be, per shape.
FACE = {
    "square": (50, 52, 1.0),
    "circle": (50, 51, 1.0),
    "triangle": (50, 63, 0.78),
    "diamond": (50, 51, 0.9),
    "heart": (50, 45, 0.95),
    "star": (50, 56, 0.74),
}

# Gloss: the silhouette shrunk about (cx, cy) by (sx, sy).
GLOSS = {
    "square": (50, 22, 0.8, 0.48),
    "circle": (50, 24, 0.74, 0.5),
    "triangle": (50, 38, 0.56, 0.5),
    "diamond": (50, 28, 0.62, 0.46),
    "heart": (50, 22, 0.76, 0.42),
    "star": (50, 40, 0.6, 0.5),
}


def shape_at(kind, cx, cy, size):
    """Transform putting the 100-unit shape box centred at (cx, cy), `size` wide."""
    s = size / 100.0
    return "translate(%s %s) scale(%s) translate(-50 -50)" % (num(cx), num(cy), num(s))


def glossy_shape(svg, d, light, base, dark, rim, gloss=None, stroke_w=3.5, shadow=True, top=6, bottom=96,
                 spark=None):
    """The house look: drop shadow, graded body with a dark rim, top gloss."""
    if shadow:
        with svg.group("translate(1.5 4.5)"):
            svg.put("path", d=d, fill="#000000", opacity=0.28)
    fill = svg.lin(0, top, 0, bottom, [(0, light), (0.45, base), (1, dark)])
    svg.put("path", d=d, fill=fill, stroke=rim, stroke_width=stroke_w, stroke_linejoin="round")
    if gloss:
        gx, gy, sx, sy = gloss
        g = svg.lin(0, top, 0, gy + (bottom - gy) * sy, [(0, "#ffffff", 0.75), (1, "#ffffff", 0.0)])
        with svg.group("translate(%s %s) scale(%s %s) translate(%s %s)" % (
                num(gx), num(gy), num(sx), num(sy), num(-gx), num(-gy))):
            svg.put("path", d=d, fill=g)
    if spark:
        sx_, sy_, sr = spark
        svg.put("ellipse", cx=sx_, cy=sy_, rx=sr * 1.3, ry=sr * 0.75, fill="#ffffff", opacity=0.9,
                transform="rotate(-35 %s %s)" % (num(sx_), num(sy_)))


SPARK_AT = {
    "square": (25, 24, 5),
    "circle": (28, 26, 5),
    "triangle": (40, 27, 4),
    "diamond": (35, 27, 4),
    "heart": (22, 25, 5),
    "star": (42, 28, 3.5),
}


def piece_body(svg, colour):
    shape = SHAPE_OF[colour]
    light, base, dark, rim = PAL[colour]
    glossy_shape(svg, SHAPE_D[shape], light, base, dark, rim, gloss=GLOSS[shape], spark=SPARK_AT[shape])


def eyes(svg, cx, cy, k, rim):
    """The cute face of a plain piece, scaled by k."""
    dx = 13 * k
    ey = cy - 4 * k
    for sx in (-1, 1):
        x = cx + sx * dx
        svg.put("ellipse", cx=x, cy=ey, rx=7.2 * k, ry=9 * k, fill="#ffffff", stroke=rim, stroke_width=1.8 * k)
        svg.put("ellipse", cx=x + 1.2 * k, cy=ey + 1.6 * k, rx=4.4 * k, ry=5.6 * k, fill="#1b1838")
        svg.put("circle", cx=x - 0.6 * k, cy=ey - 1.2 * k, r=1.9 * k, fill="#ffffff")
        svg.put("ellipse", cx=cx + sx * 22 * k, cy=cy + 8 * k, rx=5 * k, ry=3 * k, fill="#ff5f8a", opacity=0.35)
    svg.put("path", d="M %s %s Q %s %s %s %s" % (num(cx - 6 * k), num(cy + 8 * k), num(cx), num(cy + 14 * k),
                                                   num(cx + 6 * k), num(cy + 8 * k)),
            fill="none", stroke=rim, stroke_width=3 * k, stroke_linecap="round")


# --------------------------------------------------------------------------
# Emblems: the white marks a group face shows (and small icons elsewhere)
# --------------------------------------------------------------------------


def bomb_icon(svg, cx, cy, s, body="#ffffff", ink="#222244", spark_col="#ffd21f", sw=3.0):
    """A round bomb with fuse and spark, about s wide."""
    r = 0.34 * s
    bx, by = cx - 0.05 * s, cy + 0.08 * s
    # fuse cap
    with svg.group("rotate(40 %s %s)" % (num(bx), num(by))):
        svg.put("rect", x=bx - 0.11 * s, y=by - r - 0.13 * s, width=0.22 * s, height=0.18 * s, rx=0.04 * s,
                fill=body, stroke=ink, stroke_width=sw * 0.8)
    fx0, fy0 = bx + 0.29 * s, by - 0.36 * s
    svg.put("path", d="M %s %s Q %s %s %s %s" % (num(fx0), num(fy0), num(fx0 + 0.08 * s), num(fy0 - 0.16 * s),
                                                   num(fx0 + 0.2 * s), num(fy0 - 0.12 * s)),
            fill="none", stroke=ink, stroke_width=sw * 0.9, stroke_linecap="round")
    svg.put("circle", cx=bx, cy=by, r=r, fill=body, stroke=ink, stroke_width=sw)
    svg.put("ellipse", cx=bx - 0.13 * s, cy=by - 0.12 * s, rx=0.08 * s, ry=0.05 * s, fill="#ffffff",
            opacity=0.8, transform="rotate(-40 %s %s)" % (num(bx - 0.13 * s), num(by - 0.12 * s)))
    spx, spy = fx0 + 0.23 * s, fy0 - 0.14 * s
    svg.put("path", d=rounded_poly(star_points(spx, spy, 0.16 * s, 0.07 * s, 4, -90), 1), fill=spark_col,
            stroke=ink, stroke_width=sw * 0.6, stroke_linejoin="round")


def rotor_icon(svg, cx, cy, s, fill="#ffffff", ink="#222244", sw=3.0):
    for a in (0, 120, 240):
        with svg.group("rotate(%s %s %s)" % (a - 90, num(cx), num(cy))):
            svg.put("path", d="M %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s Z" % tuple(num(v) for v in (
                cx + 0.06 * s, cy - 0.05 * s,
                cx + 0.2 * s, cy - 0.2 * s, cx + 0.46 * s, cy - 0.16 * s, cx + 0.46 * s, cy - 0.02 * s,
                cx + 0.44 * s, cy + 0.1 * s, cx + 0.22 * s, cy + 0.08 * s, cx + 0.06 * s, cy + 0.05 * s)),
                fill=fill, stroke=ink, stroke_width=sw, stroke_linejoin="round")
    svg.put("circle", cx=cx, cy=cy, r=0.11 * s, fill=fill, stroke=ink, stroke_width=sw)


def double_arrow_path(cx, cy, length, width, head):
    """A vertical arrow with heads at both ends."""
    h = length / 2.0
    w = width / 2.0
    hw = head / 2.0
    hl = head * 0.75
    return poly_path([(cx, cy - h), (cx + hw, cy - h + hl), (cx + w, cy - h + hl), (cx + w, cy + h - hl),
                      (cx + hw, cy + h - hl), (cx, cy + h), (cx - hw, cy + h - hl), (cx - w, cy + h - hl),
                      (cx - w, cy - h + hl), (cx - hw, cy - h + hl)])


def rockets_icon(svg, cx, cy, s, fill="#ffffff", ink="#222244", sw=3.0):
    svg.put("path", d=double_arrow_path(cx, cy, 0.92 * s, 0.2 * s, 0.5 * s), fill=fill, stroke=ink,
            stroke_width=sw, stroke_linejoin="round")
    for sx in (-1, 1):
        svg.put("line", x1=cx + sx * 0.28 * s, y1=cy - 0.14 * s, x2=cx + sx * 0.28 * s, y2=cy + 0.14 * s,
                stroke=fill, stroke_width=sw * 1.1, stroke_linecap="round", opacity=0.85)


def x_icon(svg, cx, cy, s, fill="#ffffff", ink="#222244", sw=3.0):
    k = 0.36 * s
    w = 0.2 * s
    for a in (45, -45):
        with svg.group("rotate(%s %s %s)" % (a, num(cx), num(cy))):
            svg.put("rect", x=cx - w / 2, y=cy - k * 1.25, width=w, height=k * 2.5, rx=w / 2, fill=fill,
                    stroke=ink, stroke_width=sw)
    # the first bar's outline would cross the second: redraw its middle
    with svg.group("rotate(45 %s %s)" % (num(cx), num(cy))):
        svg.put("rect", x=cx - w / 2 + sw / 2, y=cy - w, width=w - sw, height=2 * w, fill=fill)


def rainbow_sparkle_icon(svg, cx, cy, s, ink="#222244", sw=3.0):
    g = svg.lin(cx - s / 2, cy - s / 2, cx + s / 2, cy + s / 2,
                [(0, "#ff4d6d"), (0.2, "#ff9f1c"), (0.4, "#ffe14d"), (0.6, "#4cd964"), (0.8, "#3fa9ff"),
                 (1, "#b45cff")])
    svg.put("path", d=sparkle_path(cx, cy, 0.5 * s, 0.3), fill=g, stroke=ink, stroke_width=sw,
            stroke_linejoin="round")
    svg.put("path", d=sparkle_path(cx + 0.33 * s, cy - 0.33 * s, 0.16 * s, 0.3), fill="#ffffff", stroke=ink,
            stroke_width=sw * 0.6, stroke_linejoin="round")
    svg.put("circle", cx=cx - 0.05 * s, cy=cy - 0.05 * s, r=0.06 * s, fill="#ffffff", opacity=0.9)


def shape_symbol(svg, shape, cx, cy, size, fill, stroke, sw=2.5):
    with svg.group(shape_at(shape, cx, cy, size)):
        svg.put("path", d=SHAPE_D[shape], fill=fill, stroke=stroke, stroke_width=sw * 100.0 / size,
                stroke_linejoin="round")


# The faces of a coloured piece: file suffix, the Shape indices it fills and
# its mark. Index 0 is the plain face; the rest show the special piece the
# group will leave.
FACES = [
    ("face4", (13,), "minibomb"),
    ("face5", (14,), "rotor"),
    ("face7", (8,), "bomb"),
    ("face8", (7,), "rockets"),
    ("face9", (9,), "x"),
    ("face10", (12,), "rainbow"),
]
SHAPE_ARRAY_SIZE = 15  # indices 0..14 are read


def face_mark(svg, mark, cx, cy, s, ink):
    if mark == "minibomb":
        bomb_icon(svg, cx, cy + 2, s * 0.62, ink=ink, sw=2.6)
    elif mark == "bomb":
        bomb_icon(svg, cx, cy, s * 0.92, ink=ink, sw=3.0)
    elif mark == "rotor":
        rotor_icon(svg, cx, cy, s * 0.88, ink=ink, sw=2.8)
    elif mark == "rockets":
        rockets_icon(svg, cx, cy, s * 0.8, ink=ink, sw=2.8)
    elif mark == "x":
        x_icon(svg, cx, cy, s * 0.8, ink=ink, sw=2.8)
    elif mark == "rainbow":
        rainbow_sparkle_icon(svg, cx, cy, s * 0.9, ink=ink, sw=2.6)


def art_piece(colour, mark=None):
    svg = Svg(100)
    piece_body(svg, colour)
    shape = SHAPE_OF[colour]
    cx, cy, k = FACE[shape]
    rim = PAL[colour][3]
    if mark is None:
        eyes(svg, cx, cy, k, rim)
    else:
        # a soft light disc behind the mark lifts it off the body
        svg.put("circle", cx=cx, cy=cy, r=27 * k, fill="#ffffff", opacity=0.22)
        face_mark(svg, mark, cx, cy, 56 * k, rim)
    return svg


# --------------------------------------------------------------------------
# Output
# --------------------------------------------------------------------------


class Out:
    """Collects every file of the run, then writes (or checks) them."""

    def __init__(self):
        self.files = {}

    def art(self, name, svg):
        path = os.path.join(ASSETS, "art", *name.split("/")) + ".svg"
        self._put(path, svg.text())
        return name

    def resource(self, path, data):
        full = os.path.join(ASSETS, "resources", *path.split("/")) + ".json"
        self._put(full, json.dumps(data, indent=2) + "\n")

    def _put(self, path, text):
        if path in self.files and self.files[path] != text:
            raise SystemExit("two different contents for " + path)
        self.files[path] = text

    def write(self, check=False):
        changed = []
        for path in sorted(self.files):
            text = self.files[path]
            old = None
            if os.path.exists(path):
                with open(path, "r", encoding="utf-8") as f:
                    old = f.read()
            if old == text:
                continue
            changed.append(path)
            if not check:
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w", encoding="utf-8", newline="\n") as f:
                    f.write(text)
        return changed


# --------------------------------------------------------------------------
# Special pieces
# --------------------------------------------------------------------------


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


def rocket(svg, cx, cy, angle, s, body=("#ffffff", "#e8ecfa", "#9aa3c8"), accent=("#ff8a95", "#ff2f49", "#a80a22"),
           ink="#3a1020", flame=False, fat=1.0):
    """A toy rocket pointing up (before `angle`), 60 long at scale 1, centred on its body;
    `fat` widens it."""
    f = fat

    def P(*xy):
        return " ".join("%s %s" % (num(xy[i] * f), num(xy[i + 1])) for i in range(0, len(xy), 2))

    with svg.group("translate(%s %s) rotate(%s) scale(%s)" % (num(cx), num(cy), num(angle), num(s))):
        if flame:
            fl = svg.lin(0, 22, 0, 52, [(0, "#fff7b0"), (0.4, "#ffb020"), (1, "#ff4d1f", 0)])
            svg.put("path", d="M %s Q %s %s Q %s %s Z" % (P(-9, 22), P(-10, 38), P(0, 52), P(10, 38), P(9, 22)),
                    fill=fl)
        fin = svg.lin(0, 8, 0, 30, [(0, accent[0]), (0.5, accent[1]), (1, accent[2])])
        for sx in (-1, 1):
            svg.put("path", d="M %s Q %s %s L %s Z" % (P(12 * sx, 6), P(24 * sx, 14), P(22 * sx, 30), P(11 * sx, 24)),
                    fill=fin, stroke=ink, stroke_width=2.4, stroke_linejoin="round")
        bg = svg.lin(-13 * f, 0, 13 * f, 0, [(0, body[1]), (0.35, body[0]), (1, body[2])])
        svg.put("path", d="M %s C %s, %s, %s L %s Q %s %s L %s Q %s %s L %s C %s, %s, %s Z" % (
            P(0, -32), P(12, -24), P(14, -10), P(13, 8), P(12, 24), P(12, 27), P(9, 27), P(-9, 27), P(-12, 27),
            P(-12, 24), P(-13, 8), P(-14, -10), P(-12, -24), P(0, -32)),
            fill=bg, stroke=ink, stroke_width=2.6, stroke_linejoin="round")
        ng = svg.lin(-10 * f, 0, 10 * f, 0, [(0, accent[0]), (0.45, accent[1]), (1, accent[2])])
        svg.put("path", d="M %s C %s, %s, %s Q %s %s C %s, %s, %s Z" % (
            P(0, -32), P(7, -28), P(10, -21), P(11, -15), P(0, -11), P(-11, -15), P(-10, -21), P(-7, -28), P(0, -32)),
            fill=ng, stroke=ink, stroke_width=2.4, stroke_linejoin="round")
        svg.put("circle", cx=0, cy=-1, r=6.5 * min(f, 1.25), fill="#5bc8ff", stroke=ink, stroke_width=2.4)
        svg.put("circle", cx=-2 * f, cy=-3, r=2.2 * min(f, 1.25), fill="#ffffff", opacity=0.9)
        svg.put("rect", x=-12.5 * f, y=13, width=25 * f, height=5, fill=accent[1], opacity=0.95)
        svg.put("path", d="M %s C %s, %s, %s" % (P(-7, -18), P(-9, -8), P(-9, 4), P(-8, 16)), fill="none",
                stroke="#ffffff", stroke_width=2.6, stroke_linecap="round", opacity=0.8)
        svg.put("path", d="M %s L %s L %s L %s Z" % (P(-6, 27), P(-8, 32), P(8, 32), P(6, 27)), fill="#5a607e",
                stroke=ink, stroke_width=2, stroke_linejoin="round")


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


RAINBOW = ["#ff3b4e", "#ff9424", "#ffd422", "#35c94a", "#2f8cff", "#a34dff"]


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


# --------------------------------------------------------------------------
# Blockers
# --------------------------------------------------------------------------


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


# --------------------------------------------------------------------------
# Collectibles: twenty little toys, each with its number on a badge
# --------------------------------------------------------------------------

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


# --------------------------------------------------------------------------
# Board floors and their borders
# --------------------------------------------------------------------------

TILE_COLOURS = {"light": ("#6780e0", "#566fcf"), "dark": ("#4759b4", "#3b4b9e")}


def art_tile(which):
    top, bottom = TILE_COLOURS[which]
    svg = Svg(96)
    g = svg.lin(0, 0, 0, 96, [(0, top), (1, bottom)])
    svg.put("rect", x=0, y=0, width=96, height=96, fill=g)
    svg.put("rect", x=0, y=0, width=96, height=2, fill="#ffffff", opacity=0.12)
    svg.put("rect", x=0, y=94, width=96, height=2, fill="#000000", opacity=0.12)
    return svg


# A border is a band 14 px deep laid just outside a floor's edge (its centre
# sits 0.55 of a cell from the floor's centre), 124 px long so that it can
# reach round a corner. Each end is one of: "corner" (an outer corner, a
# quarter circle), "straight" (the next floor carries on the edge) or
# "bevel" (an inner corner where the band turns away, mitred).
BORDER_LEN, BORDER_DEPTH = 124, 14
BORDER_FILL, BORDER_LINE = "#eef1ff", "#8d9be6"


def _band_points(first, second):
    """The band's outline in (u, v): u along the side from its first end,
    v from the outer edge (0) to the floor edge (14)."""
    D, L = BORDER_DEPTH, BORDER_LEN
    a, b = D, L - D          # where the floor's edge begins and ends along u
    out = []
    # first end, from the floor edge round to the outer edge
    if first == "corner":
        out += circle_points(a, D, D, 180, 270, 8)   # (0, 14) .. (14, 0)
        out = [(a, D)] + out
    elif first == "straight":
        out += [(a - 0.6, D), (a - 0.6, 0)]
    else:  # bevel
        out += [(a, D), (a + D, 0)]
    # second end, from the outer edge back to the floor edge
    if second == "corner":
        out += circle_points(b, D, D, 270, 360, 8)   # (110, 0) .. (124, 14)
        out += [(b, D)]
    elif second == "straight":
        out += [(b + 0.6, 0), (b + 0.6, D)]
    else:
        out += [(b - D, 0), (b, D)]
    return out


def _outer_line(first, second, inset=1.5):
    D, L = BORDER_DEPTH, BORDER_LEN
    a, b = D, L - D
    r = D - inset
    line = []
    if first == "corner":
        line += circle_points(a, D, r, 180, 270, 8)
    elif first == "straight":
        line += [(a - 0.6, inset)]
    else:
        line += [(a + D - inset, inset)]
    if second == "corner":
        line += circle_points(b, D, r, 270, 360, 8)
    elif second == "straight":
        line += [(b + 0.6, inset)]
    else:
        line += [(b - D + inset, inset)]
    return line


def _map_side(side, points):
    D = BORDER_DEPTH
    if side == "top":
        return [(u, v) for u, v in points]
    if side == "bottom":
        return [(u, D - v) for u, v in points]
    if side == "left":
        return [(v, u) for u, v in points]
    return [(D - v, u) for u, v in points]  # right


def art_border(side, first, second):
    horizontal = side in ("top", "bottom")
    svg = Svg(BORDER_LEN, BORDER_DEPTH) if horizontal else Svg(BORDER_DEPTH, BORDER_LEN)
    band = _map_side(side, _band_points(first, second))
    svg.put("path", d=poly_path(band), fill=BORDER_FILL)
    line = _map_side(side, _outer_line(first, second))
    svg.put("path", d="M " + " L ".join("%s %s" % (num(x), num(y)) for x, y in line), fill="none",
            stroke=BORDER_LINE, stroke_width=3, stroke_linecap="butt", stroke_linejoin="round")
    return svg


# The border templates the board asks for: folder, name prefix, the words of
# each end (diagonal floor / side floor / none) and what they mean.
BORDER_SIDES = [
    ("top", "TopBorder", "top_", [("left_bevel_", "bevel"), ("top_", "straight"), ("left_corner_", "corner")],
     [("right_bevel", "bevel"), ("top", "straight"), ("right_corner", "corner")]),
    ("bottom", "BottomBorder", "bottom_", [("left_bevel_", "bevel"), ("bottom_", "straight"),
                                            ("left_corner_", "corner")],
     [("right_bevel", "bevel"), ("bottom", "straight"), ("right_corner", "corner")]),
    ("left", "LeftBorder", "left_", [("top_bevel_", "bevel"), ("left_", "straight"), ("top_corner_", "corner")],
     [("bottom_bevel", "bevel"), ("left", "straight"), ("bottom_corner", "corner")]),
    ("right", "RightBorder", "right_", [("top_bevel_", "bevel"), ("right_", "straight"), ("top_corner_", "corner")],
     [("bottom_bevel", "bevel"), ("right", "straight"), ("bottom_corner", "corner")]),
]


# --------------------------------------------------------------------------
# Effect art (mostly white, tinted by the effect's renderers)
# --------------------------------------------------------------------------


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


# ==========================================================================
# Animator controllers
# ==========================================================================


def K(t, v, tin=0.0, tout=0.0):
    """A key with its tangents given (slopes per second)."""
    return {"t": round(t, 4), "v": round(v, 4), "in": round(tin, 4), "out": round(tout, 4)}


def line(t0, v0, t1, v1):
    m = (v1 - v0) / (t1 - t0)
    return [K(t0, v0, m, m), K(t1, v1, m, m)]


def ease_out(t0, v0, t1, v1):
    """Fast at first, settling at the end."""
    return [K(t0, v0, 0, 2.0 * (v1 - v0) / (t1 - t0)), K(t1, v1, 0, 0)]


def hold_then(t0, v0, t1, v1, start=0.0):
    """v0 held from `start` to t0, then straight to v1 at t1."""
    m = (v1 - v0) / (t1 - t0)
    keys = [K(start, v0, 0, 0)] if t0 > start else []
    return keys + [K(t0, v0, 0, m), K(t1, v1, m, 0)]


def state(length, loop=False, scale=None, alpha=None, position=None, rotation=None, events=None):
    st = {"length": round(length, 4)}
    if loop:
        st["loop"] = True
    tracks = {}
    if scale is not None:
        tracks["scale"] = {"x": scale, "y": scale}
    if position is not None:
        tracks["position"] = position
    if rotation is not None:
        tracks["rotation"] = {"z": rotation}
    if alpha is not None:
        tracks["alpha"] = alpha
    st["tracks"] = tracks
    if events:
        st["events"] = events
    return st


def burst(length, radius, angle_deg, rise=0.0, fall=0.0, spin=0.0, s0=1.0, s1=0.5, fade_at=0.6):
    """A particle thrown out from the centre."""
    a = math.radians(angle_deg)
    dx, dy = radius * math.cos(a), radius * math.sin(a) + rise
    pos = {"x": ease_out(0, 0, length, dx)}
    if fall:
        pos["y"] = [K(0, 0, 0, 2.2 * dy / length), K(length * 0.45, dy * 0.8, dy / length, dy / length),
                    K(length, dy - fall, -2 * fall / length, 0)]
    else:
        pos["y"] = ease_out(0, 0, length, dy)
    return state(length, position=pos, scale=line(0, s0, length, s1),
                 rotation=line(0, 0, length, spin) if spin else None,
                 alpha=hold_then(length * fade_at, 1, length, 0))


def grow_fade(length, s0, s1, a0=1.0, hold=0.0, start=0.0):
    sc = ease_out(start, s0, length, s1)
    if start > 0:
        sc = [K(0, s0, 0, 0)] + sc
        al = [K(0, 0, 0, 0), K(start * 0.99, 0, 0, 0)] + hold_then(start + hold, a0, length, 0, start)
    else:
        al = hold_then(hold, a0, length, 0) if hold > 0 else line(0, a0, length, 0)
    return state(length, scale=sc, alpha=al)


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
    # bombs
    bomb = {"flash": grow_fade(0.45, 0.6, 3.3, hold=0.08), "ring": grow_fade(0.5, 0.5, 3.6),
            "ring2": grow_fade(0.6, 0.3, 2.7, 0.9, start=0.1)}
    for k in range(6):
        bomb["smoke%d" % k] = burst(0.7, 1.1, 60 * k + 30, s0=0.9, s1=1.9, fade_at=0.15)
    for k in range(8):
        bomb["spark%d" % k] = burst(0.5, 1.75, 45 * k, s0=1.0, s1=0.3, fade_at=0.5)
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
    # rainbow stars
    glow = {"flash": grow_fade(0.35, 0.4, 1.9)}
    for k in range(8):
        glow["star%d" % k] = burst(0.65, 1.25, 22.5 + 45 * k, spin=(180 if k % 2 else -180), s0=0.5, s1=0.25,
                                   fade_at=0.55)
        glow["star%d" % k]["tracks"]["scale"] = {
            ax: [K(0, 0.4), K(0.2, 1.1), K(0.65, 0.3)] for ax in ("x", "y")}
    for k in range(4):
        glow["twinkle%d" % k] = burst(0.5, 0.45, 90 * k, s0=0.9, s1=0.1, fade_at=0.3)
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
    # the trail of a flying star
    gold = {"glow": grow_fade(1.0, 0.6, 1.0, 0.9, hold=0.3)}
    for k in range(6):
        gold["twinkle%d" % k] = burst(0.8, 0.45, 60 * k, s0=0.8, s1=0.1, fade_at=0.3)
    c["Anim/Fx/StarGold"] = gold
    # the glow round a special piece that touches another special
    c["Anim/MergeGlow"] = {"Pulse": state(0.8, loop=True, scale=[K(0, 1.0), K(0.4, 1.1), K(0.8, 1.0)],
                                          alpha=[K(0, 0.75), K(0.4, 1.0), K(0.8, 0.75)])}
    # flying rotors
    wobble = state(1.2, loop=True, rotation=[K(0, 0), K(0.3, 6), K(0.9, -6), K(1.2, 0)])
    c["Anim/RotorFly"] = {"rotorflying": wobble, "sallananmovingitemstart": wobble}
    c["Anim/RotorBlades"] = {"spin": state(0.18, loop=True, rotation=line(0, 0, 0.18, -360))}
    c["Anim/RotorMovingItem"] = {
        "sallananmovingitemstart": state(0.4, rotation=ease_out(0, 0, 0.4, 14),
                                         events=[{"time": 0.4, "method": "Sallan"}]),
        "sallananmovingitem": state(1.4, loop=True, rotation=[K(0, 14), K(0.7, -14), K(1.4, 14)]),
    }
    return c


DEFAULT_STATE = {
    "Anim/MergeGlow": "Pulse",
    "Anim/RotorFly": "rotorflying",
    "Anim/RotorBlades": "spin",
    "Anim/RotorMovingItem": "sallananmovingitemstart",
}


# ==========================================================================
# Templates
# ==========================================================================


def sprite(art, layer, order=0, **extra):
    c = {"type": "SpriteRenderer", "sprite": art, "sortingLayerName": layer, "sortingOrder": order}
    c.update(extra)
    return c


def animator(controller, state_name=None):
    c = {"type": "Animator", "controller": controller}
    if state_name:
        c["defaultState"] = state_name
    return c


def last(path):
    return path.rsplit("/", 1)[-1]


def piece(path, art, shapes=None):
    """A board piece as the pieces expect it: see the template contract in
    tests/board/pieces/templates_test.cpp."""
    shape_list = shapes if shapes is not None else [art]
    return {
        "name": last(path),
        "components": [
            {"type": "Item", "ShapeSprite": "#shape", "Shape": shape_list, "MergeBoosterEffect": "#merge"},
            {"type": "BoxCollider2D", "size": [0.96, 0.96]},
            # Shown only inside the board's cells (their masks), so pieces
            # coming in from above appear at the board's top edge.
            sprite(art, "Item", 0, maskInteraction=1),
        ],
        "children": [
            {"name": "Shape", "id": "shape", "components": [sprite(art, "Item", 0, maskInteraction=1)]},
            {"name": "MergeBoosterEffect", "id": "merge", "active": False,
             "components": [sprite("effects/merge_glow", "Item", -1), animator("Anim/MergeGlow")]},
        ],
    }


def plain_object(path, art, layer, order=0, extra=None):
    comps = list(extra or []) + [sprite(art, layer, order)]
    return {"name": last(path), "components": comps}


def fx_child(name, art, controller, state_name, color=None, size=None, order=0, position=None, rotation=None,
             scale=None):
    extra = {}
    if color:
        extra["color"] = color
    if size:
        extra["size"] = size
    obj = {"name": name, "components": [sprite(art, "Effect", order, **extra), animator(controller, state_name)]}
    if position:
        obj["position"] = position
    if rotation:
        obj["rotation"] = rotation
    if scale:
        obj["scale"] = scale
    return obj


def effect(path, children):
    """An effect: a still root (callers place, turn and scale it) whose
    children animate themselves and end invisible."""
    return {"name": last(path), "children": children}


COLOUR_TITLE = {"blue": "Blue", "green": "Green", "orange": "Orange", "purple": "Purple", "red": "Red",
                "yellow": "Yellow"}


def fx_pop(path, flash_col, ring_col, chip_art, chip_col, spark_col="#ffffffff", chip_scale=None):
    ch = [fx_child("Flash", "effects/puff", "Anim/Fx/Pop", "flash", color=flash_col, order=0),
          fx_child("Ring", "effects/ring", "Anim/Fx/Pop", "ring", color=ring_col, order=1)]
    for k in range(6):
        ch.append(fx_child("Chip%d" % k, chip_art, "Anim/Fx/Pop", "chip%d" % k, color=chip_col, order=2,
                           scale=chip_scale))
    for k in range(4):
        ch.append(fx_child("Spark%d" % k, "effects/sparkle", "Anim/Fx/Pop", "spark%d" % k, color=spark_col,
                           order=3))
    return effect(path, ch)


def argb(c, a=1.0):
    return c + "%02x" % int(round(a * 255))


def fx_bomb(path, colour):
    base = PAL[colour][1]
    ch = [fx_child("Flash", "effects/flash", "Anim/Fx/Bomb", "flash", order=2),
          fx_child("Ring", "effects/ring", "Anim/Fx/Bomb", "ring", color=argb(lighten(base, 0.3)), order=3),
          fx_child("Ring2", "effects/ring", "Anim/Fx/Bomb", "ring2", color="#fff3b0ff", order=3)]
    for k in range(6):
        ch.append(fx_child("Smoke%d" % k, "effects/smoke", "Anim/Fx/Bomb", "smoke%d" % k,
                           color=argb(lighten(base, 0.75), 0.8), order=0))
    for k in range(8):
        ch.append(fx_child("Spark%d" % k, "effects/sparkle", "Anim/Fx/Bomb", "spark%d" % k, color="#fff0a0ff",
                           order=4))
    return effect(path, ch)


def fx_striped(path, colour):
    base = PAL[colour][1]
    ch = [fx_child("Flash", "effects/puff", "Anim/Fx/Striped", "flash", color=argb(lighten(base, 0.6)), order=0),
          fx_child("Ring", "effects/ring", "Anim/Fx/Striped", "ring", color=argb(lighten(base, 0.2)), order=1)]
    for k in range(4):
        ch.append(fx_child("Spark%d" % k, "effects/sparkle", "Anim/Fx/Striped", "spark%d" % k, order=2))
    return effect(path, ch)


def fx_stripe(path, colour, big):
    base = PAL[colour][1]
    w = 2.9 if big else 0.9
    ch = [fx_child("Beam", "effects/beam", "Anim/Fx/Stripe", "beam", color=argb(lighten(base, 0.25), 0.9),
                   size=[w, 21], order=0),
          fx_child("Core", "effects/beam", "Anim/Fx/Stripe", "core", color="#ffffffff", size=[w * 0.35, 21],
                   order=1)]
    cols = ("", "L", "R") if big else ("",)
    for col in cols:
        ch.append(fx_child("RocketUp" + col, "effects/rocket_head", "Anim/Fx/Stripe", "rocketUp" + col, order=2,
                           scale=[1.8, 1.8, 1]))
        ch.append(fx_child("RocketDown" + col, "effects/rocket_head", "Anim/Fx/Stripe", "rocketDown" + col,
                           order=2, rotation=[0, 0, 180], scale=[1.8, 1.8, 1]))
    return effect(path, ch)


def fx_glowstars(path):
    stars = RAINBOW + ["#fff3a0", "#ffffff"]
    ch = [fx_child("Flash", "effects/puff", "Anim/Fx/GlowStars", "flash", color="#fffbe0e0", order=0)]
    for k in range(8):
        ch.append(fx_child("Star%d" % k, "effects/star", "Anim/Fx/GlowStars", "star%d" % k, color=argb(stars[k]),
                           order=1))
    for k in range(4):
        ch.append(fx_child("Twinkle%d" % k, "effects/sparkle", "Anim/Fx/GlowStars", "twinkle%d" % k, order=2))
    return effect(path, ch)


def fx_rainbow(path):
    # Callers shrink the root (0.07 to 0.1) and hang it on a piece grown to
    # three times its size, so the art is laid out large here.
    return effect(path, [
        fx_child("Rays", "effects/rays", "Anim/Fx/Rainbow", "rays", color="#fff0a0b0", size=[22, 22], order=0),
        fx_child("Swirl", "effects/rainbow_ring", "Anim/Fx/Rainbow", "swirl", size=[17, 17], order=1),
    ])


def self_ending(obj, seconds):
    """Effects instantiated per use (not pooled) must clear themselves away."""
    obj["components"] = obj.get("components", []) + [{"type": "DestroyAfter", "seconds": seconds}]
    return obj


def fx_generic(path, controller, parts):
    ch = []
    for name, art, st, color, order in parts:
        ch.append(fx_child(name, art, controller, st, color=color, order=order))
    return effect(path, ch)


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


ITEMS = "Prefabs/items/"
CI = "Prefabs/Collectable Items/"
SKINS = CI + "newitemprefab/"
TILES = "Prefabs/Play/TileLayer/"


def build(out):
    # ---------------------------------------------------------------- art
    for c in COLOURS:
        out.art("pieces/" + c, art_piece(c))
        for suffix, _, mark in FACES:
            out.art("pieces/%s_%s" % (c, suffix), art_piece(c, mark))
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
    for n in range(1, 21):
        out.art("collectibles/toy_%d" % n, art_toy(n))
    out.art("collectibles/box", art_collect_box())

    out.art("tiles/light", art_tile("light"))
    out.art("tiles/dark", art_tile("dark"))
    for side, _, prefix, firsts, seconds in BORDER_SIDES:
        for fw, fk in firsts:
            for sw_, sk in seconds:
                out.art("tiles/border/" + prefix + fw + sw_, art_border(side, fk, sk))

    fx_art = {
        "puff": art_fx_puff, "flash": art_fx_flash, "ring": art_fx_ring, "sparkle": art_fx_sparkle,
        "star": art_fx_star, "beam": art_fx_beam, "rocket_head": art_fx_rocket_head,
        "rainbow_ring": art_fx_rainbow_ring, "rays": art_fx_rays, "fluff": art_fx_fluff, "nut": art_fx_nut,
        "smoke": art_fx_smoke, "merge_glow": art_merge_glow,
    }
    for name, fn in fx_art.items():
        out.art("effects/" + name, fn())
    for shape in SHAPE_D:
        out.art("effects/chip_" + shape, art_fx_chip(shape))

    # --------------------------------------------------------- controllers
    for path, states in controllers().items():
        data = {}
        if path in DEFAULT_STATE:
            data["default"] = DEFAULT_STATE[path]
        data["states"] = states
        out.resource(path, data)

    # --------------------------------------------------------------- pieces
    for c, name in zip(COLOURS, ["bluebox", "greenbox", "orangebox", "purplebox", "redbox", "yellowbox"]):
        shapes = ["pieces/" + c] * SHAPE_ARRAY_SIZE
        for suffix, indices, _ in FACES:
            for i in indices:
                shapes[i] = "pieces/%s_%s" % (c, suffix)
        out.resource(ITEMS + name, piece(ITEMS + name, "pieces/" + c, shapes))
    for name, art in [("blue_bomb", "bomb"), ("mini_bomb", "mini_bomb"), ("blue_column", "column_rocket"),
                      ("blue_row", "row_rocket"), ("blue_cross", "cross"), ("hrocket_row", "hrocket"),
                      ("colorcone", "colorcone"), ("big_bomb", "big_bomb"), ("med_bomb", "med_bomb"),
                      ("rotor", "rotor"), ("colorhunter", "colorhunter")]:
        out.resource(ITEMS + name, piece(ITEMS + name, "specials/" + art))
    for n, c in enumerate(COLOURS, 1):
        out.resource(ITEMS + "colorhunter%d" % n, piece(ITEMS + "colorhunter%d" % n, "specials/colorhunter_" + c))
    out.resource(ITEMS + "rotorfly", rotor_flight(ITEMS + "rotorfly", None))
    for name, art in [("MiniBomb", "mini_bomb"), ("Bomb", "bomb"), ("MedBomb", "med_bomb"), ("BigBomb", "big_bomb"),
                      ("HRocket", "hrocket"), ("Rocket", "column_rocket"), ("XCross", "cross")]:
        path = ITEMS + "rotor_%s_fly" % name
        out.resource(path, rotor_flight(path, "specials/" + art))

    # ------------------------------------------------------------- blockers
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
    for n in range(1, 21):
        out.resource(CI + "toy_%d" % n, piece(CI + "toy_%d" % n, "collectibles/toy_%d" % n))
    # waffles and cages sit on a cell with its piece: not pieces themselves
    for n in range(1, 4):
        for v in ["", "a", "b"]:
            path = (CI + "waffle_%d" % n) if not v else (SKINS + "waffle_%d%s" % (n, v))
            out.resource(path, plain_object(path, "blockers/waffle_%d%s" % (n, v), "Waffle", 0,
                                            extra=[{"type": "Waffle"}]))
    for name, art in [("Locked", "cage"), ("BADLocked", "cage_bad"), ("BADLocked2", "cage_bad2")]:
        out.resource(CI + name, plain_object(CI + name, "blockers/" + art, "Cage", 0, extra=[{"type": "Cage"}]))
    # the collectibles' way out, and goal icons (only their sprite is read)
    out.resource(CI + "wimbrel", plain_object(CI + "wimbrel", "collectibles/box", "Tile", 5))
    out.resource(CI + "column_row_breaker", plain_object(CI + "column_row_breaker", "specials/column_row", "Item"))
    out.resource(CI + "generic_bomb", plain_object(CI + "generic_bomb", "specials/bomb", "Item"))
    out.resource(CI + "generic_cross", plain_object(CI + "generic_cross", "specials/cross", "Item"))

    # --------------------------------------------------------------- floors
    out.resource(TILES + "LightTile", plain_object(TILES + "LightTile", "tiles/light", "Tile", 0,
                                                   extra=[{"type": "Tile"}]))
    out.resource(TILES + "DarkTile", plain_object(TILES + "DarkTile", "tiles/dark", "Tile", 0,
                                                  extra=[{"type": "Tile"}]))
    out.resource(TILES + "NoneTile", {"name": "NoneTile", "components": [{"type": "Tile"}]})
    for side, folder, prefix, firsts, seconds in BORDER_SIDES:
        for fw, _ in firsts:
            for sw_, _ in seconds:
                name = prefix + fw + sw_
                path = TILES + folder + "/" + name
                out.resource(path, plain_object(path, "tiles/border/" + name, "Tile", 1))

    # -------------------------------------------------------------- effects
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
        ("Glow", "effects/flash", "glow", "#ffe680e0", 0)] + [
        ("Twinkle%d" % k, "effects/sparkle", "twinkle%d" % k, "#fff3a0ff", 1) for k in range(6)]), 3.5))
    out.resource("Effects/StarExplode", self_ending(fx_generic("Effects/StarExplode", "Anim/Fx/StarExplode", [
        ("Ring", "effects/ring", "ring", "#ffd21fff", 0), ("Flash", "effects/flash", "flash", None, 1)] + [
        ("Star%d" % k, "effects/star", "star%d" % k, "#ffe14dff", 2) for k in range(8)]), 3.5))
    for n, c in enumerate(COLOURS, 1):
        out.resource("Stripes/StripeAnim%d" % n, fx_stripe("Stripes/StripeAnim%d" % n, c, False))
        out.resource("Stripes/BigStripeAnim%d" % n, fx_stripe("Stripes/BigStripeAnim%d" % n, c, True))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--check", action="store_true", help="only report files that would change")
    args = ap.parse_args()
    out = Out()
    build(out)
    changed = out.write(check=args.check)
    print("%d files, %d %s" % (len(out.files), len(changed), "would change" if args.check else "written"))
    return 1 if (args.check and changed) else 0


if __name__ == "__main__":
    sys.exit(main())

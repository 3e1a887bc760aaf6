"""What every kind of art shares: colours, the SVG writer, geometry helpers,
the six piece colours and their shapes, and the output writer.

The SVGs are drawn for SDL2_image's nanosvg rasteriser: plain shapes, paths,
linear and radial gradients in user space, transforms and opacity. No
filters, masks, clip paths, patterns, text or CSS.

Art is addressed by the engine as a name relative to assets/art without the
extension ("pieces/blue" is assets/art/pieces/blue.svg); templates live at
assets/resources/<resource path>.json.
"""
import json
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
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

# A rainbow, red to violet, for the art that shows every colour at once.
RAINBOW = ["#ff3b4e", "#ff9424", "#ffd422", "#35c94a", "#2f8cff", "#a34dff"]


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


def shape_symbol(svg, shape, cx, cy, size, fill, stroke, sw=2.5):
    with svg.group(shape_at(shape, cx, cy, size)):
        svg.put("path", d=SHAPE_D[shape], fill=fill, stroke=stroke, stroke_width=sw * 100.0 / size,
                stroke_linejoin="round")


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

    def scene(self, name, data):
        full = os.path.join(ASSETS, "scenes", name + ".json")
        self._put(full, json.dumps(data, indent=2, ensure_ascii=False) + "\n")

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

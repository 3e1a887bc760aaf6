"""Marks and small drawings shared by several kinds of art: the white marks a
group face shows, which the special pieces repeat, and the little rocket the
line specials and the rocket effect draw.
"""
from .core import num, poly_path, rounded_poly, sparkle_path, star_points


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

"""The coloured pieces: six colours, each with its plain face (eyes) and the
faces that show which special piece its group will leave; and their
templates.
"""
from .core import COLOURS, GLOSS, PAL, SHAPE_D, SHAPE_OF, Svg, glossy_shape, num
from .emblems import bomb_icon, rainbow_sparkle_icon, rockets_icon, rotor_icon, x_icon
from .templates import ITEMS, piece


# Where the face sits and how big it may be, per shape.
FACE = {
    "square": (50, 52, 1.0),
    "circle": (50, 51, 1.0),
    "triangle": (50, 63, 0.78),
    "diamond": (50, 51, 0.9),
    "heart": (50, 45, 0.95),
    "star": (50, 56, 0.74),
}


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


def build(out):
    for c in COLOURS:
        out.art("pieces/" + c, art_piece(c))
        for suffix, _, mark in FACES:
            out.art("pieces/%s_%s" % (c, suffix), art_piece(c, mark))
    for c, name in zip(COLOURS, ["bluebox", "greenbox", "orangebox", "purplebox", "redbox", "yellowbox"]):
        shapes = ["pieces/" + c] * SHAPE_ARRAY_SIZE
        for suffix, indices, _ in FACES:
            for i in indices:
                shapes[i] = "pieces/%s_%s" % (c, suffix)
        out.resource(ITEMS + name, piece(ITEMS + name, "pieces/" + c, shapes))

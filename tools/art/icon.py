"""The game's icon for the desktop's menu: four smiling pieces on a rounded
tile. Installed as the scalable icon; the PNG sizes are
rasterised from it at build time (tools/svg_png.cpp).
"""
from .core import PAL, SHAPE_OF, Svg, lighten
from .pieces import FACE, eyes, piece_body

SIZE = 256
# Where each piece sits (its top-left corner), its colour and its lean: each
# leans a little, so the tile reads as play rather than a grid.
PIECES = [
    (26, 30, "red", -6),
    (128, 22, "blue", 5),
    (30, 130, "yellow", 4),
    (130, 128, "green", -5),
]


def art_icon():
    svg = Svg(SIZE)
    back = svg.lin(0, 0, 0, SIZE, [(0, "#7b5cff"), (1, "#3b2a9e")])
    svg.put("rect", x=6, y=6, width=SIZE - 12, height=SIZE - 12, rx=52, ry=52, fill=back, stroke="#2a1d73",
            stroke_width=6)
    glow = svg.rad(SIZE / 2, SIZE / 2, SIZE / 2, [(0, lighten("#7b5cff", 0.5), 0.55), (1, "#7b5cff", 0)])
    svg.put("circle", cx=SIZE / 2, cy=SIZE / 2, r=SIZE / 2 - 16, fill=glow)
    for x, y, colour, turn in PIECES:
        cx, cy, k = FACE[SHAPE_OF[colour]]
        with svg.group(transform="translate(%d %d) rotate(%d 50 50)" % (x, y, turn)):
            piece_body(svg, colour)
            eyes(svg, cx, cy, k, PAL[colour][3])
    return svg


def build(out):
    out.art("icon/tussle", art_icon())

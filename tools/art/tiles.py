"""The board's floors (light and dark cells) and the borders laid round their
edges; and their templates.
"""
from .core import Svg, circle_points, num, poly_path
from .templates import TILES, plain_object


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


def build(out):
    out.art("tiles/light", art_tile("light"))
    out.art("tiles/dark", art_tile("dark"))
    for side, _, prefix, firsts, seconds in BORDER_SIDES:
        for fw, fk in firsts:
            for sw_, sk in seconds:
                out.art("tiles/border/" + prefix + fw + sw_, art_border(side, fk, sk))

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

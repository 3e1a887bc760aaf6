"""The popups of the board: the goal popup of the level start and the toast
of a board without a move, with the art that is theirs alone (the goal
plates, the shuffle arrows). The panels, ribbons and toasts they stand on
are the shared interface art under assets/art/ui/.

Sizes are canvas units (the play scene's canvas is 1080 x 1920); every
art pixel is one canvas unit.
"""
import math

from .core import COLOURS, Svg, circle_points, poly_path, sparkle_path
from .layout import icon, image, label, stretch, ui
from .templates import K, line, state, write_controllers

POPUPS = "Prefabs/Play/Popup/"


# ==========================================================================
# Art
# ==========================================================================


def art_goal_plate():
    """The round plate a goal's icon stands on."""
    svg = Svg(200)
    svg.put("circle", cx=100, cy=106, r=92, fill="#2f1f86", opacity=0.35)
    g = svg.rad(100, 86, 100, [(0, "#ffffff"), (0.7, "#efe7ff"), (1, "#cdbbff")])
    svg.put("circle", cx=100, cy=100, r=92, fill=g, stroke="#8a6cff", stroke_width=8)
    shine = svg.lin(0, 20, 0, 100, [(0, "#ffffff", 0.9), (1, "#ffffff", 0)])
    svg.put("ellipse", cx=100, cy=52, rx=56, ry=26, fill=shine)
    return svg


def art_shuffle():
    """Two arrows chasing each other round a circle: the board is mixed anew."""
    svg = Svg(200)
    svg.put("circle", cx=100, cy=104, r=92, fill="#2f1f86", opacity=0.3)
    g = svg.rad(100, 84, 100, [(0, "#fff6c8"), (1, "#ffc23a")])
    svg.put("circle", cx=100, cy=100, r=92, fill=g, stroke="#e08a00", stroke_width=7)
    for k, col in enumerate(("#ff4f6e", "#2f8cff")):
        a0 = -70 + 180 * k
        outer = circle_points(100, 100, 64, a0, a0 + 130, 14)
        inner = list(reversed(circle_points(100, 100, 42, a0, a0 + 130, 14)))
        # the head: a triangle past the band's end, pointing along the circle
        a1 = math.radians(a0 + 130)
        tip_a = math.radians(a0 + 165)
        head = [(100 + 76 * math.cos(a1), 100 + 76 * math.sin(a1)), (100 + 53 * math.cos(tip_a),
                                                                    100 + 53 * math.sin(tip_a)),
                (100 + 30 * math.cos(a1), 100 + 30 * math.sin(a1))]
        pts = outer + head + inner
        svg.put("path", d=poly_path(pts), fill=col, stroke="#ffffff", stroke_width=5, stroke_linejoin="round")
    svg.put("path", d=sparkle_path(100, 100, 20, 0.25), fill="#ffffff")
    return svg


# ==========================================================================
# Templates
# ==========================================================================


def spin_glow(name, size, color, pos=(0, 0)):
    """Slow rays turning behind a window."""
    return ui(name, pos, size, comps=[image("effects/rays", color=color),
                                      {"type": "Animator", "controller": "Anim/Popups", "defaultState": "rays"}])


def goal_slot(n):
    return ui("Goal%d" % n, (0, -40), (200, 260), id="goal%d" % n, children=[
        ui("Plate", (0, 20), (190, 190), comps=[image("ui/goal_plate")]),
        icon("Icon", "pieces/blue", (0, 22), (136, 136)),
        label("Amount", "0", (0, -92), (200, 80), size=66, outline="#3f29a8"),
    ])


def target_popup():
    """The goal popup: the level's number on the ribbon, its goals as a row of
    icons with their amounts."""
    window = ui("Window", (0, 80), (860, 560), id="window", children=[
        spin_glow("Glow", (1200, 1200), "#fff3a070", pos=(0, 10)),
        stretch("Panel", comps=[image("ui/popup_panel_small")]),
        ui("Ribbon", (0, 262), (740, 170), comps=[image("ui/popup_ribbon")], children=[
            label("Level", "Level", (0, 12), (560, 110), id="level", size=62, outline="#8a1436"),
        ]),
        label("Goal", "GOAL", (0, 150), (700, 70), size=50, color="#5436d6", outline=None, translated=True),
        goal_slot(1), goal_slot(2), goal_slot(3), goal_slot(4),
        label("Hint", "Complete the Goals.", (0, -200), (720, 70), size=44, color="#4a3b73", bold=False,
              outline=None, translated=True),
    ])
    return {
        "name": "Target", "id": "root",
        "components": [
            {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "CanvasGroup", "blocksRaycasts": False},
            {"type": "Popup", "content": "#window", "openSeconds": 0.45, "closeSeconds": 0.25},
            {"type": "TargetPopup", "LevelText": "#level", "Goal1": "#goal1", "Goal2": "#goal2",
             "Goal3": "#goal3", "Goal4": "#goal4", "spacing": 220},
        ],
        "children": [stretch("Backdrop", comps=[image(color="#14104099")]), window],
    }


def no_matches_popup():
    """The toast of a board without a move: the board opens and closes it a
    frame apart, so it shows at once and fades slowly while the pieces take
    their new colours."""
    # the six colours in a row under the title, to be mixed anew
    pieces = [icon("Piece%d" % k, "pieces/" + c, (-90 + 64 * k, -58), (64, 64)) for k, c in enumerate(COLOURS)]
    window = ui("Window", (0, 120), (800, 300), id="window", children=[
        spin_glow("Glow", (900, 900), "#ffe68060"),
        ui("Panel", size=(760, 260), comps=[image("ui/popup_toast")]),
        ui("Shuffle", (-265, 4), (180, 180), comps=[image("ui/shuffle"), {"type": "Animator",
                                                                          "controller": "Anim/Popups",
                                                                          "defaultState": "shuffle"}]),
        label("Title", "No Matches!", (70, 36), (500, 90), size=64, color="#5436d6", outline=None, translated=True),
    ] + pieces)
    return {
        "name": "NoMatchesdPopup", "id": "root",
        "components": [
            {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "CanvasGroup", "blocksRaycasts": False},
            {"type": "Popup", "content": "#window", "openSeconds": 0, "closeSeconds": 1.4},
        ],
        "children": [window],
    }


def controllers():
    return {"Anim/Popups": {
        "rays": state(8.0, loop=True, rotation=line(0, 0, 8.0, -360)),
        "shuffle": state(1.4, rotation=[K(0, 0, 0, -700), K(1.0, -400, -120, -120), K(1.4, -440, 0, 0)]),
    }}


def build(out):
    out.art("ui/goal_plate", art_goal_plate())
    out.art("ui/shuffle", art_shuffle())
    write_controllers(out, controllers())
    out.resource(POPUPS + "Target", target_popup())
    out.resource(POPUPS + "NoMatchesdPopup", no_matches_popup())

"""The board's lessons and boosters: the pointing hand and arrow, the dim, the
skip button and the help box of the lessons; the booster bar's buttons (the
single, row and column breakers, their locked look, armed ring and stock
badge), the ad booster button, the stand of the booster party, and the
least breaker shops the bar opens on an empty stock.

Overlays that point (arrow, hands) have their pivot on the tip, so they can
hang on any object, on the board or on the canvas, and a turn about the tip
points them from any side. At angle 0 they point up and to the left at
their object, coming from below on the right.
"""
from .core import Svg, darken, lighten, num, rounded_poly, sparkle_path, star_points
from .layout import button, icon, image, label, stretch, text, ui
from .templates import K, animator, line, sprite, state, write_controllers

HELP = "Prefabs/HELP/"
ART = "help/"
BOOST = "boosters/"


# ==========================================================================
# Art
# ==========================================================================


def art_hand():
    """A cartoon glove pointing up, the fingertip at the top centre."""
    svg = Svg(120, 170)
    skin, rim = "#ffffff", "#2a1f3d"
    # index finger
    svg.put("rect", x=46, y=4, width=28, height=86, rx=14, fill=skin, stroke=rim, stroke_width=5)
    # palm with the folded fingers
    svg.put("path", d=rounded_poly([(22, 78), (98, 70), (108, 118), (92, 160), (36, 160), (14, 120)], 16),
            fill=svg.lin(0, 70, 0, 160, [(0, "#ffffff"), (1, "#e4dcf4")]), stroke=rim, stroke_width=5)
    for x in (76, 92):
        svg.put("path", d="M %d 82 Q %d 100 %d 112" % (x, x + 4, x), stroke=rim, stroke_width=4, fill="none",
                stroke_linecap="round")
    # thumb
    svg.put("path", d="M 24 96 Q 4 90 8 110 Q 14 124 30 120", fill=skin, stroke=rim, stroke_width=5)
    # cuff
    svg.put("rect", x=32, y=140, width=64, height=24, rx=8, fill="#ff5a8a", stroke=rim, stroke_width=5)
    svg.put("ellipse", cx=56, cy=20, rx=6, ry=10, fill="#ffffff", opacity=0.9)
    return svg


def art_arrow():
    """A fat arrow pointing up, its tip at the top centre."""
    svg = Svg(120, 180)
    pts = [(60, 4), (114, 70), (80, 70), (80, 174), (40, 174), (40, 70), (6, 70)]
    svg.put("path", d=rounded_poly(pts, 6), fill=svg.lin(0, 0, 0, 180, [(0, "#fff27a"), (0.5, "#ffc21f"),
                                                                       (1, "#ff8a00")]),
            stroke="#7a3a00", stroke_width=6, stroke_linejoin="round")
    svg.put("path", d=rounded_poly([(60, 20), (92, 60), (62, 60)], 4), fill="#ffffff", opacity=0.55)
    return svg


def art_skip():
    svg = Svg(220, 90)
    svg.put("rect", x=4, y=8, width=212, height=78, rx=39, fill="#000000", opacity=0.3)
    svg.put("rect", x=4, y=4, width=212, height=76, rx=38,
            fill=svg.lin(0, 4, 0, 80, [(0, "#8a7cff"), (1, "#4b32c8")]), stroke="#241670", stroke_width=5)
    svg.put("rect", x=20, y=12, width=180, height=20, rx=10, fill="#ffffff", opacity=0.25)
    return svg


def plate(top, bottom, rim):
    """The round plate a booster button stands on."""
    svg = Svg(180)
    svg.put("circle", cx=90, cy=96, r=82, fill="#000000", opacity=0.3)
    svg.put("circle", cx=90, cy=88, r=82, fill=svg.lin(0, 6, 0, 170, [(0, top), (1, bottom)]), stroke=rim,
            stroke_width=7)
    svg.put("ellipse", cx=90, cy=42, rx=54, ry=22, fill="#ffffff", opacity=0.3)
    return svg


def art_hammer():
    """The single breaker: a mallet that knocks out one ball."""
    svg = Svg(140)
    with svg.group(transform="rotate(-35 70 70)"):
        svg.put("rect", x=62, y=50, width=16, height=82, rx=7, fill=svg.lin(0, 0, 16, 0, [(0, "#e0a060"),
                                                                                      (1, "#8a4a1a")]),
                stroke="#3a1a08", stroke_width=4)
        svg.put("rect", x=22, y=14, width=96, height=46, rx=14, fill=svg.lin(0, 14, 0, 60, [(0, "#ff8aa0"),
                                                                                          (1, "#c8183e")]),
                stroke="#5a0818", stroke_width=5)
        svg.put("rect", x=30, y=20, width=80, height=12, rx=6, fill="#ffffff", opacity=0.45)
    for k, (x, y) in enumerate(((112, 104), (24, 112), (118, 30))):
        svg.put("path", d=sparkle_path(x, y, 12 - 2 * k), fill="#fff27a", stroke="#a86a00", stroke_width=2)
    return svg


def art_rocket_pair(vertical):
    """The row breaker (two rockets flying apart sideways) or the column breaker (up and down)."""
    svg = Svg(140)
    rot = 90 if vertical else 0
    with svg.group(transform="rotate(%d 70 70)" % rot):
        for sx in (-1, 1):
            cx = 70 + sx * 30
            body = [(cx + sx * 34, 70), (cx + sx * 14, 54), (cx - sx * 22, 56), (cx - sx * 22, 84),
                    (cx + sx * 14, 86)]
            svg.put("path", d="M %s 62 L %s 70 L %s 78 Z" % (num(cx - sx * 22), num(cx - sx * 38), num(cx - sx * 22)),
                    fill="#ffb21f", stroke="#8a3a00", stroke_width=3)
            svg.put("path", d=rounded_poly(body, 6), fill=svg.lin(0, 54, 0, 86, [(0, "#9ad8ff"), (1, "#2a78e0")]),
                    stroke="#0a2a6a", stroke_width=4)
            svg.put("circle", cx=cx + sx * 8, cy=70, r=7, fill="#ffffff", stroke="#0a2a6a", stroke_width=3)
    return svg


def art_lock():
    svg = Svg(180)
    svg.put("circle", cx=90, cy=96, r=82, fill="#000000", opacity=0.3)
    svg.put("circle", cx=90, cy=88, r=82, fill=svg.lin(0, 6, 0, 170, [(0, "#9a96b0"), (1, "#5a5672")]),
            stroke="#2a2640", stroke_width=7)
    svg.put("path", d="M 64 84 L 64 64 C 64 34, 116 34, 116 64 L 116 84", fill="none", stroke="#e6e2f4",
            stroke_width=12, stroke_linecap="round")
    svg.put("rect", x=50, y=80, width=80, height=62, rx=12, fill=svg.lin(0, 80, 0, 142, [(0, "#ffe27a"),
                                                                                        (1, "#d89a10")]),
            stroke="#6a4200", stroke_width=5)
    svg.put("circle", cx=90, cy=106, r=9, fill="#6a4200")
    svg.put("rect", x=86, y=108, width=8, height=20, rx=3, fill="#6a4200")
    return svg


def art_active_ring():
    """The glowing ring of an armed booster."""
    svg = Svg(220)
    svg.put("circle", cx=110, cy=110, r=98, fill="none", stroke="#fff27a", stroke_width=14, opacity=0.95)
    svg.put("circle", cx=110, cy=110, r=104, fill="none", stroke="#ffb21f", stroke_width=5)
    for k in range(8):
        a = k * 45
        svg.put("path", d=sparkle_path(110, 14, 10), fill="#ffffff", transform="rotate(%d 110 110)" % a)
    return svg


def art_badge():
    svg = Svg(80)
    svg.put("circle", cx=40, cy=42, r=34, fill="#000000", opacity=0.3)
    svg.put("circle", cx=40, cy=38, r=34, fill=svg.lin(0, 4, 0, 72, [(0, "#ff7a9a"), (1, "#d0103e")]),
            stroke="#ffffff", stroke_width=5)
    return svg


def art_tv():
    """The ad booster: a screen with a play mark and a spark."""
    svg = Svg(140)
    svg.put("path", d="M 48 26 L 70 44 L 92 26", fill="none", stroke="#2a1f3d", stroke_width=6,
            stroke_linecap="round")
    svg.put("rect", x=14, y=40, width=112, height=84, rx=16, fill=svg.lin(0, 40, 0, 124, [(0, "#b0f07a"),
                                                                                        (1, "#3aa83a")]),
            stroke="#0e4a1a", stroke_width=5)
    svg.put("rect", x=26, y=52, width=88, height=60, rx=10, fill="#0e2a4a")
    svg.put("path", d="M 60 66 L 84 82 L 60 98 Z", fill="#ffffff")
    svg.put("path", d=sparkle_path(118, 30, 16), fill="#fff27a", stroke="#a86a00", stroke_width=2)
    return svg


def art_stand(body, rim, stars):
    """The party stand: a gift cart with its streak's stars on the front."""
    svg = Svg(560, 300)
    svg.put("ellipse", cx=280, cy=282, rx=250, ry=16, fill="#000000", opacity=0.25)
    svg.put("path", d=rounded_poly([(30, 120), (530, 120), (500, 270), (60, 270)], 18),
            fill=svg.lin(0, 120, 0, 270, [(0, lighten(body, 0.25)), (1, darken(body, 0.25))]), stroke=rim,
            stroke_width=8)
    svg.put("rect", x=40, y=128, width=480, height=22, rx=11, fill="#ffffff", opacity=0.25)
    for k in range(stars):
        cx = 280 + (k - (stars - 1) / 2.0) * 90
        svg.put("path", d=rounded_poly(star_points(cx, 210, 40, 18), 4), fill="#fff27a", stroke="#a86a00",
                stroke_width=5)
    for x in (110, 450):
        svg.put("circle", cx=x, cy=276, r=22, fill="#3a2a4a", stroke="#1a1028", stroke_width=6)
    return svg


def art_stand_lid(body, rim):
    svg = Svg(580, 90)
    svg.put("path", d=rounded_poly([(10, 80), (30, 20), (550, 20), (570, 80)], 16),
            fill=svg.lin(0, 20, 0, 80, [(0, lighten(body, 0.4)), (1, body)]), stroke=rim, stroke_width=8)
    svg.put("rect", x=250, y=4, width=80, height=26, rx=12, fill="#fff27a", stroke=rim, stroke_width=6)
    for x in range(70, 540, 70):
        svg.put("circle", cx=x, cy=52, r=9, fill="#ffffff", opacity=0.5)
    return svg


STAND_LOOKS = (("#ff7ab0", "#7a1040", 1), ("#7ab0ff", "#10307a", 2), ("#ffc23a", "#7a4a00", 3))


# ==========================================================================
# Templates
# ==========================================================================


def pointer(name, art, world_size, order):
    """A pointing overlay: a turning root at the object and the art below it,
    its tip on the object, nudging towards it."""
    return {
        "name": name,
        "children": [{
            "name": "Art",
            # at angle 0 the pointer comes from the lower right, as a right hand would
            "rotation": [0, 0, 40],
            "components": [
                sprite(art, "UILayer", order, pixelsPerUnit=100, pivot=[0.5, 1.12]),
                animator("Anim/Help", "nudge"),
            ],
        }],
    }


def diffuse():
    """The lessons' dim: over the whole board and the figures, under what a
    lesson lifts."""
    return {"name": "Diffuse", "components": [
        sprite("effects/dim", "UI", 30000, color="#0a0620b8", size=[40, 40]),
        animator("Anim/Help", "dim_in"),
    ]}


def skip_button():
    # wide enough for the longest translation ("Überspringen") on one line
    return ui("SkipHelpButon", (0, 290), (330, 90), amin=(0.5, 0), id="root", comps=[
        image(ART + "skip", raycast=True),
        button(("#root", "Skip")),
        {"type": "SkipTutorial"},
    ], children=[label("Label", "Skip", (0, 4), (310, 70), size=38, translated=True)])


def help_popup():
    """The board's help box: a message and a continue button."""
    return ui("HelpPopup", (0, -120), (760, 300), id="root", comps=[
        image("ui/help_bubble", raycast=True),
        {"type": "HelpPopup", "InfoText": "#info"},
    ], children=[
        label("Info", "", (0, 40), (680, 150), id="info", size=42, color="#3a2a73", outline=None, bold=False,
              wrap=True),
        ui("Continue", (0, -90), (300, 96), id="continue", comps=[image("ui/button_green", raycast=True),
                                                                  button(("#root", "Continue"))],
           children=[label("Label", "Continue", (0, 4), (280, 80), size=44, translated=True)]),
    ])


def tap_and_destroy_help():
    """The map's hint that closes at the next touch."""
    return ui("TapHelpMap", (0, 0), (10, 10), comps=[{"type": "TapAndDestroy"}])


def merge_tutorial_popup():
    """The combination lesson as a popup: two specials side by side."""
    window = ui("Window", (0, 40), (820, 600), id="window", children=[
        stretch("Panel", comps=[image("ui/popup_panel_small")]),
        label("Title", "Tap connected boosters and watch what happens!", (0, 170), (720, 170), size=46,
              color="#5436d6", outline=None, wrap=True, translated=True),
        icon("Left", "specials/rotor", (-90, -40), (160, 160)),
        icon("Right", "specials/bomb", (90, -40), (160, 160)),
        ui("Close", (360, 260), (110, 110), comps=[image("ui/popup_close", raycast=True),
                                                  button(("#root", "Close"))]),
    ])
    return {
        "name": "MergeBoosterTutorial", "id": "root",
        "components": [
            {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Popup", "content": "#window", "openSeconds": 0.35, "closeSeconds": 0.2},
        ],
        "children": [stretch("Backdrop", comps=[image(color="#14104099", raycast=True)]), window],
    }


def booster_stand():
    """The booster party's stand: three looks (streak 1, 2, 3 or more), each
    a cart and its lid, and the five special icons on the cart under the lid."""
    carts, lids = [], []
    for k in range(len(STAND_LOOKS)):
        n = k + 1
        carts.append(ui("Stand%d" % n, (0, -60), (560, 300), id="stand%d" % n, comps=[image(BOOST + "stand%d" % n)]))
        lids.append(ui("Stand%da" % n, (0, 140), (580, 90), id="stand%da" % n, comps=[
            image(BOOST + "stand%d_lid" % n), animator("Anim/BoosterStandLid", "closed")]))
    icons = [
        icon("Row", "specials/row_rocket", (-200, 130), (110, 110), id="row"),
        icon("Rotor", "specials/rotor", (-100, 130), (110, 110), id="rotor"),
        icon("Bomb", "specials/bomb", (0, 130), (110, 110), id="bomb"),
        icon("Hunter", "specials/colorhunter", (100, 130), (110, 110), id="hunter"),
        icon("MiniBomb", "specials/mini_bomb", (200, 130), (110, 110), id="minibomb"),
    ]
    return ui("BoosterStand", (-1200, -250), (600, 400), id="root", comps=[
        {"type": "BoosterStand", "row": "#row", "rotor": "#rotor", "bomb": "#bomb", "hunter": "#hunter",
         "minibomb": "#minibomb", "stand1": "#stand1", "stand1a": "#stand1a", "stand2": "#stand2",
         "stand2a": "#stand2a", "stand3": "#stand3", "stand3a": "#stand3a"},
        animator("Anim/BoosterStand", "offscreen"),
    ], children=carts + icons + lids)


def controllers():
    nudge = state(0.8, loop=True, scale=[K(0, 1.0, 0, 0), K(0.4, 0.86, 0, 0), K(0.8, 1.0, 0, 0)])
    dim_in = state(0.25, alpha=line(0, 0, 0.25, 0.72))
    # The stand comes in from the left to the middle, waits, leaves right.
    # Positions are canvas units of the stand's own anchor.
    come = state(0.8, position={"x": [K(0, -1200, 0, 3000), K(0.8, 0, 0, 0)], "y": [K(0, -250), K(0.8, -250)]})
    stay = state(0.8, position={"x": [K(0, 0), K(0.8, 0)], "y": [K(0, -250), K(0.8, -250)]})
    leave = state(0.8, position={"x": [K(0, 0, 0, 0), K(0.8, 1200, 3000, 0)], "y": [K(0, -250), K(0.8, -250)]})
    offscreen = state(0.1, position={"x": [K(0, -1200), K(0.1, -1200)], "y": [K(0, -250), K(0.1, -250)]})
    return {
        "Anim/Help": {"nudge": nudge, "dim_in": dim_in},
        "Anim/BoosterStand": {"offscreen": offscreen, "soldangelis": come, "kapakacilis": stay,
                              "kapakkapanis": stay, "sagdancikis": leave},
        "Anim/BoosterStandLid": {
            "closed": state(0.3, position={"x": [K(0, 0), K(0.3, 0)], "y": [K(0, 330, 0, 0), K(0.3, 140, 0, 0)]},
                            rotation=[K(0, 14, 0, 0), K(0.3, 0, 0, 0)]),
            "open": state(0.3, position={"x": [K(0, 0), K(0.3, 0)], "y": [K(0, 140, 0, 0), K(0.3, 330, 0, 0)]},
                          rotation=[K(0, 0, 0, 0), K(0.3, 14, 0, 0)]),
        },
    }


def build(out):
    out.art(ART + "hand", art_hand())
    out.art(ART + "arrow", art_arrow())
    out.art(ART + "skip", art_skip())
    out.art(BOOST + "plate_blue", plate("#7ad0ff", "#2a6ad8", "#0a2a6a"))
    out.art(BOOST + "single", art_hammer())
    out.art(BOOST + "row", art_rocket_pair(False))
    out.art(BOOST + "column", art_rocket_pair(True))
    out.art(BOOST + "lock", art_lock())
    out.art(BOOST + "active", art_active_ring())
    out.art(BOOST + "badge", art_badge())
    out.art(BOOST + "ad", art_tv())
    for k, (body, rim, stars) in enumerate(STAND_LOOKS):
        out.art(BOOST + "stand%d" % (k + 1), art_stand(body, rim, stars))
        out.art(BOOST + "stand%d_lid" % (k + 1), art_stand_lid(body, rim))
    write_controllers(out, controllers())
    out.resource(HELP + "Diffuse", diffuse())
    out.resource(HELP + "Arrow", pointer("Arrow", ART + "arrow", 1.2, 32000))
    out.resource(HELP + "Hand", pointer("Hand", ART + "hand", 1.2, 32000))
    out.resource(HELP + "HandBoard", pointer("HandBoard", ART + "hand", 1.2, 32000))
    out.resource(HELP + "SkipHelpButon", skip_button())
    out.resource(HELP + "HelpPopup", help_popup())
    out.resource(HELP + "TapHelpMap", tap_and_destroy_help())
    out.resource("Prefabs/Play/BoosterStand", booster_stand())
    out.resource("Prefabs/Promo/MergeBoosterTutorial", merge_tutorial_popup())

"""Reward chests: the chest pictures (a body and a lid for each of the six
chests, one picture for each amount row), the chest popup with its box that
drops, shakes and opens, the reward cards' templates with their counters and
value badges, the chest information popup and the extra-chest offer.

Sizes are canvas units of the 1080 x 1920 reference canvas.
"""
from .core import Svg, darken, lighten, num, rounded_poly, sparkle_path, star_points
from .friends import CARD_H, CARD_W, STICKERS, draw_heart_infinity, sticker_template
from .layout import bar, button, icon, image, label, stretch, ui
from .map import GIFTS, draw_gift_box
from .templates import K, hold_then, line, state, write_controllers
from .ui import green_button, popup_root

ROOT = "#root"
MAP = "Prefabs/Map/"
ANIM = "Anim/Chest/"

# The six chests: (key, title, wood/metal body colours, band, lid gem)
CHESTS = [
    ("wood", "Wood Chest", ("#d98a4a", "#b0652e", "#7a3f18"), ("#c8c8d0", "#8a8a98"), None),
    ("silver", "Silver Chest", ("#e8eef8", "#a8b4c8", "#6a7488"), ("#5f7aa8", "#2f4a78"), "#7fd8ff"),
    ("gold", "Gold Chest", ("#fff09a", "#ffc21f", "#d08000"), ("#c84a1a", "#7a2a08"), "#ff4f6e"),
    ("gem", "Gem Chest", ("#c8a0ff", "#8a4ae0", "#4a1a9a"), ("#ffd21f", "#9a6400"), "#5ff0ff"),
    ("mega", "Mega Chest", ("#ff8a8a", "#e0263a", "#8a0a1a"), ("#ffd21f", "#9a6400"), "#ffffff"),
    ("extra", "Bonus Chest", ("#9af08a", "#3ab04a", "#1a6a2a"), ("#ffd21f", "#9a6400"), "#ffe14d"),
]
AMOUNT_ROWS = ["gold", "gems", "friend", "life"]  # rows 6 to 9


# ==========================================================================
# Art
# ==========================================================================


def art_chest_body(body, band, gem):
    """The lower part of a chest on a 300-unit square (the lid sits above y = 140)."""
    svg = Svg(300)
    light, mid, dark = body
    svg.put("ellipse", cx=150, cy=278, rx=120, ry=16, fill="#000000", opacity=0.25)
    svg.put("path", d="M 34 138 L 266 138 L 256 262 Q 254 272 244 272 L 56 272 Q 46 272 44 262 Z",
            fill=svg.lin(0, 138, 0, 272, [(0, light), (0.45, mid), (1, dark)]), stroke=darken(dark, 0.4),
            stroke_width=6, stroke_linejoin="round")
    # the inside shadow under the lid's rim
    svg.put("rect", x=40, y=138, width=220, height=16, fill=darken(dark, 0.3), opacity=0.5)
    b0, b1 = band
    for x in (78, 222):
        svg.put("path", d="M %s 140 L %s 270" % (num(x), num(x)), stroke=b1, stroke_width=26)
        svg.put("path", d="M %s 140 L %s 270" % (num(x), num(x)), stroke=b0, stroke_width=18)
    svg.put("rect", x=30, y=132, width=240, height=18, rx=7, fill=b0, stroke=b1, stroke_width=4)
    # the lock plate
    svg.put("path", d=rounded_poly([(122, 140), (178, 140), (178, 196), (150, 214), (122, 196)], 8), fill=b0,
            stroke=b1, stroke_width=5)
    svg.put("circle", cx=150, cy=170, r=9, fill=darken(b1, 0.3))
    svg.put("path", d="M 150 174 L 150 192", stroke=darken(b1, 0.3), stroke_width=7, stroke_linecap="round")
    svg.put("path", d="M 58 236 Q 100 250 150 250", fill="none", stroke="#ffffff", stroke_width=6,
            stroke_linecap="round", opacity=0.25)
    return svg


def art_chest_lid(body, band, gem):
    """The lid, drawn on the same square as the body."""
    svg = Svg(300)
    light, mid, dark = body
    b0, b1 = band
    svg.put("path", d="M 30 142 L 30 116 Q 30 40 150 40 Q 270 40 270 116 L 270 142 Z",
            fill=svg.lin(0, 40, 0, 142, [(0, lighten(light, 0.3)), (0.6, light), (1, mid)]),
            stroke=darken(dark, 0.4), stroke_width=6, stroke_linejoin="round")
    for x in (78, 222):
        svg.put("path", d="M %s 52 L %s 140" % (num(x), num(x)), stroke=b1, stroke_width=26)
        svg.put("path", d="M %s 52 L %s 140" % (num(x), num(x)), stroke=b0, stroke_width=18)
    svg.put("rect", x=26, y=128, width=248, height=18, rx=7, fill=b0, stroke=b1, stroke_width=4)
    if gem:
        svg.put("path", d=rounded_poly([(150, 62), (178, 88), (150, 118), (122, 88)], 4),
                fill=svg.lin(0, 62, 0, 118, [(0, lighten(gem, 0.6)), (1, darken(gem, 0.25))]), stroke=darken(gem, 0.5),
                stroke_width=4)
        svg.put("path", d="M 140 78 L 150 70", stroke="#ffffff", stroke_width=4, stroke_linecap="round", opacity=0.8)
    svg.put("path", d="M 64 74 Q 100 56 150 54", fill="none", stroke="#ffffff", stroke_width=8,
            stroke_linecap="round", opacity=0.45)
    for x, y, r in ((40, 50, 14), (262, 70, 10)):
        svg.put("path", d=sparkle_path(x, y, r * 1.6), fill="#ffffff", opacity=0.85)
    return svg


def art_gold_pile():
    svg = Svg(300)
    svg.put("ellipse", cx=150, cy=270, rx=120, ry=16, fill="#000000", opacity=0.25)
    coins = [(84, 232), (150, 240), (216, 232), (116, 196), (184, 196), (150, 154), (104, 250), (196, 250)]
    for x, y in coins:
        svg.put("ellipse", cx=x, cy=y + 6, rx=42, ry=20, fill="#9a6400")
        svg.put("ellipse", cx=x, cy=y, rx=42, ry=20, fill=svg.lin(0, y - 20, 0, y + 20,
                                                                     [(0, "#fff2a0"), (1, "#f0a800")]),
                stroke="#9a6400", stroke_width=3)
        svg.put("ellipse", cx=x, cy=y, rx=26, ry=11, fill="none", stroke="#c08000", stroke_width=3)
    svg.put("circle", cx=150, cy=100, r=46, fill=svg.lin(0, 54, 0, 146, [(0, "#fff6b0"), (1, "#e89e00")]),
            stroke="#9a6400", stroke_width=5)
    svg.put("circle", cx=150, cy=100, r=30, fill="none", stroke="#c08000", stroke_width=4)
    svg.put("path", d=sparkle_path(196, 62, 20), fill="#ffffff")
    return svg


def art_gem_pile():
    svg = Svg(300)
    svg.put("ellipse", cx=150, cy=270, rx=120, ry=16, fill="#000000", opacity=0.25)
    for x, y, s, c in ((96, 214, 1.0, "#2f8cff"), (204, 214, 1.0, "#b04cff"), (150, 170, 1.35, "#1ac8ff"),
                       (150, 238, 0.9, "#ff3d8e")):
        w, h = 46 * s, 56 * s
        pts = [(x, y - h), (x + w, y - h * 0.35), (x, y + h * 0.7), (x - w, y - h * 0.35)]
        svg.put("path", d=rounded_poly(pts, 5), fill=svg.lin(0, y - h, 0, y + h, [(0, lighten(c, 0.6)),
                                                                                (1, darken(c, 0.3))]),
                stroke=darken(c, 0.55), stroke_width=4)
        svg.put("path", d="M %s %s L %s %s L %s %s" % (num(x - w), num(y - h * 0.35), num(x + w), num(y - h * 0.35),
                                                      num(x), num(y + h * 0.7)),
                fill="none", stroke="#ffffff", stroke_width=2.5, opacity=0.6)
    svg.put("path", d=sparkle_path(220, 110, 22), fill="#ffffff")
    return svg


def art_friend_gift():
    """The character row: a gift with a friend's star badge."""
    svg = Svg(300)
    with svg.group("translate(30 40) scale(1.2)"):
        draw_gift_box(svg, GIFTS[sorted(GIFTS)[0]])
    svg.put("circle", cx=230, cy=90, r=44, fill="#ffd21f", stroke="#9a6400", stroke_width=5)
    svg.put("path", d=rounded_poly(star_points(230, 92, 30, 13, 5, -90), 3), fill="#ffffff", stroke="#c08000",
            stroke_width=3)
    return svg


def art_life_heart():
    svg = Svg(300)
    svg.put("ellipse", cx=150, cy=272, rx=100, ry=14, fill="#000000", opacity=0.25)
    with svg.group("translate(52 38) scale(1.0)"):
        draw_heart_infinity(svg)
    return svg


def art_badge():
    """The value badge of a reward card: a round ribbon."""
    svg = Svg(120, 80)
    svg.put("rect", x=6, y=10, width=108, height=62, rx=28, fill="#000000", opacity=0.25)
    svg.put("rect", x=4, y=4, width=108, height=62, rx=28, fill=svg.lin(0, 4, 0, 66, [(0, "#ff8aa0"), (1, "#d01032")]),
            stroke="#ffffff", stroke_width=5)
    return svg


def art_info_panel():
    svg = Svg(400, 300)
    svg.put("rect", x=6, y=10, width=388, height=284, rx=34, fill="#000000", opacity=0.3)
    svg.put("rect", x=4, y=4, width=388, height=284, rx=34, fill=svg.lin(0, 4, 0, 288, [(0, "#fffaf0"),
                                                                                       (1, "#f0e2ff")]),
            stroke="#7a4ae0", stroke_width=7)
    return svg


def art_card_mini(colour):
    """A small card standing for a kind of card in the information popup."""
    svg = Svg(80, 100)
    svg.put("rect", x=4, y=6, width=72, height=90, rx=10, fill="#000000", opacity=0.25)
    svg.put("rect", x=2, y=2, width=72, height=90, rx=10, fill=svg.lin(0, 2, 0, 92, [(0, lighten(colour, 0.4)),
                                                                                    (1, darken(colour, 0.2))]),
            stroke=darken(colour, 0.5), stroke_width=3)
    svg.put("path", d=rounded_poly(star_points(38, 44, 22, 10, 5, -90), 2), fill="#ffffff", opacity=0.9)
    return svg


# ==========================================================================
# Controllers
# ==========================================================================


def controllers():
    ev = lambda t, m, arg=None: dict({"time": t, "method": m}, **({"arg": arg} if arg is not None else {}))
    drop_y = [K(0, 1300, 0, -600), K(0.42, 0, -5200, 0), K(0.56, 34, 0, 0), K(0.7, 0, 0, 0)]
    squash_x = [K(0, 0.9), K(0.42, 1.0), K(0.5, 1.18), K(0.62, 0.94), K(0.76, 1.0)]
    squash_y = [K(0, 1.1), K(0.42, 1.0), K(0.5, 0.82), K(0.62, 1.06), K(0.76, 1.0)]
    box = {
        "GiftBox": dict(state(0.8, position={"y": drop_y},
                              events=[ev(0, "LidState", "GiftBox"), ev(0.42, "RewardBoxDrop")]),
                        tracks={"position": {"x": [K(0, 0), K(0.8, 0)], "y": drop_y},
                                "scale": {"x": squash_x, "y": squash_y},
                                "rotation": {"z": [K(0, 0), K(0.8, 0)]}}),
        "GiftBoxWait": state(0.36, loop=True, rotation=[K(0, 0), K(0.09, -7), K(0.27, 7), K(0.36, 0)],
                             events=[ev(0, "LidState", "GiftBoxWait"), ev(0, "RewardBoxWait")]),
        "GiftBoxOpen": dict(state(0.9, events=[ev(0, "LidState", "GiftBoxOpen"), ev(0.1, "RewardBoxOpen")]),
                            tracks={"position": {"y": [K(0, 0), K(0.3, 0), K(0.9, 300, 0, 0)]},
                                    "scale": {"x": [K(0, 1), K(0.12, 1.25), K(0.3, 1.1), K(0.9, 0.62)],
                                              "y": [K(0, 1), K(0.12, 0.8), K(0.3, 1.1), K(0.9, 0.62)]},
                                    "rotation": {"z": [K(0, 0), K(0.9, 0)]}}),
    }
    lid = {
        "GiftBox": dict(state(0.1), tracks={"position": {"y": [K(0, 0), K(0.1, 0)]},
                                            "rotation": {"z": [K(0, 0), K(0.1, 0)]},
                                            "alpha": [K(0, 1), K(0.1, 1)]}),
        "GiftBoxWait": state(0.18, loop=True, position={"y": [K(0, 0), K(0.09, 10), K(0.18, 0)]}),
        "GiftBoxOpen": dict(state(0.7), tracks={"position": {"y": [K(0, 0), K(0.12, 40), K(0.7, 260, 300, 0)],
                                                             "x": [K(0, 0), K(0.7, 90)]},
                                                "rotation": {"z": [K(0, 0), K(0.7, -40)]},
                                                "alpha": hold_then(0.3, 1, 0.7, 0)}),
    }
    burst = {
        "GiftBox": dict(state(0.1), tracks={"alpha": [K(0, 0), K(0.1, 0)]}),
        "GiftBoxWait": dict(state(0.1), tracks={"alpha": [K(0, 0), K(0.1, 0)]}),
        "GiftBoxOpen": dict(state(8.0, loop=False, rotation=line(0, 0, 8.0, -120)),
                            tracks={"alpha": [K(0, 0), K(0.2, 0.95), K(8.0, 0.95)],
                                    "scale": {"x": [K(0, 0.3), K(0.4, 1.15), K(8.0, 1.15)],
                                              "y": [K(0, 0.3), K(0.4, 1.15), K(8.0, 1.15)]},
                                    "rotation": {"z": line(0, 0, 8.0, -120)}}),
    }
    root = {
        "still": state(0.1),
        "GiftBoxOpen": state(0.3, scale=[K(0, 1), K(0.1, 1.02), K(0.3, 1)]),
    }
    info = {"Open": state(0.25, scale=[K(0, 0.5), K(0.16, 1.08), K(0.25, 1)])}
    return {ANIM + "GiftBox": box, ANIM + "Lid": lid, ANIM + "Burst": burst, ANIM + "Popup": root,
            ANIM + "Info": info}


# ==========================================================================
# Templates
# ==========================================================================


def box_pictures():
    """One picture per chest row under the box, in row order; the chests have a lid."""
    pics = []
    for k, (key, *_rest) in enumerate(CHESTS):
        pics.append(stretch("Chest%d" % k, id="chest%d" % k, active=False, children=[
            stretch("Body", comps=[image("chests/%s_body" % key)]),
            stretch("Lid", comps=[image("chests/%s_lid" % key),
                                  {"type": "Animator", "controller": ANIM + "Lid", "defaultState": "GiftBox"}]),
        ]))
    for n, key in enumerate(AMOUNT_ROWS):
        pics.append(stretch("Chest%d" % (6 + n), id="chest%d" % (6 + n), active=False,
                            comps=[image("chests/%s" % key)]))
    return pics


def reward_popup():
    box = ui("GiftBox", (0, 0), (460, 460), id="giftbox", comps=[
        {"type": "Animator", "controller": ANIM + "GiftBox", "defaultState": "GiftBox"},
        {"type": "RewardGiftBox"},
    ], children=[
        ui("Burst", (0, 40), (980, 980), comps=[image("effects/rays", color="#fff3a0e0"),
                                                {"type": "Animator", "controller": ANIM + "Burst",
                                                 "defaultState": "GiftBox"}]),
    ] + box_pictures())
    return {
        "name": "RewardPopup", "id": "root",
        "components": [
            {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "CanvasGroup"},
            {"type": "Popup", "content": "#window", "openSeconds": 0.2},
            {"type": "Animator", "controller": ANIM + "Popup", "defaultState": "still"},
            {"type": "RewardPopup", "ClaimButon": "#claim", "OpenButton": "#open", "TitleText": "#title",
             "ChestName": "#chestname", "GiftBox": "#giftbox", "GiftList": "#giftlist",
             "RewardChessObje": ["#chest%d" % k for k in range(10)]},
        ],
        "children": [
            stretch("Backdrop", comps=[image(color="#100a2ee6", raycast=True)]),
            ui("Window", (0, 0), (1080, 1920), id="window", children=[
                ui("Ribbon", (0, 740), (760, 170), comps=[image("ui/popup_ribbon")], children=[
                    label("Title", "Treasure Box", (0, 12), (640, 110), id="title", size=64, outline="#8a1436", translated=True),
                ]),
                label("ChestName", "Super Box", (0, 606), (900, 90), id="chestname", size=58, color="#ffe14d",
                      outline="#3a1a00"),
                ui("BoxAnchor", (0, 130), (460, 460), children=[box]),
                ui("GiftList", (0, -250), (980, 600), id="giftlist"),
                green_button("OpenButton", "Open!", (0, -470), (520, 170), [(ROOT, "CallRewardCards")], id="open",
                             sprite="ui/button_orange", outline="#8a3a00"),
                green_button("ClaimButton", "Claim", (0, -790), (520, 170), [(ROOT, "CloseRewardPopup")],
                             id="claim"),
            ]),
        ],
    }


def progress(name, pid):
    """A card's count bar with its text, above the name plate."""
    return bar(name, (0, -40), (168, 34), "map/bar_fill_blue", pid, children=[
        label("Text", "", (0, 0), (168, 34), id=pid + "_text", size=24, outline="#102a5acc"),
    ])


def amount_text():
    return label("Amount", "", (0, -38), (180, 54), id="amount", size=44, color="#fff6b0", outline="#3a1a00")


def card_templates():
    """The booster and prize cards, with what the chest popup's cards show."""
    out = {}
    for i, name in enumerate(("Hammer", "Row Breaker", "Column Breaker")):
        t = sticker_template("Booster_%d" % i, "friends/card_booster_%d" % i, None,
                             {"type": "BoosterState", "BoosterIndex": i, "ProgressBar": "#progress",
                              "ProgressBarImage": "#progress", "ProgressBarText": "#progress_text",
                              "_label": name}, translated=True)
        t["children"].append(progress("Progress", "progress"))
        out[STICKERS + "Booster_%d" % i] = t
    for key, name, cls in (("Gem", "Gems", "GemState"), ("Gold", "Gold", "GoldState"),
                           ("UnlimitedLife", "Unlimited Lives", "RewardLifeTimeState")):
        t = sticker_template("Sticker_" + key, "friends/card_" + key.lower(), None,
                             {"type": cls, "ProgressBarText": "#amount", "_label": name}, translated=True)
        t["children"].append(amount_text())
        out[STICKERS + "Sticker_" + key] = t
    return out


def value_badge(name):
    return {
        "name": name,
        "position": [66, 112, 0],
        "components": [{"type": "UIRect", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [110, 74]},
                       image("chests/badge"), {"type": "RewardCardValue", "ValueText": "#value"}],
        "children": [label("Value", "x1", (0, 4), (104, 60), id="value", size=40, outline="#6a0818")],
    }


def info_line(name, sprite, id_):
    return ui(name, (0, 0), (430, 84), id=id_, children=[
        icon("Icon", sprite, (-165, 0), (76, 76)),
        label("Text", "", (45, 0), (320, 84), id=id_ + "_text", size=28, color="#3a2a6a", outline=None,
              align="Left"),
    ])


def chest_info_popup():
    lines = [("FriendCard", "chests/card_friend", "friendcard"), ("BoosterCard", "chests/card_booster", "boostercard"),
             ("Gold", "map/icon_coin", "gold"), ("Gem", "map/icon_gem", "gem"),
             ("UnlimitedLife", "map/icon_unlimited", "life")]
    hidden = [ui("Friend", id="friend", active=False, children=[label("Text", "", id="friend_text")]),
              ui("Booster", id="booster", active=False, children=[label("Text", "", id="booster_text")])]
    return {
        "name": "ChestInfoPopup", "id": "root",
        "components": [
            {"type": "UIRect", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [470, 480]},
            {"type": "Animator", "controller": ANIM + "Info", "defaultState": "Open"},
            {"type": "ChestInfoPopup", "Friend": "#friend", "FriendText": "#friend_text", "Booster": "#booster",
             "BoosterText": "#booster_text", "FriendCard": "#friendcard", "FriendCardText": "#friendcard_text",
             "BoosterCard": "#boostercard", "BoosterCardText": "#boostercard_text", "Gem": "#gem",
             "GemText": "#gem_text", "Gold": "#gold", "GoldText": "#gold_text", "UnlimitedLife": "#life",
             "UnlimitedLifeText": "#life_text", "Panel": "#panel", "Title": "#title"},
        ],
        "children": [
            stretch("Panel", id="panel", comps=[image("chests/info_panel")]),
            label("Title", "", (0, 0), (430, 60), id="title", size=34, color="#7a2ae0", outline=None),
        ] + hidden + [info_line(n, s, i) for n, s, i in lines],
    }


def ads_reward_popup():
    w, h = 860, 900
    from .ui import window_frame
    children = window_frame("title", "Gift Box", w, h, [(ROOT, "CloseAdsRewardPopup")], translated=True) + [
        ui("Burst", (0, 90), (700, 700), comps=[image("effects/rays", color="#ffe68090")]),
        ui("Chest", (0, 90), (420, 420), children=[
            stretch("Body", comps=[image("chests/extra_body")]),
            stretch("Lid", comps=[image("chests/extra_lid")]),
        ]),
        icon("Video", "map/icon_video", (170, -70), (150, 150)),
        green_button("WatchButton", "Watch A Video", (0, -300), (600, 170), [(ROOT, "ShowRewardAds")], id="watch"),
    ]
    return popup_root("AdsRewardPopup", [{"type": "AdsRewardPopup"}], (w, h), children)


def build(out):
    for key, _title, body, band, gem in CHESTS:
        out.art("chests/%s_body" % key, art_chest_body(body, band, gem))
        out.art("chests/%s_lid" % key, art_chest_lid(body, band, gem))
    out.art("chests/gold", art_gold_pile())
    out.art("chests/gems", art_gem_pile())
    out.art("chests/friend", art_friend_gift())
    out.art("chests/life", art_life_heart())
    out.art("chests/badge", art_badge())
    out.art("chests/info_panel", art_info_panel())
    out.art("chests/card_friend", art_card_mini("#ff8a3d"))
    out.art("chests/card_booster", art_card_mini("#3a8ad8"))
    write_controllers(out, controllers())
    out.resource(MAP + "RewardPopup", reward_popup())
    out.resource(MAP + "AdsRewardPopup", ads_reward_popup())
    out.resource(MAP + "ChestInfoPopup", chest_info_popup())
    out.resource(MAP + "FriendRewardCard", value_badge("FriendRewardCard"))
    out.resource(MAP + "BoosterRewardCard", value_badge("BoosterRewardCard"))
    for path, tpl in card_templates().items():
        out.resource(path, tpl)

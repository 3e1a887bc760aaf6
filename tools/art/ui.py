"""Screen and popup art of the road from start-up to the board, with the
templates that use it: the loading image of a scene change, the level
popup, the lives popup, the speech bubble and the map's help bubble.

The popups follow the house look of the hand-made ones (ui/popup_panel,
ui/popup_ribbon, the green and orange buttons): a dimmed backdrop, a window
that scales in, a ribbon with the title and a close button.
"""
import math

from .core import Svg, HEART_D, darken, lighten, num, poly_path, rounded_poly, sparkle_path, star_points
from .map import GIFTS, draw_gift_box
from .layout import button, icon, image, label, stretch, text, ui

ROOT = "#root"


# ---- art ----------------------------------------------------------------------------------------


def art_loading_back():
    svg = Svg(108, 192)
    svg.put("rect", x=0, y=0, width=108, height=192,
            fill=svg.lin(0, 0, 0, 192, [(0, "#5b8cff"), (0.55, "#8a6cff"), (1, "#ff7fb8")]))
    return svg


def art_loading_logo():
    """Three pieces of the board bouncing in a row, with a sparkle."""
    svg = Svg(520, 220)
    cols = [("#9ad8ff", "#2f8cff", "#0b358a"), ("#b2f57e", "#35c94a", "#0b5e1d"), ("#ffd98a", "#ff9424", "#9a3a02")]
    shapes = [rounded_poly([(0, 0), (140, 0), (140, 140), (0, 140)], 34),
              "M 70 0 A 70 70 0 1 1 70 140 A 70 70 0 1 1 70 0 Z",
              rounded_poly([(70, 0), (144, 132), (-4, 132)], 22)]
    for k, (cl, d) in enumerate(zip(cols, shapes)):
        x, y = 20 + k * 170, 50 - (20 if k == 1 else 0)
        with svg.group("translate(%s %s)" % (num(x + 3), num(y + 8))):
            svg.put("path", d=d, fill="#000000", opacity=0.2)
        with svg.group("translate(%s %s)" % (num(x), num(y))):
            svg.put("path", d=d, fill=svg.lin(0, 0, 0, 140, [(0, cl[0]), (0.5, cl[1]), (1, darken(cl[1], 0.2))]),
                    stroke="#ffffff", stroke_width=8, stroke_linejoin="round")
            svg.put("ellipse", cx=48, cy=34, rx=26, ry=12, fill="#ffffff", opacity=0.55,
                    transform="rotate(-25 48 34)")
    svg.put("path", d=sparkle_path(470, 40, 26), fill="#ffffff")
    svg.put("path", d=sparkle_path(30, 190, 16), fill="#ffffff", opacity=0.8)
    return svg


def art_bubble(side):
    """The speech bubble's back with its tail on `side` (the side it points from)."""
    w, h = 640, 300
    svg = Svg(w, h)
    x0, y0, x1, y1 = 40, 40, w - 40, h - 40
    tail = {
        "top": [(w / 2 - 40, y1 - 4), (w / 2, h - 2), (w / 2 + 40, y1 - 4)],
        "bottom": [(w / 2 - 40, y0 + 4), (w / 2, 2), (w / 2 + 40, y0 + 4)],
        "right": [(x0 + 4, h / 2 - 36), (2, h / 2 + 16), (x0 + 4, h / 2 + 30)],
        "left": [(x1 - 4, h / 2 - 36), (w - 2, h / 2 + 16), (x1 - 4, h / 2 + 30)],
    }[side]
    body = "M %s %s " % (num(x0 + 50), num(y0))
    svg.put("rect", x=x0 + 4, y=y0 + 10, width=x1 - x0, height=y1 - y0, rx=50, fill="#2a1a66", opacity=0.3)
    svg.put("path", d=poly_path(tail), fill="#ffffff", stroke="#3a2a9e", stroke_width=8, stroke_linejoin="round")
    svg.put("rect", x=x0, y=y0, width=x1 - x0, height=y1 - y0, rx=50, fill="#ffffff", stroke="#3a2a9e",
            stroke_width=8)
    svg.put("path", d=poly_path(tail), fill="#ffffff")
    svg.put("rect", x=x0 + 30, y=y0 + 14, width=x1 - x0 - 60, height=24, rx=12, fill="#e8e2ff")
    del body
    return svg


def art_big_heart(broken=False):
    svg = Svg(200, 200)
    with svg.group("translate(0 4) scale(2)"):
        svg.put("path", d=HEART_D, fill="#000000", opacity=0.25, transform="translate(1.5 3)")
        svg.put("path", d=HEART_D, fill=svg.lin(0, 9, 0, 91, [(0, "#ff9aa8"), (0.5, "#ff3d52"), (1, "#c8102c")]),
                stroke="#850818", stroke_width=3.5, stroke_linejoin="round")
        svg.put("ellipse", cx=32, cy=29, rx=13, ry=8, fill="#ffffff", opacity=0.7, transform="rotate(-30 32 29)")
    for x, y, r in ((36, 30, 12), (172, 150, 9), (166, 30, 7)):
        svg.put("path", d=sparkle_path(x, y, r * 1.6), fill="#fff3a0")
    return svg


def art_level_stars():
    """Three stars over the level popup's title, the middle one raised."""
    svg = Svg(420, 170)
    for k, (x, y, r) in enumerate(((90, 100, 62), (210, 78, 80), (330, 100, 62))):
        d = rounded_poly(star_points(x, y, r, r * 0.46), 7)
        svg.put("path", d=d, fill="#000000", opacity=0.25, transform="translate(3 6)")
        svg.put("path", d=d, fill=svg.lin(0, y - r, 0, y + r, [(0, "#fff39a"), (0.5, "#ffd422"), (1, "#e89e00")]),
                stroke="#9a6400", stroke_width=6, stroke_linejoin="round")
        svg.put("ellipse", cx=x - r * 0.25, cy=y - r * 0.35, rx=r * 0.22, ry=r * 0.12, fill="#ffffff", opacity=0.7,
                transform="rotate(-30 %s %s)" % (num(x - r * 0.25), num(y - r * 0.35)))
    return svg


def art_goal_card():
    svg = Svg(720, 240)
    svg.put("rect", x=0, y=0, width=720, height=240, rx=36, fill="#f1e7ff", stroke="#c9b6f2", stroke_width=5)
    svg.put("rect", x=20, y=14, width=680, height=30, rx=15, fill="#ffffff", opacity=0.8)
    return svg


def art_boxed_life():
    """A boxed gift life: a small present with a heart on its front."""
    svg = Svg(140)
    with svg.group("scale(0.7)"):
        draw_gift_box(svg, GIFTS["pink"])
    with svg.group("translate(70 94) scale(0.5) translate(-50 -50)"):
        svg.put("path", d=HEART_D, fill="#000000", opacity=0.25, transform="translate(2 5)")
        svg.put("path", d=HEART_D, fill=svg.lin(0, 9, 0, 91, [(0, "#ff9aa8"), (0.5, "#ff3d52"), (1, "#c8102c")]),
                stroke="#ffffff", stroke_width=7, stroke_linejoin="round")
    svg.put("path", d=sparkle_path(118, 30, 16), fill="#fff3a0")
    return svg


def art_gift_shelf():
    """The strip of the lives popup where boxed lives wait."""
    svg = Svg(720, 300)
    svg.put("rect", x=0, y=0, width=720, height=300, rx=36, fill="#ffe9f3", stroke="#f2b6d2", stroke_width=5)
    svg.put("rect", x=20, y=14, width=680, height=30, rx=15, fill="#ffffff", opacity=0.8)
    svg.put("rect", x=40, y=236, width=640, height=22, rx=11, fill="#f7c9de", opacity=0.8)
    return svg


def art_help_bubble():
    svg = Svg(700, 230)
    svg.put("rect", x=6, y=16, width=688, height=170, rx=40, fill="#2a1a66", opacity=0.3)
    svg.put("rect", x=0, y=6, width=688, height=170, rx=40, fill="#fff8d6", stroke="#c98a00", stroke_width=7)
    svg.put("path", d=poly_path([(320, 172), (350, 226), (380, 172)]), fill="#fff8d6", stroke="#c98a00",
            stroke_width=7, stroke_linejoin="round")
    svg.put("rect", x=316, y=160, width=68, height=14, fill="#fff8d6")
    return svg


# ---- templates ----------------------------------------------------------------------------------


def popup_root(name, extra_components, window_size, children, window_pos=(0, 20)):
    return {
        "name": name, "id": "root",
        "components": [
            {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "CanvasGroup"},
            {"type": "Popup", "content": "#window"},
        ] + extra_components,
        "children": [
            stretch("Backdrop", comps=[image(color="#0a0a0a99", raycast=True)]),
            ui("Window", window_pos, window_size, id="window", children=children),
        ],
    }


def window_frame(title_id, title, w, h, close_calls, translated=False):
    return [
        stretch("Panel", comps=[image("ui/popup_panel", raycast=True)]),
        ui("Ribbon", (0, h / 2 - 10), (700, 160), comps=[image("ui/popup_ribbon")], children=[
            label("Title", title, (0, 10), (600, 110), id=title_id, size=60, outline="#8a1436", translated=translated),
        ]),
        ui("CloseButton", (w / 2 - 15, h / 2 - 35), (130, 130),
           comps=[image("ui/popup_close", raycast=True), button(*close_calls)]),
    ]


def green_button(name, caption, pos, size, calls, id=None, sprite="ui/button_green", outline="#2a6e15",
                 children=(), translated=True):
    return ui(name, pos, size, comps=[image(sprite, raycast=True), button(*calls)], id=id, children=[
        label("Label", caption, (0, 8), (size[0] - 40, size[1] - 20), size=64, outline=outline,
              translated=translated),
    ] + list(children))


def level_popup():
    """The level popup with the friend selection: the chosen friend and the
    level's bad friend on their stands, the unlocked friends' cards to choose
    from, the booster-party bar, and play (once a friend stands chosen)."""
    from .friend_screens import booster_party_bar

    w, h = 960, 1640
    cards = ui("Cards", (0, 0), (0, 230), id="cards",
               comps=[{"type": "GridLayout", "cellSize": [170, 221], "spacing": [18, 0], "columns": 64,
                       "fitHeight": False, "fitWidth": True, "scaleChildren": True}])
    cards["name"] = "FriendsListBottom"
    children = window_frame("title", "Level 1", w, h, [(ROOT, "Close")]) + [
        ui("Arena", (0, 400), (860, 420), comps=[image("ui/goal_card")], children=[
            icon("FriendStand", "battle/stand_friend", (-220, -110), (300, 120)),
            ui("FriendsListTop", (-220, -130), (10, 10), scale=1.3),
            icon("BadFriendStand", "battle/stand_bad", (220, -110), (300, 120)),
            ui("BadFriendsListTop", (220, -130), (10, 10), scale=1.3),
            icon("Vs", "friends/vs", (0, 20), (130, 130)),
            ui("BadFriendPowers", (220, -175), (300, 70),
               comps=[{"type": "GridLayout", "cellSize": [76, 76], "spacing": [10, 0], "columns": 4,
                       "fitHeight": False, "scaleChildren": True}]),
            ui("SelectFriendButon", (-370, 150), (90, 90), id="last_friend",
               comps=[image("map/round_purple", raycast=True), button((ROOT, "SelectLastFriend"))],
               children=[icon("Icon", "map/icon_friends", (0, 0), (64, 64))]),
        ]),
        ui("Goals", (0, 120), (720, 100), children=[
            label("Heading", "Complete the Goals.", (-60, 0), (560, 80), size=40,
                  color="#4a3b73", bold=False, outline=None, translated=True),
            ui("Lives", (290, 0), (160, 80), children=[
                icon("Heart", "map/icon_heart", (-40, 0), (64, 64)),
                label("Cost", "-1", (30, 2), (90, 64), size=46, color="#c8102c", outline=None),
            ]),
        ]),
        label("SelectCharacterText", "Choose a friend", (0, 40), (700, 60), size=36, color="#6a3cd8",
              outline=None, translated=True),
        ui("CardsScroll", (0, -130), (860, 240), comps=[
            {"type": "ScrollView", "content": "#cards", "horizontal": True, "vertical": False},
            image(color="#00000001", raycast=True)], children=[cards]),
        booster_party_bar((0, -330)),
        green_button("LevelPlayButton", "Play", (-130, -530), (420, 160), [(ROOT, "OpenBeginBoostersPopup")],
                     id="play"),
        green_button("SelectFriendButton", "Choose", (-130, -530), (420, 160), [(ROOT, "SelectLastFriend")],
                     id="select", sprite="ui/button_orange", outline="#9a3a02"),
        green_button("LevelRewardPlayButton", "Play", (230, -530), (280, 160), [(ROOT, "PlayRewardButtonClick")],
                     sprite="ui/button_orange", outline="#9a3a02", children=[
                         icon("Video", "map/icon_video", (-90, 40), (64, 64)),
                         label("Bonus", "+ gift", (60, 44), (130, 50), size=28, outline="#9a3a02", translated=True),
                     ]),
    ]
    for c in children:
        if c["name"] == "SelectCharacterText":
            c["components"].append({"type": "SelectCharacterText"})
        if c["name"] == "LevelRewardPlayButton":
            c["children"][0]["position"] = [0, -16, 0]
            c["children"][0]["components"][0]["sizeDelta"] = [240, 90]
            c["children"][0]["components"][1]["fontSize"] = 44
    root = popup_root("LevelPopup", [
        {"type": "UI_Level", "Label": "#title", "toMap": "#root"},
        {"type": "CallFriendsList", "Label": "#title", "SelectFriendButon": "#last_friend",
         "BoosterPartyBarObje": "#party"},
        {"type": "SelectFriendControl", "PlayButon": "#play", "SelectFriend": "#select"},
        {"type": "SceneTransition", "scene": "Map"},
        {"type": "SceneTransition2", "scene": "Map"},
    ], (w, h), children)
    return root


def life_popup():
    w, h = 880, 1260
    children = window_frame("title", "Life", w, h, [(ROOT, "Close")], translated=True) + [
        icon("Heart", "ui/life_heart", (0, 350), (240, 240), children=[
            label("Remain", "5/5", (0, 10), (200, 90), id="remain", size=62, outline="#850818ee"),
        ]),
        label("Info", "Every level you start takes a life. Lives refill as time goes by.", (0, 150),
              (740, 150), size=42, color="#4a3b73", bold=False, outline=None, translated=True),
        ui("GiftLives", (0, -360), (720, 300), comps=[image("ui/gift_shelf")], children=[
            label("Heading", "Free Life", (0, 112), (600, 60), size=40, color="#a0145a", outline=None,
                  translated=True),
            ui("List", (0, -10), (700, 200), id="gift_list",
               comps=[{"type": "RewardLife", "EmptyBoxTextObject": "#gift_empty"}]),
            label("Empty", "No gift lives in the box yet.", (0, -10), (640, 100), id="gift_empty",
                  size=36, color="#7a5a8a", bold=False, outline=None, translated=True),
        ]),
        green_button("RecoveryButton", "Recovery", (0, -70), (520, 160), [(ROOT, "RecoveryButtonClick")],
                     id="recovery", children=[
                         ui("Price", (150, 8), (180, 80), children=[
                             icon("Gem", "map/icon_gem", (-50, 0), (70, 70)),
                             label("Cost", "100", (30, 2), (120, 70), id="cost", size=52, outline="#2a6e15"),
                         ]),
                     ]),
    ]
    for c in children:
        if c["name"] == "RecoveryButton":
            # the caption to the left of the price, small enough for "Recovery"
            c["children"][0]["position"] = [-92, 8, 0]
            c["children"][0]["components"][0]["sizeDelta"] = [300, 120]
            c["children"][0]["components"][1].update({"fontSize": 42, "wrap": False})
            c["children"][1]["position"] = [166, 8, 0]
    return popup_root("LifePopup", [
        {"type": "LifePopup", "lifeRemain": "#remain", "recoveryCost": "#cost", "recoveryButton": "#recovery"},
    ], (w, h), children)


def reward_life_node():
    return ui("RewardLifeNode", size=(130, 150), id="root", comps=[
        {"type": "RewardLifeNode"}, image(color="#00000000", raycast=True), button((ROOT, "AddLife"))], children=[
        icon("Box", "ui/boxed_life", (0, 14), (130, 130)),
        label("Claim", "+1", (0, -58), (120, 44), size=32, outline="#850818dd"),
    ])


def loading_image():
    return {
        "name": "Loading Image",
        "components": [
            {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            image("ui/loading_back", raycast=True),
        ],
        "children": [
            icon("Logo", "ui/loading_logo", (0, 120), (520, 220)),
            label("Title", "Tussle", (0, 330), (900, 200), size=150, outline="#3a2a7acc"),
            label("Loading", "Loading...", (0, -120), (700, 100), size=60, bold=False, outline=None,
                  color="#ffffffdd", translated=True),
        ],
    }


def speech_bubble():
    backs = [("TopBack", "ui/bubble_top", "top"), ("RightBack", "ui/bubble_right", "right"),
             ("BottomBack", "ui/bubble_bottom", "bottom"), ("LeftBack", "ui/bubble_left", "left")]
    children = [ui(n, size=(720, 340), comps=[image(s)], id=i) for n, s, i in backs]
    children += [
        label("Message", "", (0, 4), (620, 250), id="message", size=36, color="#2a1a66", bold=False, outline=None,
              translated=True),
        green_button("ContinueButton", "OK", (200, -150), (200, 90), [(ROOT, "Continue")], id="continue"),
    ]
    children[-1]["children"][0]["components"][1]["fontSize"] = 44
    return {
        "name": "SpeechBubblePopup", "id": "root",
        "components": [
            {"type": "UIRect", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [720, 340]},
            {"type": "SpeechBubble", "MessageText": "#message", "ContinueButton": "#continue", "TopBack": "#top",
             "RightBack": "#right", "BottomBack": "#bottom", "LeftBack": "#left"},
        ],
        "children": children,
    }


def help_map():
    return {
        "name": "HelpPopupMap", "id": "root",
        "components": [
            {"type": "UIRect", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [700, 230]},
            image("ui/help_bubble", raycast=True),
            {"type": "HelpPopup", "InfoText": "#info"},
            button((ROOT, "CloseHelpMap")),
        ],
        "children": [
            label("Info", "", (0, 30), (620, 140), id="info", size=42, color="#6a4000", bold=True, outline=None,
                  translated=True),
        ],
    }


def build(out):
    out.art("ui/loading_back", art_loading_back())
    out.art("ui/loading_logo", art_loading_logo())
    for side in ("top", "right", "bottom", "left"):
        out.art("ui/bubble_" + side, art_bubble(side))
    out.art("ui/life_heart", art_big_heart())
    out.art("ui/level_stars", art_level_stars())
    out.art("ui/goal_card", art_goal_card())
    out.art("ui/help_bubble", art_help_bubble())
    out.art("ui/boxed_life", art_boxed_life())
    out.art("ui/gift_shelf", art_gift_shelf())
    out.resource("Prefabs/Map/LevelPopup", level_popup())
    out.resource("Prefabs/Map/LifePopup", life_popup())
    out.resource("Prefabs/Map/RewardLifeNode", reward_life_node())
    out.resource("Prefabs/Map/Loading Image", loading_image())
    out.resource("Prefabs/Map/SpeechBubblePopup", speech_bubble())
    out.resource("Prefabs/HELP/HelpPopupMap", help_map())

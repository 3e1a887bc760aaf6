"""The map's arrival and dialogues, the profile and the settings: the flying
reward icons, the dimming overlay and pointing hand of the map's dialogues
and tutorial, the name popup, the player profile, the map's settings menu and
the in-level settings popup, with the art they use.
"""
from .core import Svg, darken, lighten, star_points, poly_path
from .layout import bar, button, icon, image, label, stretch, text, ui
from .templates import K, sprite, state
from .ui import green_button, popup_root, window_frame

ROOT = "#root"
ICONS = "Prefabs/Icons/"


# ---- art ----------------------------------------------------------------------------------------


def art_hand():
    """A pointing hand, fingertip at the top left corner."""
    svg = Svg(160, 180)
    skin, shade, line = "#ffd9b3", "#f0b583", "#7a3d1a"
    d = ("M 22 14 C 22 4 40 4 40 14 L 40 78 C 44 66 62 66 64 80 C 68 70 86 70 88 86 C 92 78 110 78 112 94 "
         "L 114 132 C 114 160 92 176 66 176 C 40 176 26 162 20 142 L 8 106 C 4 94 18 86 26 96 L 22 100 Z")
    svg.put("path", d=d, fill=shade, stroke=line, stroke_width=6, stroke_linejoin="round",
            transform="translate(4 4)")
    svg.put("path", d=d, fill=skin, stroke=line, stroke_width=6, stroke_linejoin="round")
    svg.put("path", d="M 64 80 L 64 104 M 88 86 L 88 108", stroke=line, stroke_width=4, fill="none",
            stroke_linecap="round")
    svg.put("ellipse", cx=31, cy=16, rx=6, ry=4, fill="#ffffff", opacity=0.7)
    return svg


def art_breaker(kind):
    """A booster's icon: the row and column rockets and the hammer."""
    svg = Svg(100, 100)
    if kind == "single":
        with svg.group(transform="rotate(-35 50 50)"):
            svg.put("rect", x=44, y=34, width=12, height=60, rx=5, fill="#a86a32", stroke="#5a3212", stroke_width=3)
            svg.put("rect", x=18, y=10, width=64, height=30, rx=8, fill="#9aa6c4", stroke="#3c4664", stroke_width=4)
            svg.put("rect", x=24, y=14, width=52, height=8, rx=4, fill="#e2e8f6")
        return svg
    fill, dark = ("#ff6a3d", "#9a2a10") if kind == "row" else ("#3da5ff", "#10508a")
    with svg.group(transform="rotate(%d 50 50)" % (0 if kind == "row" else 90)):
        svg.put("path", d="M 12 50 L 30 32 L 74 32 C 86 32 94 42 94 50 C 94 58 86 68 74 68 L 30 68 Z",
                fill=fill, stroke=dark, stroke_width=4, stroke_linejoin="round")
        svg.put("path", d="M 30 32 L 20 20 L 40 32 Z M 30 68 L 20 80 L 40 68 Z", fill=dark)
        svg.put("circle", cx=66, cy=50, r=9, fill="#ffffff", stroke=dark, stroke_width=3)
        svg.put("path", d="M 12 50 L 2 44 L 6 50 L 2 56 Z", fill="#ffd23f")
    return svg


def art_gear():
    svg = Svg(100, 100)
    import math
    pts = []
    for i in range(16):
        a = math.pi * 2 * i / 16
        r = 44 if i % 2 == 0 else 34
        pts.append((50 + r * math.cos(a), 50 + r * math.sin(a)))
    svg.put("path", d=poly_path(pts), fill="#ffffff", stroke="#3b2a8c", stroke_width=5, stroke_linejoin="round")
    svg.put("circle", cx=50, cy=50, r=14, fill="#7a5cf0", stroke="#3b2a8c", stroke_width=5)
    return svg


def art_avatar():
    svg = Svg(100, 100)
    svg.put("circle", cx=50, cy=50, r=46, fill="#ffcf4a", stroke="#9a6400", stroke_width=5)
    svg.put("circle", cx=50, cy=40, r=17, fill="#ffffff")
    svg.put("path", d="M 22 80 C 26 60 74 60 78 80 Z", fill="#ffffff")
    return svg


def art_field():
    svg = Svg(600, 110)
    svg.put("rect", x=2, y=2, width=596, height=106, rx=28, fill="#fffaf0", stroke="#b9a6e8", stroke_width=5)
    svg.put("rect", x=14, y=12, width=572, height=16, rx=8, fill="#e9e1ff", opacity=0.6)
    return svg


def art_row_back():
    svg = Svg(640, 84)
    svg.put("rect", x=0, y=0, width=640, height=84, rx=22, fill="#efe9ff")
    return svg


# ---- templates ----------------------------------------------------------------------------------


def flying_icon(name, art, size=None):
    extra = {"size": list(size)} if size else {}
    return {"name": name, "components": [sprite(art, "UI", 120, **extra)]}


def overlay():
    return {"name": "Diffuse", "components": [
        {"type": "UIRect", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [8000, 8000]},
        image(color="#0a0626b3", raycast=True)]}


def hand():
    return {"name": "Hand", "components": [
        {"type": "UIRect", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [150, 170],
         "pivot": [0.14, 0.92]},
        image("ui/hand"), {"type": "Animator", "controller": "Anim/UI/Hand"}]}


def name_popup():
    field = ui("NameField", (0, 20), (600, 110), id="field",
               comps=[image("ui/text_field", raycast=True),
                      {"type": "InputField", "textLabel": "#field_text", "placeholder": "#field_hint",
                       "characterLimit": 20}],
               children=[
                   label("Hint", "Your name", (0, 0), (560, 90), id="field_hint", size=44, color="#a89cc8",
                         bold=False, outline=None, translated=True),
                   label("Text", "", (0, 0), (560, 90), id="field_text", size=48, color="#2a1a66", outline=None),
               ])
    window = [
        stretch("Panel", comps=[image("ui/popup_panel", raycast=True)]),
        ui("Ribbon", (0, 230), (700, 160), comps=[image("ui/popup_ribbon")], children=[
            label("Title", "What's your name?", (0, 10), (620, 110), size=52, outline="#8a1436", translated=True),
        ]),
        field,
        green_button("OkButton", "OK", (0, -170), (360, 140), [(ROOT, "CloseNamePopup")], id="ok"),
    ]
    return {
        "name": "PlayerNameInputPopup", "id": "root",
        "components": [
            {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "PlayerNameInput", "InputText": "#field"},
        ],
        "children": [
            stretch("Backdrop", comps=[image(color="#0a0a0a66", raycast=True)]),
            ui("Window", (0, 0), (800, 560), id="window", children=window),
        ],
    }


PROFILE_ROWS = [
    ("PlayerTrophies", "Trophies", "map/icon_trophy"),
    ("PlayerEpisode", "Episode", "map/icon_pass"),
    ("PlayerVictories", "Victories", "map/icon_star"),
    ("PlayerDefeats", "Defeats", "ui/defeat"),
    ("PlayerHardLevelVictories", "Hard levels won", "map/hard_badge"),
    ("PlayerTotalPlay", "Levels played", "map/icon_quest"),
    ("PlayerScore", "Score", "map/icon_key"),
    ("PlayerStar", "Stars", "map/icon_star"),
    ("CurruentSimlicityText", "Simplicity", "map/icon_achievement"),
]


def profile_popup():
    w, h = 880, 1400
    rows = []
    y = 200
    for field, caption, art in PROFILE_ROWS:
        rows.append(ui(field + "Row", (0, y), (700, 84), comps=[image("ui/profile_row")], children=[
            icon("Icon", art, (-300, 0), (66, 66)),
            label("Caption", caption, (-60, 2), (400, 70), size=36, color="#4a3b73", bold=False, outline=None,
                  align="Left", translated=True),
            label("Value", "0", (250, 2), (200, 70), id=field.lower(), size=40, color="#2a1a66", outline=None,
                  align="Right"),
        ]))
        y -= 96
    header = ui("Header", (0, 420), (720, 220), children=[
        icon("Avatar", "ui/avatar", (-260, 10), (170, 170)),
        label("Name", "", (40, 50), (420, 80), id="playername", size=52, color="#2a1a66", outline=None,
              align="Left"),
        ui("NameButton", (300, 50), (90, 90), comps=[image("ui/edit_name", raycast=True),
                                                     button((ROOT, "ChangeName"))]),
        ui("Rank", (-80, -40), (120, 80), children=[
            icon("Badge", "map/icon_xp", (0, 0), (80, 80)),
            label("RankValue", "0", (0, 0), (80, 60), id="playerrank", size=34),
        ]),
        bar("XpSlider", (150, -40), (300, 40), "map/bar_fill_pink", "xp_slider", children=[
            label("Xp", "0/100", (0, 2), (300, 44), id="playerxp", size=30, outline="#5a0a3acc"),
        ]),
    ])
    children = window_frame("title", "Profile", w, h, [(ROOT, "Close")], translated=True) + [header] + rows
    refs = {"PlayerName": "#playername", "PlayerRank": "#playerrank", "PlayerXp": "#playerxp",
            "XpSlider": "#xp_slider"}
    refs.update({f: "#" + f.lower() for f, _, _ in PROFILE_ROWS})
    comp = {"type": "UserInfoPopup"}
    comp.update(refs)
    return popup_root("UserInfoPopup", [comp], (w, h), children)


def switch(kind, pos, id):
    rest = 48
    return ui(kind, pos, (180, 84), id=id,
              comps=[image("Stuff/switch_on_bg", raycast=True), {"type": kind, "btnToggleGraphics": "#%s_knob" % id}],
              children=[ui("Knob", (rest, 0), (76, 76), comps=[image("Stuff/switch_on")], id=id + "_knob")])


def switch_row(caption, kind, y, id, art, translated=True):
    return ui(caption + "Row", (0, y), (640, 84), comps=[image("ui/profile_row")], children=[
        icon("Icon", art, (-270, 0), (64, 64)),
        label("Caption", caption, (-70, 2), (340, 70), size=38, color="#2a1a66", bold=True, outline=None,
              align="Left", translated=translated),
        switch(kind, (210, 0), id),
    ])


def round_button(name, art, pos, calls, caption, translated=False):
    return ui(name, pos, (130, 130), comps=[image("map/round_blue", raycast=True), button(*calls)], children=[
        icon("Icon", art, (0, 4), (80, 80)),
        label("Caption", caption, (0, -86), (166, 44), size=21, outline="#120a40dd", translated=translated, wrap=False),
    ])


def settings_panel():
    """The map's settings menu: a panel that drops from the gear button."""
    s = "#settings"
    rows = [
        switch_row("Sound", "SoundButton", 310, "sound", "ui/icon_sound"),
        switch_row("Music", "MusicButton", 210, "music", "ui/icon_music"),
        switch_row("Vibration", "VibrationButon", 110, "vibration", "ui/icon_vibration"),
        switch_row("Notifications", "NotifButton", 10, "notif", "ui/icon_bell"),
    ]
    buttons = [
        round_button("LeaderboardButton", "map/icon_leaderboard", (-252, -150), [(s, "OnLeaderBoardButtonPressed")],
                     "Leaderboards", True),
        round_button("AchievementsButton", "map/icon_achievement", (-84, -150),
                     [(s, "OnAchievementsButtonPressed")], "Achievements", True),
        round_button("RateButton", "map/icon_star", (84, -150), [(s, "RateUs")], "Rate Us", True),
        round_button("MoreGamesButton", "map/icon_friends", (252, -150), [(s, "MoregameButtonClick")],
                     "more games", True),
        green_button("FeedbackButton", "Feedback", (-160, -360), (300, 110), [(s, "feedback")],
                     sprite="ui/button_orange", outline="#9a3a02"),
        green_button("QuitButton", "Quit", (160, -360), (300, 110), [(s, "quitgamebutton")],
                     sprite="ui/button_orange", outline="#9a3a02"),
    ]
    for b in buttons[-2:]:
        b["children"][0]["components"][1].update({"fontSize": 42, "wrap": False})
    panel = ui("SettingsPanel", (0, 0), (720, 1000), id="settings_panel", children=[
        stretch("Panel", comps=[image("ui/popup_panel", raycast=True)]),
        label("Title", "Settings", (0, 420), (500, 90), size=56, outline="#8a1436", translated=True),
    ] + rows + buttons)
    return panel


def play_settings_popup():
    w, h = 820, 900
    children = window_frame("title", "Paused", w, h, [(ROOT, "CloseButtonClick"), (ROOT, "Close")],
                            translated=True) + [
        switch_row("Sound", "SoundButton", 200, "sound", "ui/icon_sound"),
        switch_row("Music", "MusicButton", 100, "music", "ui/icon_music"),
        switch_row("Vibration", "VibrationButon", 0, "vibration", "ui/icon_vibration"),
        green_button("MapButton", "Map", (0, -170), (440, 140), [(ROOT, "GoToMap")], id="map",
                     sprite="ui/button_orange", outline="#9a3a02"),
        green_button("ContinueButton", "Continue", (0, -330), (440, 140),
                     [(ROOT, "CloseButtonClick"), (ROOT, "Close")], id="continue"),
    ]
    return popup_root("SettingsPopup", [{"type": "UISettingsPopup"}], (w, h), children)


def icon_art(kind):
    svg = Svg(100, 100)
    c = "#5a3fd0"
    if kind == "sound":
        svg.put("path", d="M 16 38 L 36 38 L 58 18 L 58 82 L 36 62 L 16 62 Z", fill=c)
        svg.put("path", d="M 68 34 C 78 42 78 58 68 66 M 76 24 C 92 38 92 62 76 76", stroke=c, stroke_width=7,
                fill="none", stroke_linecap="round")
    elif kind == "music":
        svg.put("path", d="M 38 20 L 84 10 L 84 70", stroke=c, stroke_width=8, fill="none", stroke_linejoin="round")
        svg.put("path", d="M 38 20 L 38 80", stroke=c, stroke_width=8)
        svg.put("ellipse", cx=28, cy=80, rx=14, ry=11, fill=c)
        svg.put("ellipse", cx=74, cy=70, rx=14, ry=11, fill=c)
    elif kind == "vibration":
        svg.put("rect", x=32, y=14, width=36, height=72, rx=8, fill=c)
        svg.put("rect", x=38, y=22, width=24, height=48, rx=3, fill="#ffffff")
        svg.put("path", d="M 20 34 L 12 42 L 20 50 L 12 58 L 20 66 M 80 34 L 88 42 L 80 50 L 88 58 L 80 66",
                stroke=c, stroke_width=5, fill="none", stroke_linejoin="round")
    elif kind == "bell":
        svg.put("path", d="M 50 12 C 30 12 24 30 24 50 L 24 66 L 14 76 L 86 76 L 76 66 L 76 50 C 76 30 70 12 50 12 Z",
                fill=c)
        svg.put("circle", cx=50, cy=84, r=9, fill=c)
    elif kind == "defeat":
        svg.put("circle", cx=50, cy=50, r=42, fill="#e04a5a", stroke="#7a1020", stroke_width=5)
        svg.put("path", d="M 34 34 L 66 66 M 66 34 L 34 66", stroke="#ffffff", stroke_width=10,
                stroke_linecap="round")
    elif kind == "edit":
        svg.put("circle", cx=50, cy=50, r=44, fill="#5cc935", stroke="#2f8f1c", stroke_width=5)
        svg.put("path", d="M 30 70 L 34 56 L 62 28 L 72 38 L 44 66 Z", fill="#ffffff")
    return svg


def controllers():
    tap = state(0.8, loop=True, scale=[K(0, 1), K(0.2, 0.82), K(0.4, 1), K(0.8, 1)])
    settings_open = state(0.25, scale=None, position=None)
    return {
        "Anim/UI/Hand": {"default": "tap", "states": {"tap": tap}},
    }


def settings_controller():
    closed_y, open_y = 1.0, 1.0
    shown = [K(0, 0), K(0.18, 1.06), K(0.25, 1)]
    hidden = [K(0, 1), K(0.15, 0)]
    st_open = state(0.25, scale=shown, alpha=[K(0, 0), K(0.1, 1)])
    st_close = state(0.15, scale=hidden, alpha=[K(0, 1), K(0.15, 0)])
    st_idle = state(0, scale=[K(0, 0)], alpha=[K(0, 0)])
    return {"default": "closed", "states": {
        "closed": st_idle, "Open-Settings": st_open, "Close-Settings": st_close,
        "gameopen": st_open, "gameclose": st_close}}


def build(out):
    out.art("ui/hand", art_hand())
    for kind in ("row", "column", "single"):
        out.art("ui/breaker_" + kind, art_breaker(kind))
    out.art("ui/gear", art_gear())
    out.art("ui/avatar", art_avatar())
    out.art("ui/text_field", art_field())
    out.art("ui/profile_row", art_row_back())
    for kind in ("sound", "music", "vibration", "bell", "defeat"):
        out.art("ui/icon_" + kind if kind != "defeat" else "ui/defeat", icon_art(kind))
    out.art("ui/edit_name", icon_art("edit"))

    for name, art, size in (("Gem", "map/icon_gem", None), ("Key", "map/icon_key", None),
                            ("Tropy", "map/icon_trophy", None), ("Xp", "map/icon_xp", None),
                            ("QuestIcon", "map/icon_quest", (4, 4)), ("Card", "friends/bramble_card", (4, 5.2)),
                            ("BoosterCard", "friends/card_booster_0", (4, 5.2)), ("Heart", "map/icon_heart", None),
                            ("RowBreaker", "ui/breaker_row", None), ("ColumnBreaker", "ui/breaker_column", None),
                            ("SingleBreaker", "ui/breaker_single", None)):
        out.resource(ICONS + name, flying_icon(name, art, size))
    out.resource("Prefabs/HELP/MapDiffuse", overlay())
    out.resource("Prefabs/HELP/MapHand", hand())
    out.resource("Prefabs/Map/PlayerNameInputPopup", name_popup())
    out.resource("Prefabs/Map/UserInfoPopup", profile_popup())
    out.resource("Prefabs/Play/Popup/SettingsPopup", play_settings_popup())
    for path, data in controllers().items():
        out.resource(path, data)
    out.resource("Anim/UI/Settings", settings_controller())

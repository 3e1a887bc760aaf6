"""The friend screens and the level-start offers: the collection list, the
friend detail popup with its power rank screen, the upgrade popup and its
celebration, the badges of the friend cards, the selection screen inside
the level popup (see ui.level_popup), the level-start offers, the
booster-party bar, and the in-level breaker shop, with the art that is theirs.

Sizes are canvas units of the 1080 x 1920 reference canvas; every art pixel
is one canvas unit.
"""
from .core import Svg, darken, lighten, num, poly_path, rounded_poly, sparkle_path, star_points
from .layout import bar, button, icon, image, label, stretch, text, ui
from .ui import green_button, popup_root, window_frame

ROOT = "#root"
MAP = "Prefabs/FRIENDS/MAP/"
INK = "#2a1f3d"

# ==========================================================================
# Art
# ==========================================================================


def art_badge_power():
    """The power rank badge: a violet shield with a lightning bolt."""
    svg = Svg(100)
    d = "M 50 4 L 92 20 L 88 62 C 84 80, 66 92, 50 98 C 34 92, 16 80, 12 62 L 8 20 Z"
    svg.put("path", d=d, fill="#000000", opacity=0.25, transform="translate(2 4)")
    svg.put("path", d=d, fill=svg.lin(0, 4, 0, 98, [(0, "#c89aff"), (0.5, "#8a4cff"), (1, "#5a1ac8")]),
            stroke="#ffffff", stroke_width=5, stroke_linejoin="round")
    svg.put("path", d="M 28 16 L 72 16 L 70 28 L 30 28 Z", fill="#ffffff", opacity=0.35)
    return svg


def art_icon_card():
    """A small card: the card-count badge of a friend still to be collected."""
    svg = Svg(80)
    svg.put("rect", x=18, y=8, width=46, height=62, rx=8, fill="#6a4cc8", stroke="#ffffff", stroke_width=4,
            transform="rotate(12 41 39)")
    svg.put("rect", x=12, y=10, width=46, height=62, rx=8, fill=svg.lin(0, 10, 0, 72, [(0, "#ffe07a"),
                                                                                       (1, "#ff9a2e")]),
            stroke="#ffffff", stroke_width=4)
    svg.put("path", d=rounded_poly(star_points(35, 40, 14, 6), 2), fill="#ffffff")
    return svg


def art_icon_info():
    svg = Svg(80)
    svg.put("circle", cx=40, cy=42, r=34, fill="#000000", opacity=0.25)
    svg.put("circle", cx=40, cy=38, r=34, fill=svg.lin(0, 4, 0, 72, [(0, "#7ad0ff"), (1, "#1a6ad8")]),
            stroke="#ffffff", stroke_width=5)
    svg.put("circle", cx=40, cy=22, r=6, fill="#ffffff")
    svg.put("rect", x=34, y=33, width=12, height=28, rx=5, fill="#ffffff")
    return svg


def _stat_disc(svg, col):
    svg.put("circle", cx=40, cy=42, r=36, fill="#000000", opacity=0.2)
    svg.put("circle", cx=40, cy=38, r=36, fill=svg.lin(0, 2, 0, 74, [(0, lighten(col, 0.45)), (1, col)]),
            stroke=darken(col, 0.35), stroke_width=4)


def art_stat(kind):
    """The stat icons: trophy, shield, sword, heart, charge bolt, brain."""
    svg = Svg(80)
    col = {"trophy": "#ffb020", "defense": "#3a8ad8", "attack": "#e05a4a", "health": "#ff4f8a",
           "charge": "#35c94a", "intelligence": "#8a4cff"}[kind]
    _stat_disc(svg, col)
    w = "#ffffff"
    if kind == "trophy":
        svg.put("path", d="M 24 18 L 56 18 L 54 38 C 52 48, 44 52, 40 52 C 36 52, 28 48, 26 38 Z", fill=w)
        svg.put("path", d="M 24 22 C 12 22, 14 38, 27 38 M 56 22 C 68 22, 66 38, 53 38", fill="none", stroke=w,
                stroke_width=4)
        svg.put("rect", x=36, y=50, width=8, height=8, fill=w)
        svg.put("rect", x=28, y=57, width=24, height=6, rx=2, fill=w)
    elif kind == "defense":
        svg.put("path", d="M 40 14 L 60 22 L 58 42 C 56 52, 48 58, 40 62 C 32 58, 24 52, 22 42 L 20 22 Z", fill=w)
        svg.put("path", d="M 40 20 L 40 56", stroke=col, stroke_width=4)
    elif kind == "attack":
        svg.put("path", d="M 56 14 L 62 20 L 34 48 L 28 42 Z", fill=w)
        svg.put("path", d="M 22 44 L 36 58 M 20 60 L 28 52", stroke=w, stroke_width=7, stroke_linecap="round")
    elif kind == "health":
        svg.put("path", d="M 40 60 C 26 50, 16 42, 16 30 C 16 20, 24 14, 31 14 C 36 14, 39 17, 40 21 "
                          "C 41 17, 44 14, 49 14 C 56 14, 64 20, 64 30 C 64 42, 54 50, 40 60 Z", fill=w)
    elif kind == "charge":
        svg.put("path", d=poly_path([(46, 10), (22, 42), (38, 42), (32, 66), (58, 32), (42, 32), (48, 10)]), fill=w)
    else:
        svg.put("path", d="M 40 16 C 54 16, 62 26, 60 38 C 60 48, 54 54, 46 56 L 46 62 L 34 62 L 34 56 "
                          "C 24 54, 18 46, 20 36 C 20 24, 28 16, 40 16 Z", fill=w)
        svg.put("path", d="M 40 20 L 40 54 M 30 30 C 34 34, 34 40, 30 44 M 50 30 C 46 34, 46 40, 50 44",
                fill="none", stroke=col, stroke_width=3)
    return svg


def art_stats_back():
    """The card's stats panel: a dark glass plate over the card's picture."""
    svg = Svg(180, 196)
    svg.put("rect", x=2, y=2, width=176, height=192, rx=16, fill="#1a0f3a", opacity=0.88, stroke="#c8b0ff",
            stroke_width=3)
    return svg


def art_section():
    """The ribbon over a part of the collection list."""
    svg = Svg(600, 90)
    svg.put("path", d="M 20 14 L 580 14 L 560 45 L 580 76 L 20 76 L 40 45 Z", fill="#000000", opacity=0.25,
            transform="translate(0 5)")
    svg.put("path", d="M 20 10 L 580 10 L 560 42 L 580 74 L 20 74 L 40 42 Z",
            fill=svg.lin(0, 10, 0, 74, [(0, "#b08aff"), (1, "#6a3cd8")]), stroke="#ffffff", stroke_width=4,
            stroke_linejoin="round")
    return svg


def art_list_back():
    svg = Svg(940, 1400)
    svg.put("rect", x=0, y=0, width=940, height=1400, rx=40, fill="#efe6ff", stroke="#c9b6f2", stroke_width=6)
    return svg


def art_vs():
    svg = Svg(160)
    svg.put("path", d=rounded_poly(star_points(80, 84, 74, 52, 10), 6), fill="#000000", opacity=0.25)
    svg.put("path", d=rounded_poly(star_points(80, 80, 74, 52, 10), 6),
            fill=svg.rad(80, 70, 80, [(0, "#fff39a"), (1, "#ff8a2e")]), stroke="#ffffff", stroke_width=6)
    # "VS" drawn as strokes (the rasteriser has no text)
    svg.put("path", d="M 44 56 L 60 104 L 76 56", fill="none", stroke="#8a1436", stroke_width=11,
            stroke_linecap="round", stroke_linejoin="round")
    svg.put("path", d="M 118 62 C 110 52, 88 54, 90 68 C 92 82, 118 78, 118 94 C 118 108, 94 110, 86 100",
            fill="none", stroke="#8a1436", stroke_width=11, stroke_linecap="round")
    return svg


def art_burst():
    """The celebration behind a new power rank."""
    svg = Svg(600)
    for k in range(16):
        a = k * 22.5
        svg.put("path", d="M 300 300 L 290 20 L 310 20 Z", fill="#fff3a0", opacity=0.55 if k % 2 else 0.3,
                transform="rotate(%s 300 300)" % num(a))
    svg.put("circle", cx=300, cy=300, r=150, fill=svg.rad(300, 300, 150, [(0, "#ffffff", 0.9), (1, "#fff3a0", 0)]))
    for x, y, r in ((120, 140, 26), (480, 160, 20), (460, 460, 28), (140, 440, 18)):
        svg.put("path", d=sparkle_path(x, y, r), fill="#ffffff")
    return svg


def art_party_stand(level):
    """The booster-party stands: a podium that grows with the win streak."""
    svg = Svg(220, 160)
    cols = ["#3a8ad8", "#ff9a2e", "#e0304a"][level - 1]
    h = 40 + 24 * level
    svg.put("ellipse", cx=110, cy=150, rx=96, ry=10, fill="#000000", opacity=0.25)
    svg.put("rect", x=20, y=150 - h, width=180, height=h, rx=14, fill=svg.lin(0, 150 - h, 0, 150, [
        (0, lighten(cols, 0.4)), (1, darken(cols, 0.2))]), stroke="#ffffff", stroke_width=5)
    for k in range(level):
        x = 110 + (k - (level - 1) / 2) * 46
        svg.put("path", d=rounded_poly(star_points(x, 150 - h / 2, 18, 8), 2), fill="#fff39a", stroke="#9a6400",
                stroke_width=2.5)
    return svg


# ==========================================================================
# The friend card's badges (added to every friend's sticker)
# ==========================================================================


def _mini_bar(name, pos, fill, id):
    return bar(name, pos, (96, 16), fill, id)


def card_badges():
    """The children the friend cards add to the art and name (ids as the
    card's FriendState fields name them), and the card's fields."""
    row_y = [66, 38, 10, -18, -46, -74]
    kinds = [("trophy", "ms_trophy", None), ("defense", "ms_def", "map/bar_fill_blue"),
             ("attack", "ms_att", "map/bar_fill_pink"), ("health", "ms_hp", "map/bar_fill_pink"),
             ("charge", "ms_req", "map/bar_fill_gold"), ("intelligence", "ms_int", None)]
    rows = []
    for (kind, id_, fill), y in zip(kinds, row_y):
        rows.append(icon(kind.title(), "friends/stat_" + kind, (-66, y), (34, 34)))
        if fill:
            rows.append(_mini_bar("Bar", (2, y), fill, id_ + "_bar"))
        rows.append(label("Value", "0", (64, y), (56, 30), id=id_, size=22, outline="#1a0f3a"))
    stats = ui("MiniStats", (0, 10), (180, 196), id="ministats", active=False, comps=[
        image("friends/stats_back", raycast=True), button((ROOT, "ShowMiniStats")),
        {"type": "MiniStats", "WinTrophieText": "#ms_trophy", "DefenseText": "#ms_def", "AttackText": "#ms_att",
         "HealthText": "#ms_hp", "RequiedItemText": "#ms_req", "IntelligenceText": "#ms_int",
         "DefenseSlider": "#ms_def_bar", "AttackSlider": "#ms_att_bar", "HealthSlider": "#ms_hp_bar",
         "RequiedItemSlider": "#ms_req_bar"}], children=rows)
    children = [
        ui("Tap", size=(200, 260), comps=[image(color="#00000000", raycast=True),
                                          button((ROOT, "ShowFriendInfoPopup"))]),
        ui("TrophyRank", (-70, 100), (66, 72), id="trank", comps=[image("map/rank_1", preserve=True)], children=[
            label("Text", "1", (0, 4), (60, 44), id="trank_text", size=30, outline="#3a2a00dd"),
        ]),
        ui("PowerRank", (70, 100), (62, 62), id="prank", comps=[image("friends/badge_power", preserve=True)],
           children=[label("Text", "1", (0, 2), (56, 44), id="prank_text", size=30, outline="#3a0a7add")]),
        bar("Progress", (10, -62), (150, 28), "map/bar_fill_gold", "progress", children=[
            label("Text", "0/0", (0, 1), (150, 30), id="ptext", size=20, outline="#5a3a00cc"),
        ]),
        icon("TrophyIcon", "map/icon_trophy", (-78, -62), (42, 42), id="trophy_icon"),
        icon("CardIcon", "friends/icon_card", (-78, -62), (44, 44), id="card_icon", active=False),
        ui("Info", (76, -18), (46, 46), comps=[image("friends/icon_info", raycast=True),
                                                button((ROOT, "ShowMiniStats"))]),
        stats,
    ]
    fields = {"MiniStatsPopup": "#ministats", "FriendTrophyRank": "#trank", "FriendPowerRank": "#prank",
              "FriendCard": "#card_icon", "TrophyIcon": "#trophy_icon", "FriendTrophySlider": "#progress",
              "FriendTrophySliderText": "#ptext", "FriendTrophyRankText": "#trank_text",
              "FriendPowerRankText": "#prank_text"}
    return children, fields


# ==========================================================================
# Templates
# ==========================================================================


def section(name, title, list_name, columns=4):
    return [
        ui(name, size=(600, 90), comps=[image("friends/section")], children=[
            label("Text", title, (0, 4), (520, 70), size=40, outline="#3a1a8add", wrap=False, translated=True),
        ]),
        ui(list_name, size=(900, 0), comps=[{"type": "GridLayout", "cellSize": [200, 260], "spacing": [20, 24],
                                             "columns": columns}]),
    ]


def heroes_list():
    """The collection screen: every friend as a card in three parts."""
    w, h = 1000, 1720
    content = ui("Content", (0, 0), (920, 0), amin=(0.5, 1), pivot=(0.5, 1), id="content",
                 comps=[{"type": "StackLayout", "spacing": 22}],
                 children=section("TitleCollected", "Collected", "CollectedList") +
                 section("TitleToBeCollected", "To Be Collected", "ToBeCollectedList") +
                 section("TitleLocked", "LOCKED", "LockedHeroesList"))
    children = window_frame("title", "Friends", w, h, [(ROOT, "Close")], translated=True) + [
        ui("ListBack", (0, -40), (940, 1480), comps=[image("friends/list_back")]),
        ui("Scroll", (0, -40), (930, 1450), comps=[{"type": "ScrollView", "content": "#content",
                                                    "vertical": True, "horizontal": False},
                                                   image(color="#00000001", raycast=True)],
           children=[content]),
    ]
    return popup_root("HeroesList", [{"type": "FriendListManager"}], (w, h), children, window_pos=(0, -20))


def stat_row(name, kind, y, key, fill):
    id_ = name.lower()
    return ui(name, (0, y), (560, 66), id=id_, children=[
        icon("Icon", "friends/stat_" + kind, (-240, 0), (60, 60)),
        label("Name", key, (-120, 2), (170, 50), size=30, color="#4a3b73", outline=None, wrap=False, translated=True),
        bar("Bar", (90, 0), (220, 30), fill, id_ + "_bar"),
        label("Value", "0", (240, 2), (80, 50), id=id_ + "_text", size=34, color="#4a3b73", outline=None),
    ])


STATS = [("WinTrophie", "trophy", "Trophies", "map/bar_fill_gold"), ("Defense", "defense", "Defense",
                                                                       "map/bar_fill_blue"),
         ("Attack", "attack", "Attack", "map/bar_fill_pink"), ("Health", "health", "Health", "map/bar_fill_pink"),
         ("RequiedItem", "charge", "Charge", "map/bar_fill_gold"),
         ("Intelligence", "intelligence", "Smarts", "map/bar_fill_blue")]


def heroes_detail():
    """The friend detail popup: the figure on its stand, the about text, the
    rank labels, the stats against the roster's best, the powers, and the
    upgrade and choose buttons (the power rank screen)."""
    w, h = 980, 1700
    rows = [stat_row(n, k, 150 - 72 * i, key, fill) for i, (n, k, key, fill) in enumerate(STATS)]
    stats = ui("Stats", (0, -190), (600, 460), id="stats", comps=[image("ui/goal_card")], children=rows)
    rank = ui("PowerRankLabel", (180, 420), (440, 220), id="rank_label", comps=[
        {"type": "FriendRankLabel", "FriendTrophySlider": "#rank_slider", "FriendTrophySliderText": "#rank_slider_text",
         "FriendTrophyRankText": "#rank_text", "FriendPowerRankText": "#power_text"}], children=[
        ui("Badge", (-110, 46), (110, 120), comps=[image("map/rank_1", preserve=True)], children=[
            label("Rank", "1", (0, 6), (90, 60), id="rank_text", size=46, outline="#3a2a00dd"),
        ]),
        ui("Power", (110, 50), (110, 110), comps=[image("friends/badge_power", preserve=True)], children=[
            label("Rank", "1", (0, 4), (90, 60), id="power_text", size=46, outline="#3a0a7add"),
        ]),
        label("TrophyCaption", "Rank", (-110, -30), (160, 40), size=28, color="#4a3b73", outline=None, translated=True),
        label("PowerCaption", "Power", (110, -30), (160, 40), size=28, color="#4a3b73", outline=None, translated=True),
        icon("Trophy", "map/icon_trophy", (-170, -84), (50, 50)),
        bar("Slider", (20, -84), (320, 32), "map/bar_fill_gold", "rank_slider", children=[
            label("Text", "0/0", (0, 1), (320, 36), id="rank_slider_text", size=26, outline="#5a3a00cc"),
        ]),
    ])
    wallet = ui("Wallet", (0, 700), (700, 80), children=[
        ui("Gold", (-170, 0), (300, 76), comps=[image("map/pill")], children=[
            icon("Coin", "map/icon_coin", (-110, 0), (66, 66)),
            label("Amount", "0", (20, 2), (200, 56), id="gold", size=36),
        ]),
        ui("Gems", (170, 0), (300, 76), comps=[image("map/pill")], children=[
            icon("Gem", "map/icon_gem", (-110, 0), (66, 66)),
            label("Amount", "0", (20, 2), (200, 56), id="gems", size=36),
        ]),
    ])
    upgrade = ui("Button_Upgrade_Diffuse", (-200, -650), (400, 150), children=[
        ui("Button_Upgrade", size=(400, 150), id="upgrade", comps=[image("ui/button_green", raycast=True),
                                                                   button((ROOT, "OpenPowerUpPopup"))], children=[
            label("Caption", "Lvl 2 Upgrade", (0, 30), (360, 50), id="upgrade_text", size=34, outline="#2a6e15"),
            icon("Coin", "map/icon_coin", (-60, -22), (54, 54)),
            label("Price", "0", (30, -20), (160, 56), id="upgrade_price", size=42, outline="#2a6e15"),
        ]),
    ])
    select = ui("SelectButton", (200, -650), (400, 150), id="select",
                comps=[image("ui/button_orange", raycast=True), button((ROOT, "SelectFriend"))], children=[
                    label("Caption", "Choose", (0, 8), (340, 100), size=52, outline="#9a3a02", translated=True),
                ])
    children = window_frame("name", "Friend", w, h, [(ROOT, "Close")]) + [
        wallet,
        ui("StandBack", (-220, 330), (380, 200), comps=[image("map/stand")]),
        ui("FriendInfoStand", (-220, 300), (10, 10), scale=1.3),
        label("AboutTitle", "About", (180, 260), (440, 50), size=34, color="#6a3cd8", outline=None, translated=True),
        label("AboutText", "", (180, 138), (440, 185), size=26, color="#4a3b73", bold=False, outline=None),
        stats,
        ui("PowerSkill", (0, -490), (700, 110), id="skills",
           comps=[{"type": "GridLayout", "cellSize": [100, 100], "spacing": [16, 0], "columns": 6,
                   "fitHeight": False, "scaleChildren": True}]),
        rank, upgrade, select,
    ]
    # the title is the friend's name, found by name by the roster's texts
    children[1]["children"][0]["name"] = "FriendName"
    fields = {"type": "PowerRank", "PowerRankLabel": "#rank_label", "UpgradeText": "#upgrade_text",
              "UpgradePriceText": "#upgrade_price", "UpgradeButton": "#upgrade", "SelectButton": "#select",
              "Stats": "#stats", "PowerSkill": "#skills", "PlayerGold": "#gold", "PlayerGems": "#gems"}
    for n, *_ in STATS:
        fields[n] = "#" + n.lower()
        fields[n + "Text"] = "#" + n.lower() + "_text"
        fields[n + "Slider"] = "#" + n.lower() + "_bar"
    return popup_root("HeroesDetail", [fields], (w, h), children, window_pos=(0, -20))


def power_rank_buy_popup():
    w, h = 880, 1240
    rows = []
    for i, (n, k, key, _) in enumerate(STATS):
        id_ = n.lower()
        rows.append(ui(n, (0, 250 - 70 * i), (600, 64), id=id_, children=[
            icon("Icon", "friends/stat_" + k, (-230, 0), (58, 58)),
            label("Name", key, (-90, 2), (200, 50), size=32, color="#4a3b73", outline=None, wrap=False, translated=True),
            label("Value", "0", (150, 2), (240, 54), id=id_ + "_text", size=38, color="#2a8a20", outline=None),
        ]))
    children = window_frame("title", "UPGRADE TO POWER LEVEL 2?", w, h, [(ROOT, "Close")]) + [
        ui("Badge", (0, 390), (120, 120), comps=[image("friends/badge_power", preserve=True)], children=[
            label("Rank", "1", (0, 4), (100, 70), id="rank", size=56, outline="#3a0a7add"),
        ]),
        ui("Rows", (0, 75), (640, 440), comps=[{"type": "StackLayout", "spacing": 6}], children=rows),
        ui("Skills", (0, -250), (640, 110), id="skills",
           comps=[{"type": "GridLayout", "cellSize": [100, 100], "spacing": [16, 0], "columns": 6,
                   "fitHeight": False, "scaleChildren": True}]),
        ui("Buy_Upgrade_Diffuse", (0, -440), (460, 160), children=[
            ui("Buy_Upgrade", size=(460, 160), comps=[image("ui/button_green", raycast=True),
                                                      button((ROOT, "LevelUp"))], children=[
                icon("Coin", "map/icon_coin", (-90, 8), (70, 70)),
                label("Price", "0", (40, 8), (220, 80), id="price", size=56, outline="#2a6e15"),
            ]),
        ]),
    ]
    # the title is long: a smaller face on the ribbon
    children[1]["children"][0]["components"][1]["fontSize"] = 40
    return popup_root("PowerRankBuyPopup", [
        {"type": "PowerRankBuyPopup", "Title": "#title", "PowerRankText": "#rank", "UpgradePriceText": "#price",
         "Skills": "#skills", **{n: "#" + n.lower() for n, *_ in STATS},
         **{n + "Text": "#" + n.lower() + "_text" for n, *_ in STATS}}], (w, h), children)


def power_uped_popup():
    w, h = 820, 900
    children = window_frame("title", "Congratulations!", w, h, [(ROOT, "Close")], translated=True) + [
        icon("Burst", "friends/power_burst", (0, 60), (600, 600)),
        ui("Badge", (0, 80), (220, 220), comps=[image("friends/badge_power", preserve=True)], children=[
            ui("Rank", (0, 6), (180, 120), comps=[text("1", size=110, outline="#3a0a7add"), {"type": "PowerRankText"}]),
        ]),
        label("Info", "Power up!", (0, -130), (700, 90), size=56, color="#6a3cd8", outline=None, translated=True),
        green_button("OkButton", "Close", (0, -300), (400, 150), [(ROOT, "Close")]),
    ]
    return popup_root("PowerUpedPopup", [], (w, h), children)


def beginner_booster_popup():
    """The level-start offers: play, or watch a video and start with a free special piece."""
    w, h = 860, 1040
    children = window_frame("title", "Begin Boosters", w, h, [(ROOT, "Close")], translated=True) + [
        ui("Offer", (0, 170), (720, 300), comps=[image("ui/goal_card")], children=[
            icon("MedBomb", "specials/med_bomb", (-200, 20), (170, 170)),
            icon("BigBomb", "specials/big_bomb", (0, 30), (190, 190)),
            icon("ColorHunter", "specials/colorhunter", (200, 20), (170, 170)),
        ]),
        label("Info", "Watch a video and start with one of these!", (0, -40), (720, 110), size=38,
              color="#4a3b73", bold=False, outline=None, translated=True),
        ui("RewardPlay", (0, -200), (520, 150), comps=[{"type": "LevelBeginReward"}], children=[
            green_button("RewardPlayButton", "Watch A Video", (0, 0), (520, 150), [(ROOT, "PlayRewardButtonClick")],
                         sprite="ui/button_orange", outline="#9a3a02",
                         children=[icon("Video", "map/icon_video", (-200, 8), (80, 80))]),
        ]),
        green_button("BeginPlayButton", "PLAY", (0, -370), (440, 150), [(ROOT, "PlayButtonClick")], id="play"),
    ]
    reward = children[-2]["children"][0]
    reward["children"][0]["position"] = [40, 8, 0]
    reward["children"][0]["components"][0]["sizeDelta"] = [380, 110]
    reward["children"][0]["components"][1]["fontSize"] = 44
    return popup_root("BeginnerBoosterPopup", [{"type": "BeginRewards"}], (w, h), children)


def booster_party_info():
    w, h = 820, 760
    children = window_frame("title", "Booster Party", w, h, [(ROOT, "Close")], translated=True) + [
        ui("Stands", (0, 120), (700, 180), children=[
            icon("Stand1", "friends/party_stand_1", (-230, 0), (200, 146)),
            icon("Stand2", "friends/party_stand_2", (0, 0), (200, 146)),
            icon("Stand3", "friends/party_stand_3", (230, 0), (200, 146)),
        ]),
        label("Info", "Win levels in a row: the more wins, the more boosters wait for you at the start!",
              (0, -90), (700, 200), size=36, color="#4a3b73", bold=False, outline=None, translated=True),
        green_button("OkButton", "Close", (0, -260), (360, 130), [(ROOT, "Close")]),
    ]
    return popup_root("BoosterPartyInfoPopup", [], (w, h), children)


def booster_party_bar(pos):
    """The streak bar of the booster party on the level popup."""
    return ui("BoosterPartyBar", pos, (700, 130), id="party", comps=[
        {"type": "BoosterPartyBar", "Bar": "#party_bar", "BarText": "#party_text", "Stand_1": "#party_s1",
         "Stand_2": "#party_s2", "Stand_3": "#party_s3"}], children=[
        icon("Stand1", "friends/party_stand_1", (-270, 0), (150, 110), id="party_s1"),
        icon("Stand2", "friends/party_stand_2", (-270, 0), (150, 110), id="party_s2"),
        icon("Stand3", "friends/party_stand_3", (-270, 0), (150, 110), id="party_s3"),
        label("Caption", "Booster Party", (60, 34), (400, 50), size=32, color="#6a3cd8", outline=None, translated=True),
        ui("Bar", (60, -16), (400, 40), id="party_bar", comps=[
            image("map/bar_back"), {"type": "Slider", "minValue": 0, "maxValue": 3, "wholeNumbers": True,
                                    "interactable": False, "fillRect": "#party_bar_fill"}], children=[
            stretch("Fill", comps=[image("map/bar_fill_pink", fill="Horizontal")], id="party_bar_fill"),
            label("Text", "0/3", (0, 2), (400, 44), id="party_text", size=30, outline="#850818cc"),
        ]),
        ui("Info", (300, 0), (70, 70), comps=[image("friends/icon_info", raycast=True), button(("#party", "ShowInfo"))]),
    ])


BREAKERS = [("SingleBoosterPopup", 1, "Single Breaker", "friends/card_booster_0"),
            ("ColumnBoosterPopup", 2, "Column Breaker", "friends/card_booster_2"),
            ("RowBoosterPopup", 3, "Row Breaker", "friends/card_booster_1")]


def breaker_shop(name, kind, title, art):
    w, h = 820, 1000
    children = window_frame("title", title, w, h, [(ROOT, "CloseButtonClick"), (ROOT, "Close")],
                            translated=True) + [
        icon("Card", art, (0, 140), (260, 338)),
        label("Amount", "x3", (120, 0), (160, 90), size=64, outline="#2a1a66"),
        label("Info", "Out of boosters? Get a pack!", (0, -110), (700, 80), size=38, color="#4a3b73", bold=False,
              outline=None, translated=True),
        green_button("BuyButton", "Buy 3", (0, -280), (460, 160), [(ROOT, "BuyButtonClick", 1)], children=[
            icon("Gem", "map/icon_gem", (70, 8), (64, 64)),
            label("Cost", "100", (150, 8), (120, 70), id="cost", size=50, outline="#2a6e15"),
        ]),
    ]
    buy = children[-1]
    buy["children"][0]["position"] = [-90, 8, 0]
    buy["children"][0]["components"][0]["sizeDelta"] = [220, 110]
    buy["children"][0]["components"][1]["fontSize"] = 50
    # BreakerShopPopup gives the board back when the shop closes.
    return popup_root(name, [{"type": "UI_Booster", "booster": kind, "cost1": "#cost"}, {"type": "BreakerShopPopup"}],
                      (w, h), children)


def build(out):
    out.art("friends/badge_power", art_badge_power())
    out.art("friends/icon_card", art_icon_card())
    out.art("friends/icon_info", art_icon_info())
    for kind in ("trophy", "defense", "attack", "health", "charge", "intelligence"):
        out.art("friends/stat_" + kind, art_stat(kind))
    out.art("friends/stats_back", art_stats_back())
    out.art("friends/section", art_section())
    out.art("friends/list_back", art_list_back())
    out.art("friends/vs", art_vs())
    out.art("friends/power_burst", art_burst())
    for n in (1, 2, 3):
        out.art("friends/party_stand_%d" % n, art_party_stand(n))
    out.resource(MAP + "HeroesList", heroes_list())
    out.resource(MAP + "FriendInfoPopup", heroes_detail())
    out.resource(MAP + "PowerRankBuyPopup", power_rank_buy_popup())
    out.resource(MAP + "PowerUpedPopup", power_uped_popup())
    out.resource("Prefabs/Map/BeginnerBoosterPopup", beginner_booster_popup())
    out.resource("Prefabs/Map/BoosterPartyInfoPopup", booster_party_info())
    for name, kind, title, art in BREAKERS:
        out.resource("Prefabs/Play/Popup/" + name, breaker_shop(name, kind, title, art))

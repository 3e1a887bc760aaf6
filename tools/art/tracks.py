"""The reward tracks and the quests: the star-pass popup with its free and
paid rows, the trophy-road popup, the claim badge of a claimable node, the
quest list popup with its quest templates and placeholders, and their art
(node plates, the tier marks, the claimed tick, the quest row).

Each track node carries a RewardButton; its tier is its position among its
siblings, so the nodes of one row are siblings in tier order. The star pass
is read from the top, the trophy road from the bottom.

Sizes are canvas units of the 1080 x 1920 canvas.
"""
from .core import Svg, darken, lighten, poly_path, rounded_poly, sparkle_path, star_points
from .layout import bar, button, icon, image, label, stretch, text, ui
from .ui import green_button, popup_root, window_frame

ROOT = "#root"

PASS_TIERS = 30       # GameData.StarPassMaxTier
PASS_PER_TIER = 10    # GameData.StarPassTierUpAmount
ROAD_TIERS = 30       # GameData.TrophyRoadMaxTier
ROAD_PER_TIER = 100   # GameData.TrophyRoadTierUpAmount
ROW = 240             # height of a tier on a track

# CHEST_TYPE values
WOOD, SILVER, GOLDCHEST, GEMCHEST, MEGA, EXTRA, GOLD, GEM, CHARACTER, LIFE = range(10)
PICTURE = {WOOD: "rewards/chest_wood", SILVER: "rewards/chest_silver", GOLDCHEST: "rewards/chest_gold",
           GEMCHEST: "rewards/chest_gem", MEGA: "rewards/chest_mega", GOLD: "rewards/gold", GEM: "rewards/gem",
           LIFE: "rewards/life"}


# ---- art ----------------------------------------------------------------------------------------


def art_node(top, bottom, rim):
    svg = Svg(200)
    svg.put("rect", x=8, y=14, width=184, height=180, rx=36, fill="#1b1050", opacity=0.3)
    svg.put("rect", x=6, y=6, width=184, height=180, rx=36, fill=svg.lin(0, 6, 0, 186, [(0, top), (1, bottom)]),
            stroke=rim, stroke_width=7)
    svg.put("rect", x=24, y=16, width=148, height=20, rx=10, fill="#ffffff", opacity=0.45)
    return svg


def art_check():
    svg = Svg(100)
    svg.put("circle", cx=50, cy=54, r=42, fill="#1e6a12")
    svg.put("circle", cx=50, cy=50, r=42, fill=svg.lin(0, 8, 0, 92, [(0, "#9be85a"), (1, "#2f9a1e")]),
            stroke="#ffffff", stroke_width=6)
    svg.put("path", d="M 28 52 L 44 68 L 74 34", fill="none", stroke="#ffffff", stroke_width=12,
            stroke_linecap="round", stroke_linejoin="round")
    return svg


def art_tier_mark(top, bottom, rim):
    svg = Svg(120)
    svg.put("circle", cx=60, cy=64, r=52, fill="#1b1050", opacity=0.3)
    svg.put("circle", cx=60, cy=60, r=52, fill=svg.lin(0, 8, 0, 112, [(0, top), (1, bottom)]), stroke=rim,
            stroke_width=6)
    svg.put("ellipse", cx=44, cy=36, rx=16, ry=8, fill="#ffffff", opacity=0.5, transform="rotate(-30 44 36)")
    return svg


def art_claim_badge():
    svg = Svg(200, 70)
    svg.put("rect", x=2, y=8, width=196, height=60, rx=30, fill="#9a0a2a")
    svg.put("rect", x=2, y=2, width=196, height=60, rx=30, fill=svg.lin(0, 2, 0, 62, [(0, "#ff8a9a"),
                                                                                       (1, "#e0102c")]),
            stroke="#ffffff", stroke_width=4)
    return svg


def art_track_back(w, h, top, bottom):
    svg = Svg(w, h)
    svg.put("rect", x=0, y=0, width=w, height=h, rx=30, fill=svg.lin(0, 0, 0, h, [(0, top), (1, bottom)]))
    return svg


def art_quest_row():
    svg = Svg(900, 220)
    svg.put("rect", x=6, y=12, width=888, height=200, rx=34, fill="#1b1050", opacity=0.25)
    svg.put("rect", x=4, y=4, width=888, height=200, rx=34, fill=svg.lin(0, 4, 0, 204, [(0, "#ffffff"),
                                                                                         (1, "#ece4ff")]),
            stroke="#9a86e6", stroke_width=6)
    svg.put("rect", x=24, y=14, width=848, height=20, rx=10, fill="#ffffff", opacity=0.7)
    svg.put("rect", x=24, y=30, width=180, height=160, rx=26, fill="#e0d6ff")
    return svg


def art_locked_row():
    svg = Svg(900, 220)
    svg.put("rect", x=4, y=4, width=888, height=200, rx=34, fill="#d8d2ea", stroke="#aaa2c8", stroke_width=6,
            stroke_dasharray="24 14")
    return svg


def art_open_box():
    """The claim box of a quest: a gift with a glow."""
    svg = Svg(160)
    svg.put("circle", cx=80, cy=80, r=76, fill=svg.rad(80, 80, 76, [(0, "#fff6b0"), (1, "#fff6b0", 0)]))
    svg.put("rect", x=30, y=66, width=100, height=70, rx=10, fill=svg.lin(0, 66, 0, 136, [(0, "#ff9ad0"),
                                                                                           (1, "#d0106a")]),
            stroke="#7a0a3a", stroke_width=5)
    svg.put("rect", x=22, y=46, width=116, height=28, rx=8, fill="#ff5aa8", stroke="#7a0a3a", stroke_width=5)
    svg.put("rect", x=70, y=46, width=20, height=90, fill="#ffd422", stroke="#9a6400", stroke_width=3)
    for sx in (-1, 1):
        svg.put("path", d="M 80 46 Q %d 10 %d 40 Z" % (80 + sx * 40, 80 + sx * 10), fill="#ffd422",
                stroke="#9a6400", stroke_width=4)
    svg.put("path", d=sparkle_path(134, 30, 16), fill="#ffffff")
    return svg


def build_art(out):
    out.art("tracks/node_free", art_node("#e7f6ff", "#9ad2ff", "#2f6ac8"))
    out.art("tracks/node_paid", art_node("#fff6c8", "#ffc64a", "#c07a00"))
    out.art("tracks/node_trophy", art_node("#f0e8ff", "#c7b0ff", "#6a4ac8"))
    out.art("tracks/node_end", art_node("#ffe3f2", "#ff8ac4", "#c01a6a"))
    out.art("tracks/check", art_check())
    out.art("Stuff/pass_reward_prg_num_bg", art_tier_mark("#d8d2ea", "#8a80b0", "#ffffff"))
    out.art("Stuff/pass_reward_prg_num_bg_yellow", art_tier_mark("#fff39a", "#ffb000", "#ffffff"))
    out.art("tracks/claim_badge", art_claim_badge())
    out.art("tracks/pass_back", art_track_back(900, 400, "#7a5ae0", "#4a2aa8"))
    out.art("tracks/road_back", art_track_back(900, 400, "#3a6ae0", "#1a3a98"))
    out.art("quests/row", art_quest_row())
    out.art("quests/locked_row", art_locked_row())
    out.art("quests/open_box", art_open_box())


# ---- templates ----------------------------------------------------------------------------------


def claim_badge():
    return ui("Claim", (0, 92), (170, 60), comps=[image("tracks/claim_badge")], children=[
        label("Text", "Claim", (0, 4), (160, 50), size=32, translated=True),
    ])


def reward_amount(kind, gold, gem, life):
    if kind == LIFE:
        h = life // 3600
        return "%dh" % h if h else "%dm" % (life // 60)
    if kind == GOLD:
        return str(gold)
    if kind == GEM:
        return str(gem)
    return ""


def node(name, kind, flags, back, gold=0, gem=0, life=0, pos=(0, 0), size=(200, 200)):
    comp = {"type": "RewardButton", "ChestType": kind, "GoldValue": gold, "GemValue": gem,
            "RewardLifeTimeValue": life, "IconLock": "#%s_lock" % name, "IconCheck": "#%s_check" % name}
    comp.update(flags)
    kids = [
        icon("Reward", PICTURE[kind], (0, 12), (140, 140)),
        label("Amount", reward_amount(kind, gold, gem, life), (0, -62), (190, 56), size=38, outline="#2a1a66"),
        icon("Lock", "map/icon_lock", (62, 62), (70, 70), id=name + "_lock", active=False),
        icon("Check", "tracks/check", (62, -56), (76, 76), id=name + "_check", active=False),
    ]
    return ui(name, pos, size, id=name, comps=[image(back, raycast=True), comp,
                                               {"type": "Animator", "controller": "Anim/TrackNode"}], children=kids)


def free_reward(t):
    cycle = [(GOLD, 100 + 50 * t, 0, 0), (WOOD, 0, 0, 0), (GEM, 0, 5 + t, 0), (SILVER, 0, 0, 0),
             (GOLD, 200 + 60 * t, 0, 0)]
    return cycle[t % len(cycle)]


def paid_reward(t):
    cycle = [(GOLDCHEST, 0, 0, 0), (GEM, 0, 20 + 2 * t, 0), (LIFE, 0, 0, 3600 if t < 15 else 7200),
             (GOLD, 500 + 100 * t, 0, 0), (GEMCHEST, 0, 0, 0)]
    if t % 10 == 9:
        return (MEGA, 0, 0, 0)
    return cycle[t % len(cycle)]


def road_reward(t):
    if t % 5 == 4:
        return (GOLDCHEST if t < 20 else MEGA, 0, 0, 0)
    cycle = [(GOLD, 300 + 100 * t, 0, 0), (WOOD, 0, 0, 0), (GEM, 0, 10 + t, 0), (SILVER, 0, 0, 0)]
    return cycle[t % len(cycle)]


def star_pass_popup():
    w, h = 1000, 1760
    track_h = PASS_TIERS * ROW
    content_h = track_h + 360
    top = content_h / 2
    free, paid, marks = [], [], []
    for t in range(PASS_TIERS):
        y = top - t * ROW - ROW / 2
        k, g, m, lf = free_reward(t)
        free.append(node("Free%d" % t, k, {"Freepass": True}, "tracks/node_free", g, m, lf, pos=(-250, y)))
        k, g, m, lf = paid_reward(t)
        paid.append(node("Paid%d" % t, k, {"StarPass": True}, "tracks/node_paid", g, m, lf, pos=(250, y)))
        marks.append(ui("Tier%d" % t, (0, top - t * ROW - 60), (110, 110),
                        comps=[image("Stuff/pass_reward_prg_num_bg"), {"type": "StarPassTierObje"}], children=[
                            label("Number", str(t + 1), (0, 2), (100, 70), size=44, outline="#2a1a66"),
                        ]))
    end = node("EndOfPass", GOLDCHEST, {"EndOfPass": True}, "tracks/node_end", pos=(0, top - track_h - 170),
               size=(240, 240))
    end["children"].append(label("Caption", "Every tier past the last", (0, -150), (600, 50), size=30,
                                 color="#ffffff", outline="#2a1a66", translated=True))
    slider = ui("StarPassSlider", (0, top - track_h / 2), (34, track_h), id="pass_slider",
                comps=[image(color="#1b1050"), {"type": "Slider", "minValue": 0, "maxValue": 1, "interactable": False,
                                               "direction": 3, "fillRect": "#pass_fill"}],
                children=[stretch("Fill", comps=[image(color="#ff5aa8", fill="Vertical")], id="pass_fill")])
    content = ui("Content", (0, 0), (900, content_h), amin=(0.5, 1), pivot=(0.5, 1), id="content", children=[
        stretch("Back", comps=[image("tracks/pass_back")]),
        slider,
        ui("FreeRow", size=(900, content_h), children=free),
        ui("PaidRow", size=(900, content_h), children=paid),
        ui("Marks", size=(900, content_h), children=marks),
        end,
    ])
    view = ui("Track", (0, -170), (900, 1280), id="scroll",
              comps=[image(color="#00000000", raycast=True),
                     {"type": "ScrollView", "content": "#content", "inertia": True}],
              children=[content])
    header = ui("Header", (0, h / 2 - 250), (900, 300), children=[
        label("LeftTime", "", (0, 120), (700, 50), id="left_time", size=34, color="#5436d6", outline=None),
        ui("Widget", (-150, 40), (520, 90), comps=[{"type": "StarPass", "StarSlider": "#widget_bar",
                                                     "StarSliderText": "#widget_text",
                                                     "StarSliderTier": "#widget_tier"}], children=[
            bar("Bar", (40, 0), (380, 44), "map/bar_fill_pink", "widget_bar", children=[
                label("Text", "0/10", (0, 2), (380, 44), id="widget_text", size=30, outline="#5a0a3acc"),
            ]),
            icon("Tier", "map/icon_star", (-210, 0), (96, 96), children=[
                label("Number", "1", (0, -2), (90, 60), id="widget_tier", size=36, outline="#9a6400dd"),
            ]),
        ]),
        green_button("Skip", "+1", (320, 40), (220, 96), [(ROOT, "OpenBuyPopup", 19)], translated=False,
                     sprite="ui/button_orange", outline="#9a3a02", children=[
                         icon("Gem", "map/icon_gem", (-60, 8), (56, 56)),
                         label("Cost", "30", (40, 8), (100, 60), size=40, outline="#9a3a02"),
                     ]),
        label("FreeHead", "FREE", (-250, -80), (340, 60), size=40, color="#2f6ac8", outline="#ffffff",
              translated=True),
        label("PassHead", "Star Pass", (250, -80), (360, 60), size=44, color="#c07a00", outline="#ffffff", translated=True),
        green_button("Activate", "Open!", (250, -80), (300, 90), [(ROOT, "OpenStarPassBuyPopup", 7)],
                     id="activate"),
    ])
    # the skip button's caption is the gem price, not "+1"
    for c in header["children"]:
        if c["name"] == "Skip":
            c["children"] = c["children"][1:]
        if c["name"] == "Activate":
            c["components"].append({"type": "StarPassActivateButton"})
            c["children"][0]["components"][1]["fontSize"] = 44
    children = window_frame("title", "Star Pass", w, h, [(ROOT, "Close")], translated=True) + [header, view]
    return popup_root("StarPassPopup", [{
        "type": "StarPassPopup", "scrollRect": "#scroll", "StarPassSlider": "#pass_slider",
        "StarPassLeftTimeText": "#left_time",
    }], (w, h), children, window_pos=(0, 0))


def trophy_road_popup():
    w, h = 1000, 1760
    track_h = ROAD_TIERS * ROW
    content_h = track_h + 360
    bottom = -content_h / 2
    base = bottom + 160  # the height of no trophies
    nodes, counts = [], []
    for t in range(ROAD_TIERS):
        y = base + t * ROW
        k, g, m, lf = road_reward(t)
        nodes.append(node("Road%d" % t, k, {"TrophyRoad": True}, "tracks/node_trophy", g, m, lf, pos=(160, y)))
        counts.append(ui("Count%d" % t, (-300, y), (220, 60), children=[
            icon("Trophy", "map/icon_trophy", (-70, 0), (54, 54)),
            label("Value", str(t * ROAD_PER_TIER), (30, 2), (150, 56), size=36, outline="#1a2a66"),
        ]))
    end = node("EndOfTrophyRoad", MEGA, {"EndOfTrophyRoad": True}, "tracks/node_end",
               pos=(160, base + track_h + 40), size=(240, 240))
    top_value = ROAD_TIERS * ROAD_PER_TIER

    def road_bar(name, x, fill, id):
        return ui(name, (x, base + track_h / 2), (34, track_h), id=id,
                  comps=[image(color="#1b1050"), {"type": "Slider", "minValue": 0, "maxValue": top_value,
                                                 "interactable": False, "direction": 2,
                                                 "fillRect": "#%s_fill" % id}],
                  children=[stretch("Fill", comps=[image(color=fill, fill="Vertical")], id=id + "_fill")])

    content = ui("Content", (0, 0), (900, content_h), amin=(0.5, 0), pivot=(0.5, 0), id="content", children=[
        stretch("Back", comps=[image("tracks/road_back")]),
        road_bar("Total", -140, "#3aa0ff", "total_slider"),
        road_bar("Current", -80, "#ffb000", "current_slider"),
        ui("Counts", size=(900, content_h), children=counts),
        ui("Nodes", size=(900, content_h), children=nodes),
        end,
    ])
    view = ui("Track", (0, -130), (900, 1360), id="scroll",
              comps=[image(color="#00000000", raycast=True), {"type": "ScrollView", "content": "#content"}],
              children=[content])
    header = ui("Header", (0, h / 2 - 200), (900, 160), children=[
        icon("Trophy", "map/icon_trophy", (-120, 0), (110, 110)),
        label("Trophies", "0", (60, 4), (260, 90), id="trophies", size=64, color="#5436d6", outline="#ffffff"),
    ])
    children = window_frame("title", "Trophy Road", w, h, [(ROOT, "Close")], translated=True) + [header, view]
    return popup_root("TrophyRoadPopup", [{
        "type": "TrophyRoadPopup", "CurruentTrophyText": "#trophies", "CurruentTrophySlider": "#current_slider",
        "TotalTrophySlider": "#total_slider", "scrollRect": "#scroll",
    }], (w, h), children, window_pos=(0, 0))


# ---- quests -------------------------------------------------------------------------------------

# (id, repeating, level quest, threshold, wording, chest, gold, gems, life seconds)
QUESTS = [
    ("Q_ReachLevel25", False, True, 25, "", SILVER, 0, 0, 0),
    ("Q_collectCubes_1", False, False, 500, "Blast 500 blue pieces", WOOD, 0, 0, 0),
    ("Q_collectCubes_2", False, False, 500, "Blast 500 green pieces", WOOD, 0, 0, 0),
    ("Q_OpenWoodChest", False, False, 10, "Open 10 wood chests", SILVER, 0, 0, 0),
    ("Q_CreateBomb", False, False, 50, "Fire 50 bombs", GOLD, 2500, 0, 0),
    ("Q_UseSingleBreaker", False, False, 10, "Use the single breaker 10 times", GEM, 0, 25, 0),
    ("Q_CollectTrophy", True, False, 100, "Win 100 trophies (again and again)", GOLD, 1500, 0, 0),
    ("Q_ReachLevel50", False, True, 50, "", GOLDCHEST, 0, 0, 0),
    ("Q_collectCubes_3", False, False, 750, "Blast 750 orange pieces", SILVER, 0, 0, 0),
    ("Q_collectCubes_4", False, False, 750, "Blast 750 purple pieces", SILVER, 0, 0, 0),
    ("Q_CreateRow", False, False, 40, "Fire 40 row rockets", GEM, 0, 20, 0),
    ("Q_CreateDrone", False, False, 40, "Fire 40 rotors", GOLD, 3000, 0, 0),
    ("Q_CombineRotorRotor", False, False, 10, "Combine two rotors 10 times", LIFE, 0, 0, 3600),
    ("Q_UnlockHeroes", False, False, 3, "Unlock 3 friends", GOLDCHEST, 0, 0, 0),
    ("Q_OpenSilverChest", False, False, 10, "Open 10 silver chests", GOLDCHEST, 0, 0, 0),
    ("ach_blast_rocket", True, False, 100, "Blast 100 rockets (again and again)", GEM, 0, 10, 0),
    ("Q_collectCubes_5", False, False, 1000, "Blast 1000 red pieces", GOLDCHEST, 0, 0, 0),
    ("Q_collectCubes_6", False, False, 1000, "Blast 1000 yellow pieces", GOLDCHEST, 0, 0, 0),
    ("Q_CreateHunter", False, False, 25, "Fire 25 colour hunters", GEMCHEST, 0, 0, 0),
    ("Q_CombineHunterBomb", False, False, 10, "Combine a colour hunter with a bomb 10 times", GEMCHEST, 0, 0, 0),
    ("Q_UpgradeHeroes", False, False, 5, "Raise a friend's power rank 5 times", GEM, 0, 50, 0),
    ("Q_UseRowBreaker", False, False, 15, "Use the row breaker 15 times", GOLD, 5000, 0, 0),
    ("Q_UseColumnBreaker", False, False, 15, "Use the column breaker 15 times", GOLD, 5000, 0, 0),
    ("Q_ReachLevel100", False, True, 100, "", MEGA, 0, 0, 0),
    ("Q_OpenGoldChest", False, False, 10, "Open 10 gold chests", MEGA, 0, 0, 0),
    ("Q_CreateRainbow", False, False, 10, "Combine two colour hunters 10 times", MEGA, 0, 0, 0),
]

SPRITES = [PICTURE[k] for k in (WOOD, SILVER, GOLDCHEST, GEMCHEST, MEGA, GOLD, GEM, LIFE)]


def quest_row(n, q):
    qid, repeating, level, need, wording, chest, gold, gem, life = q
    return {
        "name": "Quest %d" % n, "id": "root",
        "components": [
            {"type": "UIRect", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "sizeDelta": [900, 220]},
            image("quests/row"),
            {"type": "AchievementNode", "id": qid, "repeating": repeating, "ReachLevel": level, "ChestType": chest,
             "RewardGold": gold, "RewardGem": gem, "RewardLifeTimeValue": life, "RewardValueText": "#reward_value",
             "AchievementTextContent": wording, "AchievementText": "#wording", "requiredNum": need,
             "OpenBox": "#open_box", "IconRewardImage": "#reward_icon", "IconRewardSprite": SPRITES,
             "Slider": "#progress", "ProgresText": "#progress_text"},
        ],
        "children": [
            icon("Reward", PICTURE[chest], (-335, 16), (140, 140), id="reward_icon"),
            label("RewardValue", "", (-335, -66), (180, 50), id="reward_value", size=34, outline="#2a1a66"),
            label("Wording", wording, (40, 50), (520, 100), id="wording", size=36, color="#2a1a66", outline=None,
                  align="Left", translated=True),
            bar("Progress", (20, -40), (480, 52), "map/bar_fill_gold", "progress", children=[
                label("Text", "0/%d" % need, (0, 2), (480, 50), id="progress_text", size=32, outline="#6a3a00"),
            ]),
            ui("OpenBox", (350, 0), (150, 150), id="open_box", active=False,
               comps=[image("quests/open_box", raycast=True), button((ROOT, "StartOpenBox")),
                      {"type": "Animator", "controller": "Anim/QuestBox"}],
               children=[label("Open", "Open!", (0, -62), (150, 44), size=32, outline="#7a0a3a", translated=True)]),
        ],
    }


def locked_row():
    return {
        "name": "Locked",
        "components": [
            {"type": "UIRect", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "sizeDelta": [900, 220]},
            image("quests/locked_row"),
        ],
        "children": [
            icon("Lock", "map/icon_lock", (-330, 0), (110, 110)),
            label("Text", "Coming Soon...", (60, 0), (560, 80), size=44, color="#7a72a0", outline=None,
                  translated=True),
        ],
    }


def quest_popup():
    w, h = 1000, 1700
    content = ui("Content", (0, 0), (900, 2000), amin=(0.5, 1), pivot=(0.5, 1), id="content",
                 comps=[{"type": "AchievementList", "spacing": 240}])
    view = ui("List", (0, -70), (920, 1400), id="scroll",
              comps=[image(color="#00000000", raycast=True), {"type": "ScrollView", "content": "#content"}],
              children=[content])
    children = window_frame("title", "DAILY MISSIONS", w, h, [(ROOT, "Close")], translated=True) + [view]
    for c in children:
        if c["name"] == "Ribbon":
            c["children"][0]["components"][1]["text"] = "Quests"
    return popup_root("QuestPopup", [], (w, h), children, window_pos=(0, 0))


def controllers(out):
    from .templates import K, state
    out.resource("Anim/TrackNode", {
        "default": "idle",
        "states": {
            "idle": state(0.1, scale=[K(0, 1), K(0.1, 1)]),
            "pressed": state(0.3, scale=[K(0, 1), K(0.12, 0.86), K(0.3, 1)]),
        },
        "transitions": [{"from": "idle", "to": "pressed", "trigger": "pressed"}],
    })
    out.resource("Anim/QuestBox", {
        "default": "bounce",
        "states": {"bounce": state(1.2, loop=True, scale=[K(0, 1), K(0.6, 1.08), K(1.2, 1)])},
    })


def build(out):
    build_art(out)
    controllers(out)
    out.resource("Prefabs/Map/Claim", claim_badge())
    out.resource("Prefabs/Map/StarPassPopup", star_pass_popup())
    out.resource("Prefabs/Map/TrophyRoadPopup", trophy_road_popup())
    out.resource("Prefabs/Map/QuestPopup", quest_popup())
    for n, q in enumerate(QUESTS, 1):
        out.resource("Prefabs/QuestPrefabs/Quest %d" % n, quest_row(n, q))
    out.resource("Prefabs/QuestPrefabs/Locked", locked_row())

"""The result screens of a level: the win popup with its stars and reward
rows, the lose popup with its continue offers, countdown and warnings, the
screen after a give-up, the two further lose popups, and the rating prompt.

Sizes are canvas units (the play scene's canvas is 1080 x 1920).
"""
from .core import HEART_D, Svg, rounded_poly, sparkle_path, star_points
from .layout import button, icon, image, label, stretch, ui
from .popups import spin_glow
from .templates import K, state, write_controllers
from .ui import green_button, popup_root, window_frame

POPUPS = "Prefabs/Play/Popup/"
ROOT = "#root"


# ==========================================================================
# Art
# ==========================================================================


def art_star(filled):
    """A big result star: gold when won, a sunken slot when not."""
    svg = Svg(240, 240)
    d = rounded_poly(star_points(120, 128, 112, 52), 12)
    svg.put("path", d=d, fill="#2a1a66", opacity=0.3, transform="translate(0 8)")
    if filled:
        g = svg.lin(0, 10, 0, 230, [(0, "#fff7b0"), (0.45, "#ffd23a"), (1, "#f08c00")])
        svg.put("path", d=d, fill=g, stroke="#b35a00", stroke_width=9, stroke_linejoin="round")
        inner = rounded_poly(star_points(120, 128, 78, 36), 8)
        svg.put("path", d=inner, fill="#ffffff", opacity=0.22)
        svg.put("ellipse", cx=92, cy=86, rx=22, ry=12, fill="#ffffff", opacity=0.75, transform="rotate(-32 92 86)")
    else:
        g = svg.lin(0, 10, 0, 230, [(0, "#8f84c4"), (1, "#5b4e9a")])
        svg.put("path", d=d, fill=g, stroke="#3a2d7a", stroke_width=9, stroke_linejoin="round")
        inner = rounded_poly(star_points(120, 132, 80, 37), 8)
        svg.put("path", d=inner, fill="#2f2370", opacity=0.45)
    return svg


def art_reward_plate():
    """The soft plate the reward rows stand on."""
    svg = Svg(760, 250)
    svg.put("rect", x=6, y=14, width=748, height=230, rx=56, fill="#2a1a66", opacity=0.18)
    g = svg.lin(0, 6, 0, 240, [(0, "#fbf8ff"), (1, "#e4dcff")])
    svg.put("rect", x=6, y=6, width=748, height=230, rx=56, fill=g, stroke="#b9a8f5", stroke_width=6)
    return svg


def art_broken_heart():
    """The friend's heart gone grey and cracked: out of health."""
    svg = Svg(220, 220)
    with svg.group("translate(10 14) scale(2)"):
        svg.put("path", d=HEART_D, fill="#000000", opacity=0.22, transform="translate(1.5 3)")
        svg.put("path", d=HEART_D, fill=svg.lin(0, 9, 0, 91, [(0, "#d3cde6"), (0.5, "#9a92b8"), (1, "#6c6590")]),
                stroke="#463f66", stroke_width=3.5, stroke_linejoin="round")
        svg.put("ellipse", cx=32, cy=29, rx=12, ry=7, fill="#ffffff", opacity=0.55, transform="rotate(-30 32 29)")
    crack = "M112 38 L98 84 L124 112 L102 150 L114 196"
    svg.put("path", d=crack, fill="none", stroke="#2a1a66", stroke_width=10, stroke_linejoin="round",
            stroke_linecap="round")
    svg.put("path", d=crack, fill="none", stroke="#f5f1ff", stroke_width=3.5, stroke_linejoin="round",
            stroke_linecap="round")
    for x, y, r in ((26, 40, 7), (196, 176, 6)):
        svg.put("path", d=sparkle_path(x, y, r * 1.6), fill="#d9d3f0")
    return svg


def art_timer_ring(back):
    """The countdown ring: its track, or the fill that empties."""
    svg = Svg(200, 200)
    if back:
        svg.put("circle", cx=100, cy=104, r=92, fill="#2a1a66", opacity=0.25)
        svg.put("circle", cx=100, cy=100, r=92, fill="#ffffff", stroke="#d7ccff", stroke_width=6)
        svg.put("circle", cx=100, cy=100, r=70, fill="none", stroke="#ece6ff", stroke_width=22)
    else:
        g = svg.lin(0, 0, 0, 200, [(0, "#ff8f5a"), (1, "#ff3d6a")])
        svg.put("circle", cx=100, cy=100, r=70, fill="none", stroke=g, stroke_width=22)
    return svg


def art_warning_plate():
    """The red-edged plate of the give-up warnings."""
    svg = Svg(720, 170)
    svg.put("rect", x=6, y=12, width=708, height=152, rx=40, fill="#5a0a1a", opacity=0.2)
    g = svg.lin(0, 6, 0, 160, [(0, "#fff1f1"), (1, "#ffd6da")])
    svg.put("rect", x=6, y=6, width=708, height=152, rx=40, fill=g, stroke="#e2455a", stroke_width=6)
    return svg


def art_button_red():
    svg = Svg(480, 160)
    svg.put("rect", x=8, y=18, width=464, height=136, rx=60, fill="#6a0a1e", opacity=0.35)
    g = svg.lin(0, 8, 0, 150, [(0, "#ff8a8a"), (0.5, "#f0384e"), (1, "#c0162e")])
    svg.put("rect", x=8, y=8, width=464, height=136, rx=60, fill=g, stroke="#8e0c22", stroke_width=6)
    shine = svg.lin(0, 14, 0, 70, [(0, "#ffffff", 0.55), (1, "#ffffff", 0)])
    svg.put("rect", x=36, y=16, width=408, height=52, rx=26, fill=shine)
    return svg


# ==========================================================================
# Templates
# ==========================================================================


def frame(title_id, title, w, h, close_calls):
    """The window frame with a translated title kept on one line: the
    longest translations are long words."""
    parts = window_frame(title_id, title, w, h, close_calls, translated=True)
    text = parts[1]["children"][0]["components"][1]
    text.update({"fontSize": 50, "wrap": False})
    return parts


def caption(name, t, pos, box, size=44, color="#4a3b73", translated=False, bold=False, id=None):
    return label(name, t, pos, box, size=size, color=color, bold=bold, outline=None, translated=translated, id=id)


def reward_row(name, sprite, text_id, id, x):
    """One reward: its icon over its amount."""
    return ui(name, (x, 0), (170, 200), id=id, children=[
        icon("Icon", sprite, (0, 30), (110, 110)),
        label("Amount", "0", (0, -62), (170, 70), id=text_id, size=52, outline="#2a1a66cc"),
    ])


def win_popup():
    w, h = 880, 1240
    star_slots = [(-250, 40, 200, -14), (0, 90, 240, 0), (250, 40, 200, 14)]
    stars = []
    for k, (x, y, size, rot) in enumerate(star_slots):
        slot = icon("Slot%d" % (k + 1), "results/star_empty", (x, y), (size, size))
        gold = ui("Star%d" % (k + 1), (0, 0), (size, size), id="star%d" % (k + 1), active=False,
                  comps=[image("results/star", preserve=True),
                         {"type": "Animator", "controller": "Anim/Results", "defaultState": "star_in"}])
        slot["children"] = [gold]
        if rot:
            slot["rotation"] = [0, 0, rot]
        stars.append(slot)
    rows = [
        reward_row("RewardTrophy", "map/icon_trophy", "trophy_text", "row_trophy", -250),
        reward_row("RewardGold", "map/icon_coin", "gold_text", "row_gold", -150),
        reward_row("RewardQuest", "map/icon_quest", "quest_text", "row_quest", -50),
        reward_row("RewardTrophyRank", "map/rank_2", "rank_text", "row_rank", 50),
        reward_row("RewardStar", "map/icon_star", "rankstar_text", "row_star", 150),
        reward_row("RewardXp", "map/icon_xp", "xp_text", "row_xp", 250),
    ]
    children = [spin_glow("Glow", (1400, 1400), "#fff3a070", pos=(0, 380))]
    children += window_frame("title", "Level 1", w, h, [])[:2]
    children += [
        ui("Stars", (0, 330), (760, 300), children=stars),
        caption("Won", "You Won", (0, 150), (700, 80), size=60, color="#5436d6", translated=True, bold=True),
        ui("Score", (0, 60), (700, 80), children=[
            caption("Caption", "Score", (-110, 0), (260, 70), size=44, translated=True),
            label("Value", "0", (110, 0), (260, 80), id="score", size=58, color="#ff8a00", outline="#7a3a00"),
        ]),
        ui("Rewards", (0, -150), (760, 250), comps=[image("results/reward_plate")], children=rows, id="rewards"),
        green_button("ButtonPlay", "Continue", (0, -440), (520, 170), [(ROOT, "MapAutoPopup")], id="play"),
    ]
    root = popup_root("Win", [{
        "type": "UIWinPopup", "Label": "#title", "ScoreText": "#score",
        "TrophyText": "#trophy_text", "GoldText": "#gold_text", "RewardQuestText": "#quest_text",
        "RewardStarText": "#rankstar_text", "RewardTrophyRankText": "#rank_text", "RewardXpText": "#xp_text",
        "RewardTrophy": "#row_trophy", "RewardGold": "#row_gold", "RewardQuest": "#row_quest",
        "RewardStar": "#row_star", "RewardTrophyRank": "#row_rank", "RewardXp": "#row_xp",
        "star1": "#star1", "star2": "#star2", "star3": "#star3", "ButtonPlay": "#play", "RewardRows": "#rewards",
    }], (w, h), children, window_pos=(0, 0))
    return root


def gem_counter(text_id):
    return ui("Gems", (-250, 0), (260, 90), comps=[image("map/pill")], children=[
        icon("Gem", "map/icon_gem", (-90, 0), (80, 80)),
        label("Amount", "0", (30, 2), (170, 70), id=text_id, size=46, outline="#2a1a66cc"),
    ])


def lose_popup(name, title, info, with_timer=True):
    """The lose popup and its two further forms: the continue for gems, the
    continue for an ad, the warnings of a give-up and (on the lose popup
    itself, the one the countdown presses) the countdown."""
    w, h = 880, 1300
    children = frame("title", title, w, h, [(ROOT, "MoreClick")])
    children += [
        ui("Top", (0, 440), (800, 110), children=[gem_counter("coins")]),
        icon("Heart", "results/heart_broken", (0, 300), (230, 230), id="friend_anchor"),
        caption("Info", info, (0, 150), (760, 90), size=44, translated=True),
    ]
    if with_timer:
        children.append(ui("Timer", (290, 300), (160, 160), comps=[
            {"type": "TimeCounter", "TimeText": "#time", "TimeSlider": "#time_fill"}], children=[
            stretch("Back", comps=[image("results/timer_back")]),
            stretch("Fill", comps=[image("results/timer_fill", fill="Radial360")], id="time_fill"),
            label("Time", "5", (0, 2), (120, 90), id="time", size=64, color="#e2455a", outline=None),
        ]))
    keep = green_button("KeepButton", "", (0, 0), (560, 170), [(ROOT, "KeepButtonClick")], id="keep",
                        translated=False, children=[
                            icon("Heart", "battle/heart", (-190, 8), (90, 90)),
                            label("Health", "+25", (-80, 8), (150, 90), id="buy_moves", size=60,
                                  outline="#2a6e15"),
                            ui("Price", (140, 8), (220, 100), comps=[image("map/pill")], children=[
                                icon("Gem", "map/icon_gem", (-60, 0), (76, 76)),
                                label("Cost", "50", (30, 2), (120, 70), id="cost", size=50, outline="#2a1a66cc"),
                            ]),
                        ])
    ad = green_button("RewardKeepButton", "", (0, -190), (560, 150), [(ROOT, "RewardKeepButtonClick")],
                      id="ad_keep", sprite="ui/button_orange", outline="#9a3a02", translated=False, children=[
                          icon("Video", "map/icon_video", (-205, 6), (90, 90)),
                          icon("Heart", "battle/heart", (-110, 6), (80, 80)),
                          label("Health", "+20", (-10, 6), (130, 90), id="ad_moves", size=56, outline="#9a3a02"),
                          label("Free", "FREE", (160, 6), (180, 70), size=36, outline="#9a3a02", wrap=False,
                                translated=True),
                      ])
    ad["components"].append({"type": "MoreMovesReward", "MoreHealtButon": True})
    children += [
        ui("Offers", (0, -60), (600, 400), children=[keep, ad]),
        ui("LoseBox", (0, 110), (720, 140), id="lose_box", active=False, comps=[image("results/warning_plate")],
           children=[
               caption("Caption", "You will lose:", (-120, 0), (400, 80), size=44, color="#b0142c", bold=True,
                       translated=True),
               icon("Trophy", "map/icon_trophy", (140, 0), (100, 100)),
               label("Trophies", "-8", (250, 2), (160, 80), id="lose_trophies", size=56, color="#e2455a",
                     outline=None),
           ]),
        ui("QuestLoseBox", (0, 110), (720, 140), id="quest_box", active=False,
           comps=[image("results/warning_plate")], children=[
               caption("Caption", "You will lose:", (-120, 0), (400, 80), size=44, color="#b0142c", bold=True,
                       translated=True),
               icon("Quest", "map/icon_quest", (140, 0), (100, 100)),
               label("Quests", "0", (250, 2), (160, 80), id="quest_items", size=56, color="#e2455a", outline=None),
           ]),
        green_button("GiveUpButton", "Give Up", (0, -480), (440, 140), [(ROOT, "MoreClick")], id="give_up",
                     sprite="results/button_red", outline="#8e0c22"),
    ]
    return popup_root(name, [{
        "type": "UILosePopup", "coinText": "#coins", "BuyMoveText": "#buy_moves", "RewardAdsMoveText": "#ad_moves",
        "CostText": "#cost", "TrophyText": "#lose_trophies", "FriendTargetNull": "#friend_anchor",
        "LoseBox": "#lose_box", "QuestLoseBox": "#quest_box", "RewardQuestText": "#quest_items",
        "toMap": "#root",
    }, {"type": "SceneTransition", "scene": "Map"}], (w, h), children, window_pos=(0, 0))


def more_popup():
    """After a give-up: what the loss cost, and the ways on."""
    w, h = 880, 1000
    children = frame("title", "Level Failed", w, h, [(ROOT, "ExitButtonClick")]) + [
        icon("Heart", "results/heart_broken", (0, 240), (230, 230)),
        ui("Lost", (0, 20), (720, 170), comps=[image("results/warning_plate")], children=[
            icon("Trophy", "map/icon_trophy", (-100, 0), (110, 110)),
            label("Trophies", "-8", (60, 2), (200, 90), id="lost", size=64, color="#e2455a", outline=None),
        ]),
        green_button("ReplayButton", "Retry", (0, -190), (480, 160), [("#replay", "ReplayButtonClick")],
                     id="replay"),
        green_button("MapButton", "Map", (0, -370), (480, 150), [(ROOT, "ExitButtonClick")], sprite="ui/button_orange",
                     outline="#9a3a02", translated=True),
    ]
    root = popup_root("MorePopup", [
        {"type": "UILosePopup", "TrophyText": "#lost", "toMap": "#root"},
        {"type": "SceneTransition", "scene": "Map"},
    ], (w, h), children, window_pos=(0, 0))
    # The replay button carries its own way: back into the level.
    for c in root["children"][1]["children"]:
        if c.get("name") == "ReplayButton":
            c["components"] += [{"type": "UILosePopup", "toMap": "#replay"},
                                {"type": "SceneTransition", "scene": "Play"}]
    return root


def rate_popup():
    w, h = 860, 860
    stars = [icon("Star%d" % k, "results/star", (-260 + 130 * k, 160), (120, 120)) for k in range(5)]
    children = frame("title", "Rate Us", w, h, [(ROOT, "Close")]) + stars + [
        caption("Info", "Do you like us? Would you give us 5 stars?", (0, -10), (720, 150), size=46,
                translated=True),
        green_button("RateButton", "Rate Us", (0, -250), (480, 160), [(ROOT, "Rate")], translated=True),
    ]
    return popup_root("RateUs", [{"type": "RateUsPopup"}], (w, h), children)


def controllers():
    return {"Anim/Results": {
        # a won star drops in big and settles
        "star_in": state(0.45, scale=[K(0, 2.2, 0, -6), K(0.25, 0.85, -2, 2), K(0.45, 1.0, 0, 0)],
                         alpha=[K(0, 0, 0, 6), K(0.15, 1, 0, 0), K(0.45, 1, 0, 0)]),
    }}


def build(out):
    out.art("results/star", art_star(True))
    out.art("results/star_empty", art_star(False))
    out.art("results/reward_plate", art_reward_plate())
    out.art("results/heart_broken", art_broken_heart())
    out.art("results/timer_back", art_timer_ring(True))
    out.art("results/timer_fill", art_timer_ring(False))
    out.art("results/warning_plate", art_warning_plate())
    out.art("results/button_red", art_button_red())
    write_controllers(out, controllers())
    out.resource(POPUPS + "Win", win_popup())
    out.resource(POPUPS + "LosePopup", lose_popup("LosePopup", "Level Failed", "Your friend is out of health!"))
    out.resource(POPUPS + "LoseFriendPopup", lose_popup("LoseFriendPopup", "Level Failed",
                                                        "Your friend needs a hand!", with_timer=False))
    out.resource(POPUPS + "LosePopupAgain", lose_popup("LosePopupAgain", "Level Failed",
                                                       "Out of health again!", with_timer=False))
    out.resource(POPUPS + "MorePopup", more_popup())
    out.resource("Prefabs/Promo/RateUs", rate_popup())

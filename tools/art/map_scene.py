"""The scene "Map": the lobby between levels, laid out on the 1080 x 1920
canvas (assets/scenes/Map.json). The backdrop is wider than the screen so a
wide window shows more of the episode's country; the counters and buttons
keep to the portrait middle.

Every reference of the map's controller (MapScene) is an object here.
"""
from .layout import bar, button, icon, image, label, stretch, text, ui

MS = "#mapscene"
PILL_TEXT = dict(size=46, outline="#120a40cc")


def counter(name, sprite, pos, text_id, plus=None, id=None, extra=(), comps=()):
    """A header counter: a pill with the amount, the icon over its left end."""
    kids = [
        ui("Pill", (20, 0), (250, 76), comps=[image("map/pill")]),
        label("Amount", "0", (34, 2), (190, 70), id=text_id, **PILL_TEXT),
        icon("Icon", sprite, (-110, 2), (104, 104), id=(id + "_icon") if id else None),
    ]
    if plus:
        kids.append(ui("Plus", (140, 0), (62, 62), comps=[image("map/icon_plus", raycast=True), button(*plus)]))
    return ui(name, pos, (300, 110), comps=list(comps), children=kids + list(extra), id=id)


def side_button(name, sprite, icon_sprite, pos, id, calls, caption, extra=(), translated=False):
    return ui(name, pos, (160, 160), comps=[image(sprite, raycast=True), button(*calls)], id=id, children=[
        icon("Icon", icon_sprite, (0, 6), (96, 96)),
        label("Caption", caption, (0, -84), (220, 50), size=26, outline="#120a40dd", translated=translated),
    ] + list(extra))


def badge(id, text_id=None, pos=(56, 56), active=False, text_value="1"):
    kids = [label("Count", text_value, (0, 2), (60, 56), id=text_id, size=34, outline=None)] if text_id or \
        text_value else []
    return ui("Alert", pos, (60, 60), comps=[image("map/alert")], id=id, active=active, children=kids)


def header():
    life = counter("Life", "map/icon_heart", (-330, 0), "life_timer", id="life",
                   comps=[{"type": "Life", "lifeText": "#life_count", "timerText": "#life_timer",
                           "Unlimited": "#life_unlimited", "RewardLifeCounter": "#life_boxed",
                           "RewardLifeCounterText": "#life_boxed_text"},
                          image(color="#00000000", raycast=True), button((MS, "OpenLifePopup"))],
                   extra=[
                       label("Count", "5", (-110, 4), (90, 70), id="life_count", size=44, outline="#850818dd"),
                       icon("Unlimited", "map/icon_unlimited", (-110, 2), (104, 104), id="life_unlimited"),
                       badge("life_boxed", "life_boxed_text", pos=(-66, 46)),
                   ])
    # the unlimited mark starts hidden; the time left stays on one line; the heart beats
    for child in life["children"]:
        if child.get("name") == "Icon":
            child["components"].append({"type": "HeartTween"})
        if child.get("id") == "life_unlimited":
            child["active"] = False
        if child.get("id") == "life_timer":
            child["components"][0]["sizeDelta"] = [210, 70]
            child["components"][1].update({"fontSize": 40, "wrap": False})
    shop = "Prefabs/Map/ShopPopup"
    gold = counter("Gold", "map/icon_coin", (20, 0), "gold_text", plus=[("#gold_plus_open", "Open")], id="gold")
    gems = counter("Gems", "map/icon_gem", (360, 0), "gems_text", plus=[("#gems_plus_open", "Open")], id="gems")
    for group, pid in ((gold, "gold_plus_open"), (gems, "gems_plus_open")):
        for child in group["children"]:
            if child["name"] == "Plus":
                child["id"] = pid
                child["components"].append({"type": "PopupOpener", "popup": shop})
    strip = ui("HeaderStrip", (0, 0), (0, 170), amin=(0, 1), amax=(1, 1), pivot=(0.5, 1),
               comps=[image(color="#2a1d7acc")], children=[
                   ui("Shine", (0, -160), (0, 10), amin=(0, 1), amax=(1, 1), pivot=(0.5, 1),
                      comps=[image(color="#ffffff33")]),
               ])
    row = ui("Counters", (0, 875), (1080, 120), children=[life, gold, gems])
    return strip, row


def progress_rows():
    star_panel = ui("StarPass", (-268, 718), (500, 142), comps=[image("map/panel", raycast=True),
                                                               button((MS, "OpenStarPass"))], children=[
        icon("PassIcon", "map/icon_pass", (-192, 4), (110, 110), id="pass_icon"),
        label("Title", "Star Pass", (30, 38), (300, 50), size=34, translated=True),
        bar("StarSlider", (30, -18), (300, 40), "map/bar_fill_pink", "star_slider", children=[
            label("Text", "0/10", (0, 2), (300, 44), id="star_text", size=30, outline="#5a0a3acc"),
        ]),
        icon("Tier", "map/icon_star", (204, -16), (86, 86), children=[
            label("Number", "1", (0, -2), (80, 60), id="star_tier", size=34, outline="#9a6400dd"),
        ]),
        ui("Claim", (30, -18), (260, 60), id="star_claim", active=False,
           comps=[image("ui/button_green", raycast=True), button((MS, "OpenStarPass"))],
           children=[label("Text", "CLAIM", (0, 4), (240, 50), size=34, translated=True)]),
    ])
    road = [("#trophy_panel", "Open")]
    trophy_panel = ui("TrophyRoad", (268, 718), (500, 142), id="trophy_panel",
                      comps=[image("map/panel", raycast=True), button(*road),
                             {"type": "PopupOpener", "popup": "Prefabs/Map/TrophyRoadPopup"}], children=[
        icon("TrophyIcon", "map/icon_trophy", (-192, 4), (104, 104), id="trophy_icon"),
        label("Title", "Trophy Road", (30, 38), (320, 50), size=34, translated=True),
        bar("Total", (30, -18), (300, 40), "map/bar_fill_blue", "trophy_total", children=[
            ui("Current", size=(0, 0), amin=(0, 0), amax=(1, 1), children=[]),
        ]),
        bar("Reward", (30, -52), (300, 16), "map/bar_fill_gold", "trophy_reward",
            handle=("map/icon_star", (34, 34))),
        ui("Claim", (30, -18), (260, 60), id="trophy_claim", active=False,
           comps=[image("ui/button_green", raycast=True), button(*road)],
           children=[label("Text", "CLAIM", (0, 4), (240, 50), size=34, translated=True)]),
    ])
    # the trophies of this episode lie over the episode's total
    total = trophy_panel["children"][2]
    total["children"][-1] = bar("Current", (0, 0), (300, 40), "map/bar_fill_gold", "trophy_current",
                                back_sprite=None)
    total["children"][-1]["components"][0] = image(color="#00000000")
    score = ui("Score", (-268, 588), (500, 90), comps=[image("map/pill")], children=[
        icon("PuanIcon", "map/icon_key", (-216, 0), (88, 88), id="puan_icon"),
        bar("PuanSlider", (10, 0), (300, 34), "map/bar_fill_blue", "puan_slider"),
        label("Puan", "0/1000", (10, 2), (300, 44), id="puan_text", size=30, outline="#0b358acc"),
    ])
    xp = ui("Xp", (268, 588), (500, 90), id="xp_panel",
            comps=[image("map/pill", raycast=True), button(("#xp_panel", "Open")),
                   {"type": "PopupOpener", "popup": "Prefabs/Map/UserInfoPopup"}], children=[
        icon("XpIcon", "map/icon_xp", (-216, 0), (92, 92), id="xp_icon"),
        label("XpText", "0", (-20, 2), (260, 60), id="xp_text", size=38),
        label("XpLabel", "XP", (150, 2), (100, 60), size=32, color="#d9ccff", translated=True),
        ui("RankReward", (212, 0), (70, 70), id="xp_reward", active=False,
           comps=[image("map/icon_plus", raycast=True), button((MS, "UserRankRewardClaimed"))]),
    ])
    season = ui("Season", (0, 452), (440, 110), comps=[image("map/season_ribbon")], children=[
        label("SeasonName", "Season 1", (0, 6), (360, 70), id="season_text", size=44, outline="#9a1a5add"),
        label("Left", "", (0, -92), (520, 100), id="season_left", size=32, outline="#2a1a66dd"),
    ])
    return [star_panel, trophy_panel, score, xp, season]


def side_buttons():
    return [
        side_button("ShopButton", "map/round_orange", "map/icon_shop", (-440, 200), "shop_button",
                    [("#shop_button", "Open")], "Shop", extra=[badge("shop_alert", "shop_alert_text")],
                    translated=True),
        side_button("QuestButton", "map/round_green", "map/icon_quest", (-440, 0), "quest_button",
                    [(MS, "QuestButtonClick")], "Quests", extra=[
                        icon("Lock", "map/icon_lock", (46, -40), (70, 70), id="quest_lock"),
                        badge("quest_alert", text_value="!"),
                    ], translated=True),
        side_button("LeaderboardButton", "map/round_blue", "map/icon_leaderboard", (-440, -200), None,
                    [(MS, "Showleaderboard")], "Leaderboards", translated=True),
        side_button("AchievementButton", "map/round_pink", "map/icon_achievement", (440, 0), None,
                    [(MS, "Showachievement")], "Achievements", translated=True),
        side_button("StarPassButton", "map/round_orange", "map/icon_pass", (440, -200), None,
                    [(MS, "OpenStarPass")], "Pass", translated=True),
    ]


def friends_button():
    """The friends button, over the anchor the upgrade tutorial's overlay
    goes under, so the overlay dims everything but the button."""
    return [
        ui("Button_Friends_Diffuse", (0, 0), (10, 10)),
        side_button("HeroesButton", "map/round_purple", "map/icon_friends", (440, 200), "heroes_button",
                    [("#heroes_button", "Open")], "Friends", translated=True),
    ]


def settings_menu():
    """The gear at the top right and the menu it drops."""
    from .mapflow import settings_panel
    panel = settings_panel()
    panel["components"] += [
        {"type": "Settings", "MenuButtonImage": "#settings_gear", "MenuOpenedSprite": "ui/popup_close",
         "MenuClosedSprite": "ui/gear"},
        {"type": "Animator", "controller": "Anim/UI/Settings"},
    ]
    panel["id"] = "settings"
    panel["scale"] = [0, 0, 1]
    gear = ui("SettingsButton", (440, 428), (130, 130), id="settings_button",
              comps=[image("map/round_blue", raycast=True), button(("#settings", "OnMenuButtonPressed"))],
              children=[ui("Gear", (0, 0), (86, 86), id="settings_gear",
                           comps=[image("ui/gear", preserve=True), {"type": "AddButtonRotation"}])])
    return [gear, panel]


def stage():
    return [
        ui("Stand", (0, -250), (560, 300), id="stand", comps=[image("map/stand")]),
        ui("LoobyFriendsArea", (0, -301), (330, 366), pivot=(0.5, 0), comps=[{"type": "LobbyCallFriends"}],
           children=[
            icon("LobbyFriend", "map/lobby_friend", (0, 0), (330, 366), id="lobby_friend"),
        ]),
        ui("SpeechBubbleTarget", (0, 120), (10, 10), id="bubble_target"),
        ui("FriendPlate", (0, -455), (620, 110), comps=[image("map/pill")], children=[
            ui("RankLabel", (-270, 10), (120, 130), id="rank_label", children=[
                ui("Badge", size=(120, 130), comps=[image("map/rank_1", preserve=True)], id="rank_badge"),
                label("Rank", "1", (0, 6), (100, 70), id="rank_text", size=46, outline="#3a2a00dd"),
            ]),
            bar("TrophySlider", (10, 8), (340, 38), "map/bar_fill_gold", "friend_slider", children=[
                label("Text", "0/100", (0, 2), (340, 44), id="friend_slider_text", size=30, outline="#5a3a00cc"),
            ]),
            icon("Trophy", "map/icon_trophy", (-190, 8), (56, 56)),
            label("PowerLabel", "Power", (200, 20), (140, 44), size=28, color="#d9ccff", translated=True),
            label("Power", "1", (200, -20), (140, 50), id="power_text", size=40),
        ]),
    ]


def countdown(seconds):
    """The gift box's countdown text for a whole number of seconds, as the
    game writes it (EventTimer::CountdownText)."""
    d, h, m, sec = seconds // 86400, seconds // 3600 % 24, seconds // 60 % 60, seconds % 60
    if d:
        return "%dd %02dh" % (d, h) if h else "%dd" % d
    if h:
        return "%dh %02dm" % (h, m) if m else "%dh" % h
    if m:
        return "%dm %02ds" % (m, sec) if sec else "%dm" % m
    return "%02d s" % sec


TAG_TEXT = dict(size=34, outline="#120a40cc")


def gift_box(name, pos, event_id, seconds, colour, disc, chest):
    """A free gift box: tap to start its unlock; the countdown runs under it;
    once ready it glows open and a tap opens it."""
    tid = name.lower()
    timer = {"type": "EventTimer", "EventID": event_id, "EventName": name, "EventTime": seconds,
             "EventTimerText": "#%s_time" % tid, "GiftObject": "#%s_gift" % tid, "EventObject": "#%s_box" % tid,
             "ReadyObject": "#%s_ready" % tid, "RewardChest": chest}
    return ui(name, pos, (200, 240), id=tid, comps=[
        timer, image(color="#00000000", raycast=True), button(("#" + tid, "StartTimerButton"))], children=[
        ui("Box", size=(200, 240), id=tid + "_box", children=[
            icon("Disc", disc, (0, 22), (180, 180)),
            icon("Present", "map/gift_box_" + colour, (0, 28), (160, 160)),
            ui("Timer", (0, -92), (196, 62), comps=[image("map/tag_dark")], children=[
                icon("Clock", "map/icon_clock", (-66, 3), (42, 42)),
                label("Time", "", (20, 3), (146, 56), id=tid + "_time", **TAG_TEXT),
            ]),
        ]),
        ui("Gift", (0, -92), (196, 62), id=tid + "_gift", comps=[image("map/tag_green")], children=[
            icon("Clock", "map/icon_clock", (-66, 3), (46, 46)),
            label("Unlock", countdown(seconds), (20, 4), (140, 56), size=34, outline="#1e6a12dd"),
        ]),
        ui("Ready", size=(200, 240), id=tid + "_ready", active=False,
           comps=[image(color="#00000000", raycast=True), button(("#" + tid, "GiftOpened"))], children=[
            icon("Burst", "map/ready_burst", (0, 22), (196, 196)),
            icon("Open", "map/gift_open_" + colour, (0, 30), (172, 172)),
            ui("Tag", (0, -92), (196, 62), comps=[image("map/tag_orange")], children=[
                label("Caption", "OPEN!", (0, 4), (186, 56), size=34, outline="#9a3a02dd", translated=True, wrap=False),
            ]),
        ]),
    ])


def daily_offer(pos):
    """The daily free chest: bright with its FREE tag until today's is taken,
    then a dim chest that says when the next one comes."""
    return ui("DailyGift", pos, (180, 220), id="daily", comps=[
        {"type": "EventTimeDays", "eventName": 1, "EventName": "DailyFreeChest", "EventObje": "#daily_offer",
         "RewardChest": 0}], children=[
        # Taken for today: a tap shows what the next one may give.
        ui("Claimed", size=(180, 220), id="daily_claimed", comps=[
            {"type": "ShowChestInfo", "ChestType": 0}, image(color="#00000000", raycast=True),
            button(("#daily_claimed", "ShowInfoChest"))], children=[
            icon("Disc", "map/offer_disc_grey", (0, 20), (164, 164)),
            ui("Chest", (0, 26), (128, 128), comps=[image("map/daily_chest", color="#a09cc0", preserve=True)]),
            ui("Tag", (0, -80), (176, 56), comps=[image("map/tag_dark")], children=[
                label("Caption", "Tomorrow", (0, 3), (166, 50), size=28, outline="#120a40cc", translated=True),
            ]),
        ]),
        ui("Offer", size=(180, 220), id="daily_offer",
           comps=[image(color="#00000000", raycast=True), button(("#daily", "EventReset"))], children=[
            icon("Disc", "map/offer_disc_orange", (0, 20), (164, 164)),
            icon("Chest", "map/daily_chest", (0, 28), (136, 136)),
            ui("Tag", (0, -80), (196, 64), comps=[image("map/tag_red")], children=[
                label("Caption", "FREE", (0, 3), (186, 52), size=26, outline="#850818dd", translated=True, wrap=False),
            ]),
        ]),
    ])


def offers():
    return [
        daily_offer((-428, 428)),
        gift_box("FreeBox1", (-436, -424), 1, 3 * 3600, "blue", "map/offer_disc_blue", 0),
        gift_box("FreeBox2", (436, -424), 2, 8 * 3600, "pink", "map/offer_disc_pink", 1),
    ]


def play_button():
    return ui("PlayButton", (0, -705), (600, 210), id="play_button",
              comps=[image("map/play_button", raycast=True), button((MS, "PlayClick"))], children=[
                  label("Caption", "Play 1", (0, 14), (560, 150), id="play_text", size=96, outline="#9a4a00ee"),
                  icon("HardIcon", "map/hard_badge", (262, 70), (110, 110), id="hard_icon", active=False),
              ])


def build(out, episodes, ranks):
    strip, counters = header()
    safe = ui("Safe", (0, 0), (1080, 1920), children=[counters] + progress_rows() + side_buttons() + stage() +
              offers() + [play_button()] + friends_button() + settings_menu())
    canvas = {"name": "Canvas", "id": "canvas",
              "components": [{"type": "Canvas", "referenceWidth": 1080, "referenceHeight": 1920,
                              "matchWidthOrHeight": 1}],
              "children": [
                  ui("Backdrop", (0, 0), (3456, 1920), id="backdrop", comps=[image("map/episode_1")]),
                  strip,
                  safe,
              ]}
    refs = {
        "Canvas": "canvas", "PlayButton": "play_button", "PlayButtonText": "play_text", "HardIcon": "hard_icon",
        "HeroesButton": "heroes_button", "FriendsButton": "heroes_button", "QuestButton": "quest_button",
        "QuestButtonLock": "quest_lock", "QuestButtonAlert": "quest_alert", "ShopAlert": "shop_alert",
        "ShopAlertText": "shop_alert_text", "StarPassLeftTimeText": "season_left", "SeasonText": "season_text",
        "LobbyFriend": "lobby_friend", "LobbyFriendStand": "stand", "SpeechBubbleTarget": "bubble_target",
        "FriendRankLabel": "rank_label", "FriendTrophySlider": "friend_slider",
        "FriendTrophySliderText": "friend_slider_text", "FriendTrophyRankText": "rank_text",
        "FriendPowerRankText": "power_text", "StarSlider": "star_slider", "StarSliderText": "star_text",
        "StarSliderTier": "star_tier", "PassIcon": "pass_icon", "StarPassClaimButton": "star_claim",
        "PlayerTrophyCurruentSlider": "trophy_current", "PlayerTrophyTotalSlider": "trophy_total",
        "PlayerTrophyRewardSlider": "trophy_reward", "TrophyIcon": "trophy_icon",
        "TrophyRoadClaimButton": "trophy_claim", "PlayerPuan": "puan_text", "PlayerPuanSlider": "puan_slider",
        "PuanIcon": "puan_icon", "PlayerXp": "xp_text", "XpIcon": "xp_icon", "XpRewardButton": "xp_reward",
        "PlayerGems": "gems_text", "GemsIcon": "gems_icon", "PlayerGold": "gold_text", "GoldIcon": "gold_icon",
        "EpisodeBackground": "backdrop", "FriendRankBadge": "rank_badge",
    }
    controller = {"type": "MapScene"}
    controller.update({k: "#" + v for k, v in refs.items()})
    controller["EpisodeSprites"] = ["map/episode_%d" % n for n in range(1, episodes + 1)]
    controller["RankBadgeSprites"] = ["map/rank_%d" % n for n in range(1, ranks + 1)]
    # the shop and friends buttons open their popups by path
    _add(safe, "shop_button", {"type": "PopupOpener", "popup": "Prefabs/Map/ShopPopup"})
    _add(safe, "heroes_button", {"type": "PopupOpener", "popup": "Prefabs/FRIENDS/MAP/HeroesList"})
    scene = {"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": "#6fb8ff"}]},
        {"name": "MapScene", "id": "mapscene", "components": [controller]},
        {"name": "InputManager", "components": [{"type": "InputManager"}]},
        canvas,
    ]}
    out.scene("Map", scene)


def _add(node, id, component):
    if node.get("id") == id:
        node["components"].append(component)
        return True
    return any(_add(c, id, component) for c in node.get("children", []))

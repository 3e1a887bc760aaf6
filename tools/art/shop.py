"""The shop and the pictures of what it sells: the map's shop popup, the
in-level shop, the confirmation of a gem purchase and the star-pass offer,
with the gem and gold piles, booster crates, chests, the remove-ads sign and
the special offer. The reward pictures by chest kind (rewards/*) are drawn
here too; the tracks and quests show them.

Sizes are canvas units of the 1080 x 1920 canvas.
"""
import re

from .core import HEART_D, Svg, darken, lighten, num, poly_path, rounded_poly, sparkle_path, star_points
from .layout import button, icon, image, label, stretch, text, ui
from .map import art_coin, art_gem, art_heart, art_pass, art_star_icon
from .ui import green_button, popup_root, window_frame

ROOT = "#root"
SHOP = "Prefabs/Map/ShopPopup"


# ---- art helpers --------------------------------------------------------------------------------


def embed(dst, src, transform):
    """Draws `src` inside `dst` under `transform`, its gradient ids renamed."""
    prefix = dst.uid("e") + "_"
    ids = re.findall(r'id="([^"]+)"', "".join(src.defs))

    def rename(s):
        for i in ids:
            s = s.replace('id="%s"' % i, 'id="%s%s"' % (prefix, i)).replace("url(#%s)" % i, "url(#%s%s)" % (prefix, i))
        return s

    dst.defs.extend(rename(d) for d in src.defs)
    dst.body.append('<g transform="%s">' % transform)
    dst.body.extend(rename(b) for b in src.body)
    dst.body.append("</g>")


def draw_chest(svg, body, band, gem=None, cx=100, s=1.0):
    """A treasure chest on a 200 square: body colours (light, base, dark), band colours."""
    def t(v):
        return cx + (v - 100) * s

    svg.put("ellipse", cx=t(100), cy=184, rx=80 * s, ry=12 * s, fill="#000000", opacity=0.22)
    light, base, dark = body
    wood = svg.lin(0, 88, 0, 180, [(0, light), (0.5, base), (1, dark)])
    svg.put("rect", x=t(24), y=92, width=152 * s, height=86, rx=12, fill=wood, stroke=darken(dark, 0.4),
            stroke_width=5)
    svg.put("path", d="M %s 96 L %s 74 Q %s 28 %s 28 Q %s 28 %s 74 L %s 96 Z" % (
        num(t(24)), num(t(24)), num(t(24)), num(t(100)), num(t(176)), num(t(176)), num(t(176))),
        fill=svg.lin(0, 28, 0, 96, [(0, lighten(light, 0.15)), (1, base)]), stroke=darken(dark, 0.4),
        stroke_width=5, stroke_linejoin="round")
    bl, bb, bd = band
    gold = svg.lin(0, 28, 0, 180, [(0, bl), (0.5, bb), (1, bd)])
    for x in (44, 140):
        svg.put("path", d="M %s 34 L %s 178" % (num(t(x + 8)), num(t(x + 8))), stroke=darken(bd, 0.3),
                stroke_width=20 * s)
        svg.put("path", d="M %s 34 L %s 178" % (num(t(x + 8)), num(t(x + 8))), stroke=gold, stroke_width=14 * s)
    svg.put("rect", x=t(20), y=88, width=160 * s, height=16, rx=6, fill=gold, stroke=darken(bd, 0.3),
            stroke_width=3)
    svg.put("rect", x=t(84), y=90, width=32 * s, height=40, rx=8, fill=gold, stroke=darken(bd, 0.3), stroke_width=4)
    if gem:
        svg.put("path", d=poly_path([(t(100), 96), (t(110), 108), (t(100), 122), (t(90), 108)]), fill=gem,
                stroke="#ffffff", stroke_width=3)
    else:
        svg.put("circle", cx=t(100), cy=106, r=6, fill=darken(bd, 0.5))
    svg.put("path", d="M %s 50 Q %s 38 %s 38" % (num(t(44)), num(t(70)), num(t(100))), fill="none",
            stroke="#ffffff", stroke_width=7, stroke_linecap="round", opacity=0.45)


CHESTS = {
    "wood": (("#d98a4a", "#b0652e", "#7a3f18"), ("#e0c090", "#b08850", "#6a4a20"), None),
    "silver": (("#dfe6f2", "#a9b4c8", "#6a7488"), ("#ffffff", "#d0d8e6", "#8a94a8"), "#5ad2f0"),
    "gold": (("#fff09a", "#ffc21f", "#c07a00"), ("#ffffff", "#fff3b0", "#c98a00"), "#ff3d52"),
    "gem": (("#9ff7c9", "#20d08a", "#0a7a4a"), ("#fff09a", "#ffc21f", "#9a5a00"), "#ffffff"),
    "mega": (("#d9b0ff", "#8a4dff", "#4a1a9a"), ("#fff09a", "#ffc21f", "#9a5a00"), "#ff3d8e"),
}


def art_chest(kind, sparkles=0):
    body, band, gem = CHESTS[kind]
    svg = Svg(200)
    draw_chest(svg, body, band, gem)
    for x, y, r in ((28, 28, 12), (178, 40, 9), (160, 14, 7))[:sparkles]:
        svg.put("path", d=sparkle_path(x, y, r * 1.6), fill="#ffffff", opacity=0.9)
    return svg


def art_pile(piece, counts, size=200):
    """A pile of coins or gems: rows from the bottom up, one count per row."""
    svg = Svg(size)
    svg.put("ellipse", cx=size / 2, cy=size - 16, rx=size * 0.4, ry=12, fill="#000000", opacity=0.22)
    for row, n in enumerate(counts):
        y = size - 70 - row * 30
        w = 50
        x0 = size / 2 - (n - 1) * w / 2 - 34
        for k in range(n):
            embed(svg, piece(), "translate(%s %s) scale(0.68)" % (num(x0 + k * w), num(y)))
    return svg


def art_booster_crate(big):
    """A crate of the three breakers: hammer, and the row and column arrows."""
    svg = Svg(200)
    svg.put("ellipse", cx=100, cy=186, rx=80, ry=12, fill="#000000", opacity=0.22)
    back = ("#9ad8ff", "#2f8cff", "#0b358a") if not big else ("#ffb8e0", "#ff3d8e", "#9a0a4a")
    svg.put("rect", x=24, y=70, width=152, height=110, rx=16,
            fill=svg.lin(0, 70, 0, 180, [(0, back[0]), (0.5, back[1]), (1, back[2])]), stroke=darken(back[2], 0.3),
            stroke_width=6)
    svg.put("rect", x=36, y=80, width=128, height=14, rx=7, fill="#ffffff", opacity=0.35)
    # hammer
    svg.put("path", d="M 64 56 L 104 116", stroke="#7a3f18", stroke_width=14, stroke_linecap="round")
    svg.put("rect", x=40, y=30, width=52, height=34, rx=8, fill=svg.lin(0, 30, 0, 64, [(0, "#f0f4ff"), (1, "#8a94a8")]),
            stroke="#3a4458", stroke_width=5, transform="rotate(-34 66 47)")
    # arrows
    for (x1, y1, x2, y2) in ((112, 132, 170, 132), (140, 40, 140, 110)):
        svg.put("path", d="M %s %s L %s %s" % (x1, y1, x2, y2), stroke="#ffffff", stroke_width=12,
                stroke_linecap="round")
    svg.put("path", d=poly_path([(176, 132), (160, 120), (160, 144)]), fill="#ffffff")
    svg.put("path", d=poly_path([(140, 30), (128, 46), (152, 46)]), fill="#ffffff")
    if big:
        svg.put("path", d=sparkle_path(30, 40, 18), fill="#fff39a")
        svg.put("path", d=sparkle_path(176, 60, 12), fill="#fff39a")
    return svg


def art_special_pack():
    svg = art_chest("gem")
    embed(svg, art_booster_crate(False), "translate(96 76) scale(0.52)")
    return svg


def art_remove_ads():
    svg = Svg(200)
    svg.put("rect", x=30, y=44, width=140, height=112, rx=18, fill=svg.lin(0, 44, 0, 156, [(0, "#ffffff"),
                                                                                           (1, "#d8d0f0")]),
            stroke="#3a2a9e", stroke_width=6)
    svg.put("path", d=poly_path([(84, 74), (130, 100), (84, 126)]), fill="#3a2a9e", stroke="#3a2a9e",
            stroke_width=6, stroke_linejoin="round")
    svg.put("circle", cx=100, cy=100, r=78, fill="none", stroke="#e0102c", stroke_width=16)
    svg.put("path", d="M 45 45 L 155 155", stroke="#e0102c", stroke_width=16, stroke_linecap="round")
    return svg


def art_special_offer():
    svg = Svg(300, 200)
    svg.put("ellipse", cx=150, cy=186, rx=130, ry=12, fill="#000000", opacity=0.22)
    embed(svg, art_chest("mega"), "translate(70 0) scale(0.9)")
    embed(svg, art_pile(art_gem, [3, 2]), "translate(-10 40) scale(0.7)")
    embed(svg, art_pile(art_coin, [3, 2]), "translate(170 40) scale(0.7)")
    for x, y, r in ((40, 30, 16), (270, 40, 12)):
        svg.put("path", d=sparkle_path(x, y, r * 1.6), fill="#fff39a")
    return svg


def art_star_pass_badge():
    svg = Svg(200)
    svg.put("circle", cx=100, cy=104, r=88, fill="#2a1a66", opacity=0.3)
    svg.put("circle", cx=100, cy=100, r=88, fill=svg.rad(100, 80, 100, [(0, "#ffe3f2"), (0.7, "#ff5aa8"),
                                                                          (1, "#c01a6a")]),
            stroke="#ffffff", stroke_width=8)
    embed(svg, art_pass(), "translate(20 22) scale(1.6)")
    return svg


def art_life_reward():
    svg = Svg(200)
    embed(svg, art_heart(), "translate(20 24) scale(1.6)")
    svg.put("path", d=sparkle_path(170, 40, 18), fill="#fff39a")
    return svg


def art_tile(top, bottom, rim):
    svg = Svg(300, 360)
    svg.put("rect", x=6, y=12, width=288, height=342, rx=34, fill="#2a1a66", opacity=0.25)
    svg.put("rect", x=4, y=4, width=288, height=342, rx=34, fill=svg.lin(0, 4, 0, 346, [(0, top), (1, bottom)]),
            stroke=rim, stroke_width=6)
    svg.put("rect", x=22, y=16, width=252, height=26, rx=13, fill="#ffffff", opacity=0.5)
    return svg


def art_wide_tile():
    svg = Svg(900, 360)
    svg.put("rect", x=6, y=12, width=888, height=342, rx=40, fill="#2a1a66", opacity=0.25)
    svg.put("rect", x=4, y=4, width=888, height=342, rx=40, fill=svg.lin(0, 4, 0, 346, [(0, "#fff3b0"),
                                                                                         (1, "#ffb347")]),
            stroke="#c96a00", stroke_width=7)
    svg.put("rect", x=30, y=18, width=836, height=26, rx=13, fill="#ffffff", opacity=0.55)
    for x, y, r in ((60, 300, 14), (840, 80, 16), (470, 40, 10)):
        svg.put("path", d=sparkle_path(x, y, r * 1.6), fill="#ffffff", opacity=0.8)
    return svg


def art_heading():
    svg = Svg(900, 90)
    svg.put("rect", x=0, y=8, width=900, height=74, rx=37, fill="#5436d6")
    svg.put("rect", x=20, y=14, width=860, height=18, rx=9, fill="#ffffff", opacity=0.25)
    return svg


def art_balance_pill():
    svg = Svg(360, 96)
    svg.put("rect", x=2, y=8, width=356, height=84, rx=42, fill="#1b1050", opacity=0.35)
    svg.put("rect", x=2, y=2, width=356, height=84, rx=42, fill="#2a1a66", stroke="#8a80c8", stroke_width=4)
    return svg


def art_price_gem():
    """The green price button."""
    svg = Svg(240, 90)
    svg.put("rect", x=2, y=8, width=236, height=80, rx=30, fill="#1e6a12")
    svg.put("rect", x=2, y=2, width=236, height=78, rx=30, fill=svg.lin(0, 2, 0, 80, [(0, "#9be85a"),
                                                                                       (1, "#3a9a22")]),
            stroke="#1e6a12", stroke_width=4)
    svg.put("rect", x=18, y=10, width=204, height=18, rx=9, fill="#ffffff", opacity=0.35)
    return svg


def build_art(out):
    for kind in CHESTS:
        out.art("rewards/chest_" + kind, art_chest(kind, sparkles=2 if kind in ("gold", "gem", "mega") else 0))
    out.art("rewards/gold", art_pile(art_coin, [3, 2, 1]))
    out.art("rewards/gem", art_pile(art_gem, [3, 2, 1]))
    out.art("rewards/life", art_life_reward())
    out.art("rewards/star", art_star_icon())
    for n, rows in enumerate(([2], [3, 1], [3, 2], [3, 2, 1], [4, 3, 2]), 1):
        out.art("shop/gem_pack_%d" % n, art_pile(art_gem, rows))
        out.art("shop/gold_pack_%d" % n, art_pile(art_coin, rows))
    out.art("shop/booster_pack_1", art_booster_crate(False))
    out.art("shop/booster_pack_2", art_booster_crate(True))
    out.art("shop/special_pack", art_special_pack())
    out.art("shop/lucky_chest", art_chest("gem", sparkles=3))
    out.art("shop/epic_chest", art_chest("mega", sparkles=3))
    out.art("shop/remove_ads", art_remove_ads())
    out.art("shop/special_offer", art_special_offer())
    out.art("shop/star_pass", art_star_pass_badge())
    out.art("shop/tile", art_tile("#ffffff", "#e6dcff", "#9a86e6"))
    out.art("shop/tile_gold", art_tile("#fff8d6", "#ffd98a", "#c98a00"))
    out.art("shop/tile_pink", art_tile("#ffe9f3", "#ffc0e0", "#d0407a"))
    out.art("shop/wide_tile", art_wide_tile())
    out.art("shop/heading", art_heading())
    out.art("shop/balance", art_balance_pill())
    out.art("shop/price", art_price_gem())


# ---- templates ----------------------------------------------------------------------------------


def price_button(pos, calls, price_id=None, price="", currency="map/icon_gem", product=None, size=(240, 90),
                 name="PriceButton"):
    """The price under a tile: an icon and the price, or the store's price."""
    kids = []
    comps = [text(price, size=40, outline="#1e6a12")]
    if product:
        comps.append({"type": "StorePriceLabel", "productId": product})
        kids.append(ui("Price", (0, 6), (size[0] - 20, 70), comps=comps, id=price_id))
    else:
        kids.append(icon("Currency", currency, (-70, 6), (60, 60)))
        kids.append(ui("Price", (26, 6), (150, 70), comps=comps, id=price_id))
    return ui(name, pos, size, comps=[image("shop/price", raycast=True), button(*calls)], children=kids)


def tile(name, picture, caption, amount_id=None, amount="", price_id=None, price="", calls=(), back="shop/tile",
         currency="map/icon_gem", product=None, pos=(0, 0), translated=False, comps=(), extra=()):
    kids = [
        stretch("Back", comps=[image(back)]),
        label("Caption", caption, (0, 130), (270, 60), size=34, color="#4a3b73", outline=None, translated=translated),
        icon("Picture", picture, (0, 36), (160, 160)),
    ]
    if amount_id or amount:
        kids.append(label("Amount", amount, (0, -70), (270, 50), id=amount_id, size=38, outline="#2a1a66cc"))
    if calls:
        kids.append(price_button((0, -136), calls, price_id=price_id, price=price, currency=currency,
                                 product=product, name=name + "Buy"))
    kids += list(extra)
    return ui(name, pos, (290, 350), comps=list(comps), children=kids)


def heading(title, y, translated=False):
    return ui("Heading" + title.replace(" ", ""), (0, y), (900, 90), comps=[image("shop/heading")], children=[
        label("Title", title, (0, 2), (800, 70), size=44, outline="#2a1a66", translated=translated),
    ])


def row(tiles, y):
    gap = 300
    x0 = -(len(tiles) - 1) * gap / 2
    for k, t in enumerate(tiles):
        t["position"] = [x0 + k * gap, y, 0]
    return tiles


def balance(name, sprite, value_id, x):
    return ui(name, (x, 0), (360, 96), comps=[image("shop/balance")], children=[
        icon("Icon", sprite, (-140, 4), (84, 84)),
        label("Value", "0", (30, 4), (260, 70), id=value_id, size=44),
    ])


def shop_popup():
    w, h = 1000, 1700
    sp = ROOT
    content_h = 3500
    y = content_h / 2 - 30
    items = []
    # the special offer
    y -= 190
    items.append(ui("SpecialOffer", (0, y), (900, 360), children=[
        stretch("Back", comps=[image("shop/wide_tile")]),
        label("Title", "SPECIAL OFFER", (0, 130), (800, 70), size=50, color="#c8102c", outline="#ffffff",
              translated=True),
        icon("Picture", "shop/special_offer", (-160, -10), (390, 260)),
        ui("Goods", (240, 20), (380, 190), children=[
            label(name, t, (0, y), (380, 62), size=38, color="#6a3a00", outline=None, wrap=False, translated=True)
            for name, t, y in (("Gems", "350 Gems", 63), ("Gold", "35000 Gold", 0), ("Chest", "Mega Box", -63))]),
        price_button((240, -120), [(sp, "BuyStoreItem", 8)], price_id="offer_price",
                     product="com.dravogames.zqSpecialOffer", name="SpecialOfferBuy"),
    ]))
    y -= 210
    items.append(heading("Bundles", y, translated=True))
    y -= 230
    free_claim = ui("Claim", (0, -136), (240, 90), id="free_claim",
                    comps=[image("shop/price", raycast=True), button(("#free_gift", "EventReset"))], children=[
                        label("Label", "FREE", (0, 6), (220, 70), size=30, outline="#1e6a12", translated=True)])
    free = tile("FreeGift", "map/daily_chest", "Gift Box", translated=True, back="shop/tile_gold",
                comps=[{"type": "EventTimeDays", "eventName": 1, "EventObje": "#free_claim",
                        "RewardChest": 0}],
                extra=[free_claim, label("Tomorrow", "Tomorrow", (0, -136), (240, 70), size=36, color="#7a5a8a",
                                         outline=None, translated=True)])
    free["id"] = "free_gift"
    # the claim button sits over the "Tomorrow" text and hides once taken
    free["children"] = [free["children"][0], free["children"][1], free["children"][2], free["children"][4],
                        free["children"][3]]
    pass_tile = tile("StarPass", "shop/star_pass", "Star Pass", translated=True, back="shop/tile_pink",
                     calls=[(sp, "OpenStarPassBuyPopup", 7)], product="com.dravogames.zqStarPass",
                     comps=[{"type": "StarPassActivateButton"}])
    pass_tile["children"][1]["components"][1]["fontSize"] = 30  # a long name in some languages stays on one line
    ads_tile = tile("RemoveAds", "shop/remove_ads", "Remove ADS", translated=True,
                    calls=[(sp, "BuyStoreItem", 6)], product="com.dravogames.zqRemoveAds",
                    comps=[{"type": "HideForXalt"}])
    items += row([free, pass_tile, ads_tile], y)
    y -= 230
    items.append(heading("Treasure Box", y, translated=True))
    y -= 230
    items += row([
        tile("LuckyChest", "shop/lucky_chest", "Gem Box", translated=True, price_id="luck_cost",
             calls=[(sp, "OpenBuyPopup", 10)]),
        tile("EpicChest", "shop/epic_chest", "Mega Box", translated=True, price_id="epic_cost",
             calls=[(sp, "OpenBuyPopup", 18)]),
        tile("SpecialPack", "shop/special_pack", "Master Pack", translated=True, price_id="special_cost",
             amount="x5", calls=[(sp, "OpenBuyPopup", 9)]),
    ], y)
    y -= 230
    items.append(heading("BOOSTERS", y, translated=True))
    y -= 230
    items += row([
        tile("BoosterPack1", "shop/booster_pack_1", "Boosters Box", translated=True, amount_id="pack1_amount",
             price_id="pack1_cost", calls=[(sp, "OpenBuyPopup", 16)]),
        tile("BoosterPack2", "shop/booster_pack_2", "Best Value", translated=True, amount_id="pack2_amount",
             price_id="pack2_cost", calls=[(sp, "OpenBuyPopup", 17)], back="shop/tile_gold"),
    ], y)
    y -= 230
    items.append(heading("Gold", y, translated=True))
    for r, ids in enumerate(((1, 2, 3), (4, 5))):
        y -= 230 if r == 0 else 370
        items += row([tile("GoldPack%d" % n, "shop/gold_pack_%d" % n, "Gold", amount_id="gold%d_amount" % n,
                           price_id="gold%d_cost" % n, calls=[(sp, "OpenBuyPopup", 10 + n)],
                           back="shop/tile_gold" if n == 5 else "shop/tile", translated=True) for n in ids], y)
    y -= 230
    items.append(heading("Gems", y, translated=True))
    for r, ids in enumerate(((1, 2, 3), (4, 5))):
        y -= 230 if r == 0 else 370
        items += row([tile("GemPack%d" % n, "shop/gem_pack_%d" % n, "Gems", translated=True,
                           amount_id="gem%d_amount" % n, calls=[(sp, "BuyStoreItem", n)],
                           product="com.dravogames.zqgems%d" % n,
                           back="shop/tile_gold" if n == 4 else "shop/tile") for n in ids], y)
    for it in items:
        if it["name"] == "GemPack4":
            it["children"].append(label("Popular", "Most Popular", (0, 178), (270, 50), size=28, color="#ffffff",
                                        outline="#c8102c", translated=True))

    content = ui("Content", (0, 0), (960, content_h), amin=(0.5, 1), pivot=(0.5, 1), id="content", children=items)
    view = ui("Scroll", (0, -120), (960, 1360), id="scroll",
              comps=[image(color="#00000000", raycast=True), {"type": "ScrollView", "content": "#content"}],
              children=[content])
    children = window_frame("title", "Shop", w, h, [(ROOT, "Close")], translated=True) + [
        ui("Balances", (0, h / 2 - 190), (900, 100), children=[
            balance("Gold", "map/icon_coin", "gold_value", -200),
            balance("Gems", "map/icon_gem", "gem_value", 200),
        ]),
        view,
    ]
    return popup_root("ShopPopup", [{
        "type": "ShopPopup", "GoldValue": "#gold_value", "GemValue": "#gem_value",
        "SpecialPackText": "#special_cost", "LuckChestText": "#luck_cost", "EpicChestText": "#epic_cost",
        "Pack1Text": "#pack1_cost", "Pack1AmountText": "#pack1_amount", "Pack2Text": "#pack2_cost",
        "Pack2AmountText": "#pack2_amount",
        **{"GoldPack%dText" % n: "#gold%d_cost" % n for n in range(1, 6)},
        **{"GoldPack%dAmountText" % n: "#gold%d_amount" % n for n in range(1, 6)},
        **{"GemPack%dAmountText" % n: "#gem%d_amount" % n for n in range(1, 6)},
    }], (w, h), children, window_pos=(0, 0))


def shop_play_popup():
    w, h = 960, 1200
    sp = "#root"
    tiles = []
    for r, ids in enumerate(((1, 2, 3), (4, 5))):
        tiles += row([tile("GemPack%d" % n, "shop/gem_pack_%d" % n, "Gems", translated=True,
                           amount_id="gem%d_amount" % n, calls=[(sp, "BuyStoreItem", n)],
                           product="com.dravogames.zqgems%d" % n) for n in ids], 140 - r * 370)
    children = window_frame("title", "Gems", w, h, [(ROOT, "Close")], translated=True) + [
        ui("Balances", (0, h / 2 - 190), (900, 100), children=[balance("Gems", "map/icon_gem", "gem_value", 0)]),
        ui("Packs", (0, -80), (900, 800), children=tiles),
    ]
    return popup_root("ShopPlayPopup", [{
        "type": "ShopPlayPopup", "GemValue": "#gem_value",
        **{"GemPack%dAmountText" % n: "#gem%d_amount" % n for n in range(1, 6)},
    }], (w, h), children)


def buy_popup():
    w, h = 860, 980
    pictures = [("SpecialPack", "shop/special_pack", "Master Pack"), ("LuckChest", "shop/lucky_chest", "Gem Box"),
                ("EpicChest", "shop/epic_chest", "Mega Box"), ("BoosterPack1", "shop/booster_pack_1", "Boosters Box"),
                ("BoosterPack2", "shop/booster_pack_2", "Boosters Box")]
    pictures += [("GoldPack%d" % n, "shop/gold_pack_%d" % n, "Gold") for n in range(1, 6)]
    kids = []
    for name, sprite, caption in pictures:
        kids.append(ui(name, (0, 120), (400, 420), id=name.lower(), active=False, children=[
            icon("Picture", sprite, (0, 20), (320, 320)),
            label("Caption", caption, (0, -180), (600, 70), size=48, color="#4a3b73", outline=None,
                  translated=True),
        ]))
    children = window_frame("ribbon_title", "Shop", w, h, [(ROOT, "Close")], translated=True) + kids + [
        label("Title", "", (0, 250), (700, 90), id="title", size=60, color="#5436d6", outline=None),
        label("Info", "", (0, 100), (700, 160), id="info", size=44, color="#4a3b73", bold=False, outline=None),
        ui("BuyButton", (0, -300), (420, 150), comps=[image("ui/button_green", raycast=True),
                                                      button((ROOT, "BuyItem"))], children=[
            icon("Gem", "map/icon_gem", (-80, 8), (90, 90), id="icon_gem", active=False),
            icon("Gold", "map/icon_coin", (-80, 8), (90, 90), id="icon_gold", active=False),
            label("Cost", "0", (40, 8), (200, 100), id="cost", size=64, outline="#2a6e15"),
        ]),
    ]
    return popup_root("BuyPopup", [{
        "type": "BuyPopup", "CostText": "#cost", "TitleText": "#title", "InfoText": "#info",
        **{name: "#" + name.lower() for name, _, _ in pictures},
        "IconGem": "#icon_gem", "IconGold": "#icon_gold",
    }], (w, h), children)


def buy_star_pass_popup():
    w, h = 880, 1180
    children = window_frame("title", "Star Pass", w, h, [(ROOT, "Close")], translated=True) + [
        icon("Badge", "shop/star_pass", (0, 300), (300, 300)),
        label("Info", "Unlock the golden row of the pass: a second reward at every tier, all season long.",
              (0, 40), (760, 220), size=42, color="#4a3b73", bold=False, outline=None, translated=True),
        ui("Rewards", (0, -170), (700, 160), children=[
            icon("Chest", "rewards/chest_gold", (-220, 0), (150, 150)),
            icon("Gems", "rewards/gem", (0, 0), (150, 150)),
            icon("Gold", "rewards/gold", (220, 0), (150, 150)),
        ]),
        ui("BuyButton", (0, -400), (460, 150), comps=[image("ui/button_green", raycast=True),
                                                      button((ROOT, "BuyStarPass"))], children=[
            ui("Price", (0, 8), (400, 110), comps=[text("", size=64, outline="#2a6e15"),
                                                   {"type": "StorePriceLabel",
                                                    "productId": "com.dravogames.zqStarPass"}]),
        ]),
    ]
    return popup_root("BuyStarPassPopup", [{"type": "BuyStarPassPopup"}], (w, h), children)


def build(out):
    build_art(out)
    out.resource(SHOP, shop_popup())
    out.resource("Prefabs/Play/Popup/ShopPlayPopup", shop_play_popup())
    out.resource("Prefabs/Map/BuyPopup", buy_popup())
    out.resource("Prefabs/Map/BuyStarPassPopup", buy_star_pass_popup())

#!/usr/bin/env python3
"""Writes the home scene (assets/scenes/Home.json) and the tile templates of its screens
(assets/templates/Home/*.json). The layout lives here so that moving a button is one edit;
run it after a change and commit what it writes."""
import json, os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")

COLORS = {
    "green": ("#4CC35A", "#2E7D32"), "blue": ("#3E8EF7", "#1F5FBF"), "orange": ("#FF9F1C", "#B8660A"),
    "purple": ("#8E5BE8", "#5A34A8"), "red": ("#E8412C", "#8E2414"), "gold": ("#F5B942", "#B7791F"),
    "cream": ("#FFF6E2", "#6E4A26"), "grey": ("#B8B2C4", "#6E6680"), "teal": ("#1FB5A8", "#0E6E66"),
    "pink": ("#FF6FA8", "#B03A6C"),
}
DARK = "#3B2A5A"


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=(0.5, 0.5), anchor_max=None):
    return {"type": "UIRect", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch(pad=0):
    return rect((0, 0), (-2 * pad, -2 * pad), (0, 0), anchor_max=(1, 1))


def img(color="#FFFFFF", radius=0, outline=None, width=3, edge=0, sprite=None, ray=False, alpha=None):
    c = {"type": "UIImage", "color": color, "cornerRadius": radius, "raycastTarget": ray}
    if outline:
        c["outlineWidth"] = width
        c["outlineColor"] = outline
    if edge:
        c["lowerEdge"] = edge
    if sprite:
        c["sprite"] = sprite
    if alpha is not None:
        c["alpha"] = alpha
    return c


def text(t, size=40, color="#FFFFFF", align="Center"):
    return {"type": "UIText", "text": t, "fontSize": size, "color": color, "alignment": align, "bold": True}


def obj(name, comps=(), children=(), active=True, **extra):
    o = {"name": name, "components": list(comps)}
    if children:
        o["children"] = list(children)
    if not active:
        o["active"] = False
    o.update(extra)
    return o


def label(t, size=40, color="#FFFFFF", pos=(0, -3), name="Label", align="Center"):
    return obj(name, [rect(pos, (0, 0), (0, 0), anchor_max=(1, 1)), text(t, size, color, align)])


def icon(sprite, pos, size, name="Icon", anchor=(0.5, 0.5)):
    return obj(name, [rect(pos, size, anchor), img(sprite=sprite)])


def button(name, t, pos, size, scheme="green", anchor=(0.5, 0.5), size_text=None, comps=(), children=(), active=True,
           focus=False, radius=None, text_color="#FFFFFF", text_pos=(0, -3)):
    fill, edge = COLORS[scheme]
    r = radius if radius is not None else min(size) * 0.4
    b = {"type": "UIButton", "lowerEdge": 8}
    if focus:
        b["focusFirst"] = True
    kids = []
    if t is not None:
        kids.append(label(t, size_text or int(size[1] * 0.42), text_color, text_pos))
    kids += list(children)
    return obj(name, [rect(pos, size, anchor), img(fill, r, edge, 3, 8, ray=True), b, {"type": "ButtonSound"}] + list(comps),
               kids, active)


def video_badge(pos=(0, 0), anchor=(1, 0), size=34):
    # The little "watch a video" play mark on the corner of a rewarded button.
    return obj("Video", [rect(pos, (size, size), anchor), img("#FFFFFF", size / 2, "#1F5FBF", 3)],
               [label("▶", int(size * 0.55), "#1F5FBF", (1, 0))])


def panel(name, body, dim=0.6, active=False, comps=()):
    return obj(name, [stretch(), {"type": "UIPanel"}] + list(comps),
               [obj("Dim", [stretch(), img("#1A1030", ray=True, alpha=dim)])] + list(body), active)


def window(name, size, title, scheme="purple", children=(), pos=None):
    fill, edge = COLORS[scheme]
    if pos is None:
        # The top edge (with the title across it) clears the top bar.
        pos = (0, max(0, 138 + size[1] / 2 - 360))
    return obj(name, [rect(pos, size), img("#FFF6E2", 36, "#6E4A26", 4, 10, ray=True)],
               [obj("Title", [rect((0, 0), (size[0] - 160, 70), (0.5, 0), (0.5, 0.5)),
                              img(fill, 30, edge, 3, 8)], [label(title, 40)])] + list(children))


def close_button(name="Close", pos=(-18, 18)):
    return obj(name, [rect(pos, (72, 72), (1, 0), (0.5, 0.5)), img("#FFFFFF", 36, ray=True, sprite="sprites/ui/close.svg"),
                      {"type": "UIButton", "tint": False}, {"type": "ButtonSound"}, {"type": "AndroidBackButton"}])


def counter(name, x, glyph_sprite, value="0"):
    return obj(name, [rect((x, 48), (220, 64), (0, 0)), img("#FFF6E2", 32, "#6E4A26", 3)],
               [obj("Icon", [rect((34, 0), (58, 58), (0, 0.5)), img(sprite=glyph_sprite)]),
                obj("Count", [rect((30, -2), (-80, 0), (0, 0), anchor_max=(1, 1)), text(value, 38, "#4A2E14", "Left")])])


def preview(name, boy, pos, height, anchor=(0.5, 0.5), skin=-1, weapon=-2):
    figure = obj("Figure", [{"type": "SkeletonAnimation", "skeletonDataName": "hero", "startingAnimation": "idle",
                             "startingLoop": True},
                            {"type": "StickFigureRenderer", "style": "boy" if boy else "girl", "screenSpace": True,
                             "sortingLayerName": "UI"}])
    return obj(name, [rect(pos, (height * 0.6, height), anchor), img("#00000000"),
                      {"type": "UIHeroPreview", "isBoy": boy, "skin": skin, "weapon": weapon}], [figure])


# ---------------------------------------------------------------- the home page
def home_panel():
    left = [
        button("SelectLevelButton", None, (90, 200), (120, 110), "blue", (0, 0),
               children=[label("LEVELS", 24, pos=(0, 32)), label("☰", 50, pos=(0, -12), name="Glyph")]),
        button("ShopButton", None, (90, 330), (120, 110), "pink", (0, 0),
               children=[label("SHOP", 26, pos=(0, 32)), label("★", 52, pos=(0, -12), name="Glyph"),
                         obj("Notif", [rect((-8, 8), (30, 30), (1, 0)), img("#E8412C", 15, "#FFFFFF", 3)], active=False)]),
        button("SpinButton", None, (90, 460), (120, 110), "orange", (0, 0),
               children=[label("SPIN", 26, pos=(0, 32)), label("✺", 52, pos=(0, -12), name="Glyph"),
                         obj("Notif", [rect((-8, 8), (30, 30), (1, 0)), img("#E8412C", 15, "#FFFFFF", 3)], active=False)]),
        button("GiftButton", None, (90, 590), (120, 110), "teal", (0, 0),
               children=[label("DAILY", 26, pos=(0, 32)), label("✉", 52, pos=(0, -12), name="Glyph")]),
    ]
    modes = [
        button("ArenaButton", "DUEL", (250, 200), (170, 70), "red", (0, 0), 30),
        button("TsunamiButton", "TSUNAMI", (250, 290), (170, 70), "blue", (0, 0), 28),
        button("TowerButton", "TOWER", (250, 380), (170, 70), "purple", (0, 0), 30),
    ]
    offers = [
        button("CoinAdsButton", None, (-110, 240), (170, 84), "gold", (1, 0),
               children=[icon("sprites/ui/icon_coin.svg", (38, 0), (50, 50), anchor=(0, 0.5)),
                         label("+1500", 30, pos=(26, -3), name="Amount"), video_badge((-4, 4))]),
        button("HeartAdsButton", None, (-110, 340), (170, 84), "red", (1, 0),
               children=[icon("sprites/ui/icon_heart.svg", (38, 0), (50, 50), anchor=(0, 0.5)),
                         label("+2", 32, pos=(26, -3)), video_badge((-4, 4))]),
        button("MagnetAdsButton", None, (-110, 440), (170, 84), "blue", (1, 0),
               children=[icon("sprites/ui/icon_magnet.svg", (38, 0), (50, 50), anchor=(0, 0.5)),
                         label("+90s", 30, pos=(26, -3)), video_badge((-4, 4))]),
        button("SkipAdsButton", None, (-110, 540), (170, 84), "purple", (1, 0),
               children=[icon("sprites/ui/icon_skip.svg", (38, 0), (50, 50), anchor=(0, 0.5)),
                         label("SKIP", 30, pos=(26, -3)), video_badge((-4, 4))]),
        button("SpecialPackButton", None, (-150, 130), (270, 64), "pink", (1, 0),
               children=[label("SPECIAL", 24, pos=(0, -14)), label("00h 59m", 24, pos=(0, 14), name="Time")]),
    ]
    result = [
        obj("LevelText", [rect((0, 140), (600, 70), (0.5, 0)), text("Lv.01", 56, DARK)]),
        obj("CompletedBanner", [rect((0, 150), (640, 96), (0.5, 0)), img("#F5B942", 46, "#B7791F", 4, 10)],
            [label("LEVEL COMPLETE!", 52, "#FFFFFF", (0, -4)),
             obj("CoinResult", [rect((0, 80), (260, 60), (0.5, 1)), img("#FFF6E2", 30, "#6E4A26", 3)],
                 [icon("sprites/ui/icon_coin.svg", (34, 0), (46, 46), anchor=(0, 0.5)),
                  obj("Text", [rect((24, -2), (-60, 0), (0, 0), anchor_max=(1, 1)), text("+0", 36, "#4A2E14")])])],
            active=False),
        obj("FailedBanner", [rect((0, 150), (560, 96), (0.5, 0)), img("#8E8AA0", 46, "#4A4560", 4, 10)],
            [label("LEVEL FAILED", 52)], active=False),
        obj("UnlockNewWord", [rect((0, 300), (420, 50), (0.5, 0)), img("#8E5BE8", 24, "#5A34A8", 3)],
            [label("New word unlocked!", 30)], active=False),
    ]
    skins = [
        button("SkinPrevious", "‹", (450, 340), (76, 96), "cream", (0, 0), 70, text_color=DARK),
        button("SkinNext", "›", (830, 340), (76, 96), "cream", (0, 0), 70, text_color=DARK),
        button("SkinSelectButton", "SELECT", (0, -175), (200, 64), "blue", (0.5, 1), 30, active=False),
        button("SkinBuyButton", "XAP", (-122, -175), (236, 64), "orange", (0.5, 1), 20, active=False),
        button("SkinTryButton", None, (122, -175), (200, 64), "green", (0.5, 1), active=False,
               children=[label("TRY", 30, pos=(-10, -3)), video_badge((-4, 4))]),
        button("SkinGetButton", None, (0, -178), (200, 64), "green", (0.5, 1), active=False,
               children=[label("GET", 30, pos=(-10, -3)), video_badge((-4, 4))]),
    ]
    bottom = [
        button("PlayButton", "Lv.1", (0, -70), (360, 120), "green", (0.5, 1), 56, active=False, focus=True),
        button("DoubleReward", None, (0, -74), (400, 116), "orange", (0.5, 1), active=False, focus=True,
               children=[icon("sprites/ui/icon_coin.svg", (50, 0), (60, 60), anchor=(0, 0.5)),
                         obj("Amount", [rect((20, -3), (-70, 0), (0, 0), anchor_max=(1, 1)), text("+ 0", 48)]),
                         video_badge((-4, 4), size=44)]),
        button("TapToPlayButton", "Lv.2", (320, -80), (190, 74), "green", (0.5, 1), 34, active=False),
        obj("Hand", [rect((215, -40), (60, 60), (0.5, 1)), text("☛", 56, DARK)], active=False),
        obj("Confetti", [stretch(), {"type": "ConfettiView"}], active=False),
    ]
    return obj("HomePanel", [stretch(), {"type": "UIPanel"},
                             {"type": "MainMenuManager",
                              "completedObjects": "Canvas/HomePanel/CompletedBanner",
                              "failedObject": "Canvas/HomePanel/FailedBanner",
                              "playButton": "Canvas/HomePanel/PlayButton",
                              "tapToPlayButton": "Canvas/HomePanel/TapToPlayButton",
                              "confetti": "Canvas/HomePanel/Confetti",
                              "doubleReward": "Canvas/HomePanel/DoubleReward",
                              "doubleRewardText": "Canvas/HomePanel/DoubleReward/Amount",
                              "selectLevelBtn": "Canvas/HomePanel/SelectLevelButton",
                              "dailyRewardPopup": "Canvas/DailyPanel",
                              "handParentNextTut": "Canvas/HomePanel/Hand",
                              "unlockNewSkin": "Canvas/HomePanel/UnlockNewWord",
                              "specialSkin": "Canvas/SpecialSkinPanel",
                              "wordCompletedPopup": "Canvas/WordCompletedPanel",
                              "timePackOfferText": "Canvas/HomePanel/SpecialPackButton/Time",
                              "timePackOfferTextOnPanel": "Canvas/SpecialSkinPanel/Window/Time",
                              "levelText": "Canvas/HomePanel/LevelText",
                              "coinAdsText": "Canvas/HomePanel/CoinAdsButton/Amount",
                              "timeMagnetText": "Canvas/TopBar/Magnet/Count",
                              "coinText": "Canvas/TopBar/Coins/Count",
                              "heartText": "Canvas/TopBar/Hearts/Count",
                              "coinResultText": "Canvas/HomePanel/CompletedBanner/CoinResult/Text",
                              "coinAdsButton": "Canvas/HomePanel/CoinAdsButton",
                              "heartAdsButton": "Canvas/HomePanel/HeartAdsButton",
                              "magnetAdsButton": "Canvas/HomePanel/MagnetAdsButton",
                              "skipAdsButton": "Canvas/HomePanel/SkipAdsButton",
                              "specialPackButton": "Canvas/HomePanel/SpecialPackButton",
                              "arenaButton": "Canvas/HomePanel/ArenaButton",
                              "tsunamiButton": "Canvas/HomePanel/TsunamiButton",
                              "towerButton": "Canvas/HomePanel/TowerButton"},
                             {"type": "HomeSkinUI",
                              "playerFire": "Fire Hero", "playerIce": "Ice Hero",
                              "previousButton": "Canvas/HomePanel/SkinPrevious",
                              "nextButton": "Canvas/HomePanel/SkinNext",
                              "SelectButton": "Canvas/HomePanel/SkinSelectButton",
                              "BuyButton": "Canvas/HomePanel/SkinBuyButton",
                              "TryButton": "Canvas/HomePanel/SkinTryButton",
                              "GetButton": "Canvas/HomePanel/SkinGetButton",
                              "skinShopButton": "Canvas/HomePanel/ShopButton",
                              "skinShopNotif": "Canvas/HomePanel/ShopButton/Notif",
                              "spinButton": "Canvas/HomePanel/SpinButton",
                              "spinNotif": "Canvas/HomePanel/SpinButton/Notif",
                              "giftButton": "Canvas/HomePanel/GiftButton",
                              "selectLevelButton": "Canvas/HomePanel/SelectLevelButton"}],
               left + modes + offers + result + skins + bottom)


# ---------------------------------------------------------------- popups
def level_select():
    return panel("LevelSelectPanel", [window("Window", (1040, 570), "SELECT LEVEL", "blue", [
        close_button(),
        obj("Count", [rect((60, 80), (300, 44), (0, 0), (0, 0.5)), text("0/50", 32, DARK, "Left")]),
        obj("Page", [rect((-60, 80), (300, 44), (1, 0), (1, 0.5)), text("1 / 5", 32, DARK, "Right")]),
        obj("Grid", [rect((0, 30), (950, 400))]),
        button("Left", "‹", (50, 30), (76, 110), "cream", (0, 0.5), 70, text_color=DARK),
        button("Right", "›", (-50, 30), (76, 110), "cream", (1, 0.5), 70, text_color=DARK),
    ])], comps=[{"type": "SelectLevelPanel", "levelCountText": "Canvas/LevelSelectPanel/Window/Count",
                 "pageText": "Canvas/LevelSelectPanel/Window/Page", "grid": "Canvas/LevelSelectPanel/Window/Grid",
                 "leftButton": "Canvas/LevelSelectPanel/Window/Left", "rightButton": "Canvas/LevelSelectPanel/Window/Right",
                 "closeButton": "Canvas/LevelSelectPanel/Window/Close"}])


def toggle(name, label_text, y, on_sprite, off_sprite):
    return obj(name, [rect((0, y), (460, 90)), img("#FFFFFF", 26, "#6E4A26", 3, ray=True),
                      {"type": "UIToggle", "isOn": True, "checkmark": f"Canvas/SettingPanel/Window/{name}/On"}],
               [obj("Off", [rect((50, 0), (70, 70), (0, 0.5)), img(sprite=off_sprite)]),
                # Over the crossed-out picture, on a white disc that hides it.
                obj("On", [rect((50, 0), (78, 78), (0, 0.5)), img("#FFFFFF", 39)],
                    [obj("Icon", [stretch(4), img(sprite=on_sprite)])]),
                obj("Label", [rect((40, -2), (-100, 0), (0, 0), anchor_max=(1, 1)), text(label_text, 36, DARK)])])


def settings():
    return panel("SettingPanel", [window("Window", (620, 500), "SETTINGS", "purple", [
        close_button(),
        toggle("Music", "MUSIC", -80, "sprites/ui/icon_music_on.svg", "sprites/ui/icon_music_off.svg"),
        toggle("Sound", "SOUND", 30, "sprites/ui/icon_sound_on.svg", "sprites/ui/icon_sound_off.svg"),
        toggle("Vibration", "VIBRATION", 140, "sprites/ui/icon_vibrate_on.svg", "sprites/ui/icon_vibrate_off.svg"),
    ])], comps=[{"type": "SettingStartGame", "popup": "Canvas/SettingPanel", "closeButton": "Canvas/SettingPanel/Window/Close",
                 "musicToggle": "Canvas/SettingPanel/Window/Music", "soundToggle": "Canvas/SettingPanel/Window/Sound",
                 "vibrationToggle": "Canvas/SettingPanel/Window/Vibration"}])


def shop():
    P = "Canvas/SkinPanel/Window/"
    tabs = []
    for i, (name, title, scheme) in enumerate([("Premium", "PREMIUM", "pink"), ("Rescue", "RESCUE", "teal"),
                                                ("Coin", "COIN", "gold"), ("Sword", "SWORD", "blue")]):
        tabs.append(button(f"Tab{name}", title, (-322 + i * 215, 80), (200, 62), scheme, (0.5, 0), 28,
                           children=[obj("Notif", [rect((-6, 6), (26, 26), (1, 0)), img("#E8412C", 13, "#FFFFFF", 3)],
                                         active=False),
                                     obj("Selected", [rect((0, 10), (150, 8), (0.5, 1)), img("#FFFFFF", 4)], active=False)]))
    lists = [obj(f"{n}List", [rect((240, 20), (640, 360))], active=False) for n in ("Premium", "Rescue", "Coin", "Sword")]
    side = [
        obj("PreviewBack", [rect((-350, -10), (340, 360)), img("#F4E6C8", 30, "#C99E68", 3)]),
        preview("PreviewFire", True, (-415, 10), 200),
        preview("PreviewIce", False, (-285, 10), 200),
        obj("Info", [rect((-350, 145), (330, 40)), text("", 24, DARK)]),
    ]
    buttons = [
        button("SelectButton", "SELECT", (-350, -52), (260, 70), "blue", (0.5, 1), 32),
        button("TryButton", None, (-350, -52), (260, 70), "green", (0.5, 1),
               children=[label("TRY SKIN", 26, pos=(-14, -3)), video_badge((-4, 4))]),
        button("GetAdsButton", None, (240, -52), (260, 70), "teal", (0.5, 1),
               children=[label("GET", 32, pos=(-14, -3)), video_badge((-4, 4))]),
        button("GetPremiumButton", "GET PREMIUM", (240, -52), (260, 70), "pink", (0.5, 1), 28),
        button("BuyRandomButton", None, (240, -52), (300, 70), "gold", (0.5, 1),
               children=[label("RANDOM", 26, pos=(0, -14)),
                         obj("Cost", [rect((0, 14), (0, 0), (0, 0), anchor_max=(1, 1)), text("20000", 26)])]),
    ]
    coin_request = panel("CoinRequest", [window("Window", (560, 320), "NOT ENOUGH COINS", "gold", [
        close_button(),
        obj("Text", [rect((0, -10), (480, 60)), text("Watch a video for coins?", 30, DARK)]),
        button("Watch", None, (0, -40), (300, 80), "green", (0.5, 1),
               children=[icon("sprites/ui/icon_coin.svg", (40, 0), (48, 48), anchor=(0, 0.5)),
                         label("+1500", 34, pos=(10, -3), name="Amount"), video_badge((-4, 4))]),
    ])], comps=[{"type": "CoinRequestPopup", "watchButton": P + "CoinRequest/Window/Watch",
                 "amountText": P + "CoinRequest/Window/Watch/Amount", "closeButton": P + "CoinRequest/Window/Close"}])
    return panel("SkinPanel", [window("Window", (1180, 580), "SKIN SHOP", "pink",
                                      [close_button()] + tabs + lists + side + buttons + [coin_request])],
                 comps=[{"type": "SkinShopMgr",
                         "togglePremiun": P + "TabPremium", "toggleRescue": P + "TabRescue", "toggleCoin": P + "TabCoin",
                         "toggleWeapon": P + "TabSword", "premiumScroll": P + "PremiumList", "rescueScroll": P + "RescueList",
                         "coinScroll": P + "CoinList", "swordScroll": P + "SwordList",
                         "premiumTabNotif": P + "TabPremium/Notif", "rescueTabNotif": P + "TabRescue/Notif",
                         "coinTabNotif": P + "TabCoin/Notif", "weaponTabNotif": P + "TabSword/Notif",
                         "playerFire": P + "PreviewFire", "playerIce": P + "PreviewIce", "infoText": P + "Info",
                         "buyRandomButton": P + "BuyRandomButton", "skinCostText": P + "BuyRandomButton/Cost",
                         "tryButton": P + "TryButton", "selectButton": P + "SelectButton", "getAdsButton": P + "GetAdsButton",
                         "getPremiumButton": P + "GetPremiumButton", "closeSkinShopPopupButton": P + "Close",
                         "coinRequest": P + "CoinRequest"}])


def wheel():
    P = "Canvas/SpinPanel/Window/"
    reward = panel("RewardPanel", [window("Window", (560, 420), "YOU WON", "orange", [
        obj("Picture", [rect((0, -50), (110, 110)), img(sprite="sprites/ui/icon_coin.svg")]),
        obj("Text", [rect((0, 30), (480, 60)), text("", 40, DARK)]),
        button("X2", None, (0, -50), (320, 84), "green", (0.5, 1), focus=True,
               children=[label("x2", 38, pos=(-80, -3)), obj("Amount", [rect((40, -3), (0, 0), (0, 0), anchor_max=(1, 1)),
                                                                         text("+0", 34)]), video_badge((-4, 4))]),
        button("NoThanks", "TAKE", (0, 40), (220, 60), "cream", (0.5, 1), 30, text_color=DARK),
        button("GetSkin", "GET SKIN", (0, -50), (320, 84), "pink", (0.5, 1), 36, focus=True),
    ])], dim=0.5)
    return panel("SpinPanel", [window("Window", (900, 580), "LUCKY SPIN", "orange", [
        close_button(),
        obj("Wheel", [rect((-150, 30), (460, 460)), {"type": "WheelView"}]),
        obj("Pointer", [rect((-150, -200), (54, 64)), {"type": "WheelPointer"}]),
        preview("PreviewFire", True, (230, -14), 190),
        preview("PreviewIce", False, (330, -14), 190),
        obj("Time", [rect((270, 118), (300, 60)), img("#3B2A5A", 28)],
            [obj("Text", [rect((0, -2), (0, 0), (0, 0), anchor_max=(1, 1)), text("02:00:00", 34)])]),
        button("SpinFree", "SPIN FREE", (270, -80), (280, 90), "green", (0.5, 1), 36, focus=True),
        button("SpinAds", None, (270, -80), (280, 90), "blue", (0.5, 1), focus=True,
               children=[label("SPIN", 38, pos=(-14, -3)), video_badge((-4, 4), size=40)]),
        reward,
    ])], comps=[{"type": "SpinManager", "Circle": P + "Wheel", "timeObject": P + "Time", "timePackOfferText": P + "Time/Text",
                 "btnSpin": P + "SpinFree", "btnSpinAds": P + "SpinAds", "closeButton": P + "Close",
                 "playerFire": P + "PreviewFire", "playerIce": P + "PreviewIce",
                 "RewardPanel": P + "RewardPanel", "x2Btn": P + "RewardPanel/Window/X2",
                 "nothanksBtn": P + "RewardPanel/Window/NoThanks", "getSkinBtn": P + "RewardPanel/Window/GetSkin",
                 "imgReward": P + "RewardPanel/Window/Picture", "txtReward": P + "RewardPanel/Window/Text",
                 "valueCoinXRewardText": P + "RewardPanel/Window/X2/Amount"}])


def daily():
    P = "Canvas/DailyPanel/Window/"
    days = []
    for i in range(7):
        big = i == 6
        x = -330 + i * 220 if i < 4 else (-300, -90, 180)[i - 4]
        y = -80 if i < 4 else 110
        days.append(obj(f"Day{i + 1}", [rect((x, y), (280 if big else 190, 170)),
                                          img("#FFFFFF", 24, "#C99E68", 3),
                                          {"type": "DayOfReward", "idDay": i}],
                        [obj("Frame", [rect((0, 0), (8, 8), (0, 0), anchor_max=(1, 1)), img("#FFD23F", 28, "#B7791F", 5)],
                             active=False),
                         obj("DayName", [rect((0, 22), (0, 34), (0, 0), (0.5, 0.5), (1, 0)), text(f"DAY {i + 1}", 26, DARK)]),
                         obj("Picture", [rect((0, -6), (70, 70)), img(sprite="sprites/ui/icon_coin.svg")]),
                         obj("Amount", [rect((0, -24), (0, 34), (0, 1), (0.5, 0.5), (1, 1)), text("", 26, "#4A2E14")]),
                         obj("Claimed", [stretch(), img("#2E7D32", 24, alpha=0.55)], [label("✔", 80)], active=False)]))
    return panel("DailyPanel", [window("Window", (1000, 575), "DAILY REWARD", "teal", days + [
        obj("Notice", [rect((0, 210), (600, 40)), text("", 30, "#8E2414")]),
        button("Claim", "CLAIM", (-150, -40), (240, 76), "green", (0.5, 1), 34, focus=True),
        button("ClaimX2", None, (150, -40), (280, 76), "orange", (0.5, 1), focus=True,
               children=[label("CLAIM x2", 32, pos=(-14, -3)), video_badge((-4, 4))]),
        button("ClaimSkin", "GET SKIN", (150, -40), (280, 76), "pink", (0.5, 1), 32, focus=True),
    ])], comps=[{"type": "DailyRewards",
                              "listDay": [P + f"Day{i + 1}" for i in range(7)],
                              "btnClaim": P + "Claim", "btnClaimX2": P + "ClaimX2", "btnClaimSkin": P + "ClaimSkin",
                              "noticeText": P + "Notice"}])


def new_skin():
    P = "Canvas/NewSkinPanel/Window/"
    return panel("NewSkinPanel", [window("Window", (620, 560), "NEW SKIN", "pink", [
        obj("Glow", [rect((0, 10), (300, 300)), img("#FFD23F", 150, alpha=0.35)]),
        preview("PreviewFire", True, (-70, 40), 240),
        preview("PreviewIce", False, (70, 40), 240),
        button("Get", None, (0, -50), (300, 84), "green", (0.5, 1), focus=True,
               children=[label("GET IT", 36, pos=(-14, -3)), video_badge((-4, 4))]),
        button("Back", "NO THANKS", (0, 40), (240, 56), "cream", (0.5, 1), 26, text_color=DARK,
               comps=[{"type": "AndroidBackButton"}]),
    ])], comps=[{"type": "NewSkinUI", "titleText": P + "Title", "getButton": P + "Get", "backButton": P + "Back",
                 "playerFire": P + "PreviewFire", "playerIce": P + "PreviewIce"}])


def special_skin():
    P = "Canvas/SpecialSkinPanel/Window/"
    return panel("SpecialSkinPanel", [window("Window", (660, 560), "SPECIAL SKIN", "purple", [
        close_button(),
        preview("PreviewFire", True, (-150, 20), 230),
        preview("PreviewIce", False, (-40, 20), 230),
        obj("Sword", [rect((150, 0), (120, 200)), {"type": "SwordView"}]),
        obj("Time", [rect((0, 130), (300, 44)), text("00h 59m", 30, DARK)]),
        button("Try", None, (0, -50), (320, 84), "green", (0.5, 1), focus=True,
               children=[label("TRY FOR 1 LEVEL", 28, pos=(-14, -3)), video_badge((-4, 4))]),
    ])], comps=[{"type": "SpecialPack", "playerFire": P + "PreviewFire", "playerIce": P + "PreviewIce",
                 "swordView": P + "Sword", "tryButton": P + "Try", "closeButton": P + "Close"}])


def word_completed():
    P = "Canvas/WordCompletedPanel/Window/"
    R = P + "Rewards/"

    def badge(name, sprite, y, value):
        return obj(name, [rect((0, y), (240, 80)), img("#FFF6E2", 40, "#6E4A26", 4)],
                   [icon(sprite, (40, 0), (60, 60), anchor=(0, 0.5)),
                    obj("Text", [rect((30, -2), (-70, 0), (0, 0), anchor_max=(1, 1)), text(value, 44, "#4A2E14")])],
                   active=False)
    rewards = obj("Rewards", [rect((0, -50), (10, 10))], [
        badge("Coin", "sprites/ui/icon_coin.svg", -20, "+0"),
        badge("Heart", "sprites/ui/icon_heart.svg", -20, "+0"),
        badge("Magnet", "sprites/ui/icon_magnet.svg", -20, "0s"),
        obj("Skill", [rect((0, -30), (70, 140))], [obj("Sword", [rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1)),
                                                                 {"type": "SwordView"}])], active=False),
        obj("Skin", [rect((0, -80), (220, 130)), img("#FFFFFF", 30, "#C99E68", 3, alpha=0.9)],
            [preview("Fire", True, (-45, 0), 120), preview("Ice", False, (45, 0), 120)], active=False),
    ])
    return panel("WordCompletedPanel", [window("Window", (760, 500), "WORD COMPLETE!", "green", [
        obj("Word", [rect((0, -180), (640, 64)), text("KILLER", 60, "#2E7D32")]),
        obj("Box", [rect((0, 40), (200, 166)), img(sprite="sprites/word/box_closed.svg"),
                    {"type": "SkeletonAnimation", "skeletonDataName": "word_box", "startingAnimation": "close",
                     "startingLoop": True}]),
        rewards,
        button("Open", "OPEN", (0, -45), (300, 84), "green", (0.5, 1), 40, focus=True),
        button("OpenWithAds", None, (0, -45), (340, 84), "blue", (0.5, 1), focus=True, active=False,
               children=[label("OPEN ANOTHER", 30, pos=(-14, -3)), video_badge((-4, 4))]),
        button("GetWithAds", None, (0, -45), (320, 84), "orange", (0.5, 1), focus=True, active=False,
               children=[icon("sprites/ui/icon_coin.svg", (46, 0), (54, 54), anchor=(0, 0.5)),
                         obj("Amount", [rect((24, -3), (0, 0), (0, 0), anchor_max=(1, 1)), text("+0", 38)]),
                         video_badge((-4, 4))]),
        button("NoThanks", "No, thanks", (0, 40), (240, 60), "cream", (0.5, 1), 28, text_color=DARK, active=False,
               comps=[{"type": "AndroidBackButton"}]),
    ])], comps=[{"type": "WordCompletedController", "wordDisplayText": P + "Word", "boxSkeleton": P + "Box",
                 "rewardCoin": R + "Coin", "rewardHeart": R + "Heart", "rewardMagnet": R + "Magnet",
                 "rewardSkill": R + "Skill", "rewardSkin": R + "Skin",
                 "rewardCoinText": R + "Coin/Text", "rewardHeartText": R + "Heart/Text",
                 "rewardMagnetText": R + "Magnet/Text",
                 "openButton": P + "Open", "openWithAdsButton": P + "OpenWithAds",
                 "getWithAdsButton": P + "GetWithAds", "noThanksButton": P + "NoThanks",
                 "adsRewardValueText": P + "GetWithAds/Amount", "adsRewardItemImage": P + "GetWithAds/Icon"}])


def pages():
    def page(name, panels, default=False, ignore=()):
        c = {"type": "GameTool.UIPage", "name": name, "panels": panels}
        if default:
            c["default_page"] = True
        if ignore:
            c["ignoring_panels"] = list(ignore)
        return obj(name, [c])
    home = "Canvas/HomePanel"
    return obj("Pages", [], [
        page("HomePage", [home], True),
        page("LevelSelectPage", ["Canvas/LevelSelectPanel"], ignore=[home]),
        page("SettingPage", ["Canvas/SettingPanel"], ignore=[home]),
        page("SkinPage", ["Canvas/SkinPanel"], ignore=[home]),
        page("SpinPage", ["Canvas/SpinPanel"], ignore=[home]),
        page("NewSkinPage", ["Canvas/NewSkinPanel"], ignore=[home]),
    ])


def top_bar():
    return obj("TopBar", [rect((0, 0), (0, 96), (0, 0), (0.5, 0), (1, 0)), img(DARK)], [
        counter("Coins", 150, "sprites/ui/icon_coin.svg"),
        counter("Hearts", 390, "sprites/ui/icon_heart.svg"),
        counter("Magnet", 630, "sprites/ui/icon_magnet.svg", "00:00"),
        obj("Settings", [rect((-60, 48), (72, 72), (1, 0)), img("#8E5BE8", 36, "#FFFFFF", 3, 6, ray=True),
                         {"type": "UIButton", "lowerEdge": 6}, {"type": "ButtonSound"}, {"type": "HomeSetting"}],
            [label("⚙", 48, pos=(0, -3))]),
    ])


def world():
    def shape(name, pos, comp):
        return {"name": name, "position": list(pos), "components": [comp]}
    def sr(shape_, color, layer, order, **kw):
        d = {"type": "ShapeRenderer", "shape": shape_, "fillColor": color, "sortingLayerName": layer, "sortingOrder": order}
        d.update(kw)
        return d
    items = [
        {"name": "Main Camera", "components": [{"type": "Camera", "orthographicSize": 5.6, "backgroundColor": "#F4E6C8"}]},
        {"name": "AudioManager", "components": [{"type": "GameTool.AudioManager"}]},
        {"name": "Toast", "components": [{"type": "ToastMgr"}, {"type": "ToastView"}]},
        shape("Backdrop", (0, 0), sr("Rect", "#F4E6C8", "Background", -10, size=[40, 30])),
    ]
    for i, x in enumerate((-7.6, -2.9, 2.9, 7.6)):
        items.append(shape(f"Pillar {i + 1}", (x, 0.6), sr("RoundedRect", "#EAD5AD", "Background", -5, size=[1.3, 10],
                                                           cornerRadius=0.3)))
    items += [
        shape("Arch", (0, 4.9), sr("RoundedRect", "#E3C99A", "Background", -4, size=[20, 1.1], cornerRadius=0.4)),
        shape("Glow Fire", (-1.3, -1.0), sr("Circle", "#E8412C", "Background", -3, radius=1.6, alpha=0.2)),
        shape("Glow Ice", (1.3, -1.0), sr("Circle", "#2D8CF0", "Background", -3, radius=1.6, alpha=0.2)),
        shape("Floor", (0, -4.0), sr("RoundedRect", "#C99E68", "Ground", 0, size=[22, 3.6], outlineColor="#6E4A26",
                                     outlineWidth=3, cornerRadius=0.15)),
        {"name": "Fire Hero", "position": [-1.3, -2.2], "scale": [2.3, 2.3],
         "components": [{"type": "SkeletonAnimation", "skeletonDataName": "hero", "startingAnimation": "idle",
                         "startingLoop": True},
                        {"type": "StickFigureRenderer", "style": "boy", "sortingLayerName": "Player", "sortingOrder": 10}]},
        {"name": "Ice Hero", "position": [1.3, -2.2], "scale": [-2.3, 2.3],
         "components": [{"type": "SkeletonAnimation", "skeletonDataName": "hero", "startingAnimation": "idle",
                         "startingLoop": True},
                        {"type": "StickFigureRenderer", "style": "girl", "sortingLayerName": "Player", "sortingOrder": 10}]},
    ]
    return items


def canvas():
    reward_layer = obj("RewardLayer", [stretch()], [obj("BadgePoint", [rect((0, 330), (10, 10), (0.5, 0))])], active=False)
    return obj("Canvas", [{"type": "UICanvas", "sortingLayerName": "UI"}, {"type": "GameTool.UIManager"},
                          {"type": "vx.UIFocusNavigator"} if False else {"type": "UIFocusNavigator"},
                          {"type": "AddItemEffectManager", "rewardItemPanel": "Canvas/RewardLayer",
                           "itemRewardUIRect": "Canvas/RewardLayer/BadgePoint",
                           "coinBarTarget": "Canvas/TopBar/Coins/Icon", "heartBarTarget": "Canvas/TopBar/Hearts/Icon",
                           "magnetBarTarget": "Canvas/TopBar/Magnet/Icon", "canvasForUI": "Canvas"}],
               [pages(), home_panel(), level_select(), settings(), shop(), wheel(), daily(), new_skin(), special_skin(), word_completed(),
                top_bar(), reward_layer])


def level_tile():
    return obj("LevelTile", [rect((0, 0), (150, 160)), img("#3E8EF7", 30, "#1F5FBF", 3, 10, ray=True),
                             {"type": "UIButton", "lowerEdge": 10}, {"type": "ButtonSound"},
                             {"type": "ItemSelectLevelController", "numberText": "Number",
                              "lockObject": "Lock", "wonObject": "Won",
                              "rescueIcon": "Rescue", "darkNightIcon": "DarkNight",
                              "boomIcon": "Boom", "currentFrame": "Current"}],
               [obj("Current", [rect((0, 0), (14, 14), (0, 0), anchor_max=(1, 1)), img("#FFD23F", 36, "#B7791F", 5)],
                    active=False),
                obj("Number", [rect((0, -8), (0, 0), (0, 0), anchor_max=(1, 1)), text("1", 64)]),
                obj("Lock", [rect((0, -4), (80, 80)), img(sprite="sprites/ui/icon_lock.svg")], active=False),
                obj("Won", [rect((-6, -8), (44, 44), (1, 1), (1, 1)), img("#4CC35A", 22, "#FFFFFF", 3)],
                    [label("✔", 28, pos=(0, -1))], active=False),
                obj("Rescue", [rect((8, 8), (48, 48), (0, 0), (0, 0)), img(sprite="sprites/ui/icon_rescue.svg")], active=False),
                obj("DarkNight", [rect((8, 8), (48, 48), (0, 0), (0, 0)), img(sprite="sprites/ui/icon_moon.svg")],
                    active=False),
                obj("Boom", [rect((8, 8), (48, 48), (0, 0), (0, 0)), img(sprite="sprites/objects/bomb.svg")], active=False)])


def skin_tile():
    return obj("SkinTile", [rect((0, 0), (170, 160)), img("#FFFFFF", 24, "#C99E68", 4, 8, ray=True),
                            {"type": "UIButton", "lowerEdge": 8, "tint": False}, {"type": "ButtonSound"},
                            {"type": "SkinShopItem", "playerFire": "Fire", "playerIce": "Ice",
                             "swordView": "Sword", "lockObject": "Lock",
                             "unlockLevelInfoText": "LevelInfo", "notifObj": "Notif",
                             "selectedFrame": "Selected", "clickedFrame": "Clicked",
                             "checkEquipImage": "Check"}],
               [obj("Clicked", [rect((0, 0), (10, 10), (0, 0), anchor_max=(1, 1)), img("#FFD23F", 28, "#FF9F1C", 5)],
                    active=False),
                obj("Selected", [rect((0, 0), (4, 4), (0, 0), anchor_max=(1, 1)), img("#BFF0C6", 26, "#2E7D32", 5)],
                    active=False),
                preview("Fire", True, (-34, 0), 118),
                preview("Ice", False, (34, 0), 118),
                obj("Sword", [rect((0, 0), (70, 150)), {"type": "SwordView"}], active=False),
                obj("Lock", [rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1)), img("#3B2A5A", 24, alpha=0.25)],
                    [obj("Icon", [rect((26, 26), (44, 44), (0, 0)), img(sprite="sprites/ui/icon_lock.svg")])], active=False),
                obj("LevelInfo", [rect((0, -16), (0, 30), (0, 1), (0.5, 0.5), (1, 1)), text("", 16, "#3B2A5A")]),
                obj("Notif", [rect((-8, 8), (26, 26), (1, 0)), img("#E8412C", 13, "#FFFFFF", 3)], active=False),
                obj("Check", [rect((-8, -8), (40, 40), (1, 1), (1, 1)), img("#4CC35A", 20, "#FFFFFF", 3)],
                    [label("✔", 26, pos=(0, -1))], active=False)])


def main():
    scene = {"objects": world() + [canvas()]}
    with open(os.path.join(ROOT, "scenes", "Home.json"), "w") as f:
        json.dump(scene, f, indent=1, ensure_ascii=False)
        f.write("\n")
    os.makedirs(os.path.join(ROOT, "templates", "Home"), exist_ok=True)
    for name, doc in (("LevelTile", level_tile()), ("SkinTile", skin_tile())):
        with open(os.path.join(ROOT, "templates", "Home", name + ".json"), "w") as f:
            json.dump(doc, f, indent=1, ensure_ascii=False)
            f.write("\n")


if __name__ == "__main__":
    main()

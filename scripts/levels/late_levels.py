#!/usr/bin/env python3
"""Writes the night-city campaign levels 31 to 50 (assets/scenes/Level_N.json).

Each level is a function below that places ground blocks and templates; the helpers keep the
ground look, the level bounds and the background the same everywhere. Run it from the repository
root after changing a level, then replay the level's input script (assets/levels/solutions/).

    scripts/levels/late_levels.py            # every level
    scripts/levels/late_levels.py 31 34      # only these
"""
import json
import math
import os
import sys
from levelkit import with_letters

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

FILL, OUTLINE = "#4B4F66", "#23253A"
PLATFORM = "sprites/themes/night_city_platform.svg"
WALL = "sprites/themes/night_city_wall.svg"
BACKGROUND = "sprites/themes/night_city_bg.svg"
SKY = "#5D5E96"
BG_W, BG_H = 20.2, 11.4


class Level:
    def __init__(self, x0, x1, y0=-5.6, y1=5.6):
        self.bounds = (x0, y0, x1, y1)
        self.objects = []
        self.count = 0

    def _name(self, base):
        self.count += 1
        return "%s %d" % (base, self.count)

    def add(self, obj):
        self.objects.append(obj)
        return obj

    # --- ground ---

    def block(self, x0, x1, top, bottom=None, name="Ground", tiles=True):
        """A solid block from x0 to x1 whose upper face is at `top`."""
        bottom = top - 3.1 if bottom is None else bottom
        w, h = round(x1 - x0, 3), round(top - bottom, 3)
        cx, cy = round((x0 + x1) / 2, 3), round((top + bottom) / 2, 3)
        obj = {"name": self._name(name), "layer": "Ground", "tag": "Ground", "position": [cx, cy],
               "components": [{"type": "BoxCollider2D", "size": [w, h]},
                              {"type": "ShapeRenderer", "shape": "RoundedRect", "size": [w, h], "cornerRadius": 0.12,
                               "fillColor": FILL, "outlineColor": OUTLINE, "outlineWidth": 2.5,
                               "sortingLayerName": "Ground"}]}
        if tiles:
            n = max(1, int(round(w / 2.0)))
            tw = w / n
            th = min(0.5, h)
            obj["children"] = [{"name": "Tile %d" % i, "position": [round(-w / 2 + tw * (i + 0.5), 3), round(h / 2 - th / 2, 3)],
                                "components": [{"type": "SpriteRenderer", "sprite": PLATFORM, "size": [round(tw, 3), th],
                                                "sortingLayerName": "Ground", "sortingOrder": 1}]} for i in range(n)]
        return self.add(obj)

    def floor(self, x0, x1, top=-2.6):
        return self.block(x0, x1, top, -5.8, name="Ground")

    def ledge(self, x0, x1, top, thick=0.5):
        return self.block(x0, x1, top, top - thick, name="Ledge")

    def pillar(self, x, top, bottom=-2.6, width=0.6):
        """A tall girder standing on the ground (a wall a hero must climb or go round)."""
        h = round(top - bottom, 3)
        obj = {"name": self._name("Pillar"), "layer": "Ground", "tag": "Ground", "position": [x, round((top + bottom) / 2, 3)],
               "components": [{"type": "BoxCollider2D", "size": [width, h]},
                              {"type": "SpriteRenderer", "sprite": WALL, "size": [width, h], "sortingLayerName": "Ground"}]}
        return self.add(obj)

    def wall(self, x):
        return self.add({"name": self._name("Wall"), "layer": "Ground", "position": [x, 0],
                         "components": [{"type": "BoxCollider2D", "size": [0.3, 40]}]})

    # --- pieces ---

    def put(self, template, name, x, y, **extra):
        obj = {"name": name, "template": template, "position": [round(x, 3), round(y, 3)]}
        obj.update(extra)
        return self.add(obj)

    def coin(self, x, y):
        return self.put("Objects/Coin", self._name("Coin"), x, y)

    def coins(self, x0, x1, y, n):
        for i in range(n):
            self.coin(x0 + (x1 - x0) * i / max(1, n - 1), y)

    def enemy(self, fire, name, x, y, span=0.8):
        return self.put("Enemies/Fire" if fire else "Enemies/Water", name, x, y,
                        children=[{"name": "Pos1", "position": [-span, 0]}, {"name": "Pos2", "position": [span, 0]}])

    def hazard(self, template, name, x, y, w):
        """Water, fire or black goo of width w, standing on the surface y."""
        return self.put(template, name, x, y, components=[{"type": "BoxCollider2D", "size": [w, 0.6]}],
                        children=[{"name": "Look", "components": [{"type": "HazardLook", "size": [w, 0.6]}]}])

    def lift(self, name, x, y, dx, dy, button=None, lever=None, colour="#2D8CF0", width=None, speed=None):
        """A moving platform from (x, y) to (x + dx, y + dy) with its button or lever and group."""
        children = [{"name": "P1", "position": [dx, dy]}]
        if width or speed:
            comps = []
            if width:
                comps.append({"type": "BoxCollider2D", "size": [width, 0.3]})
            if speed:
                comps.append({"type": "PlatformMoveController", "speedMove": speed})
            children.append({"name": "Platform", "components": comps})
        self.put("Switches/MovingPlatform", name, x, y, children=children)
        if button:
            self.put("Switches/ButtonPlatform", name + " Button", *button)
            self.put("Switches/PlatformGroupButton", name + " Group", 0, 0, components=[
                {"type": "PlatformMoveButtonController", "colorValue": colour,
                 "listPushButtonPlatformMove": [name + " Button"], "listPlatformMove": [name + "/Platform"]}])
        if lever:
            levers = lever if isinstance(lever[0], (list, tuple)) else [lever]
            names = []
            for i, b in enumerate(levers):
                names.append(name + " Lever" + ("" if i == 0 else " %d" % (i + 1)))
                self.put("Switches/LeverPlatform", names[-1], *b)
            self.put("Switches/PlatformGroupLever", name + " Group", 0, 0, components=[
                {"type": "PlatformMoveLeverController", "colorValue": colour, "isAllPress": len(names) > 1,
                 "listLeverPlatformMove": names, "listPlatformMove": [name + "/Platform"]}])

    def laser(self, name, x, y, height, lever=None, button=None, colour="#E8412C"):
        """A laser from the surface y up to y + height, switched by a lever or held off by a button."""
        self.put("Lasers/OnOffLaser", name, x, y, children=[
            {"name": "Beam", "position": [0, round(0.1 + height / 2, 3)],
             "components": [{"type": "BoxCollider2D", "size": [0.16, height]},
                            {"type": "LineRenderer", "positions": [[0, -height / 2], [0, height / 2]]}]},
            {"name": "Top", "position": [0, round(height + 0.25, 3)]}])
        if lever:
            self.put("Switches/LeverLaser", name + " Lever", *lever)
            self.put("Switches/LaserGroupLever", name + " Group", 0, 0, components=[
                {"type": "LeverOnOffLaserManager", "colorValue": colour, "listLeverForLaser": [name + " Lever"],
                 "listLaserItem": [name]}])
        if button:
            buttons = button if isinstance(button[0], (list, tuple)) else [button]
            names = []
            for i, b in enumerate(buttons):
                names.append(name + " Button" + ("" if i == 0 else " %d" % (i + 1)))
                self.put("Switches/ButtonLaser", names[-1], *b)
            self.put("Switches/LaserGroupButton", name + " Group", 0, 0, components=[
                {"type": "PushButtonOnOffLaserManager", "colorValue": colour,
                 "listPushButtonForLaser": names, "listLaserItem": [name]}])

    def gate_plate(self, name, x, y, gate_dx, gate_dy, lift=2.4, timed=False, gate_h=2.4):
        """A plate at (x, y); while it is pressed the gate at (x + gate_dx, y + gate_dy) rises by `lift`."""
        gate = [gate_dx, round(gate_dy + gate_h / 2, 3)]
        up = [gate[0], round(gate[1] + lift, 3)]
        children = [{"name": "Gate", "position": gate},
                    {"name": "Gate1", "position": gate}, {"name": "Gate2", "position": up}]
        if gate_h != 2.4:
            children[0]["components"] = [{"type": "BoxCollider2D", "size": [0.3, gate_h]}]
            children[0]["children"] = [{"name": "Look", "components": [{"type": "SpriteRenderer", "size": [0.3, gate_h]}]}]
        return self.put("Ropes/TimedRopePlate" if timed else "Ropes/RopePlate", name, x, y, children=children)

    # --- writing ---

    def scene(self, hero_fire, hero_ice, dark=False):
        x0, y0, x1, y1 = self.bounds
        head = [
            {"name": "Level", "template": "Level/Managers", "children": [
                {"name": "Main Camera", "components": [
                    {"type": "Camera", "backgroundColor": SKY},
                    {"type": "CameraFollow", "useBounds": True, "boundsMin": [x0, y0], "boundsMax": [x1, y1]}]}]},
            {"name": "HUD", "template": "HUD/HUD"},
            {"name": "AudioManager", "components": [{"type": "GameTool.AudioManager"}]},
            {"name": "PoolingManager", "template": "PoolingManager"},
        ]
        nx = max(1, int(round((x1 - x0) / BG_W)))
        w = (x1 - x0) / nx
        # The skyline stands on the ground; above a taller level the camera's clear colour is the
        # night sky of the picture's top edge.
        h = min(BG_H, y1 - y0) if y1 - y0 > BG_H else y1 - y0
        for i in range(nx):
            head.append({"name": "Background %d" % i, "position": [round(x0 + w * (i + 0.5), 3), round(y0 + h / 2, 3)],
                         "components": [{"type": "SpriteRenderer", "sprite": BACKGROUND, "size": [round(w + 0.1, 3), round(h + 0.1, 3)],
                                         "sortingLayerName": "Background", "sortingOrder": -10}]})
        walls = [{"name": "Wall L", "layer": "Ground", "position": [x0 - 0.15, 0], "components": [{"type": "BoxCollider2D", "size": [0.3, 60]}]},
                 {"name": "Wall R", "layer": "Ground", "position": [x1 + 0.15, 0], "components": [{"type": "BoxCollider2D", "size": [0.3, 60]}]}]
        heroes = [{"name": "Fire Hero", "template": "Hero/Fire", "position": list(hero_fire)},
                  {"name": "Ice Hero", "template": "Hero/Ice", "position": list(hero_ice)}]
        return {"objects": head + walls + heroes + self.objects}


LEVELS = {}


def level(n):
    def wrap(f):
        LEVELS[n] = f
        return f
    return wrap


# ---------------------------------------------------------------------------------------------
# 31 Rooftop Relay: spikes and a timed gate on the way in; the fire hero holds the plate that
# opens the gate for the ice hero; the ice
# hero's button lifts the fire hero to the roof, and its lever below switches off the roof laser.


@level(31)
def level_31():
    L = Level(-10.2, 61.2)
    # the way in: spikes that rise and fall, and a timed gate
    L.coins(-7.0, -5.5, -1.9, 2)
    L.put("Objects/SpikesUpDown", "Spikes", -3.0, -2.6)
    L.coins(-3.0, -1.4, -1.2, 2)
    L.put("Ropes/TimedRopePlate", "Timer Plate", 2.0, -2.6, children=[
        {"name": "Gate", "position": [5.0, 1.2]}, {"name": "Gate1", "position": [5.0, 1.2]},
        {"name": "Gate2", "position": [5.0, 3.6]}])
    L.coins(4.0, 6.0, -1.9, 2)
    D = 16.0
    L.floor(-10.2, D - 2.35)
    L.block(D - 2.35, D - 0.65, -2.95, -5.8, name="Lift Pit")
    L.floor(D - 0.65, D + 26.0)
    L.gate_plate("Gate Plate", D - 5.0, -2.6, 6.0, 0, lift=1.3, gate_h=2.0)
    L.lift("Lift", D - 1.5, -2.75, 0, 3.9, button=(D + 4.5, -2.6))
    L.ledge(D - 0.7, D + 20.0, 1.3, thick=0.4)
    L.coins(D + 2.0, D + 6.0, 2.0, 3)
    L.laser("Roof Laser", D + 10.0, 1.3, 1.8, lever=(D + 7.5, -2.6))
    L.coins(D + 8.0, D + 10.0, -1.9, 3)
    L.hazard("Objects/Water", "Canal", D + 14.0, -2.6, 3.0)
    L.coins(D + 13.0, D + 15.0, -1.6, 3)
    L.hazard("Objects/Black", "Roof Goo", D + 13.5, 1.3, 1.0)
    L.coins(D + 16.0, D + 18.0, 2.0, 2)
    L.coins(D + 21.0, D + 23.0, -1.9, 3)
    # the fire pit: the fire hero walks through, then its button ferries the ice hero over
    L.block(D + 26.0, D + 30.0, -3.6, -5.8, name="Pit Bed")
    L.hazard("Objects/Fire", "Pit Fire", D + 28.0, -3.6, 4.0)
    L.floor(D + 30.0, 61.2)
    L.lift("Ferry", D + 26.8, -2.75, 2.4, 0, button=(D + 32.5, -2.6), colour="#E8412C")
    L.coins(D + 27.0, D + 29.0, -1.4, 3)
    L.coins(D + 34.0, D + 36.0, -1.9, 3)
    L.enemy(True, "Red Enemy", D + 38.5, -2.6)
    L.enemy(False, "Blue Enemy", D + 42.5, -2.6)
    return L.scene((-8.2, -2.6), (-7.2, -2.6))


# ---------------------------------------------------------------------------------------------
# 32 Laser Alley: the ice hero swims under the sluice laser to switch it off; two buttons hold one laser off, one on each side, so each hero lets the other
# through; the crate pushed into the slot holds the gate plate down; a spring for the ice hero.


@level(32)
def level_32():
    L = Level(-10.2, 57.2)
    # the sluice: the ice hero swims under the laser to its lever
    L.floor(-10.2, 1.4)
    L.coins(-7.0, -5.0, -1.9, 3)
    L.block(1.4, 3.6, -3.8, -5.8, name="Sluice Bed")
    L.hazard("Objects/Water", "Sluice", 2.5, -3.8, 2.2)
    L.laser("Sluice Laser", 2.5, -1.9, 2.6, lever=(5.5, -2.6), colour="#2D8CF0")
    L.coin(2.5, -3.2)
    D = 12.0
    L.floor(3.6, D + 15.4)
    L.coins(D - 6.5, D - 5.5, -1.9, 2)
    L.laser("Alley Laser", D + 0.0, -2.6, 3.2, button=[(D - 3.0, -2.6), (D + 3.0, -2.6)], colour="#F2B134")
    L.coins(D - 1.0, D + 1.0, -1.9, 3)
    L.put("Objects/Box", "Crate", D + 8.0, -2.15)
    L.coins(D + 10.0, D + 12.0, -1.9, 3)
    L.block(D + 15.4, D + 16.8, -3.0, -5.8, name="Slot")
    L.gate_plate("Slot Plate", D + 16.1, -3.0, 3.0, 0.4)
    L.floor(D + 16.8, 57.2)
    L.coins(D + 21.0, D + 23.0, -1.9, 3)
    L.put("Objects/Spring", "Spring", D + 25.0, -2.6)
    L.ledge(D + 26.6, D + 32.0, 0.8)
    L.coins(D + 25.0, D + 26.2, 0.6, 2)
    L.enemy(False, "Blue Enemy", D + 30.0, 0.8, span=0.6)
    L.hazard("Objects/Water", "Puddle", D + 34.0, -2.6, 1.6)
    L.coins(D + 33.0, D + 35.0, -1.3, 3)
    L.enemy(True, "Red Enemy", D + 40.0, -2.6)
    return L.scene((-8.2, -2.6), (-7.2, -2.6))


# ---------------------------------------------------------------------------------------------
# 33 Blackout Block (dark night): a lift worked by two levers, one below and one on the roof, so
# the hero who went up sends the lift back for the other; the light switch waits past the saw.


@level(33)
def level_33():
    L = Level(-10.2, 40.2)
    L.floor(-10.2, -2.35)
    L.coins(-7.0, -6.0, -1.9, 2)
    L.put("Objects/Spikes", "Spikes", -4.4, -2.6)
    L.coin(-4.4, -1.2)
    L.block(-2.35, -0.65, -2.95, -5.8, name="Lift Pit")
    L.lift("Lift", -1.5, -2.75, 0, 3.9, lever=[(1.0, -2.6), (7.0, 1.3)], colour="#9B59D0")
    L.floor(-0.65, 40.2)
    L.ledge(-0.7, 2.6, 1.3)
    L.block(2.6, 11.0, 1.3, -2.6, name="Tower")
    L.coins(3.5, 6.0, 2.0, 3)
    L.coins(9.0, 10.5, 2.0, 2)
    L.put("Objects/Saw", "Saw", 17.5, -2.15)
    L.coins(15.5, 19.5, -0.6, 3)
    L.put("Switches/LightSwitch", "Light Switch", 23.0, -2.6)
    L.coins(26.0, 28.0, -1.9, 3)
    L.enemy(True, "Red Enemy", 31.0, -2.6)
    L.enemy(False, "Blue Enemy", 36.0, -2.6)
    return L.scene((-8.2, -2.6), (-7.2, -2.6))


# ---------------------------------------------------------------------------------------------
# 34 Crane Cage (rescue): a wheel of platforms up onto the tower, a timed gate, then the heroes split: the ice hero rides the vent to the
# girder and switches off the laser on the street for the fire hero; both enemies carry the locks.


@level(34)
def level_34():
    L = Level(-10.2, 52.2)
    # the way in: a wheel of platforms turns each hero up onto the tower
    L.floor(-10.2, 52.2)
    L.coins(-7.0, -5.0, -1.9, 3)
    L.put("Switches/PlatformWheel", "Wheel", -2.0, 0.6)
    L.block(0.2, 8.0, 2.1, -2.6, name="Tower")
    L.coins(1.5, 6.5, 2.8, 4)
    D = 16.0
    L.coins(D - 7.0, D - 6.0, -1.9, 2)
    L.put("Ropes/TimedRopePlate", "Timer Plate", D - 4.0, -2.6, children=[
        {"name": "Gate", "position": [4.0, 1.2]}, {"name": "Gate1", "position": [4.0, 1.2]},
        {"name": "Gate2", "position": [4.0, 3.6]}])
    L.coins(D + 1.5, D + 3.0, -1.9, 2)
    L.put("Switches/LiftVent", "Vent", D + 5.0, -2.6)
    L.ledge(D + 5.6, D + 7.4, 1.4)
    L.ledge(D + 8.6, D + 22.0, 1.4)
    L.hazard("Objects/Fire", "Street Fire", D + 9.5, -2.6, 3.0)
    L.coins(D + 8.5, D + 10.5, -1.3, 3)
    L.coins(D + 7.0, D + 9.0, 2.1, 2)
    L.hazard("Objects/Water", "Girder Puddle", D + 12.5, 1.4, 1.6)
    L.coin(D + 12.5, 2.3)
    L.laser("Street Laser", D + 18.0, -2.6, 3.0, lever=(D + 15.5, 1.4), colour="#2D8CF0")
    L.enemy(False, "Blue Enemy", D + 20.0, 1.4, span=0.6)
    L.coins(D + 20.5, D + 23.5, -1.9, 3)
    L.block(D + 27.5, D + 32.5, 0.0, -0.5, name="Crane Shelf")
    L.put("Enemies/Cage", "Cage", D + 30.0, 0.1)
    L.enemy(True, "Red Enemy", D + 26.0, -2.6)
    L.coins(D + 29.0, D + 31.0, -1.9, 3)
    return L.scene((-8.2, -2.6), (-7.2, -2.6))


# ---------------------------------------------------------------------------------------------
# 35 Fuse Street (bomb): a lift over the tower with a button below and one on top, so each hero
# lifts the other; the heroes let each other through the first laser; the fire hero's kill
# starts the drones, and it must hold the second laser off while the ice hero runs for its enemy.


@level(35)
def level_35():
    L = Level(-10.2, 56.2)
    # the way in: over the tower on a lift with a button below and one on the tower
    L.floor(-10.2, -1.85)
    L.block(-1.85, -0.15, -2.95, -5.8, name="Lift Pit")
    L.floor(-0.15, 56.2)
    L.coins(-6.0, -3.0, -1.9, 3)
    L.add({"name": "Tower Lift", "template": "Switches/MovingPlatform", "position": [-1.0, -2.75],
           "children": [{"name": "P1", "position": [0, 4.0]}]})
    L.put("Switches/ButtonPlatform", "Street Button", -9.4, -2.6)
    L.put("Switches/ButtonPlatform", "Tower Button", 3.5, 1.4)
    L.put("Switches/PlatformGroupButton", "Tower Lift Group", 0, 0, components=[
        {"type": "PlatformMoveButtonController", "colorValue": "#2D8CF0",
         "listPushButtonPlatformMove": ["Street Button", "Tower Button"], "listPlatformMove": ["Tower Lift/Platform"]}])
    L.block(-0.15, 10.2, 1.4, -2.6, name="Tower")
    L.coins(5.0, 9.0, 2.1, 3)
    D = 16.0
    L.coins(D - 6.5, D - 4.5, -1.9, 3)
    L.laser("Gate Laser", D + 4.0, -2.6, 3.2, button=[(D + 1.5, -2.6), (D + 6.5, -2.6)], colour="#F2B134")
    L.coins(D + 8.0, D + 10.0, -1.9, 3)
    L.put("Objects/Spikes", "Spikes", D + 11.5, -2.6)
    L.enemy(True, "Red Enemy", D + 15.0, -2.6, span=0.5)
    L.laser("Fuse Laser", D + 21.0, -2.6, 3.2, button=(D + 18.0, -2.6), colour="#E8412C")
    L.put("Drones/BoomActiveManager", "Bombs", 0, 0)
    L.coins(D + 22.5, D + 24.5, -1.9, 3)
    L.put("Objects/Saw", "Saw", D + 28.0, -2.15)
    L.coins(D + 27.0, D + 29.0, -0.6, 3)
    L.enemy(False, "Blue Enemy", D + 35.0, -2.6)
    return L.scene((-8.2, -2.6), (-7.2, -2.6))


# ---------------------------------------------------------------------------------------------
# 36 Coin Rooftops (bonus): springs and a vent up to roofs full of coins, a gold pinata row, and a
# lift the ice hero's button sends up for the fire hero to the last roof.


@level(36)
def level_36():
    L = Level(-10.2, 44.2)
    L.floor(-10.2, 23.0)
    L.coins(-6.5, -3.5, -1.9, 4)
    L.put("Objects/Spring", "Spring", -1.5, -2.6)
    L.ledge(0.3, 6.0, 0.8)
    L.coins(-1.5, 0.0, 0.9, 2)
    L.coins(1.0, 5.5, 1.5, 5)
    L.coins(1.0, 5.5, -1.9, 5)
    L.put("Objects/GoldPinata", "Pinata", 9.5, -2.6)
    L.coins(12.0, 14.0, -1.9, 3)
    L.put("Switches/LiftVent", "Vent", 16.0, -2.6)
    L.ledge(16.6, 23.0, 1.4)
    L.coins(16.0, 16.0, 2.4, 1)
    L.coins(17.5, 22.5, 2.1, 5)
    L.coins(17.5, 22.5, -1.9, 5)
    L.block(23.0, 27.0, -3.4, -5.8, name="Pit Bed")
    L.hazard("Objects/Black", "Pit Goo", 25.0, -3.4, 4.0)
    L.floor(27.0, 29.15)
    L.block(29.15, 30.85, -2.95, -5.8, name="Lift Pit")
    L.floor(30.85, 44.2)
    L.coins(23.5, 26.5, 2.4, 4)
    L.lift("Lift", 30.0, -2.75, 0, 4.15, button=(33.0, -2.6), colour="#F2B134")
    L.ledge(30.8, 44.2, 1.55)
    L.coins(32.0, 36.0, 2.3, 4)
    L.enemy(True, "Red Enemy", 40.0, 1.55, span=0.6)
    L.coins(35.0, 37.0, -1.9, 3)
    L.enemy(False, "Blue Enemy", 40.0, -2.6, span=0.6)
    return L.scene((-8.2, -2.6), (-7.2, -2.6))


# ---------------------------------------------------------------------------------------------
# 37 Snow Alley: an ice bridge that melts under the heroes' feet, a lift the fire hero holds for the
# ice hero, and a snowman whose snowballs the ice hero stops with its body so the fire hero can pass.


@level(37)
def level_37():
    L = Level(-10.2, 44.2)
    L.floor(-10.2, 2.0)
    L.coins(-7.0, -5.0, -1.9, 3)
    L.block(2.0, 7.0, -3.6, -5.8, name="Pit Bed")
    L.hazard("Objects/Black", "Pit Goo", 4.5, -3.6, 5.0)
    for i in range(5):
        L.put("Elements/IceBlock", "Ice %d" % i, 2.5 + i, -3.1)
    L.coins(3.0, 6.0, -1.6, 3)
    L.floor(7.0, 11.15)
    L.block(11.15, 12.85, -2.95, -5.8, name="Lift Pit")
    L.floor(12.85, 44.2)
    L.lift("Lift", 12.0, -2.75, 0, 3.8, button=(14.3, -2.6), colour="#2D8CF0")
    L.ledge(12.8, 15.4, 1.2)
    L.laser("Wall Laser", 16.0, -2.6, 4.6, lever=(14.2, 1.2), colour="#9B59D0")
    L.coins(13.2, 14.8, 1.9, 2)
    L.put("Objects/Spring", "Spring", 17.0, -2.6)
    L.coins(16.0, 19.0, -1.9, 3)
    L.coins(22.0, 25.0, -1.9, 3)
    L.enemy(True, "Red Enemy", 27.0, -2.6, span=0.5)
    L.coins(31.0, 34.0, -1.9, 3)
    L.enemy(False, "Blue Enemy", 37.0, -2.6, span=0.5)
    L.put("Elements/SnowThrower", "Snowman", 41.5, -2.6)
    return L.scene((-8.2, -2.6), (-7.2, -2.6))


# ---------------------------------------------------------------------------------------------
# 38 Mirror Canal: the heroes tip the mirror levers so the blue beam freezes the canal for the fire
# hero and the red beam lights the target that lifts the gate; beyond, a wheel of platforms turns
# the ice hero up to its roof while the fire hero crosses the rooftop saws.


def beams_section(L):
    """The beam puzzle of the mechanism test level, restyled for the night city."""
    src = json.load(open(os.path.join(ROOT, "assets", "scenes", "Test_Beams.json")))
    keep = ("Pool", "Blue Beam", "Blue Lever", "Blue Mirror 2", "Red Beam", "Red Lever", "Light")
    for o in src["objects"]:
        if o["name"] in keep:
            L.add(o)
    L.block(-10.2, 0.5, -2.6, -5.7, name="Ground")
    L.block(0.5, 4.5, -3.6, -5.7, name="Basin")
    L.coin(2.5, -1.6)
    L.coin(-4.2, -1.0)


@level(38)
def level_38():
    L = Level(-10.2, 42.2)
    beams_section(L)
    L.floor(4.5, 42.2)
    L.coins(11.0, 13.0, -1.9, 3)
    L.put("Switches/PlatformWheel", "Wheel", 19.0, 0.6)
    L.ledge(21.2, 30.0, 2.1)
    L.coins(23.0, 27.0, 2.8, 3)
    L.enemy(False, "Blue Enemy", 28.0, 2.1, span=0.6)
    L.put("Objects/Saw", "Street Saw", 26.0, -2.15)
    L.coins(31.0, 34.0, -1.9, 3)
    L.enemy(True, "Red Enemy", 37.0, -2.6)
    return L.scene((-8.2, -2.6), (-7.2, -2.6))


# ---------------------------------------------------------------------------------------------
# 39 Night Shift (dark night): spikes that rise and fall in the dark, a timed gate, and a spring to
# the ice hero's catwalk, whose lever switches off the street laser for the fire hero; then the ice
# hero wades the moat and drops a crate on the button of the fire hero's ferry.


@level(39)
def level_39():
    L = Level(-10.2, 56.2)
    L.floor(-10.2, 30.0)
    L.coins(-7.0, -5.5, -1.9, 2)
    L.put("Objects/SpikesUpDown", "Spikes", -3.0, -2.6)
    L.coins(-3.0, -1.4, -1.2, 2)
    L.put("Ropes/TimedRopePlate", "Timer Plate", 2.0, -2.6, children=[
        {"name": "Gate", "position": [5.0, 1.2]}, {"name": "Gate1", "position": [5.0, 1.2]},
        {"name": "Gate2", "position": [5.0, 3.6]}])
    L.coins(4.0, 6.0, -1.9, 3)
    L.put("Objects/Spring", "Spring", 11.0, -2.6)
    L.ledge(12.6, 24.0, 0.8)
    L.coins(11.0, 12.2, 0.6, 2)
    L.hazard("Objects/Water", "Catwalk Puddle", 15.0, 0.8, 1.6)
    L.coin(15.0, 1.7)
    L.laser("Street Laser", 20.0, -2.6, 2.9, lever=(18.5, 0.8), colour="#2D8CF0")
    L.coins(13.5, 17.5, -1.9, 3)
    L.put("Switches/LightSwitch", "Light Switch", 25.5, -2.6)
    # the moat: the ice hero wades it and drops the crate on the ferry's button
    L.block(30.0, 34.0, -3.6, -5.8, name="Moat Bed")
    L.hazard("Objects/Water", "Moat", 32.0, -3.6, 4.0)
    L.add({"name": "Ferry", "template": "Switches/MovingPlatform", "position": [30.8, -2.75],
           "children": [{"name": "P1", "position": [2.4, 0]}]})
    L.coins(31.0, 33.0, -1.4, 3)
    L.floor(34.0, 39.6)
    L.put("Objects/Box", "Crate", 37.2, -2.15)
    L.block(39.6, 41.0, -3.0, -5.8, name="Slot")
    L.put("Switches/ButtonPlatform", "Ferry Button", 40.3, -3.0)
    L.put("Switches/PlatformGroupButton", "Ferry Group", 0, 0, components=[
        {"type": "PlatformMoveButtonController", "colorValue": "#2D8CF0",
         "listPushButtonPlatformMove": ["Ferry Button"], "listPlatformMove": ["Ferry/Platform"]}])
    L.floor(41.0, 56.2)
    L.enemy(False, "Blue Enemy", 44.0, -2.6, span=0.5)
    L.coins(42.5, 45.5, -1.9, 3)
    L.hazard("Objects/Fire", "Brazier", 47.5, -2.6, 1.6)
    L.enemy(True, "Red Enemy", 51.5, -2.6)
    return L.scene((-8.2, -2.6), (-7.2, -2.6))


# ---------------------------------------------------------------------------------------------
# 40 Drone Chase (bomb): past a patrol the heroes hold a laser open for each other; then the ice
# hero wades the moat and its kill starts the drones; from its button
# it ferries the fire hero over the water, and the fire hero races through a timed gate and up a
# vent to its enemy on the roof before the bombs fall.


@level(40)
def level_40():
    L = Level(-10.2, 50.2)
    D = 16.0  # the moat and the race begin past the rooftop laser
    L.floor(-10.2, D)
    L.coins(-7.0, -5.0, -1.9, 3)
    L.put("Switches/Mover", "Patrol", -2.5, -2.2, children=[{"name": "A", "position": [-1.5, 0]}, {"name": "B", "position": [1.5, 0]}])
    L.coins(-4.0, -1.0, -0.9, 3)
    L.laser("Roof Laser", 5.5, -2.6, 3.2, button=[(3.0, -2.6), (8.0, -2.6)], colour="#F2B134")
    L.coins(D - 7.0, D - 3.0, -1.9, 4)
    L.block(D, D + 4.0, -3.6, -5.8, name="Moat Bed")
    L.hazard("Objects/Water", "Moat", D + 2.0, -3.6, 4.0)
    L.lift("Ferry", D + 0.8, -2.75, 2.4, 0, button=(D + 7.5, -2.6), colour="#2D8CF0")
    L.floor(D + 4.0, 50.2)
    L.coins(D + 1.0, D + 3.0, -1.4, 3)
    L.enemy(False, "Blue Enemy", D + 5.8, -2.6, span=0.4)
    L.put("Ropes/TimedRopePlate", "Timer Plate", D + 10.0, -2.6, children=[
        {"name": "Gate", "position": [5.0, 1.2]}, {"name": "Gate1", "position": [5.0, 1.2]},
        {"name": "Gate2", "position": [5.0, 3.6]}])
    L.coins(D + 11.5, D + 13.5, -1.9, 3)
    L.put("Switches/LiftVent", "Vent", D + 19.0, -2.6)
    L.ledge(D + 19.6, 50.2, 1.4)
    L.coins(D + 16.5, D + 18.0, -1.9, 2)
    L.coins(D + 21.0, D + 24.0, 2.1, 3)
    L.enemy(True, "Red Enemy", D + 27.0, 1.4, span=0.6)
    L.put("Drones/BoomActiveManager", "Bombs", 0, 0)
    return L.scene((-8.2, -2.6), (-7.2, -2.6))


# ---------------------------------------------------------------------------------------------
# 41 Crate Works: the ice hero springs over the wall and knocks over the pull lever that lifts the
# gate for the fire hero; the fire hero drops the crate into the slot that holds the
# laser off, and the ice hero's button lifts it to its enemy.


@level(41)
def level_41():
    L = Level(-10.2, 40.2)
    L.floor(-10.2, 13.4)
    L.coins(-7.0, -5.0, -1.9, 3)
    L.put("Objects/Spring", "Spring", -2.2, -2.6)
    L.pillar(0.0, 0.9, bottom=-0.2, width=0.4)
    L.put("Switches/PullLever", "Pull Lever", 2.0, -2.6, children=[
        {"name": "Gate", "position": [-2.0, 1.2]}, {"name": "Gate1", "position": [-2.0, 1.2]},
        {"name": "Gate2", "position": [-2.0, 3.4]}])
    L.coins(-1.0, 1.0, 1.3, 3)
    L.coins(4.0, 5.5, -1.9, 2)
    L.put("Objects/Box", "Crate", 9.0, -2.15)
    L.block(13.4, 14.8, -3.0, -5.8, name="Slot")
    L.floor(14.8, 25.15)
    L.floor(26.85, 40.2)
    L.laser("Yard Laser", 18.0, -2.6, 3.2, button=(14.1, -3.0), colour="#F2B134")
    L.coins(10.0, 12.0, -1.9, 2)
    L.coins(20.0, 23.0, -1.9, 3)
    L.block(25.15, 26.85, -2.95, -5.8, name="Lift Pit")
    L.lift("Lift", 26.0, -2.75, 0, 4.15, button=(30.0, -2.6), colour="#2D8CF0")
    L.ledge(26.85, 40.2, 1.55)
    L.coins(28.0, 32.0, 2.25, 3)
    L.enemy(True, "Red Enemy", 35.0, 1.55, span=0.6)
    L.enemy(False, "Blue Enemy", 37.0, -2.6, span=0.6)
    return L.scene((-8.2, -2.6), (-7.2, -2.6))


# ---------------------------------------------------------------------------------------------
# 42 Key Tower: a climb of three floors. Two buttons work the first lift, one below and one on the
# first floor, so each hero lifts the other; two levers work the second lift the same way; a vent
# takes both to the roof, where the keys open the doors beside the enemies.


@level(42)
def level_42():
    L = Level(-10.2, 10.2, -5.6, 12.6)
    L.floor(-10.2, -1.85)
    L.block(-1.85, -0.15, -2.95, -5.8, name="Lift Pit")
    L.floor(-0.15, 10.2)
    L.coins(-6.0, -3.0, -1.9, 3)
    L.coins(2.0, 8.0, -1.9, 4)
    # ground to the first floor: a button on each floor
    L.add({"name": "Lower Lift", "template": "Switches/MovingPlatform", "position": [-1.0, -2.75],
           "children": [{"name": "P1", "position": [0, 4.0]}]})
    L.put("Switches/ButtonPlatform", "Lower Button", -9.4, -2.6)
    L.put("Switches/ButtonPlatform", "Upper Button", 3.5, 1.4)
    L.put("Switches/PlatformGroupButton", "Lower Lift Group", 0, 0, components=[
        {"type": "PlatformMoveButtonController", "colorValue": "#F2B134",
         "listPushButtonPlatformMove": ["Lower Button", "Upper Button"], "listPlatformMove": ["Lower Lift/Platform"]}])
    L.ledge(1.7, 10.2, 1.4)
    L.coins(5.0, 9.0, 2.1, 3)
    # first floor to the second: a lever on each floor
    L.lift("Upper Lift", 0.85, 1.25, 0, 4.0, lever=[(8.0, 1.4), (-5.0, 5.4)], colour="#9B59D0")
    L.ledge(-10.2, 0.0, 5.4)
    L.coins(-9.0, -6.5, 6.1, 3)
    L.put("Switches/LiftVent", "Vent", -9.3, 5.4)
    L.ledge(-8.3, 10.2, 9.4)
    L.coin(-9.3, 10.4)
    L.coins(-7.0, -1.0, 10.1, 4)
    L.put("Objects/KeyFire", "Fire Key", 1.5, 9.9)
    L.put("Objects/KeyIce", "Ice Key", 3.0, 9.9)
    L.put("Objects/DoorFire", "Fire Door", 4.6, 9.4)
    L.enemy(True, "Red Enemy", 6.2, 9.4, span=0.4)
    L.put("Objects/DoorIce", "Ice Door", 7.6, 9.4)
    L.enemy(False, "Blue Enemy", 9.0, 9.4, span=0.4)
    return L.scene((-8.2, -2.6), (-7.2, -2.6))


# ---------------------------------------------------------------------------------------------
# 43 Power Cut (dark night): a ferry over the goo worked by a lever on each bank, so the hero who
# crossed sends it back for the other; black balls patrol the dark street up to the light switch;
# a spring takes the ice hero to its roof past the fire hero's brazier.


@level(43)
def level_43():
    L = Level(-10.2, 40.2)
    L.floor(-10.2, 0.0)
    L.coins(-7.0, -4.0, -1.9, 3)
    L.block(0.0, 6.0, -3.6, -5.8, name="Pit Bed")
    L.hazard("Objects/Black", "Pit Goo", 3.0, -3.6, 6.0)
    L.lift("Ferry", 0.8, -2.75, 4.4, 0, lever=[(-9.4, -2.6), (7.4, -2.6)], colour="#9B59D0")
    L.coins(1.5, 4.5, -1.6, 3)
    L.floor(6.0, 40.2)
    L.put("Switches/Mover", "Patrol", 13.0, -2.2)
    L.put("Switches/Mover", "Patrol 2", 18.5, -2.2, children=[{"name": "A", "position": [-1.5, 0]}, {"name": "B", "position": [1.5, 0]}])
    L.coins(11.0, 20.0, -0.9, 5)
    L.put("Switches/LightSwitch", "Light Switch", 22.5, -2.6)
    L.put("Objects/Spring", "Spring", 25.5, -2.6)
    L.ledge(27.1, 34.0, 0.8)
    L.coins(25.5, 26.7, 0.6, 2)
    L.enemy(False, "Blue Enemy", 31.5, 0.8, span=0.5)
    L.hazard("Objects/Fire", "Brazier", 29.5, -2.6, 1.6)
    L.coins(28.0, 32.0, -1.9, 3)
    L.enemy(True, "Red Enemy", 36.5, -2.6)
    return L.scene((-8.2, -2.6), (-7.2, -2.6))


# ---------------------------------------------------------------------------------------------
# 44 Rooftop Rescue (rescue): a goo ferry worked from both banks, a patrolling black ball, a doorway whose gate any of its two
# plates lifts, so the heroes hold it for each other, and a spring to the roof where the cage is.


@level(44)
def level_44():
    L = Level(-10.2, 56.2)
    # the way in: a ferry over the goo worked by a lever on each bank
    L.floor(-10.2, 0.0)
    L.coins(-7.0, -4.0, -1.9, 3)
    L.block(0.0, 6.0, -3.6, -5.8, name="Pit Bed")
    L.hazard("Objects/Black", "Pit Goo", 3.0, -3.6, 6.0)
    L.lift("Ferry", 0.8, -2.75, 4.4, 0, lever=[(-9.4, -2.6), (7.4, -2.6)], colour="#9B59D0")
    L.coins(1.5, 4.5, -1.6, 3)
    L.floor(6.0, 56.2)
    D = 16.0
    L.put("Switches/Mover", "Patrol", D + 1.5, -2.2, children=[{"name": "A", "position": [-1.5, 0]}, {"name": "B", "position": [1.5, 0]}])
    L.coins(D + 0.0, D + 3.0, -0.9, 3)
    # one doorway, two gates side by side, one plate on each side: every plate lifts both gates
    L.gate_plate("Near Plate", D + 8.0, -2.6, 4.0, 0)
    L.gate_plate("Far Plate", D + 15.0, -2.6, -2.7, 0)
    L.coins(D + 9.5, D + 11.0, -1.9, 2)
    L.coins(D + 13.5, D + 17.0, -1.9, 3)
    L.put("Objects/Spring", "Spring", D + 20.0, -2.6)
    L.ledge(D + 21.6, D + 34.0, 0.8)
    L.coins(D + 20.0, D + 21.2, 0.6, 2)
    L.ledge(D + 24.6, D + 27.4, 2.6, thick=0.4)
    L.put("Enemies/Cage", "Cage", D + 26.0, 2.6)
    L.coins(D + 23.0, D + 24.5, 1.5, 2)
    L.enemy(False, "Blue Enemy", D + 31.0, 0.8, span=0.5)
    L.hazard("Objects/Water", "Gutter", D + 27.5, -2.6, 1.4)
    L.coins(D + 26.8, D + 28.2, -1.6, 2)
    L.enemy(True, "Red Enemy", D + 36.0, -2.6)
    return L.scene((-8.2, -2.6), (-7.2, -2.6))


# ---------------------------------------------------------------------------------------------
# 45 Blast Yard (bomb): over the tower on a lift worked from below and from the roof, then both
# cross the melting ice into the yard; the fire hero's kill starts the
# drones, then it holds the laser button while the ice hero runs the timed gate and the spring.


@level(45)
def level_45():
    L = Level(-10.2, 58.2)
    # the way in: the tower lift with a lever below and one on the roof
    L.floor(-10.2, -2.35)
    L.coins(-7.0, -6.0, -1.9, 2)
    L.put("Objects/Spikes", "Spikes", -4.4, -2.6)
    L.coin(-4.4, -1.2)
    L.block(-2.35, -0.65, -2.95, -5.8, name="Lift Pit")
    L.lift("Lift", -1.5, -2.75, 0, 3.9, lever=[(1.0, -2.6), (7.0, 1.3)], colour="#9B59D0")
    L.floor(-0.65, 14.0)
    L.ledge(-0.7, 2.6, 1.3)
    L.block(2.6, 11.0, 1.3, -2.6, name="Tower")
    L.coins(3.5, 6.0, 2.0, 3)
    D = 18.0
    L.block(D - 4.0, D, -3.6, -5.8, name="Pit Bed")
    L.hazard("Objects/Black", "Pit Goo", D - 2.0, -3.6, 4.0)
    for i in range(4):
        L.put("Elements/IceBlock", "Ice %d" % i, D - 3.5 + i, -3.1)
    L.coins(D - 3.0, D - 1.0, -1.6, 3)
    L.floor(D, 58.2)
    L.enemy(True, "Red Enemy", D + 4.0, -2.6, span=0.4)
    L.laser("Yard Laser", D + 10.0, -2.6, 3.2, button=(D + 7.0, -2.6), colour="#E8412C")
    L.coins(D + 11.0, D + 13.0, -1.9, 3)
    L.put("Ropes/TimedRopePlate", "Timer Plate", D + 14.5, -2.6, children=[
        {"name": "Gate", "position": [4.5, 1.2]}, {"name": "Gate1", "position": [4.5, 1.2]},
        {"name": "Gate2", "position": [4.5, 3.6]}])
    L.coins(D + 20.0, D + 22.0, -1.9, 3)
    L.put("Objects/Spring", "Spring", D + 24.0, -2.6)
    L.ledge(D + 25.6, D + 34.0, 0.8)
    L.coins(D + 24.0, D + 25.2, 0.6, 2)
    L.enemy(False, "Blue Enemy", D + 31.0, 0.8, span=0.5)
    L.put("Drones/BoomActiveManager", "Bombs", 0, 0)
    return L.scene((-8.2, -2.6), (-7.2, -2.6))


# ---------------------------------------------------------------------------------------------
# 46 Gold Rush Roofs (bonus): springs hop the heroes over a goo street under arcs of coins, pinata
# rows, a laser gate that one hero holds open for the other from either side, and a vent up to the
# coin roof.


@level(46)
def level_46():
    L = Level(-10.2, 54.2)
    L.floor(-10.2, 0.0)
    L.coins(-7.5, -1.5, -1.9, 6)
    L.put("Objects/GoldPinata", "Pinata", -4.5, -2.6)
    L.put("Objects/Spring", "Spring", -1.0, -2.6)
    L.block(0.0, 12.0, -3.6, -5.8, name="Street Bed")
    L.hazard("Objects/Black", "Street Goo", 6.0, -3.6, 12.0)
    L.ledge(1.0, 3.5, 0.4)
    L.coins(-0.5, 0.8, 1.5, 2)
    L.coins(1.5, 3.2, 1.1, 3)
    L.ledge(5.0, 7.5, 0.4)
    L.coins(3.9, 4.6, 1.9, 2)
    L.coins(5.5, 7.2, 1.1, 3)
    L.ledge(9.0, 11.0, 0.4)
    L.coins(7.9, 8.6, 1.9, 2)
    L.coins(9.3, 10.7, 1.1, 2)
    L.floor(12.0, 44.2)
    L.coins(10.0, 12.0, 0.4, 3)
    L.put("Objects/GoldPinata", "Pinata 2", 15.5, -2.6)
    L.coins(18.0, 22.0, -1.9, 5)
    L.laser("Gate Laser", 26.0, -2.6, 3.2, button=[(23.5, -2.6), (28.5, -2.6)], colour="#F2B134")
    L.coins(29.5, 32.0, -1.9, 3)
    # a vent up to the coin roof, where the enemies wait past the last pinata row
    L.put("Switches/LiftVent", "Vent", 33.5, -2.6)
    L.coin(33.5, -0.5)
    L.coin(33.5, 0.8)
    L.ledge(34.2, 54.2, 1.6)
    L.coins(35.0, 40.0, 2.3, 6)
    L.coins(35.0, 40.0, 3.2, 6)
    L.put("Objects/GoldPinata", "Pinata 3", 42.0, 1.6)
    L.enemy(True, "Red Enemy", 46.5, 1.6, span=0.5)
    L.enemy(False, "Blue Enemy", 50.5, 1.6, span=0.5)
    return L.scene((-8.2, -2.6), (-7.2, -2.6))


# ---------------------------------------------------------------------------------------------
# 47 Saw Works: a saw circles the works' entrance; the ice hero wades the moat and drops a crate
# into the slot on the ferry button, so the ferry takes the fire hero over the water; the keys wait on the
# springboard roof by the doors.


@level(47)
def level_47():
    L = Level(-10.2, 46.2)
    L.floor(-10.2, 17.0)
    L.coins(-7.5, -5.0, -1.9, 3)
    L.put("Objects/SawPath", "Circling Saw", 0.0, -2.1, children=[
        {"name": "P1", "position": [2.5, 0]}, {"name": "P2", "position": [2.5, 2.2]}, {"name": "P3", "position": [0, 2.2]}])
    L.coins(0.0, 2.5, -1.9, 3)
    L.coins(6.0, 14.0, -1.9, 5)
    L.block(17.0, 21.0, -3.6, -5.8, name="Moat Bed")
    L.hazard("Objects/Water", "Moat", 19.0, -3.6, 4.0)
    L.add({"name": "Ferry", "template": "Switches/MovingPlatform", "position": [17.8, -2.75],
           "children": [{"name": "P1", "position": [2.4, 0]}]})
    L.coins(18.0, 20.0, -1.4, 3)
    L.floor(21.0, 26.6)
    L.put("Objects/Box", "Crate", 24.2, -2.15)
    L.block(26.6, 28.0, -3.0, -5.8, name="Slot")
    L.put("Switches/ButtonPlatform", "Ferry Button", 27.3, -3.0)
    L.put("Switches/PlatformGroupButton", "Ferry Group", 0, 0, components=[
        {"type": "PlatformMoveButtonController", "colorValue": "#F2B134",
         "listPushButtonPlatformMove": ["Ferry Button"], "listPlatformMove": ["Ferry/Platform"]}])
    L.floor(28.0, 46.2)
    L.put("Objects/Spring", "Spring", 30.0, -2.6)
    L.ledge(31.6, 37.0, 0.8)
    L.put("Objects/KeyFire", "Fire Key", 33.0, 1.3)
    L.put("Objects/KeyIce", "Ice Key", 35.0, 1.3)
    L.coins(32.0, 36.0, 1.8, 3)
    L.put("Objects/DoorFire", "Fire Door", 39.5, -2.6)
    L.enemy(True, "Red Enemy", 41.0, -2.6, span=0.4)
    L.put("Objects/DoorIce", "Ice Door", 42.8, -2.6)
    L.enemy(False, "Blue Enemy", 44.4, -2.6, span=0.4)
    return L.scene((-8.2, -2.6), (-7.2, -2.6))


# ---------------------------------------------------------------------------------------------
# 48 Midnight Works (dark night): a timed gate to run in the dark, a vent to the catwalk over the
# goo, and a lift with a button below and one on the roof so each hero lifts the other; the light
# switch is on the roof, and the ice hero drops past the flames from there.


@level(48)
def level_48():
    L = Level(-10.2, 42.2)
    L.floor(-10.2, 6.0)
    L.coins(-7.5, -5.5, -1.9, 2)
    L.put("Ropes/TimedRopePlate", "Timer Plate", -4.0, -2.6, children=[
        {"name": "Gate", "position": [6.0, 1.2]}, {"name": "Gate1", "position": [6.0, 1.2]},
        {"name": "Gate2", "position": [6.0, 3.6]}])
    L.coins(-2.0, 1.0, -1.9, 3)
    L.put("Switches/LiftVent", "Vent", 4.6, -2.6)
    L.ledge(5.3, 14.0, 1.6)
    L.block(6.0, 12.0, -3.6, -5.8, name="Pit Bed")
    L.hazard("Objects/Black", "Pit Goo", 9.0, -3.6, 6.0)
    L.coins(7.0, 13.0, 2.3, 4)
    L.floor(12.0, 17.15)
    L.block(17.15, 18.85, -2.95, -5.8, name="Lift Pit")
    L.floor(18.85, 42.2)
    L.add({"name": "Lift", "template": "Switches/MovingPlatform", "position": [18.0, -2.75],
           "children": [{"name": "P1", "position": [0, 4.0]}]})
    L.put("Switches/ButtonPlatform", "Street Button", 15.0, -2.6)
    L.put("Switches/ButtonPlatform", "Roof Button", 21.5, 1.4)
    L.put("Switches/PlatformGroupButton", "Lift Group", 0, 0, components=[
        {"type": "PlatformMoveButtonController", "colorValue": "#2D8CF0",
         "listPushButtonPlatformMove": ["Street Button", "Roof Button"], "listPlatformMove": ["Lift/Platform"]}])
    L.ledge(18.85, 33.5, 1.4)
    L.coins(19.5, 21.0, 2.1, 2)
    L.put("Switches/LightSwitch", "Light Switch", 24.0, 1.4)
    L.enemy(True, "Red Enemy", 28.0, 1.4, span=0.5)
    L.coins(22.0, 30.0, -1.9, 5)
    L.hazard("Objects/Fire", "Flames", 32.0, -2.6, 2.4)
    L.coins(35.0, 36.0, -1.9, 2)
    L.enemy(False, "Blue Enemy", 38.0, -2.6, span=0.5)
    return L.scene((-8.2, -2.6), (-7.2, -2.6))


# ---------------------------------------------------------------------------------------------
# 49 Final Fuse (bomb): the ice hero springs over the wall and knocks over the pull lever that
# lifts the gate; a black ball patrols the street, then the heroes hold one laser open for each other; the fire hero waits on the lift while the ice hero's kill starts the drones and its
# button sends the fire hero up to race the roof laser and the saw to its enemy.


@level(49)
def level_49():
    L = Level(-10.2, 56.2)
    # the way in: a spring over the wall to the pull lever that lifts the gate
    L.floor(-10.2, 32.15)
    L.coins(-7.0, -5.0, -1.9, 3)
    L.put("Objects/Spring", "Spring", -2.2, -2.6)
    L.pillar(0.0, 0.9, bottom=-0.2, width=0.4)
    L.put("Switches/PullLever", "Pull Lever", 2.0, -2.6, children=[
        {"name": "Gate", "position": [-2.0, 1.2]}, {"name": "Gate1", "position": [-2.0, 1.2]},
        {"name": "Gate2", "position": [-2.0, 3.4]}])
    L.coins(-1.0, 1.0, 1.3, 3)
    D = 14.0
    L.put("Switches/Mover", "Patrol", D - 2.5, -2.2, children=[{"name": "A", "position": [-1.5, 0]}, {"name": "B", "position": [1.5, 0]}])
    L.coins(D - 4.0, D - 1.0, -0.9, 3)
    L.laser("Gate Laser", D + 5.0, -2.6, 3.2, button=[(D + 2.5, -2.6), (D + 7.5, -2.6)], colour="#F2B134")
    L.coins(D + 8.5, D + 11.0, -1.9, 3)
    L.enemy(False, "Blue Enemy", D + 13.0, -2.6, span=0.4)
    L.put("Switches/ButtonPlatform", "Lift Button", D + 15.5, -2.6)
    L.block(D + 18.15, D + 19.85, -2.95, -5.8, name="Lift Pit")
    L.floor(D + 19.85, 56.2)
    L.add({"name": "Lift", "template": "Switches/MovingPlatform", "position": [D + 19.0, -2.75],
           "children": [{"name": "P1", "position": [0, 4.0]}]})
    L.put("Switches/PlatformGroupButton", "Lift Group", 0, 0, components=[
        {"type": "PlatformMoveButtonController", "colorValue": "#2D8CF0",
         "listPushButtonPlatformMove": ["Lift Button"], "listPlatformMove": ["Lift/Platform"]}])
    L.ledge(D + 19.85, D + 40.0, 1.4)
    L.coins(D + 21.0, D + 23.0, 2.1, 3)
    L.laser("Roof Laser", D + 27.0, 1.4, 2.6, lever=(D + 25.0, 1.4), colour="#E8412C")
    L.put("Objects/Saw", "Roof Saw", D + 31.5, 1.85, components=[{"type": "Saw", "pos1": -1.5, "pos2": 1.5}])
    L.coins(D + 30.0, D + 33.0, 3.2, 3)
    L.enemy(True, "Red Enemy", D + 37.0, 1.4, span=0.5)
    L.coins(D + 22.0, D + 30.0, -1.9, 4)
    L.put("Drones/BoomActiveManager", "Bombs", 0, 0)
    return L.scene((-8.2, -2.6), (-7.2, -2.6))


def write(n):
    data = with_letters(n, LEVELS[n]().copy())
    path = os.path.join(ROOT, "assets", "scenes", "Level_%d.json" % n)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    todo = [int(a) for a in sys.argv[1:]] or sorted(LEVELS)
    for n in todo:
        write(n)
        print("wrote Level_%d" % n)

"""Pieces for writing campaign level scenes from short hand-written descriptions.

A level script builds a Level, adds ground, heroes, enemies and mechanisms with the helpers here,
and writes assets/scenes/Level_N.json. Positions are world units; a hero or an enemy stands with
its feet on the given point, a ground block is given by its left, right, top and bottom edges.
"""
import json
import math
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

# The look of each theme: background art, the platform strip and the block colours.
THEMES = {
    "temple": {"fill": "#B98A57", "outline": "#6E4A26"},
    "ice_cave": {"fill": "#8FD0F0", "outline": "#2F6E9E"},
    "jungle": {"fill": "#A7AE8E", "outline": "#4A5238"},
    "night_city": {"fill": "#5B6A8C", "outline": "#2B3450"},
}

# The camera's half view at 1280x720 (orthographic size 5.6).
VIEW_HALF = (9.955, 5.6)


def theme_for(number):
    # Levels 1-10 temple, 11-20 ice cave, 21-30 jungle, then the night city.
    return "temple" if number <= 10 else "ice_cave" if number <= 20 else "jungle" if number <= 30 else "night_city"


class Level:
    def __init__(self, number, bounds=(-10, -5.6, 10, 5.6)):
        self.number = number
        self.theme = theme_for(number)
        self.bounds = bounds
        self.objects = []
        self.names = set()

    # --- bookkeeping ---
    def add(self, obj):
        name = obj["name"]
        if name in self.names:
            raise ValueError(f"Level_{self.number}: two objects named {name!r}")
        self.names.add(name)
        self.objects.append(obj)
        return obj

    def place(self, name, template, x, y, **extra):
        obj = {"name": name, "template": template, "position": [round(x, 3), round(y, 3)]}
        obj.update(extra)
        return self.add(obj)

    # --- ground ---
    def block(self, name, left, right, top, bottom=None, tiles=True, tag=None):
        """A solid block of the theme's ground; its top is walkable."""
        if bottom is None:
            bottom = self.bounds[1] - 0.5
        look = THEMES[self.theme]
        w, h = right - left, top - bottom
        obj = {
            "name": name,
            "layer": "Ground",
            "position": [round((left + right) / 2, 3), round((top + bottom) / 2, 3)],
            "components": [
                {"type": "BoxCollider2D", "size": [round(w, 3), round(h, 3)]},
                {"type": "ShapeRenderer", "shape": "RoundedRect", "size": [round(w, 3), round(h, 3)],
                 "cornerRadius": 0.12, "fillColor": look["fill"], "outlineColor": look["outline"],
                 "outlineWidth": 2.5, "sortingLayerName": "Ground"},
            ],
        }
        if tag:
            obj["tag"] = tag
        if tiles:
            n = max(1, int(math.ceil(w / 2.04 - 0.01)))
            tw = w / n
            obj["children"] = [{
                "name": f"Tile {i}",
                "position": [round(-w / 2 + tw * (i + 0.5), 3), round(h / 2 - 0.25, 3)],
                "components": [{"type": "SpriteRenderer", "sprite": f"sprites/themes/{self.theme}_platform.svg",
                                "size": [round(tw, 3), 0.5], "sortingLayerName": "Ground", "sortingOrder": 1}],
            } for i in range(n)]
        return self.add(obj)

    def ledge(self, name, left, right, top, thickness=0.5):
        return self.block(name, left, right, top, top - thickness)

    # --- cast ---
    def heroes(self, fire, ice):
        self.place("Fire Hero", "Hero/Fire", *fire)
        self.place("Ice Hero", "Hero/Ice", *ice)

    def enemies(self, red, blue):
        if red:
            self.place("Red Enemy", "Enemies/Fire", *red)
        if blue:
            self.place("Blue Enemy", "Enemies/Water", *blue)

    def coins(self, points, start=1):
        for i, (x, y) in enumerate(points):
            self.place(f"Coin {start + i}", "Objects/Coin", x, y)

    def pool(self, name, kind, left, right, floor):
        """A pool of water ("Water"), fire ("Fire") or goo ("Black") from left to right on a floor."""
        w = right - left
        return self.place(name, f"Objects/{kind}", (left + right) / 2, floor,
                          components=[{"type": "BoxCollider2D", "size": [round(w, 3), 0.6], "offset": [0, 0.3]}],
                          children=[{"name": "Look", "components": [{"type": "HazardLook", "size": [round(w, 3), 0.6]}]}])

    # --- mechanisms ---
    def lift(self, name, x, y, move, group_kind, switches, color):
        """A moving platform from (x, y) to (x, y) + move, driven by a group of levers ("lever") or
        buttons ("button") named in switches."""
        self.place(name, "Switches/MovingPlatform", x, y,
                   children=[{"name": "P1", "position": [round(move[0], 3), round(move[1], 3)]}])
        if group_kind == "lever":
            self.add({"name": f"{name} Group", "template": "Switches/PlatformGroupLever", "position": [0, 0],
                      "components": [{"type": "PlatformMoveLeverController", "colorValue": color,
                                      "listLeverPlatformMove": switches, "listPlatformMove": [f"{name}/Platform"]}]})
        else:
            self.add({"name": f"{name} Group", "template": "Switches/PlatformGroupButton", "position": [0, 0],
                      "components": [{"type": "PlatformMoveButtonController", "colorValue": color,
                                      "listPushButtonPlatformMove": switches, "listPlatformMove": [f"{name}/Platform"]}]})

    def laser(self, name, x, floor, height, group_kind=None, switches=(), color="#E8412C"):
        """A laser beam standing on floor at x, height tall; switched by levers or buttons when given."""
        h = height
        self.place(name, "Lasers/OnOffLaser", x, floor, children=[
            {"name": "Beam", "position": [0, round(h / 2 + 0.1, 3)],
             "components": [{"type": "BoxCollider2D", "size": [0.16, round(h, 3)]},
                            {"type": "LineRenderer", "positions": [[0, round(-h / 2, 3)], [0, round(h / 2, 3)]]}]},
            {"name": "Top", "position": [0, round(h + 0.3, 3)]}])
        if group_kind == "lever":
            self.add({"name": f"{name} Group", "template": "Switches/LaserGroupLever", "position": [0, 0],
                      "components": [{"type": "LeverOnOffLaserManager", "colorValue": color,
                                      "listLeverForLaser": list(switches), "listLaserItem": [name]}]})
        elif group_kind == "button":
            self.add({"name": f"{name} Group", "template": "Switches/LaserGroupButton", "position": [0, 0],
                      "components": [{"type": "PushButtonOnOffLaserManager", "colorValue": color,
                                      "listPushButtonForLaser": list(switches), "listLaserItem": [name]}]})

    # --- output ---
    def letters(self, points, start=1):
        """Letter pickups of the word layer: the level hands them the missing letters of the
        target word in this order. Put them on the solution's path, about 0.6 above a hero's feet."""
        for i, (x, y) in enumerate(points):
            self.place(f"Letter {start + i}", "Word/Letter", x, y)

    def word_pickups(self, points, start=1):
        """Spelled-word bubbles: each gives the next letter of the word being spelled."""
        for i, (x, y) in enumerate(points):
            self.place(f"Word Pickup {start + i}", "Word/WordPickup", x, y)

    def scene(self):
        xmin, ymin, xmax, ymax = self.bounds
        head = [{"name": "Level", "template": "Level/Managers"}]
        wide = (xmax - xmin) > 2 * VIEW_HALF[0] + 0.1 or (ymax - ymin) > 2 * VIEW_HALF[1] + 0.1
        cam_x = max(xmin + VIEW_HALF[0], min(xmax - VIEW_HALF[0], -8.0))
        if wide:
            head[0]["children"] = [{
                "name": "Main Camera",
                "components": [{"type": "CameraFollow", "useBounds": True,
                                "boundsMin": [xmin, ymin], "boundsMax": [xmax, ymax]}],
            }]
        head += [
            {"name": "HUD", "template": "HUD/HUD"},
            {"name": "AudioManager", "components": [{"type": "GameTool.AudioManager"}]},
            {"name": "PoolingManager", "template": "PoolingManager"},
        ]
        # The background art, one picture per screen of the level.
        bw, bh = 20.2, 11.4
        nx = max(1, int(math.ceil((xmax - xmin) / bw - 0.01)))
        ny = max(1, int(math.ceil((ymax - ymin) / bh - 0.01)))
        for j in range(ny):
            for i in range(nx):
                cx = xmin + (xmax - xmin) * (i + 0.5) / nx
                cy = ymin + (ymax - ymin) * (j + 0.5) / ny
                sw = (xmax - xmin) / nx + 0.2
                sh = (ymax - ymin) / ny + 0.2
                head.append({
                    "name": "Background" if nx * ny == 1 else f"Background {j * nx + i + 1}",
                    "position": [round(cx, 3), round(cy, 3)],
                    "components": [{"type": "SpriteRenderer", "sprite": f"sprites/themes/{self.theme}_bg.svg",
                                    "size": [round(sw, 3), round(sh, 3)], "sortingLayerName": "Background",
                                    "sortingOrder": -10}],
                })
        walls = [
            {"name": "Wall Left", "layer": "Ground", "position": [round(xmin - 0.15, 3), round((ymin + ymax) / 2, 3)],
             "components": [{"type": "BoxCollider2D", "size": [0.3, round(ymax - ymin + 4, 3)]}]},
            {"name": "Wall Right", "layer": "Ground", "position": [round(xmax + 0.15, 3), round((ymin + ymax) / 2, 3)],
             "components": [{"type": "BoxCollider2D", "size": [0.3, round(ymax - ymin + 4, 3)]}]},
        ]
        return {"objects": head + self.objects + walls}

    def write(self):
        path = os.path.join(ROOT, "assets", "scenes", f"Level_{self.number}.json")
        with open(path, "w") as f:
            json.dump(with_letters(self.number, self.scene()), f, indent=1)
            f.write("\n")
        return path


def with_letters(number, scene):
    """The level's word-layer letters from letters.json (found by replaying each solution from a
    fresh data folder: both are picked up on the way), appended after the level's own objects."""
    table = json.load(open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "letters.json")))
    for i, (x, y) in enumerate(table.get(str(number), [])):
        scene["objects"].append({"name": f"Letter {i + 1}", "template": "Word/Letter", "position": [x, y]})
    return scene

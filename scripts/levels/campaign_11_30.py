"""Campaign levels 11 to 30, each described by hand. Run it to rewrite their scene files:

    python3 scripts/levels/campaign_11_30.py          # all of them
    python3 scripts/levels/campaign_11_30.py 12 13    # only these
"""
import sys

from levelkit import Level

FLOOR = -2.6  # the top of the ordinary ground, where the heroes of a one-screen level stand

LEVELS = {}


def opening(L, pits):
    """Widens the level to the left by a 12-unit run for each (first, second) pit kind in pits
    ("Water", "Fire" or "Black"), with spikes between the pits, and starts the heroes at its far
    end. Returns the new left edge."""
    x0 = L.bounds[0] - 12 * len(pits)
    L.bounds = (x0,) + tuple(L.bounds[1:])
    for i, (a, b) in enumerate(pits):
        s = x0 + 12 * i
        L.block(f"Run {i + 1} Start", s, s + 3, FLOOR)
        L.block(f"Run {i + 1} Pit A Floor", s + 3, s + 5, FLOOR - 0.6)
        L.pool(f"Run {i + 1} Pit A", a, s + 3, s + 5, FLOOR - 0.6)
        L.block(f"Run {i + 1} Middle", s + 5, s + 9.5, FLOOR)
        L.place(f"Run {i + 1} Spikes", "Objects/Spikes", s + 7.2, FLOOR)
        L.block(f"Run {i + 1} Pit B Floor", s + 9.5, s + 11.5, FLOOR - 0.6)
        L.pool(f"Run {i + 1} Pit B", b, s + 9.5, s + 11.5, FLOOR - 0.6)
        L.block(f"Run {i + 1} End", s + 11.5, s + 12, FLOOR)
        L.coins([(s + 4.0, -1.3), (s + 7.2, -0.9), (s + 10.5, -1.3)], start=100 + 3 * i)
    for o in L.objects:
        if o["name"] == "Fire Hero":
            o["position"] = [x0 + 0.8, FLOOR]
        elif o["name"] == "Ice Hero":
            o["position"] = [x0 + 1.8, FLOOR]
    return x0


def level(n):
    def wrap(fn):
        LEVELS[n] = fn
        return fn
    return wrap


@level(11)
def frost_walk():
    # Two screens wide: a water pit only the ice hero may wade, a fire pit only the fire hero may.
    L = Level(11, bounds=(-10, -5.6, 30, 5.6))
    L.block("Ground Start", -10, 0, FLOOR)
    L.block("Water Pit Floor", 0, 2, FLOOR - 0.6)
    L.block("Ground Middle", 2, 12, FLOOR)
    L.block("Fire Pit Floor", 12, 14, FLOOR - 0.6)
    L.block("Ground End", 14, 30, FLOOR)
    L.ledge("Lookout", 19.5, 24.5, -1.2)
    L.pool("Water Pit", "Water", 0, 2, FLOOR - 0.6)
    L.pool("Fire Pit", "Fire", 12, 14, FLOOR - 0.6)
    L.heroes((-8.2, FLOOR), (-7.2, FLOOR))
    L.enemies((22.5, -1.2), (27.5, FLOOR))
    L.coins([(1.0, -1.3), (6.0, -1.9), (7.0, -1.9), (13.0, -1.3), (21.0, -0.5)])
    return L


@level(12)
def lever_lift():
    # Switches alone: the ice hero pulls the lever that raises the fire hero's lift to the ledge.
    L = Level(12, bounds=(-10, -5.6, 20, 5.6))
    L.block("Ground", -10, 5.1, FLOOR)
    L.block("Lift Notch", 5.1, 6.9, FLOOR - 0.35)
    L.block("Ground Mid", 6.9, 13, FLOOR)
    L.block("Fire Pit Floor", 13, 15, FLOOR - 0.6)
    L.block("Ground Far", 15, 20, FLOOR)
    L.ledge("High Ledge", 7, 12, 1.3)
    L.pool("Fire Pit", "Fire", 13, 15, FLOOR - 0.6)
    L.lift("Lift", 6.0, -2.75, (0, 3.9), "lever", ["Lift Lever"], "#2D8CF0")
    L.place("Lift Lever", "Switches/LeverPlatform", -9.2, FLOOR)
    L.heroes((-8.2, FLOOR), (-7.2, FLOOR))
    L.enemies((10.5, 1.3), (17.5, FLOOR))
    L.coins([(-4.0, -1.9), (2.0, -1.9), (6.0, 0.0), (8.5, 2.0), (14.0, -1.3)])
    return L


@level(13)
def hold_the_button():
    # A ferry over a goo pit runs while a button is held: each hero holds it for the other.
    L = Level(13, bounds=(-10, -5.6, 22, 5.6))
    L.block("Ground", -10, 2, FLOOR)
    L.block("Pit Floor", 2, 7, FLOOR - 1.6)
    L.pool("Goo", "Black", 2, 7, FLOOR - 1.6)
    L.block("Ground Far", 7, 11.5, FLOOR)
    L.block("Puddle Floor", 11.5, 13.5, FLOOR - 0.6)
    L.block("Ground End", 13.5, 22, FLOOR)
    L.ledge("Perch", 17.5, 21.5, -1.3)
    L.lift("Ferry", 2.9, -2.75, (3.2, 0), "button", ["Near Button", "Far Button"], "#F2B134")
    L.place("Near Button", "Switches/ButtonPlatform", -9.3, FLOOR)
    L.place("Far Button", "Switches/ButtonPlatform", 9.0, FLOOR)
    L.pool("Puddle", "Water", 11.5, 13.5, FLOOR - 0.6)
    L.heroes((-8.2, FLOOR), (-7.2, FLOOR))
    L.enemies((15.5, FLOOR), (19.5, -1.3))
    L.coins([(-3.0, -1.9), (4.5, -1.6), (12.5, -1.2), (18.5, -0.6), (20.5, -0.6)])
    return L


@level(14)
def frozen_cage():
    # Rescue: the captives hang on the ice hero's shelf; the fire hero's lever far ahead lifts her there.
    L = Level(14, bounds=(-10, -5.6, 24, 5.6))
    L.block("Ground", -10, -3, FLOOR)
    L.block("Fire Pit Floor", -3, -1, FLOOR - 0.6)
    L.block("Ground 2", -1, 1.1, FLOOR)
    L.block("Lift Notch", 1.1, 2.9, FLOOR - 0.35)
    L.block("Ground 3", 2.9, 14, FLOOR)
    L.block("Water Pit Floor", 14, 16, FLOOR - 0.6)
    L.block("Ground 4", 16, 24, FLOOR)
    L.ledge("Cage Shelf", 3.0, 10.5, 1.3)
    L.pool("Fire Pit", "Fire", -3, -1, FLOOR - 0.6)
    L.pool("Water Pit", "Water", 14, 16, FLOOR - 0.6)
    L.lift("Lift", 2.0, -2.75, (0, 3.9), "lever", ["Far Lever"], "#2D8CF0")
    L.place("Far Lever", "Switches/LeverPlatform", 12.0, FLOOR)
    L.place("Cage", "Enemies/Cage", 9.3, 1.3)
    L.heroes((-8.2, FLOOR), (-7.2, FLOOR))
    L.enemies((20.5, FLOOR), (6.0, 1.3))
    L.coins([(-2.0, -1.3), (4.5, 2.0), (7.5, 2.0), (15.0, -1.3), (18.0, -1.9)])
    return L


@level(15)
def coin_cavern():
    # Bonus: the fire hero climbs the icicle shelves for the high coins, the ice hero sweeps the floor.
    L = Level(15, bounds=(-10, -5.6, 26, 5.6))
    L.block("Ground", -10, 26, FLOOR)
    L.ledge("Shelf 1", 0, 3, -1.2, 0.35)
    L.ledge("Shelf 2", 4.5, 7.5, 0.2, 0.35)
    L.ledge("Shelf 3", 9, 13, 1.6, 0.35)
    L.heroes((-8.2, FLOOR), (-7.2, FLOOR))
    L.enemies((19.5, FLOOR), (23.5, FLOOR))
    high = [(1.0, -0.5), (2.0, -0.5), (5.2, 0.9), (6.0, 0.9), (6.8, 0.9), (9.8, 2.3), (10.6, 2.3), (11.4, 2.3),
            (12.2, 2.3)]
    low = [(-4.0, -1.9), (-3.0, -1.9), (0.5, -2.0), (1.5, -2.0), (2.5, -2.0), (5.0, -2.0), (6.0, -2.0), (7.0, -2.0),
           (10.0, -2.0), (11.0, -2.0), (12.0, -2.0), (16.0, -1.9), (17.0, -1.9)]
    L.coins(high + low)
    return L


@level(16)
def laser_gates():
    # Lasers alone: the ice hero's lever shuts the first gate for good, the fire hero holds a
    # button to keep the second one off while she runs through.
    L = Level(16, bounds=(-10, -5.6, 24, 5.6))
    L.block("Ground", -10, 14.5, FLOOR)
    L.block("Fire Pit Floor", 14.5, 16.5, FLOOR - 0.6)
    L.block("Ground Far", 16.5, 24, FLOOR)
    L.pool("Fire Pit", "Fire", 14.5, 16.5, FLOOR - 0.6)
    L.laser("Gate Laser", 1.5, FLOOR, 4.2, "lever", ["Gate Lever"], "#2D8CF0")
    L.place("Gate Lever", "Switches/LeverLaser", -9.3, FLOOR)
    L.laser("Held Laser", 11.5, FLOOR, 4.2, "button", ["Held Button"], "#E8412C")
    L.place("Held Button", "Switches/ButtonLaser", 8.5, FLOOR)
    L.ledge("Gate Roof", 0.5, 12.5, 2.3, 0.4)
    L.heroes((-8.2, FLOOR), (-7.2, FLOOR))
    L.enemies((5.5, FLOOR), (20.5, FLOOR))
    L.coins([(-4.0, -1.9), (3.0, -1.9), (4.0, -1.9), (10.0, -1.9), (13.0, -1.9), (15.5, -1.3), (18.0, -1.9)])
    return L


@level(17)
def dark_ice():
    # Dark night over hazards alone: spikes, goo and a rising saw, seen only in the steered hero's light.
    L = Level(17, bounds=(-10, -5.6, 26, 5.6))
    L.block("Ground", -10, 4, FLOOR)
    L.block("Goo Pit Floor", 4, 6, FLOOR - 0.6)
    L.block("Ground 2", 6, 18.5, FLOOR)
    L.block("Goo Pit 2 Floor", 18.5, 20.5, FLOOR - 0.6)
    L.block("Ground 3", 20.5, 26, FLOOR)
    L.place("Spikes 1", "Objects/Spikes", -3.0, FLOOR)
    L.pool("Goo Pit", "Black", 4, 6, FLOOR - 0.6)
    L.place("Spikes 2", "Objects/Spikes", 9.4, FLOOR)
    L.place("Saw", "Objects/Saw", 14.0, -2.1,
            components=[{"type": "Saw", "moveY": True, "pos1": 0, "pos2": 3.2, "speedMove": 2, "speedRotate": 240}])
    L.pool("Goo Pit 2", "Black", 18.5, 20.5, FLOOR - 0.6)
    L.heroes((-8.2, FLOOR), (-7.2, FLOOR))
    L.enemies((16.5, FLOOR), (23.5, FLOOR))
    L.coins([(-3.0, -1.2), (5.0, -1.3), (9.4, -0.9), (14.0, -1.9), (19.5, -1.3)])
    return L


@level(18)
def pulley_shelf():
    # Ropes alone: the fire hero's plate drops the crate that hauls the ice hero up to her shelf,
    # and the plank bridge takes him over the last gap.
    L = Level(18, bounds=(-10, -5.6, 22.2, 5.6))
    L.block("Ground", -10, -4, FLOOR)
    L.block("Water Pit Floor", -4, -2, FLOOR - 0.6)
    L.block("Ground 2", -2, 3, FLOOR)
    L.block("Fire Pit Floor", 3, 5, FLOOR - 0.6)
    L.block("Ground 3", 5, 10.6, FLOOR)
    L.block("Pulley Pit Floor", 10.6, 12.2, FLOOR - 0.34)
    L.block("Middle", 12.2, 16.6, FLOOR)
    L.block("Far Bank", 20.2, 22.2, FLOOR)
    L.ledge("Shelf", 7.4, 10.6, 1.5)
    L.pool("Water Pit", "Water", -4, -2, FLOOR - 0.6)
    L.pool("Fire Pit", "Fire", 3, 5, FLOOR - 0.6)
    L.place("Pulley", "Ropes/PulleyPair", 12.9, -1.3,
            children=[{"name": "Left", "position": [-1.5, -1.45]}, {"name": "Right", "position": [1.5, 3.05]}])
    L.place("Counterweight", "Objects/Box", 14.4, 2.36)
    L.place("Plate", "Ropes/RopePlate", 16.0, FLOOR, children=[
        {"name": "Gate", "position": [-1.6, 4.03], "components": [{"type": "BoxCollider2D", "size": [1.6, 0.3]}],
         "children": [{"name": "Look", "components": [{"type": "SpriteRenderer", "size": [1.6, 0.3]}]}]},
        {"name": "Gate1", "position": [-1.6, 4.03]}, {"name": "Gate2", "position": [0.4, 4.03]}])
    L.place("Bridge", "Ropes/Bridge", 16.6, -2.69)
    L.heroes((-8.2, FLOOR), (-7.2, FLOOR))
    L.enemies((21.4, FLOOR), (8.4, 1.5))
    L.coins([(-3.0, -1.3), (4.0, -1.3), (9.6, 2.2), (18.4, -1.7), (7.0, -1.9)])
    return L


@level(19)
def drone_alarm():
    # Bombs: once the red enemy falls the drones count down, and the ice hero has a long way to run.
    L = Level(19, bounds=(-10, -5.6, 28, 5.6))
    L.block("Ground", -10, 2, FLOOR)
    L.block("Fire Pit Floor", 2, 4, FLOOR - 0.6)
    L.block("Ground 2", 4, 14, FLOOR)
    L.block("Goo Pit Floor", 14, 16, FLOOR - 0.6)
    L.block("Ground 3", 16, 28, FLOOR)
    L.ledge("Step Up", 8, 11, -1.3, 0.35)
    L.ledge("Step Top", 18.5, 22, -1.3, 0.35)
    L.pool("Fire Pit", "Fire", 2, 4, FLOOR - 0.6)
    L.pool("Goo Pit", "Black", 14, 16, FLOOR - 0.6)
    L.place("Bombs", "Drones/BoomActiveManager", 0, 0)
    L.heroes((-8.2, FLOOR), (-7.2, FLOOR))
    L.enemies((-3.0, FLOOR), (25.5, FLOOR))
    L.coins([(3.0, -1.3), (9.5, -0.6), (15.0, -1.3), (20.2, -0.6), (23.0, -1.9)])
    opening(L, [("Fire", "Water")])
    return L


def ice_basin(L, name, cx):
    """A basin of water 3.2 wide bridged by three ice blocks that melt under a hero's feet."""
    L.block(f"{name} Floor", cx - 1.6, cx + 1.6, -3.8)
    L.place(f"{name} Water", "Objects/Water", cx, -3.8,
            components=[{"type": "BoxCollider2D", "size": [3.2, 1.0], "offset": [0, 0.5]}],
            children=[{"name": "Look", "position": [0, 0.5], "components": [{"type": "HazardLook", "size": [3.2, 1.0]}]}])
    for i, dx in enumerate((-1.05, 0, 1.05)):
        L.place(f"{name} Ice {i}", "Elements/IceBlock", cx + dx, -3.1)


@level(20)
def snow_and_flame():
    # Ice and fire alone: ice blocks bridge the water but melt under a hero for seven seconds, so
    # the fire hero waits for the bridge the ice hero used; a snowman bowls snow along the far bank.
    L = Level(20, bounds=(-10, -5.6, 26, 5.6))
    L.block("Ground", -10, -1.6, FLOOR)
    ice_basin(L, "Basin 1", 0)
    L.block("Ground 2", 1.6, 8.4, FLOOR)
    ice_basin(L, "Basin 2", 10)
    L.block("Ground 3", 11.6, 26, FLOOR)
    L.place("Snowman", "Elements/SnowThrower", 25.0, FLOOR, children=[{"name": "Hand", "position": [-0.55, 0.2]}])
    L.heroes((-8.2, FLOOR), (-7.2, FLOOR))
    L.enemies((19.5, FLOOR), (5.0, FLOOR))
    L.coins([(-4.0, -1.9), (0.0, -1.6), (3.5, -1.9), (10.0, -1.6), (15.0, -1.9), (22.0, -1.9)])
    return L


@level(21)
def vine_switches():
    # Switches with a laser: the ice hero holds the button that shuts the laser while the fire hero
    # runs through; past it he throws the lever that lifts her to her ledge.
    L = Level(21, bounds=(-10, -5.6, 25, 5.6))
    L.block("Ground", -10, 5.1, FLOOR)
    L.block("Lift Notch", 5.1, 6.9, FLOOR - 0.35)
    L.block("Ground 2", 6.9, 25, FLOOR)
    L.ledge("High Ledge", 7, 12, 1.3)
    L.lift("Lift", 6.0, -2.75, (0, 3.9), "lever", ["Lift Lever"], "#E8412C")
    L.place("Lift Lever", "Switches/LeverPlatform", 23.0, FLOOR)
    L.laser("Laser", 15.0, FLOOR, 4.2, "button", ["Laser Button"], "#2D8CF0")
    L.ledge("Laser Roof", 14.0, 16.0, 2.3, 0.4)
    L.place("Laser Button", "Switches/ButtonLaser", 3.0, FLOOR)
    L.heroes((-8.2, FLOOR), (-7.2, FLOOR))
    L.enemies((19.5, FLOOR), (10.5, 1.3))
    L.coins([(-4.0, -1.9), (1.0, -1.9), (8.5, 2.0), (11.5, 2.0), (13.0, -1.9), (17.0, -1.9)])
    opening(L, [("Black", "Water")])
    return L


@level(22)
def twin_keys():
    # Keys and doors among the hazards: each hero fetches its key past the other's element and
    # brings it to its door by its enemy.
    L = Level(22, bounds=(-10, -5.6, 27, 5.6))
    L.block("Ground", -10, 0, FLOOR)
    L.block("Goo Pit Floor", 0, 2, FLOOR - 0.6)
    L.block("Ground 2", 2, 10, FLOOR)
    L.block("Fire Pit Floor", 10, 12, FLOOR - 0.6)
    L.block("Ground 3", 12, 16, FLOOR)
    L.block("Water Pit Floor", 16, 18, FLOOR - 0.6)
    L.block("Ground 4", 18, 27, FLOOR)
    L.ledge("Key Ledge", 4, 6.5, -1.2, 0.35)
    L.pool("Goo Pit", "Black", 0, 2, FLOOR - 0.6)
    L.pool("Fire Pit", "Fire", 10, 12, FLOOR - 0.6)
    L.pool("Water Pit", "Water", 16, 18, FLOOR - 0.6)
    L.place("Spikes", "Objects/Spikes", 8.0, FLOOR)
    L.place("Fire Key", "Objects/KeyFire", 5.6, -0.55)
    L.place("Ice Key", "Objects/KeyIce", 14.0, -2.05)
    L.place("Fire Door", "Objects/DoorFire", 24.2, FLOOR)
    L.place("Ice Door", "Objects/DoorIce", 25.6, FLOOR)
    L.heroes((-8.2, FLOOR), (-7.2, FLOOR))
    L.enemies((20.5, FLOOR), (22.2, FLOOR))
    L.coins([(1.0, -1.3), (5.0, -0.5), (8.0, -1.3), (11.0, -1.3), (17.0, -1.3), (23.3, -1.9)])
    opening(L, [("Water", "Fire")])
    return L


@level(23)
def beam_temple():
    # Light beams alone: after a jungle run, two levers swing mirrors so the blue beam freezes the
    # pool for the fire hero and the red beam lights the target that opens the gate.
    dx = 12.0
    L = Level(23, bounds=(-10, -5.6, 22.2, 5.6))
    L.block("Ground", -10, -5, FLOOR)
    L.block("Water Pit Floor", -5, -3, FLOOR - 0.6)
    L.block("Ground 2", -3, dx + 0.5, FLOOR)
    L.pool("Water Pit", "Water", -5, -3, FLOOR - 0.6)
    L.block("Basin", dx + 0.5, dx + 4.5, -3.6)
    L.block("Bank", dx + 4.5, dx + 10.2, FLOOR)
    L.place("Pool", "Lasers/FreezingWater", dx + 2.5, FLOOR)
    L.place("Blue Beam", "Lasers/BeamBlue", dx - 9.6, 2.6, components=[{"type": "tia", "direction": [1, 0]}])
    lever_arm = {"name": "Arm", "rotation": 25, "components": [{"type": "HingeJoint2D", "lowerAngle": -100, "upperAngle": 50}]}
    L.place("Blue Lever", "Lasers/LeverMirror", dx - 6, FLOOR, children=[
        lever_arm, {"name": "Holder", "position": [3, 5.2], "rotation": -135, "children": [{"name": "Mirror", "rotation": 0}]}])
    L.place("Blue Mirror 2", "Lasers/Mirror", dx - 3, -0.3, rotation=-56.56784862866792)
    L.place("Red Beam", "Lasers/BeamRed", dx + 6, 3.5, components=[{"type": "tia", "direction": [0, -1]}],
            children=[{"name": "Look", "rotation": -90, "position": [0, 0.2]}])
    L.place("Red Lever", "Lasers/LeverMirror", dx - 1.5, FLOOR, children=[
        lever_arm, {"name": "Holder", "position": [7.5, 4.2], "rotation": -135, "children": [{"name": "Mirror", "rotation": 0}]}])
    L.place("Light", "Lasers/LightTarget", dx + 9.7, 1.6, children=[
        {"name": "Gate", "position": [-1.4, -3.0]}, {"name": "Gate1", "position": [-1.4, -3.0]},
        {"name": "Gate2", "position": [-1.4, -5.4]}])
    L.heroes((-8.2, FLOOR), (-7.2, FLOOR))
    L.enemies((dx + 7.0, FLOOR), (dx + 9.4, FLOOR))
    L.coins([(-4.0, -1.3), (0.0, -1.9), (dx + 2.5, -1.6), (dx - 4.2, -1.0)])
    opening(L, [("Fire", "Black")])
    return L


@level(24)
def jungle_cage():
    # Rescue: the fire hero dashes over melting ice and waits on the lift; the ice hero wades the
    # basin behind him and throws the lever that lifts him to the captives' shelf.
    L = Level(24, bounds=(-10, -5.6, 26, 5.6))
    L.block("Ground", -10, 0, FLOOR)
    ice_basin(L, "Basin", 1.6)
    L.block("Ground 2", 3.2, 9.1, FLOOR)
    L.block("Lift Notch", 9.1, 10.9, FLOOR - 0.35)
    L.block("Ground 3", 10.9, 26, FLOOR)
    L.ledge("Cage Shelf", 11, 17.5, 1.3)
    L.lift("Lift", 10.0, -2.75, (0, 3.9), "lever", ["Lift Lever"], "#2D8CF0")
    L.place("Lift Lever", "Switches/LeverPlatform", 19.5, FLOOR)
    L.place("Cage", "Enemies/Cage", 16.4, 1.3)
    L.place("Snowman", "Elements/SnowThrower", 25.0, FLOOR, children=[{"name": "Hand", "position": [-0.55, 0.2]}])
    L.heroes((-8.2, FLOOR), (-7.2, FLOOR))
    L.enemies((13.5, 1.3), (22.5, FLOOR))
    L.coins([(-3.0, -1.9), (1.6, -1.6), (6.0, -1.9), (12.5, 2.0), (14.5, 2.0), (21.0, -1.9)])
    opening(L, [("Water", "Black")])
    return L


@level(25)
def canopy_coins():
    # Bonus with rope gates: a timed plate gives each hero three seconds to dash through the
    # first gate; the second gate stays up only while one of its two plates is held.
    L = Level(25, bounds=(-10, -5.6, 28, 5.6))
    L.block("Ground", -10, 28, FLOOR)
    L.place("Timed Plate", "Ropes/TimedRopePlate", 0.0, FLOOR)
    L.place("Near Plate", "Ropes/RopePlate", 11.0, FLOOR)
    L.place("Far Plate", "Ropes/RopePlate", 18.5, FLOOR,
            children=[{"name": "Gate", "position": [-4.5, 1.2]}, {"name": "Gate1", "position": [-4.5, 1.2]},
                      {"name": "Gate2", "position": [-4.5, 3.6]}])
    L.ledge("Canopy 1", 5, 8, -1.0, 0.35)
    L.ledge("Canopy 2", 20, 23, -1.0, 0.35)
    L.heroes((-8.2, FLOOR), (-7.2, FLOOR))
    L.enemies((21.0, FLOOR), (25.5, FLOOR))
    row = lambda x0, x1, y: [(x0 + i * 0.8, y) for i in range(int(round((x1 - x0) / 0.8)) + 1)]
    L.coins(row(-5.6, -1.6, -1.9) + row(5.4, 7.8, -0.3) + row(9.0, 10.6, -1.9) + row(15.6, 17.2, -1.9) +
            row(20.4, 22.8, -0.3))
    opening(L, [("Black", "Black")])
    return L


@level(26)
def countdown_ferry():
    # Bombs with a ferry, keys and doors: the ice hero boards the ferry first, for once the red
    # enemy falls the drones count down, and only the fire hero's button carries her over the goo.
    L = Level(26, bounds=(-10, -5.6, 28, 5.6))
    L.block("Ground", -10, 6, FLOOR)
    L.block("Pit Floor", 6, 11, FLOOR - 1.6)
    L.pool("Goo", "Black", 6, 11, FLOOR - 1.6)
    L.block("Ground Far", 11, 28, FLOOR)
    L.ledge("Key Perch", 14, 17, -1.2, 0.35)
    L.lift("Ferry", 6.9, -2.75, (3.2, 0), "button", ["Ferry Button"], "#F2B134")
    L.place("Ferry Button", "Switches/ButtonPlatform", 4.0, FLOOR)
    L.place("Bombs", "Drones/BoomActiveManager", 0, 0)
    L.place("Fire Key", "Objects/KeyFire", -4.0, -2.05)
    L.place("Fire Door", "Objects/DoorFire", 2.2, FLOOR)
    L.place("Ice Key", "Objects/KeyIce", 15.5, -0.55)
    L.place("Ice Door", "Objects/DoorIce", 26.5, FLOOR)
    L.heroes((-8.2, FLOOR), (-7.2, FLOOR))
    L.enemies((0.5, FLOOR), (23.5, FLOOR))
    L.coins([(-2.0, -1.9), (8.5, -1.6), (13.0, -1.9), (16.5, -0.5), (20.0, -1.9)])
    opening(L, [("Water", "Fire"), ("Black", "Fire")])
    return L


@level(27)
def dark_crevasse():
    # Dark night with ropes: a timed plate lifts a gate for three seconds; past the spikes, the goo
    # and the crevasse a held plate keeps the last gate up while the other hero slips through.
    L = Level(27, bounds=(-10, -5.6, 27, 5.6))
    L.block("Ground", -10, 9, FLOOR)
    L.block("Goo Pit Floor", 9, 11, FLOOR - 0.6)
    L.block("Ground 2", 11, 16, FLOOR)
    L.block("Crevasse Floor", 16, 18, FLOOR - 1.6)
    L.block("Ground 3", 18, 27, FLOOR)
    L.place("Timed Plate", "Ropes/TimedRopePlate", -3.5, FLOOR)
    L.place("Spikes", "Objects/Spikes", 5.0, FLOOR)
    L.pool("Goo Pit", "Black", 9, 11, FLOOR - 0.6)
    L.pool("Crevasse Goo", "Black", 16, 18, FLOOR - 1.6)
    L.place("Far Plate", "Ropes/RopePlate", 13.0, FLOOR,
            children=[{"name": "Gate", "position": [7.5, 1.2]}, {"name": "Gate1", "position": [7.5, 1.2]},
                      {"name": "Gate2", "position": [7.5, 3.6]}])
    L.place("Back Plate", "Ropes/RopePlate", 25.5, FLOOR,
            children=[{"name": "Gate", "position": [-5.0, 1.2]}, {"name": "Gate1", "position": [-5.0, 1.2]},
                      {"name": "Gate2", "position": [-5.0, 3.6]}])
    L.heroes((-8.2, FLOOR), (-7.2, FLOOR))
    L.enemies((22.5, FLOOR), (23.8, FLOOR))
    L.coins([(-1.0, -1.9), (5.0, -1.0), (10.0, -1.3), (17.0, -1.3), (14.5, -1.9)])
    opening(L, [("Black", "Water")])
    return L


@level(28)
def snow_keys():
    # Ice and fire with keys and a laser: the ice hero's lever shuts the laser, the fire hero must
    # not stop on the melting bridges while he fetches his key, and she wades the water behind him.
    L = Level(28, bounds=(-10, -5.6, 28, 5.6))
    L.block("Ground", -10, 0, FLOOR)
    ice_basin(L, "Basin A", 1.6)
    L.block("Ground 2", 3.2, 10, FLOOR)
    ice_basin(L, "Basin B", 11.6)
    L.block("Ground 3", 13.2, 28, FLOOR)
    L.ledge("Key Ledge", 5.5, 7.5, -1.2, 0.35)
    L.laser("Laser", 16.0, FLOOR, 4.2, "lever", ["Laser Lever"], "#2D8CF0")
    L.ledge("Laser Roof", 15.0, 17.0, 2.3, 0.4)
    L.place("Laser Lever", "Switches/LeverLaser", -9.3, FLOOR)
    L.place("Snowman", "Elements/SnowThrower", 27.0, FLOOR, children=[{"name": "Hand", "position": [-0.55, 0.2]}])
    L.place("Fire Key", "Objects/KeyFire", 6.5, -0.55)
    L.place("Ice Key", "Objects/KeyIce", 18.0, -2.05)
    L.place("Fire Door", "Objects/DoorFire", 21.5, FLOOR)
    L.place("Ice Door", "Objects/DoorIce", 23.0, FLOOR)
    L.heroes((-8.2, FLOOR), (-7.2, FLOOR))
    L.enemies((19.8, FLOOR), (25.0, FLOOR))
    L.coins([(-3.0, -1.9), (1.6, -1.6), (6.0, -0.5), (11.6, -1.6), (14.5, -1.9), (24.0, -1.9)])
    x0 = opening(L, [("Fire", "Water"), ("Black", "Black")])
    # The lever stands at the far end of the opening run.
    next(o for o in L.objects if o["name"] == "Laser Lever")["position"][0] = x0 + 0.3
    return L


@level(29)
def last_fuse():
    # Bombs with lasers and a lift: the red enemy falls first and the drones start counting; the
    # fire hero holds the laser off for the ice hero, then runs back to the lever that lifts her.
    L = Level(29, bounds=(-10, -5.6, 22, 5.6))
    L.block("Ground", -10, 6, FLOOR)
    L.block("Fire Pit Floor", 6, 8, FLOOR - 0.6)
    L.block("Ground 2", 8, 10, FLOOR)
    L.block("Lift Notch", 10, 11.8, FLOOR - 0.35)
    L.block("Ground 3", 11.8, 22, FLOOR)
    L.ledge("High Ledge", 11.9, 18, 1.3)
    L.pool("Fire Pit", "Fire", 6, 8, FLOOR - 0.6)
    L.laser("Laser", 4.0, FLOOR, 4.2, "button", ["Laser Button"], "#E8412C")
    L.ledge("Laser Roof", 3.0, 5.0, 2.3, 0.4)
    L.place("Laser Button", "Switches/ButtonLaser", 1.5, FLOOR)
    L.lift("Lift", 10.9, -2.75, (0, 3.9), "lever", ["Lift Lever"], "#2D8CF0")
    L.place("Lift Lever", "Switches/LeverPlatform", -9.3, FLOOR)
    L.place("Bombs", "Drones/BoomActiveManager", 0, 0)
    L.heroes((-8.2, FLOOR), (-4.6, FLOOR))
    L.enemies((-1.8, FLOOR), (15.5, 1.3))
    L.coins([(-3.5, -1.9), (2.8, -1.9), (7.0, -1.3), (13.5, 2.0), (17.0, 2.0), (19.0, -1.9)])
    x0 = opening(L, [("Water", "Fire"), ("Black", "Fire")])
    # The lever stands at the far end of the opening run.
    next(o for o in L.objects if o["name"] == "Lift Lever")["position"][0] = x0 + 0.3
    return L


@level(30)
def jungle_citadel():
    # Everything together over three screens: a lever laser, the elements' pits, a melting bridge
    # and a key, a ferry over goo held by each hero for the other, and a lift to the last ledge.
    L = Level(30, bounds=(-10, -5.6, 50, 5.6))
    L.block("Ground", -10, -4, FLOOR)
    L.block("Water Pit Floor", -4, -2, FLOOR - 0.6)
    L.block("Ground 2", -2, 1, FLOOR)
    L.block("Fire Pit Floor", 1, 3, FLOOR - 0.6)
    L.block("Ground 3", 3, 8.4, FLOOR)
    ice_basin(L, "Basin", 10.0)
    L.block("Ground 4", 11.6, 21, FLOOR)
    L.block("Goo Pit Floor", 21, 26, FLOOR - 1.6)
    L.block("Ground 5", 26, 34, FLOOR)
    L.block("Lift Notch", 34, 35.8, FLOOR - 0.35)
    L.block("Ground 6", 35.8, 50, FLOOR)
    L.pool("Water Pit", "Water", -4, -2, FLOOR - 0.6)
    L.pool("Fire Pit", "Fire", 1, 3, FLOOR - 0.6)
    L.pool("Goo", "Black", 21, 26, FLOOR - 1.6)
    L.laser("Laser", 6.0, FLOOR, 4.2, "lever", ["Laser Lever"], "#2D8CF0")
    L.ledge("Laser Roof", 5.0, 7.0, 2.3, 0.4)
    L.place("Laser Lever", "Switches/LeverLaser", -9.3, FLOOR)
    L.ledge("Key Ledge", 13, 15.5, -1.2, 0.35)
    L.lift("Ferry", 21.9, -2.75, (3.2, 0), "button", ["Near Button", "Far Button"], "#F2B134")
    L.place("Near Button", "Switches/ButtonPlatform", 19.0, FLOOR)
    L.place("Far Button", "Switches/ButtonPlatform", 31.0, FLOOR)
    L.ledge("High Ledge", 35.9, 42, 1.3)
    L.lift("Lift", 34.9, -2.75, (0, 3.9), "lever", ["Lift Lever"], "#2D8CF0")
    L.place("Lift Lever", "Switches/LeverPlatform", 47.0, FLOOR)
    L.place("Fire Key", "Objects/KeyFire", 14.6, -0.55)
    L.place("Ice Key", "Objects/KeyIce", 38.0, 1.85)
    L.place("Fire Door", "Objects/DoorFire", 48.6, FLOOR)
    L.place("Ice Door", "Objects/DoorIce", 41.2, 1.3)
    L.heroes((-8.2, FLOOR), (-7.2, FLOOR))
    L.enemies((45.0, FLOOR), (39.5, 1.3))
    L.coins([(-3.0, -1.3), (2.0, -1.3), (10.0, -1.6), (14.0, -0.5), (23.5, -1.6), (29.0, -1.9),
             (37.0, 2.0), (43.0, -1.9)])
    return L


def main(argv):
    wanted = [int(a) for a in argv] or sorted(LEVELS)
    for n in wanted:
        print(LEVELS[n]().write())


if __name__ == "__main__":
    main(sys.argv[1:])

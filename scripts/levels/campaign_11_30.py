"""Campaign levels 11 to 30, each described by hand. Run it to rewrite their scene files:

    python3 scripts/levels/campaign_11_30.py          # all of them
    python3 scripts/levels/campaign_11_30.py 12 13    # only these
"""
import sys

from levelkit import Level

FLOOR = -2.6  # the top of the ordinary ground, where the heroes of a one-screen level stand

LEVELS = {}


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


def main(argv):
    wanted = [int(a) for a in argv] or sorted(LEVELS)
    for n in wanted:
        print(LEVELS[n]().write())


if __name__ == "__main__":
    main(sys.argv[1:])

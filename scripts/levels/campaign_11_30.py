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


def main(argv):
    wanted = [int(a) for a in argv] or sorted(LEVELS)
    for n in wanted:
        print(LEVELS[n]().write())


if __name__ == "__main__":
    main(sys.argv[1:])

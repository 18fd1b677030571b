#!/usr/bin/env python3
"""Writes the word layer's pictures (assets/sprites/word/): a green and a grey tile per letter,
drawn as strokes so every SVG reader shows them the same, plus the reward box and the bubble of
the spelled-word pickups. Run it after a change and commit what it writes."""
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sprites", "word")

# Each letter on a 4 x 6 grid, y down: a list of strokes, each a list of points.
GLYPHS = {
    "A": [[(0, 6), (0, 2), (2, 0), (4, 2), (4, 6)], [(0, 4), (4, 4)]],
    "B": [[(0, 0), (0, 6), (3, 6), (4, 5), (4, 4), (3, 3), (0, 3)], [(0, 0), (3, 0), (4, 1), (4, 2), (3, 3)]],
    "C": [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 5), (1, 6), (3, 6), (4, 5)]],
    "D": [[(0, 0), (0, 6), (2, 6), (4, 4), (4, 2), (2, 0), (0, 0)]],
    "E": [[(4, 0), (0, 0), (0, 6), (4, 6)], [(0, 3), (3, 3)]],
    "F": [[(4, 0), (0, 0), (0, 6)], [(0, 3), (3, 3)]],
    "G": [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 5), (1, 6), (3, 6), (4, 5), (4, 3), (2, 3)]],
    "H": [[(0, 0), (0, 6)], [(4, 0), (4, 6)], [(0, 3), (4, 3)]],
    "I": [[(1, 0), (3, 0)], [(2, 0), (2, 6)], [(1, 6), (3, 6)]],
    "J": [[(1, 0), (4, 0)], [(3, 0), (3, 5), (2, 6), (1, 6), (0, 5)]],
    "K": [[(0, 0), (0, 6)], [(4, 0), (0, 4)], [(1.3, 3), (4, 6)]],
    "L": [[(0, 0), (0, 6), (4, 6)]],
    "M": [[(0, 6), (0, 0), (2, 3), (4, 0), (4, 6)]],
    "N": [[(0, 6), (0, 0), (4, 6), (4, 0)]],
    "O": [[(1, 0), (3, 0), (4, 1), (4, 5), (3, 6), (1, 6), (0, 5), (0, 1), (1, 0)]],
    "P": [[(0, 6), (0, 0), (3, 0), (4, 1), (4, 2), (3, 3), (0, 3)]],
    "Q": [[(1, 0), (3, 0), (4, 1), (4, 5), (3, 6), (1, 6), (0, 5), (0, 1), (1, 0)], [(2.5, 4.5), (4, 6)]],
    "R": [[(0, 6), (0, 0), (3, 0), (4, 1), (4, 2), (3, 3), (0, 3)], [(2, 3), (4, 6)]],
    "S": [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 2), (1, 3), (3, 3), (4, 4), (4, 5), (3, 6), (1, 6), (0, 5)]],
    "T": [[(0, 0), (4, 0)], [(2, 0), (2, 6)]],
    "U": [[(0, 0), (0, 5), (1, 6), (3, 6), (4, 5), (4, 0)]],
    "V": [[(0, 0), (2, 6), (4, 0)]],
    "W": [[(0, 0), (1, 6), (2, 3), (3, 6), (4, 0)]],
    "X": [[(0, 0), (4, 6)], [(4, 0), (0, 6)]],
    "Y": [[(0, 0), (2, 3), (4, 0)], [(2, 3), (2, 6)]],
    "Z": [[(0, 0), (4, 0), (0, 6), (4, 6)]],
}

LOOKS = {
    # tile fill, tile edge, letter, letter outline
    "green": ("#4CC35A", "#2E7D32", "#FFFFFF", "#1E5A22"),
    "gray": ("#E4DFEA", "#A59DB5", "#B3AAC4", "#E4DFEA"),
}


def path(stroke):
    pts = [(60 + x * 20, 40 + y * 20) for x, y in stroke]
    return "M" + " L".join(f"{x:g} {y:g}" for x, y in pts)


def letter_svg(letter, look):
    fill, edge, ink, outline = LOOKS[look]
    d = " ".join(path(s) for s in GLYPHS[letter])
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="200" height="200" viewBox="0 0 200 200">
  <rect x="12" y="16" width="176" height="176" rx="38" fill="{edge}"/>
  <rect x="12" y="8" width="176" height="172" rx="38" fill="{fill}" stroke="{edge}" stroke-width="6"/>
  <rect x="34" y="22" width="132" height="26" rx="13" fill="#FFFFFF" fill-opacity="0.18"/>
  <path d="{d}" fill="none" stroke="{outline}" stroke-width="30" stroke-linecap="round" stroke-linejoin="round"/>
  <path d="{d}" fill="none" stroke="{ink}" stroke-width="18" stroke-linecap="round" stroke-linejoin="round"/>
</svg>
"""


BOX_CLOSED = """<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="240" height="200" viewBox="0 0 240 200">
  <ellipse cx="120" cy="188" rx="96" ry="9" fill="#000000" fill-opacity="0.18"/>
  <rect x="24" y="86" width="192" height="96" rx="12" fill="#8E5BE8" stroke="#3B2A5A" stroke-width="6"/>
  <rect x="24" y="150" width="192" height="32" rx="10" fill="#5A34A8"/>
  <path d="M24 94 C24 40 60 22 120 22 C180 22 216 40 216 94 Z" fill="#A77BF2" stroke="#3B2A5A" stroke-width="6" stroke-linejoin="round"/>
  <path d="M60 26 V182 M180 26 V182" stroke="#F5B942" stroke-width="16"/>
  <path d="M60 26 V182 M180 26 V182" stroke="#B7791F" stroke-width="3" fill="none"/>
  <rect x="98" y="74" width="44" height="50" rx="9" fill="#F5B942" stroke="#B7791F" stroke-width="5"/>
  <circle cx="120" cy="94" r="7" fill="#6E4A26"/>
  <rect x="116" y="96" width="8" height="16" rx="3" fill="#6E4A26"/>
  <path d="M40 56 Q48 40 66 34" stroke="#FFFFFF" stroke-opacity="0.45" stroke-width="7" fill="none" stroke-linecap="round"/>
</svg>
"""

BOX_OPEN = """<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="240" height="200" viewBox="0 0 240 200">
  <ellipse cx="120" cy="188" rx="96" ry="9" fill="#000000" fill-opacity="0.18"/>
  <circle cx="120" cy="84" r="78" fill="#FFD23F" fill-opacity="0.35"/>
  <path d="M120 8 L128 60 L120 52 L112 60 Z M52 34 L96 70 L86 72 L84 82 Z M188 34 L144 70 L154 72 L156 82 Z" fill="#FFF2A8"/>
  <path d="M30 40 L210 40 L216 66 L24 66 Z" fill="#A77BF2" stroke="#3B2A5A" stroke-width="6" stroke-linejoin="round"/>
  <path d="M60 40 V66 M180 40 V66" stroke="#F5B942" stroke-width="16"/>
  <circle cx="92" cy="92" r="16" fill="#F5B942" stroke="#B7791F" stroke-width="4"/>
  <circle cx="124" cy="84" r="16" fill="#F5B942" stroke="#B7791F" stroke-width="4"/>
  <circle cx="152" cy="94" r="16" fill="#F5B942" stroke="#B7791F" stroke-width="4"/>
  <rect x="24" y="96" width="192" height="86" rx="12" fill="#8E5BE8" stroke="#3B2A5A" stroke-width="6"/>
  <rect x="24" y="150" width="192" height="32" rx="10" fill="#5A34A8"/>
  <path d="M60 96 V182 M180 96 V182" stroke="#F5B942" stroke-width="16"/>
  <path d="M60 96 V182 M180 96 V182" stroke="#B7791F" stroke-width="3" fill="none"/>
  <rect x="98" y="96" width="44" height="34" rx="8" fill="#F5B942" stroke="#B7791F" stroke-width="5"/>
</svg>
"""

BUBBLE = """<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="160" height="160" viewBox="0 0 160 160">
  <circle cx="80" cy="84" r="68" fill="#5A34A8"/>
  <circle cx="80" cy="78" r="66" fill="#8E5BE8" stroke="#3B2A5A" stroke-width="6"/>
  <circle cx="80" cy="78" r="50" fill="#A77BF2"/>
  <path d="M42 52 Q52 32 76 28" stroke="#FFFFFF" stroke-opacity="0.6" stroke-width="8" fill="none" stroke-linecap="round"/>
  <path d="M132 20 L137 33 L150 38 L137 43 L132 56 L127 43 L114 38 L127 33 Z" fill="#FFD23F" stroke="#B7791F" stroke-width="3" stroke-linejoin="round"/>
</svg>
"""


def main():
    os.makedirs(OUT, exist_ok=True)
    for letter in GLYPHS:
        for look in LOOKS:
            with open(os.path.join(OUT, f"{letter}_{look}.svg"), "w") as f:
                f.write(letter_svg(letter, look))
    for name, doc in (("box_closed", BOX_CLOSED), ("box_open", BOX_OPEN), ("word_bubble", BUBBLE)):
        with open(os.path.join(OUT, name + ".svg"), "w") as f:
            f.write(doc)


if __name__ == "__main__":
    main()

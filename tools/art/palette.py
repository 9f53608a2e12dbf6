"""The game's colours and type, in one place, so every picture shares one look."""

FONT = "Noto Sans CJK TC, sans-serif"

# Each hue runs from a specular highlight down to the shadow it sits in.
GOLD = dict(hi="#fffbe0", light="#ffe27a", mid="#f2b22e", dark="#a86a10", deep="#4f3006")
RED = dict(hi="#ffc2b8", light="#ff5b4c", mid="#e01a2e", dark="#8c0a1d", deep="#42030d")
BLUE = dict(hi="#c8ecff", light="#52b8ff", mid="#1a6fe0", dark="#0b3a94", deep="#061a4a")
GREEN = dict(hi="#d4ffc8", light="#66e06c", mid="#1fa83a", dark="#0b6322", deep="#04310f")
PURPLE = dict(hi="#f3d2ff", light="#c47bff", mid="#8a2be2", dark="#4e1488", deep="#240844")
ORANGE = dict(hi="#fff0c2", light="#ffb340", mid="#ff7a00", dark="#b34700", deep="#5a2200")
YELLOW = dict(hi="#fffff0", light="#fff27a", mid="#ffd400", dark="#c79a00", deep="#6b4e00")
TEAL = dict(hi="#c8fff4", light="#3fe0c5", mid="#0fa890", dark="#06685a", deep="#02332c")
PINK = dict(hi="#ffd6ec", light="#ff7ac0", mid="#e8288a", dark="#8f0f52", deep="#46052a")
SILVER = dict(hi="#ffffff", light="#e6e9f2", mid="#b4bccc", dark="#6d7588", deep="#30353f")

HUES = dict(gold=GOLD, red=RED, blue=BLUE, green=GREEN, purple=PURPLE, orange=ORANGE,
            yellow=YELLOW, teal=TEAL, pink=PINK, silver=SILVER)

# Backdrops: deep and rich, so the gold and the symbols carry the light.
NIGHT = "#0b0318"
PLUM = "#2a0845"
VIOLET = "#4a0f6b"
BURGUNDY = "#5c0a2e"
WINE = "#2e0418"
NAVY = "#0a1440"
INDIGO = "#1b1060"

INK = "#1c0812"      # outlines around symbols and lettering
CREAM = "#fffaf0"    # card faces, bright lettering
FELT = dict(light="#1f8a55", mid="#0f5e38", dark="#063a22")  # double-up table
CARD_RED = "#d4102a"
CARD_BLACK = "#17161c"

# One colour per pay line, so overlapping lines stay tellable apart.
LINE_COLOURS = ["#ffe14a", "#ff5bd1", "#4ff0ff", "#7dff5a", "#ff8a3d", "#b98cff", "#ff4f6a", "#5aa8ff"]

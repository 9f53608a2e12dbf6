"""The 52 playing cards, their back, a joker, and the double-up table."""

from palette import BURGUNDY, CARD_BLACK, CARD_RED, CREAM, FELT, GOLD, INK, PURPLE, RED
from svgkit import Doc, circle, el, g, gold_frame, gold_metal, path, polygon, rrect, star_points, text

CARD_W, CARD_H = 120, 168

# Suits in picture order: picture (suit - 1) * 13 + rank - 1, suits 1..4.
SUITS = ["spade", "heart", "club", "diamond"]
RANKS = ["A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"]

# Suit outlines in a 100 x 100 box.
SUIT_D = {
    "heart": "M50 92 C 40 78, 4 58, 4 32 C 4 16, 16 6, 29 6 C 39 6, 46 12, 50 21 "
             "C 54 12, 61 6, 71 6 C 84 6, 96 16, 96 32 C 96 58, 60 78, 50 92 Z",
    "diamond": "M50 3 C 60 20, 74 36, 90 50 C 74 64, 60 80, 50 97 C 40 80, 26 64, 10 50 "
               "C 26 36, 40 20, 50 3 Z",
    "spade": "M50 4 C 62 24, 96 40, 96 63 C 96 77, 85 85, 73 85 C 64 85, 57 81, 53 74 "
             "C 54 83, 57 90, 65 96 L 35 96 C 43 90, 46 83, 47 74 C 43 81, 36 85, 27 85 "
             "C 15 85, 4 77, 4 63 C 4 40, 38 24, 50 4 Z",
    "club": "M50 5 A 19 19 0 0 1 66 35 A 19 19 0 1 1 56 68 C 57 80, 60 89, 67 96 L 33 96 "
            "C 40 89, 43 80, 44 68 A 19 19 0 1 1 34 35 A 19 19 0 0 1 50 5 Z",
}


def suit_colour(suit):
    return CARD_RED if suit in ("heart", "diamond") else CARD_BLACK


def pip(suit, cx, cy, size, upside_down=False, **attrs):
    s = size / 100
    turn = f" rotate(180 {cx} {cy})" if upside_down else ""
    return path(SUIT_D[suit], fill=attrs.pop("fill", suit_colour(suit)),
                transform=f"{turn.strip()} translate({cx - 50 * s:.2f} {cy - 50 * s:.2f}) scale({s:.3f})".strip(),
                **attrs)


# Pip places as (column, fraction of the height) for the number cards.
_L, _M, _R = 43, 60, 77
PIP_LAYOUT = {
    1: [(_M, 0.5)],
    2: [(_M, 0), (_M, 1)],
    3: [(_M, 0), (_M, 0.5), (_M, 1)],
    4: [(_L, 0), (_R, 0), (_L, 1), (_R, 1)],
    5: [(_L, 0), (_R, 0), (_M, 0.5), (_L, 1), (_R, 1)],
    6: [(_L, 0), (_R, 0), (_L, 0.5), (_R, 0.5), (_L, 1), (_R, 1)],
    7: [(_L, 0), (_R, 0), (_M, 0.25), (_L, 0.5), (_R, 0.5), (_L, 1), (_R, 1)],
    8: [(_L, 0), (_R, 0), (_M, 0.25), (_L, 0.5), (_R, 0.5), (_M, 0.75), (_L, 1), (_R, 1)],
    9: [(_L, 0), (_R, 0), (_L, 1 / 3), (_R, 1 / 3), (_M, 0.5), (_L, 2 / 3), (_R, 2 / 3), (_L, 1), (_R, 1)],
    10: [(_L, 0), (_R, 0), (_M, 1 / 6), (_L, 1 / 3), (_R, 1 / 3), (_L, 2 / 3), (_R, 2 / 3), (_M, 5 / 6),
         (_L, 1), (_R, 1)],
}
PIP_TOP, PIP_SPAN = 40, 88


def _face(doc):
    return g(rrect(1.5, 1.5, CARD_W - 3, CARD_H - 3, 10,
                   fill=doc.linear([(0, "#ffffff"), (1, "#efe8d8")]), stroke="#6b5a3a", stroke_width=1.5),
             rrect(5, 5, CARD_W - 10, CARD_H - 10, 7, fill="none", stroke=GOLD["mid"], stroke_width=1,
                   opacity=0.6))


def _index(rank, suit):
    colour = suit_colour(suit)
    size = 27 if rank != "10" else 24
    corner = g(text(rank, 17, 31, size, fill=colour, weight="900", letter_spacing=-1.5 if rank == "10" else 0),
               pip(suit, 17, 45, 16))
    return g(corner, g(corner, transform=f"rotate(180 {CARD_W / 2} {CARD_H / 2})"))


def _court(doc, rank, suit):
    colour = suit_colour(suit)
    tint = RED if colour == CARD_RED else PURPLE
    panel = doc.linear([(0, tint["hi"]), (1, tint["light"])])
    crown = polygon([(44, 62), (48, 44), (55, 55), (60, 40), (65, 55), (72, 44), (76, 62)],
                    fill=doc.linear([(0, GOLD["hi"]), (1, GOLD["mid"])]), stroke=INK, stroke_width=1.5,
                    stroke_linejoin="round")
    return g(
        rrect(30, 26, 60, 116, 6, fill=panel, opacity=0.55),
        rrect(30, 26, 60, 116, 6, fill="none", stroke=GOLD["mid"], stroke_width=2.5),
        rrect(33, 29, 54, 110, 4, fill="none", stroke=colour, stroke_width=1, opacity=0.6),
        crown if rank != "J" else "",
        text(rank, 60, 110, 56, fill=colour, weight="900", outline=GOLD["light"], outline_width=2.5),
        pip(suit, 60, 127, 16) if rank != "J" else pip(suit, 60, 54, 22))


def card(suit, rank_index):
    doc = Doc(CARD_W, CARD_H)
    rank = RANKS[rank_index]
    doc.add(_face(doc), _index(rank, suit))
    if rank_index >= 10:
        doc.add(_court(doc, rank, suit))
    elif rank_index == 0:
        ace = 62 if suit != "spade" else 70
        doc.add(pip(suit, 60, 84, ace, stroke=GOLD["dark"] if suit == "spade" else None,
                    stroke_width=1.5 if suit == "spade" else None))
    else:
        count = rank_index + 1
        for x, f in PIP_LAYOUT[count]:
            y = PIP_TOP + PIP_SPAN * f
            doc.add(pip(suit, x, y, 21 if count < 9 else 19, upside_down=f > 0.5))
    return doc


def card_back():
    doc = Doc(CARD_W, CARD_H)
    ident = doc.uid("lattice")
    doc.defs.append(el("pattern",
                       rrect(0, 0, 12, 12, 0, fill=RED["dark"]),
                       path("M6 0 L12 6 L6 12 L0 6 Z", fill=RED["mid"]),
                       path("M6 3 L9 6 L6 9 L3 6 Z", fill=GOLD["mid"], opacity=0.7),
                       id=ident, width=12, height=12, patternUnits="userSpaceOnUse"))
    doc.add(rrect(1.5, 1.5, CARD_W - 3, CARD_H - 3, 10, fill=BURGUNDY, stroke=INK, stroke_width=1.5),
            rrect(7, 7, CARD_W - 14, CARD_H - 14, 6, fill=f"url(#{ident})"),
            rrect(7, 7, CARD_W - 14, CARD_H - 14, 6, fill="none", stroke=GOLD["light"], stroke_width=2.5),
            rrect(11, 11, CARD_W - 22, CARD_H - 22, 4, fill="none", stroke=GOLD["mid"], stroke_width=1),
            circle(60, 84, 30, fill=gold_metal(doc), stroke=INK, stroke_width=1.5),
            circle(60, 84, 24, fill=doc.radial([(0, RED["light"]), (1, RED["deep"])]),
                   stroke=GOLD["dark"], stroke_width=1.5),
            text("7", 60, 99, 42, fill=doc.linear([(0, GOLD["hi"]), (1, GOLD["mid"])]), weight="900",
                 outline=INK, outline_width=3, font_style="italic"))
    return doc


def joker():
    doc = Doc(CARD_W, CARD_H)
    colours = [RED["mid"], GOLD["mid"], "#1a6fe0", "#1fa83a", PURPLE["mid"]]
    stars = [polygon(star_points(60, 82, 34 - i * 6, 14 - i * 2.4, turn=i * 36), fill=c, stroke=INK,
                     stroke_width=1.2, stroke_linejoin="round")
             for i, c in enumerate(colours)]
    letters = [text(ch, 14, 22 + i * 15, 14, fill=CARD_RED, weight="900") for i, ch in enumerate("JOKER")]
    doc.add(_face(doc), g(*letters), g(*letters, transform=f"rotate(180 {CARD_W / 2} {CARD_H / 2})"),
            *stars,
            text("JOKER", 60, 140, 20, fill=CARD_BLACK, weight="900", letter_spacing=2))
    return doc


TABLE_W, TABLE_H = 700, 1000


def table():
    doc = Doc(TABLE_W, TABLE_H)
    felt = doc.radial([(0, FELT["light"]), (0.7, FELT["mid"]), (1, FELT["dark"])], cx=0.5, cy=0.42, r=0.7)
    plaque = doc.linear([(0, RED["light"]), (0.5, RED["mid"]), (1, RED["dark"])])
    doc.add(
        rrect(4, 4, TABLE_W - 8, TABLE_H - 8, 40, fill=felt),
        rrect(34, 110, TABLE_W - 68, TABLE_H - 150, 26, fill="none", stroke=GOLD["light"],
              stroke_width=2, opacity=0.45, stroke_dasharray="10 8"),
        el("ellipse", cx=350, cy=560, rx=250, ry=150, fill="none", stroke=GOLD["light"],
           stroke_width=3, opacity=0.16),
        text("BIG ≥ 7 · SMALL ≤ 7", 350, 575, 40, fill=GOLD["light"], weight="900", opacity=0.14,
             letter_spacing=4),
        gold_frame(doc, 4, 4, TABLE_W - 8, TABLE_H - 8, 40, 18),
        # The title plaque on the top edge.
        rrect(180, 22, 340, 70, 35, fill=gold_metal(doc), stroke=INK, stroke_width=3),
        rrect(188, 30, 324, 54, 27, fill=plaque),
        rrect(200, 33, 300, 18, 9, fill="#fff", opacity=0.25),
        text("DOUBLE UP", 350, 71, 38, fill=CREAM, weight="900", outline=INK, outline_width=6,
             letter_spacing=3))
    return doc


def pictures():
    out = []
    for s, suit in enumerate(SUITS):
        for r in range(len(RANKS)):
            out.append((f"cards/card_{s * 13 + r:02d}", card(suit, r)))
    out.append(("cards/card_52", card_back()))
    out.append(("cards/card_53", joker()))
    out.append(("compare/table", table()))
    return [(name, doc.width, doc.height, doc.render()) for name, doc in out]


"""The bonus wheel: six prize sectors, a static rim of lights, the pointer and the hub."""

import math

from palette import BLUE, GOLD, GREEN, INK, PURPLE, RED, TEAL
from svgkit import Doc, circle, g, gold_metal, path, polygon, sparkle_d, star_points, text

# Prize by index; the wheel code draws the prize first and turns to its sector.
PRIZES = [1000, 50000, 3000, 30000, 5000, 10000]
SECTOR_HUES = [RED, GOLD, BLUE, PURPLE, GREEN, TEAL]

WHEEL = 600
C = WHEEL / 2
R = 288


def sector_turn(index):
    """Degrees, clockwise on screen, from the top to the middle of sector `index`.

    Sector k lies 60k degrees counter-clockwise of sector 0, so turning the wheel by
    -60k (clockwise on screen) brings it under the pointer at the top."""
    return -60.0 * index


def _at(r, deg):
    a = math.radians(deg)
    return C + r * math.sin(a), C - r * math.cos(a)


def _wedge(r):
    (x0, y0), (x1, y1) = _at(r, -30), _at(r, 30)
    return f"M{C} {C} L{x0:.2f} {y0:.2f} A {r} {r} 0 0 1 {x1:.2f} {y1:.2f} Z"


def _sector(doc, index):
    hue = SECTOR_HUES[index]
    jackpot = PRIZES[index] == max(PRIZES)
    fill = doc.radial([(0, hue["dark"]), (0.55, hue["mid"]), (0.85, hue["light"]), (1, hue["mid"])],
                      cx=C, cy=C, r=R, user=True)
    digits = f"{PRIZES[index]:,}"
    ink = INK if jackpot else "#1a0505"
    letters = doc.linear([(0, "#fff"), (0.5, GOLD["hi"]), (1, GOLD["light"])]) if not jackpot \
        else doc.linear([(0, "#fff"), (0.5, RED["light"]), (1, RED["mid"])])
    parts = [path(_wedge(R), fill=fill),
             path(_wedge(R), fill=doc.linear([(0, "#fff", 0.0), (1, "#fff", 0.18)], 0, 0, 1, 0))]
    parts.append(text(digits, C, C - 192, 46 if len(digits) > 5 else 52, fill=letters, weight="900",
                      outline=ink, outline_width=7))
    coin_y = C - 142
    parts.append(circle(C, coin_y, 17, fill=doc.radial([(0, GOLD["hi"]), (0.7, GOLD["light"]),
                                                        (1, GOLD["dark"])], cx=0.35, cy=0.3),
                        stroke=INK, stroke_width=2))
    parts.append(polygon(star_points(C, coin_y + 1, 9, 4), fill=GOLD["dark"]))
    if jackpot:
        parts.append(path(sparkle_d(C - 46, C - 150, 11), fill="#fff"))
        parts.append(path(sparkle_d(C + 44, C - 132, 8), fill="#fff"))
    return g(*parts, transform=f"rotate({sector_turn(index)} {C} {C})")


def wheel_art(doc):
    """The wheel in its own 600 x 600 units, for the wheel picture and the house advert."""
    metal = gold_metal(doc)
    dividers, studs = [], []
    for k in range(6):
        edge = sector_turn(k) + 30
        x0, y0 = _at(58, edge)
        x1, y1 = _at(R - 4, edge)
        dividers.append(path(f"M{x0:.1f} {y0:.1f} L{x1:.1f} {y1:.1f}", stroke=GOLD["deep"], stroke_width=9,
                             stroke_linecap="round"))
        dividers.append(path(f"M{x0:.1f} {y0:.1f} L{x1:.1f} {y1:.1f}", stroke=GOLD["light"], stroke_width=4.5,
                             stroke_linecap="round"))
        sx, sy = _at(R - 14, edge)
        studs.append(circle(sx, sy, 7, fill=doc.radial([(0, "#fff"), (0.5, GOLD["hi"]), (1, GOLD["dark"])],
                                                       cx=0.35, cy=0.3), stroke=INK, stroke_width=1.5))
    return g(
        circle(C, C, R + 10, fill=metal, stroke=INK, stroke_width=3),
        *[_sector(doc, k) for k in range(6)],
        circle(C, C, R, fill="none", stroke=GOLD["deep"], stroke_width=3),
        circle(C, C, R - 3, fill="none", stroke=GOLD["hi"], stroke_width=1.5, opacity=0.6),
        *dividers, *studs,
        circle(C, C, 62, fill=doc.radial([(0, "#000", 0.5), (1, "#000", 0)])))


def wheel():
    doc = Doc(WHEEL, WHEEL)
    return doc.add(wheel_art(doc))


RIM = 680


def rim():
    doc = Doc(RIM, RIM)
    c = RIM / 2
    ring = doc.radial([(0, GOLD["dark"]), (0.86, GOLD["dark"]), (0.9, GOLD["light"]), (0.95, GOLD["mid"]),
                       (1, GOLD["deep"])], cx=c, cy=c, r=c - 2, user=True)
    bulbs = []
    for i in range(24):
        a = math.radians(i * 15 + 7.5)
        x, y = c + 316 * math.sin(a), c - 316 * math.cos(a)
        lit = i % 2 == 0
        bulbs.append(g(circle(x, y, 13, fill=GOLD["hi"], opacity=0.25) if lit else "",
                       circle(x, y, 8, fill=doc.radial([(0, "#fff"), (0.6, GOLD["hi"] if lit else GOLD["light"]),
                                                        (1, GOLD["mid"] if lit else GOLD["dark"])],
                                                       cx=0.4, cy=0.35), stroke=GOLD["deep"], stroke_width=1.5)))
    # Only the ring is painted: the wheel shows through the hole in the middle.
    hole = (f"M{c} 2 A {c - 2} {c - 2} 0 1 1 {c - 0.01} 2 Z "
            f"M{c} {c - 292} A 292 292 0 1 0 {c + 0.01} {c - 292} Z")
    doc.add(path(hole, fill=ring, fill_rule="evenodd", stroke=INK, stroke_width=3),
            circle(c, c, 293, fill="none", stroke=GOLD["hi"], stroke_width=2, opacity=0.7),
            *bulbs)
    return doc


def pointer():
    doc = Doc(90, 120)
    body = "M45 114 L12 44 C 4 26, 18 6, 45 6 C 72 6, 86 26, 78 44 Z"
    doc.add(g(path(body, fill=gold_metal(doc), stroke=INK, stroke_width=3, stroke_linejoin="round"),
              path("M45 100 L22 46 C 18 32, 28 16, 45 16", fill="none", stroke=GOLD["hi"], stroke_width=2.5,
                   opacity=0.8, stroke_linecap="round"),
              circle(45, 38, 15, fill=doc.radial([(0, RED["hi"]), (0.45, RED["light"]), (1, RED["dark"])],
                                                 cx=0.35, cy=0.3), stroke=INK, stroke_width=2),
              circle(40, 33, 4, fill="#fff", opacity=0.85),
              filter=doc.shadow(dy=4, blur=2.5, opacity=0.6, margin=0.15)))
    return doc


def hub_art(doc):
    """The hub in its own 150 x 150 units."""
    return g(circle(75, 75, 66, fill=gold_metal(doc), stroke=INK, stroke_width=3),
             circle(75, 75, 56, fill=doc.linear([(0, GOLD["dark"]), (1, GOLD["hi"])]),
                    stroke=GOLD["deep"], stroke_width=2),
             circle(75, 75, 46, fill=doc.radial([(0, RED["light"]), (0.7, RED["mid"]), (1, RED["deep"])],
                                                cx=0.4, cy=0.35), stroke=GOLD["deep"], stroke_width=2),
             polygon(star_points(75, 77, 32, 13), fill=GOLD["light"], stroke=INK, stroke_width=2,
                     stroke_linejoin="round"),
             circle(60, 56, 9, fill="#fff", opacity=0.35),
             filter=doc.shadow(dy=4, blur=3, opacity=0.6, margin=0.1))


def hub():
    doc = Doc(150, 150)
    return doc.add(hub_art(doc))


def pictures():
    made = [("wheel", wheel()), ("rim", rim()), ("pointer", pointer()), ("hub", hub())]
    return [(f"wheel/{name}", doc.width, doc.height, doc.render()) for name, doc in made]


"""The ten reel symbols, each with a lit twin that a winning cell blinks to."""

from palette import BLUE, GOLD, GREEN, INK, ORANGE, PURPLE, RED, YELLOW
from svgkit import Doc, circle, ellipse, g, path, rays, rrect, sparkle_d, text

SIZE = 160  # one reel step is 160 units, so a symbol fills the cell's height exactly
OUTLINE = dict(stroke=INK, stroke_width=2.6, stroke_linejoin="round")


def _shine(cx, cy, rx, ry, turn=-30, opacity=0.85):
    return ellipse(cx, cy, rx, ry, fill="#fff", opacity=opacity,
                   transform=f"rotate({turn} {cx} {cy})")


def _ball(doc, cx, cy, r, hue):
    fill = doc.radial([(0, hue["hi"]), (0.3, hue["light"]), (0.72, hue["mid"]), (1, hue["dark"])],
                      cx=0.38, cy=0.32, r=0.75)
    return g(circle(cx, cy, r, fill=fill, **OUTLINE),
             _shine(cx - r * 0.38, cy - r * 0.42, r * 0.28, r * 0.17))


def _leaf(doc, d, rib):
    fill = doc.linear([(0, GREEN["light"]), (1, GREEN["dark"])], 0, 0, 1, 1)
    return g(path(d, fill=fill, **OUTLINE),
             path(rib, fill="none", stroke=GREEN["hi"], stroke_width=1.6, stroke_linecap="round",
                  opacity=0.8))


def cherry(doc):
    stem = "M31 52 C 36 36, 46 24, 57 17 M67 56 C 64 40, 60 28, 57 17"
    return g(
        path(stem, fill="none", stroke=INK, stroke_width=6.5, stroke_linecap="round"),
        path(stem, fill="none", stroke=GREEN["mid"], stroke_width=3.6, stroke_linecap="round"),
        path(stem, fill="none", stroke=GREEN["hi"], stroke_width=1.2, stroke_linecap="round",
             opacity=0.7, transform="translate(-0.8 -0.5)"),
        _leaf(doc, "M57 17 C 63 5, 81 3, 92 10 C 84 22, 68 25, 57 17 Z",
              "M59 16 C 68 12, 78 10, 88 10"),
        _ball(doc, 31, 68, 20, RED),
        _ball(doc, 68, 72, 20, RED))


def lemon(doc):
    body = ("M8 55 C 8 50, 12 46, 17 44 C 26 26, 48 20, 66 24 C 78 27, 86 34, 89 42 "
            "C 93 44, 95 48, 93 53 C 92 57, 89 58, 87 60 C 80 74, 62 82, 44 80 "
            "C 30 78, 20 72, 15 64 C 11 63, 8 60, 8 55 Z")
    fill = doc.radial([(0, YELLOW["hi"]), (0.3, YELLOW["light"]), (0.75, YELLOW["mid"]),
                       (1, YELLOW["dark"])], cx=0.4, cy=0.35, r=0.7)
    return g(
        path(body, fill=fill, **OUTLINE),
        path("M24 48 C 32 36, 46 31, 60 32", fill="none", stroke="#fff", stroke_width=4.5,
             stroke_linecap="round", opacity=0.75),
        g(*[circle(x, y, 0.9, fill=YELLOW["dark"], opacity=0.5)
            for x, y in ((40, 58), (55, 64), (66, 52), (48, 70), (72, 64), (34, 66), (60, 44))]),
        _leaf(doc, "M58 26 C 58 14, 68 6, 82 6 C 80 18, 70 26, 58 26 Z", "M60 24 C 66 16, 72 12, 79 9"))


def orange(doc):
    fill = doc.radial([(0, ORANGE["hi"]), (0.28, ORANGE["light"]), (0.72, ORANGE["mid"]),
                       (1, ORANGE["dark"])], cx=0.38, cy=0.34, r=0.72)
    pores = [circle(x, y, 1.0, fill=ORANGE["dark"], opacity=0.35)
             for x, y in ((40, 62), (58, 70), (66, 52), (48, 78), (72, 66), (32, 52), (56, 48),
                          (44, 46), (64, 80), (76, 56))]
    return g(
        circle(50, 58, 37, fill=fill, **OUTLINE),
        g(*pores),
        _shine(36, 42, 10, 6),
        _leaf(doc, "M50 24 C 40 8, 22 8, 14 14 C 22 26, 38 30, 50 24 Z", "M48 23 C 38 16, 28 14, 18 14"),
        _leaf(doc, "M52 24 C 60 12, 76 10, 86 16 C 78 28, 62 30, 52 24 Z", "M54 23 C 62 18, 72 16, 82 16"),
        circle(50, 23, 4, fill="#6b3b12", **OUTLINE))


def grapes(doc):
    rows = [(34, (22, 40, 58, 76)), (50, (31, 49, 67)), (66, (40, 58)), (82, (49,))]
    berries = [_ball(doc, x, y, 11, PURPLE) for y, xs in rows for x in xs]
    return g(
        path("M49 24 C 49 18, 52 12, 58 8", fill="none", stroke=INK, stroke_width=6,
             stroke_linecap="round"),
        path("M49 24 C 49 18, 52 12, 58 8", fill="none", stroke="#7a4a1c", stroke_width=3.2,
             stroke_linecap="round"),
        _leaf(doc, "M52 22 C 60 8, 80 4, 94 12 C 86 26, 66 30, 52 22 Z", "M55 21 C 66 15, 78 12, 90 12"),
        *berries)


def bell(doc):
    body = ("M50 13 C 30 13, 23 30, 23 48 C 23 63, 19 70, 11 77 L 89 77 C 81 70, 77 63, 77 48 "
            "C 77 30, 70 13, 50 13 Z")
    metal = doc.linear([(0, GOLD["dark"]), (0.22, GOLD["light"]), (0.4, GOLD["hi"]),
                        (0.7, GOLD["mid"]), (1, GOLD["dark"])], 0, 0, 1, 0)
    rim = doc.linear([(0, GOLD["light"]), (1, GOLD["dark"])])
    return g(
        circle(50, 10, 6, fill="none", stroke=INK, stroke_width=6),
        circle(50, 10, 6, fill="none", stroke=GOLD["mid"], stroke_width=3),
        circle(50, 87, 8, fill=doc.radial([(0, GOLD["hi"]), (1, GOLD["dark"])], cx=0.35, cy=0.3),
               **OUTLINE),
        path(body, fill=metal, **OUTLINE),
        rrect(8, 72, 84, 12, 6, fill=rim, **OUTLINE),
        path("M34 24 C 30 34, 29 48, 29 62", fill="none", stroke="#fff", stroke_width=4,
             stroke_linecap="round", opacity=0.7),
        rrect(12, 74, 76, 3, 1.5, fill="#fff", opacity=0.55))


def watermelon(doc):
    def slice_d(r):
        return f"M{50 - r} 36 L{50 + r} 36 A {r} {r} 0 0 1 {50 - r} 36 Z"

    flesh = doc.radial([(0, "#ff9aa0"), (0.5, "#ff3b4e"), (1, "#c40f2a")], cx=0.5, cy=0.1, r=0.9)
    seeds = [path(f"M{x} {y} c -1.8 2.6, -1.8 5, 0 6.4 c 1.8 -1.4, 1.8 -3.8, 0 -6.4 Z",
                  fill=INK, transform=f"rotate({t} {x} {y + 3})")
             for x, y, t in ((34, 44, 25), (50, 50, 0), (66, 44, -25), (42, 60, 15), (58, 60, -15),
                             (50, 66, 0))]
    return g(
        path(slice_d(46), fill=GREEN["dark"], **OUTLINE),
        path(slice_d(42), fill=GREEN["light"]),
        path(slice_d(38.5), fill="#f4ffe8"),
        path(slice_d(35.5), fill=flesh),
        *seeds,
        path("M18 40 L82 40", stroke="#fff", stroke_width=2.4, stroke_linecap="round", opacity=0.55),
        path(slice_d(46), fill="none", **OUTLINE),
        transform="rotate(-14 50 56) translate(0 8)")


def _bar_plate(doc, y, h, hue, letters):
    plate = doc.linear([(0, hue["mid"]), (0.5, hue["dark"]), (1, hue["deep"])])
    rim = doc.linear([(0, GOLD["hi"]), (0.45, GOLD["mid"]), (1, GOLD["dark"])])
    size = h * 0.78
    return g(
        rrect(6, y, 88, h, h * 0.22, fill=rim, **OUTLINE),
        rrect(10, y + 3.5, 80, h - 7, h * 0.16, fill=plate),
        rrect(12, y + 4.5, 76, (h - 7) * 0.42, h * 0.12, fill="#fff", opacity=0.16),
        text("BAR", 50, y + h * 0.5 + size * 0.36, size, fill=letters, weight="900",
             outline=INK, outline_width=2.6, letter_spacing=1.5))


def bar(doc):
    return _bar_plate(doc, 30, 40, dict(mid="#3a3550", dark="#17141f", deep="#050407"),
                      doc.linear([(0, GOLD["hi"]), (0.5, GOLD["light"]), (1, GOLD["mid"])]))


def double_bar(doc):
    return g(_bar_plate(doc, 13, 34, RED, "#fff"), _bar_plate(doc, 53, 34, RED, "#fff"))


SEVEN_D = "M21 13 H85 V28 C 69 44, 58 64, 54 89 H31 C 35 66, 47 46, 61 30 H21 Z"


def seven(hue):
    def draw(doc):
        body = doc.linear([(0, hue["hi"]), (0.25, hue["light"]), (0.6, hue["mid"]), (1, hue["dark"])])
        return g(
            path(SEVEN_D, fill="none", stroke=INK, stroke_width=13, stroke_linejoin="round"),
            path(SEVEN_D, fill="none", stroke=doc.linear([(0, GOLD["hi"]), (0.5, GOLD["mid"]),
                                                          (1, GOLD["dark"])]),
                 stroke_width=8, stroke_linejoin="round"),
            path(SEVEN_D, fill=body),
            path("M25 17 H81 V21", fill="none", stroke="#fff", stroke_width=2.4,
                 stroke_linecap="round", opacity=0.8),
            path(sparkle_d(80, 76, 10), fill="#fff", opacity=0.9),
            transform="skewX(-6) translate(5 0)")
    return draw


# Code order is the game's: 0 is the frequent start symbol, 8 the red and 9 the blue seven.
SYMBOLS = [cherry, lemon, orange, grapes, bell, watermelon, bar, double_bar, seven(RED), seven(BLUE)]


def _plain(draw):
    doc = Doc(SIZE, SIZE, (0, 0, 100, 100))
    doc.add(g(draw(doc), filter=doc.shadow(dy=2.4, blur=1.8, opacity=0.6)))
    return doc.render()


def _lit(draw):
    doc = Doc(SIZE, SIZE, (0, 0, 100, 100))
    halo = doc.radial([(0, "#ffffff", 1), (0.25, GOLD["hi"], 0.95), (0.6, GOLD["light"], 0.55),
                       (1, GOLD["mid"], 0)])
    doc.add(
        circle(50, 50, 50, fill=halo),
        g(rays(50, 50, 50, 12, 9, "#fff", opacity=0.35), mask=doc.fade(50, 50, 50, 0.4)),
        g(g(draw(doc), filter=doc.brighten(1.12, 0.14)),
          filter=doc.glow("#fff3a0", 2.6, strength=1.5, margin=0.3)),
        path(sparkle_d(16, 18, 9), fill="#fff"),
        path(sparkle_d(86, 84, 7), fill="#fff"),
        path(sparkle_d(88, 16, 5), fill="#fff", opacity=0.9))
    return doc.render()


def pictures():
    out = []
    for code, draw in enumerate(SYMBOLS):
        out.append((f"symbols/sym_{code}", SIZE, SIZE, _plain(draw)))
        out.append((f"symbols/sym_{code}_lit", SIZE, SIZE, _lit(draw)))
    return out


"""The reel window: its frame, cells, the eight line markers and the win overlays."""

import math

from palette import GOLD, INK, LINE_COLOURS, NIGHT, ORANGE, PINK, PURPLE, RED, TEAL
from svgkit import (Doc, circle, el, g, gold_metal, path, polygon, rays, rrect, sparkle_d,
                    star_points, text)

CELL_W, CELL_H, GAP = 180, 160, 12
GRID_W, GRID_H = 3 * CELL_W + 2 * GAP, 3 * CELL_H + 2 * GAP    # 564 x 504
BORDER = 36
FRAME_W, FRAME_H = GRID_W + 2 * BORDER, GRID_H + 2 * BORDER  # 636 x 576

# Where each window cell sits on screen (column, row); the middle row holds cells 0 1 2.
CELL_PLACE = {3: (0, 0), 4: (1, 0), 5: (2, 0), 0: (0, 1), 1: (1, 1), 2: (2, 1),
              6: (0, 2), 7: (1, 2), 8: (2, 2)}
LINES = [(0, 1, 2), (3, 4, 5), (6, 7, 8), (3, 1, 8), (6, 1, 5), (3, 0, 6), (4, 1, 7), (5, 2, 8)]


def cell_centre(cell):
    col, row = CELL_PLACE[cell]
    return CELL_W / 2 + col * (CELL_W + GAP), CELL_H / 2 + row * (CELL_H + GAP)


def reel_frame():
    doc = Doc(FRAME_W, FRAME_H)
    metal = gold_metal(doc)
    window = doc.linear([(0, "#05010c"), (0.5, "#1a0b33"), (1, "#05010c")])
    studs = []
    for i in range(9):
        x = 60 + i * (FRAME_W - 120) / 8
        for y in (BORDER / 2, FRAME_H - BORDER / 2):
            studs.append(g(circle(x, y, 5.5, fill=GOLD["deep"]),
                           circle(x, y, 4, fill=doc.radial([(0, "#fff"), (0.5, GOLD["hi"]),
                                                            (1, GOLD["mid"])], cx=0.35, cy=0.3))))
    separators = [rrect(BORDER + CELL_W + k * (CELL_W + GAP) + 3, BORDER - 4, GAP - 6, GRID_H + 8, 3,
                        fill=metal, opacity=0.9) for k in range(2)]
    doc.add(
        rrect(2, 2, FRAME_W - 4, FRAME_H - 4, 30, fill=metal, stroke=GOLD["deep"], stroke_width=3),
        rrect(6, 6, FRAME_W - 12, FRAME_H - 12, 26, fill="none", stroke=GOLD["hi"], stroke_width=2,
              opacity=0.8),
        rrect(14, 14, FRAME_W - 28, FRAME_H - 28, 20, fill=doc.linear([(0, RED["dark"]), (1, RED["deep"])]),
              stroke=GOLD["deep"], stroke_width=2),
        rrect(BORDER - 8, BORDER - 8, GRID_W + 16, GRID_H + 16, 12, fill=metal, stroke=GOLD["deep"],
              stroke_width=2),
        rrect(BORDER - 3, BORDER - 3, GRID_W + 6, GRID_H + 6, 8, fill=window),
        *separators,
        *studs)
    return doc


def cell_bg():
    doc = Doc(CELL_W, CELL_H)
    # Darker at the top and bottom, as a turning drum would be.
    drum = doc.linear([(0, "#0c0420"), (0.18, "#2c1450"), (0.5, "#3f2070"), (0.82, "#2c1450"),
                       (1, "#0c0420")])
    doc.add(rrect(0, 0, CELL_W, CELL_H, 10, fill=drum),
            rrect(0, 0, CELL_W, CELL_H, 10, fill=doc.radial([(0, "#8a5cff", 0.25), (1, "#8a5cff", 0)])),
            rrect(1, 1, CELL_W - 2, CELL_H - 2, 9, fill="none", stroke="#000", stroke_width=2, opacity=0.5))
    return doc


def cell_win():
    doc = Doc(CELL_W, CELL_H)
    glow = doc.glow(GOLD["light"], 3.5, strength=1.4, margin=0.1)
    corners = [path(sparkle_d(x, y, 13), fill="#fff")
               for x, y in ((12, 12), (CELL_W - 12, 12), (12, CELL_H - 12), (CELL_W - 12, CELL_H - 12))]
    doc.add(g(rrect(7, 7, CELL_W - 14, CELL_H - 14, 10, fill="none", stroke=GOLD["mid"], stroke_width=8),
              rrect(7, 7, CELL_W - 14, CELL_H - 14, 10, fill="none", stroke=GOLD["hi"], stroke_width=3),
              filter=glow),
            g(*corners, filter=doc.glow(GOLD["light"], 2, strength=1.0, margin=0.3)))
    return doc


def _line_path(cells):
    pts = [cell_centre(c) for c in cells]
    (x0, y0), (x1, y1) = pts[0], pts[-1]
    length = math.hypot(x1 - x0, y1 - y0)
    ux, uy = (x1 - x0) / length, (y1 - y0) / length
    reach = 62  # run past the outer cells' centres, almost to the window's edge
    start, end = (x0 - ux * reach, y0 - uy * reach), (x1 + ux * reach, y1 + uy * reach)
    d = f"M{start[0]:.1f} {start[1]:.1f} L{x0:.1f} {y0:.1f} L{pts[1][0]:.1f} {pts[1][1]:.1f} " \
        f"L{x1:.1f} {y1:.1f} L{end[0]:.1f} {end[1]:.1f}"
    return d, start


def line_marker(index):
    doc = Doc(GRID_W, GRID_H)
    colour = LINE_COLOURS[index]
    d, start = _line_path(LINES[index])
    stroke = dict(fill="none", stroke_linecap="round", stroke_linejoin="round")
    doc.add(
        path(d, stroke=colour, stroke_width=26, opacity=0.55, filter=doc.blur(7, margin=0.1), **stroke),
        path(d, stroke=INK, stroke_width=13, opacity=0.6, **stroke),
        path(d, stroke=colour, stroke_width=10, **stroke),
        path(d, stroke="#fff", stroke_width=3.5, opacity=0.9, **stroke),
        circle(start[0], start[1], 17, fill=colour, stroke=INK, stroke_width=3),
        circle(start[0], start[1], 17, fill="none", stroke="#fff", stroke_width=1.5, opacity=0.8),
        text(str(index + 1), start[0], start[1] + 8.5, 23, fill=INK, weight="900"))
    return doc


def _burst(doc, cx, cy, r, colour):
    return g(circle(cx, cy, r, fill=doc.radial([(0, "#fff", 0.9), (0.3, colour, 0.6), (1, colour, 0)])),
             g(rays(cx, cy, r, 20, 7, colour, opacity=0.35), mask=doc.fade(cx, cy, r, 0.3)))


def _coins(doc, spots):
    face = doc.radial([(0, GOLD["hi"]), (0.6, GOLD["light"]), (1, GOLD["dark"])], cx=0.35, cy=0.3)
    return g(*[g(el("ellipse", cx=x, cy=y, rx=r, ry=r * 0.82, fill=face, stroke=INK, stroke_width=2,
                    transform=f"rotate({t} {x} {y})"),
                 polygon(star_points(x, y, r * 0.5, r * 0.22, turn=t), fill=GOLD["dark"], opacity=0.8))
               for x, y, r, t in spots])


BIG_WIN_W, BIG_WIN_H = 640, 420
BIG_WIN_VALUE = (150, 318, 340, 70)  # where the layout writes the counted amount


def big_win():
    doc = Doc(BIG_WIN_W, BIG_WIN_H)
    letters = doc.linear([(0, GOLD["hi"]), (0.4, GOLD["light"]), (0.7, GOLD["mid"]), (1, GOLD["dark"])])
    x, y, w, h = BIG_WIN_VALUE
    doc.add(
        _burst(doc, 320, 190, 210, GOLD["light"]),
        _coins(doc, [(70, 120, 26, -20), (575, 110, 24, 25), (110, 300, 20, 10), (540, 290, 22, -15),
                     (40, 220, 16, 30), (600, 210, 17, -30)]),
        g(text("BIG", 320, 152, 118, fill=letters, weight="900", outline=INK, outline_width=16,
               letter_spacing=6),
          text("WIN!", 330, 286, 150, fill=letters, weight="900", outline=INK, outline_width=18,
               letter_spacing=4),
          filter=doc.glow("#ff9d00", 7, strength=0.9, margin=0.15)),
        text("WIN!", 330, 286, 150, fill="none", weight="900", outline="#fff", outline_width=1.5,
             letter_spacing=4, opacity=0.6),
        rrect(x - 6, y - 6, w + 12, h + 12, 22, fill=gold_metal(doc), stroke=INK, stroke_width=3),
        rrect(x, y, w, h, 16, fill=doc.linear([(0, "#2a0430"), (1, NIGHT)])),
        path(sparkle_d(118, 60, 18), fill="#fff"), path(sparkle_d(520, 50, 14), fill="#fff"),
        path(sparkle_d(560, 370, 16), fill="#fff"), path(sparkle_d(80, 380, 12), fill="#fff"))
    return doc


def _flame(doc, x, base, height, outer, inner):
    """One tongue of fire: an outer flame with a brighter core."""
    def tongue(cx, w, h):
        return (f"M{cx - w} {base} C {cx - w * 1.3} {base - h * 0.35}, {cx - w * 0.4} {base - h * 0.55}, "
                f"{cx - w * 0.2} {base - h * 0.7} C {cx} {base - h * 0.6}, {cx + w * 0.2} {base - h * 0.62}, "
                f"{cx + w * 0.1} {base - h} C {cx + w * 1.1} {base - h * 0.7}, {cx + w * 1.4} {base - h * 0.35}, "
                f"{cx + w} {base} Z")
    return g(path(tongue(x, 30, height), fill=doc.linear([(0, outer["light"]), (1, outer["mid"])]),
                  stroke=INK, stroke_width=3, stroke_linejoin="round"),
             path(tongue(x, 15, height * 0.55), fill=doc.linear([(0, GOLD["hi"]), (1, GOLD["light"])])))


def fever(title, subtitle, hue, flame):
    doc = Doc(600, 260)
    letters = doc.linear([(0, "#fff"), (0.35, hue["hi"]), (0.7, hue["light"]), (1, hue["mid"])])
    heights = (70, 110, 90, 130, 95, 120, 75)
    flames = [_flame(doc, 90 + i * 70, 190, h, flame, GOLD) for i, h in enumerate(heights)]
    doc.add(
        el("ellipse", cx=300, cy=135, rx=296, ry=120, fill=doc.radial([(0, hue["mid"], 0.7),
                                                                      (1, hue["deep"], 0)])),
        g(*flames, opacity=0.95),
        g(text(title, 300, 148, 104 if len(title) < 8 else 80, fill=letters, weight="900",
               outline=INK, outline_width=14, font_style="italic", letter_spacing=3),
          filter=doc.glow(hue["light"], 8, strength=1.0, margin=0.15)),
        rrect(110, 176, 380, 58, 29, fill=doc.linear([(0, GOLD["light"]), (1, GOLD["dark"])]),
              stroke=INK, stroke_width=3),
        rrect(116, 182, 368, 46, 23, fill=doc.linear([(0, hue["dark"]), (1, hue["deep"])])),
        text(subtitle, 300, 217, 32, fill=GOLD["hi"], weight="900", outline=INK, outline_width=5,
             letter_spacing=2),
        path(sparkle_d(70, 60, 16), fill="#fff"), path(sparkle_d(540, 70, 20), fill="#fff"))
    return doc


FREE_BADGE_W, FREE_BADGE_H = 320, 90


def free_badge():
    doc = Doc(FREE_BADGE_W, FREE_BADGE_H)
    doc.add(
        rrect(3, 6, FREE_BADGE_W - 6, FREE_BADGE_H - 12, 39, fill=gold_metal(doc), stroke=INK, stroke_width=3),
        rrect(10, 13, FREE_BADGE_W - 20, FREE_BADGE_H - 26, 32,
              fill=doc.linear([(0, TEAL["light"]), (0.5, TEAL["mid"]), (1, TEAL["dark"])])),
        rrect(24, 16, FREE_BADGE_W - 48, 22, 11, fill="#fff", opacity=0.3),
        circle(45, 45, 38, fill=doc.radial([(0, GOLD["hi"]), (0.7, GOLD["mid"]), (1, GOLD["dark"])]),
               stroke=INK, stroke_width=3),
        polygon(star_points(45, 47, 26, 11), fill="#fff", stroke=INK, stroke_width=2.5,
                stroke_linejoin="round"))
    return doc


def pictures():
    made = [("reel_frame", reel_frame()), ("cell_bg", cell_bg()), ("cell_win", cell_win()),
            ("big_win", big_win()),
            ("fever_1", fever("FEVER!", "FREE GAMES ×3", PINK, ORANGE)),
            ("fever_2", fever("SUPER FEVER", "FREE GAMES ×10", PURPLE, RED)),
            ("free_badge", free_badge())]
    made += [(f"line_{i}", line_marker(i)) for i in range(len(LINES))]
    return [(f"slot/{name}", doc.width, doc.height, doc.render()) for name, doc in made]


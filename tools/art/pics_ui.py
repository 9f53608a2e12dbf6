"""Screens' backdrops, the message panel, buttons, the logo and small icons."""

import math

from palette import (BLUE, BURGUNDY, CREAM, GOLD, GREEN, INDIGO, INK, NAVY, NIGHT, ORANGE, PINK,
                     PLUM, RED, VIOLET, WINE)
from pics_symbols import SEVEN_D
from svgkit import (Doc, bevel_gold_ring, circle, el, ellipse, g, gloss, gold_frame, gold_metal,
                    path, polygon, rays, rrect, sparkle_d, star_points, text)

W, H = 720, 1280

# The button body colours; the gold button keeps a warmer amber inside its gold rim.
AMBER = dict(hi="#fff5c4", light="#ffd54a", mid="#f29a00", dark="#a55a00", deep="#4f2a00")
BUTTON_HUES = dict(gold=AMBER, red=RED, green=GREEN, blue=BLUE)


def scatter(seed, count):
    """Repeatable pseudo-random points in [0, 1) x [0, 1) x [0, 1)."""
    state = seed
    for _ in range(count):
        vals = []
        for _ in range(3):
            state = (state * 1103515245 + 12345) % 2147483648
            vals.append(state / 2147483648)
        yield vals


# ---- backdrops --------------------------------------------------------------

def _lattice(doc, colour, opacity):
    ident = doc.uid("pat")
    doc.defs.append(el("pattern", path("M24 0 L48 24 L24 48 L0 24 Z", fill="none", stroke=colour,
                                       stroke_width=1.2),
                       id=ident, width=48, height=48, patternUnits="userSpaceOnUse"))
    return el("rect", width=W, height=H, fill=f"url(#{ident})", opacity=opacity)


def _bokeh(seed, count, colours):
    dots = []
    for i, (x, y, s) in enumerate(scatter(seed, count)):
        dots.append(circle(round(x * W), round(y * H), round(6 + s * 26), fill=colours[i % len(colours)],
                           opacity=round(0.05 + s * 0.12, 2)))
    return g(*dots)


def _filigree_band(doc, y, flip):
    """A gold rule with a centre jewel and studs, across the top or bottom edge."""
    metal = gold_metal(doc)
    studs = []
    for side in (-1, 1):
        for k in range(1, 4):
            x = 360 + side * (k * 96)
            studs.append(polygon([(x, y - 9), (x + 9, y), (x, y + 9), (x - 9, y)], fill=metal,
                                 stroke=GOLD["deep"], stroke_width=1.5))
            studs.append(circle(x + side * 48, y, 3.5, fill=GOLD["hi"], stroke=GOLD["deep"],
                                stroke_width=1))
    shade = 1 if flip else -1  # the rule's shadow falls towards the screen's middle
    return g(
        rrect(0, y - 5, W, 10, 0, fill=metal),
        rrect(0, y + shade * 5 - (4 if shade < 0 else 0), W, 4, 0, fill="#000", opacity=0.3),
        rrect(0, y - 1, W, 2, 0, fill=GOLD["hi"], opacity=0.6),
        *studs,
        polygon([(360, y - 22), (384, y), (360, y + 22), (336, y)], fill=metal,
                stroke=GOLD["deep"], stroke_width=2),
        polygon([(360, y - 12), (372, y), (360, y + 12), (348, y)], fill=RED["mid"],
                stroke=RED["deep"], stroke_width=1.5),
        ellipse(356, y - 4, 4, 2.5, fill="#fff", opacity=0.8))


def _bulbs(y, count, x0=28, x1=W - 28, r=5):
    step = (x1 - x0) / (count - 1)
    return g(*[g(circle(x0 + i * step, y, r + 5, fill=GOLD["light"], opacity=0.18),
                 circle(x0 + i * step, y, r, fill=GOLD["hi"] if i % 2 else GOLD["light"]))
               for i in range(count)])


def _backdrop(top, bottom, glow, glow_y, seed, lattice=GOLD["mid"]):
    doc = Doc(W, H)
    doc.add(
        el("rect", width=W, height=H, fill=doc.linear([(0, top), (1, bottom)])),
        el("rect", width=W, height=H, fill=doc.radial([(0, glow, 0.75), (1, glow, 0)],
                                                      cx=360, cy=glow_y, r=620, user=True)),
        _lattice(doc, lattice, 0.07),
        _bokeh(seed, 26, [GOLD["light"], PINK["light"], "#ffffff"]))
    return doc


def _vignette(doc):
    return el("rect", width=W, height=H, fill=doc.radial(
        [(0, "#000", 0), (0.7, "#000", 0), (1, "#000", 0.55)], cx=360, cy=640, r=820, user=True))


def bg_loading():
    doc = _backdrop(PLUM, NIGHT, VIOLET, 560, 7)
    doc.add(rays(360, 560, 1100, 24, 6, GOLD["light"], opacity=0.09),
            circle(360, 560, 260, fill=doc.radial([(0, GOLD["hi"], 0.35), (1, GOLD["mid"], 0)])),
            _vignette(doc), _filigree_band(doc, 26, False), _filigree_band(doc, H - 26, True))
    return doc


def bg_lobby():
    doc = _backdrop(BURGUNDY, WINE, "#a0155a", 420, 11)
    doc.add(rays(360, -80, 1500, 18, 5, GOLD["light"], opacity=0.08),
            _vignette(doc), _filigree_band(doc, 26, False), _filigree_band(doc, H - 26, True),
            _bulbs(56, 17), _bulbs(H - 56, 17))
    return doc


def bg_slot():
    doc = _backdrop(INDIGO, NIGHT, "#3a1a8a", 600, 23, lattice=BLUE["light"])
    deck = doc.linear([(0, "#2b0c45"), (1, "#0b0318")])
    doc.add(_vignette(doc),
            # The control deck at the foot of the screen, where the buttons sit.
            rrect(0, 1000, W, 280, 0, fill=deck),
            rrect(0, 996, W, 8, 0, fill=gold_metal(doc)),
            rrect(0, 1004, W, 30, 0, fill=doc.linear([(0, "#000", 0.45), (1, "#000", 0)])),
            _filigree_band(doc, 26, False))
    return doc


def bg_wheel():
    doc = _backdrop(NAVY, NIGHT, "#2450c0", 620, 31, lattice=BLUE["light"])
    doc.add(rays(360, 620, 1200, 32, 5, "#9fd0ff", opacity=0.08),
            rays(360, 620, 1200, 16, 2, GOLD["light"], opacity=0.12, turn=5.6),
            _vignette(doc), _filigree_band(doc, 26, False), _filigree_band(doc, H - 26, True))
    return doc


# ---- panel and buttons ------------------------------------------------------

PANEL_W, PANEL_H, PANEL_SLICE = 600, 420, 56


def panel():
    doc = Doc(PANEL_W, PANEL_H)
    gems = [g(circle(x, y, 11, fill=gold_metal(doc), stroke=GOLD["deep"], stroke_width=1.5),
              circle(x, y, 6.5, fill=doc.radial([(0, RED["hi"]), (0.5, RED["mid"]), (1, RED["deep"])],
                                                cx=0.35, cy=0.3), stroke=RED["deep"], stroke_width=1),
              circle(x - 2, y - 2.4, 1.8, fill="#fff", opacity=0.85))
            for x, y in ((22, 22), (PANEL_W - 22, 22), (22, PANEL_H - 22), (PANEL_W - 22, PANEL_H - 22))]
    doc.add(
        rrect(4, 4, PANEL_W - 8, PANEL_H - 8, 34, fill=doc.linear([(0, VIOLET), (0.45, PLUM), (1, NIGHT)])),
        rrect(22, 22, PANEL_W - 44, PANEL_H - 44, 20, fill="none", stroke=GOLD["light"],
              stroke_width=1.2, opacity=0.35),
        gold_frame(doc, 4, 4, PANEL_W - 8, PANEL_H - 8, 34, 14),
        *gems)
    return doc


def _button_body(doc, x, y, w, h, r, hue):
    body = doc.linear([(0, hue["light"]), (0.5, hue["mid"]), (1, hue["dark"])])
    under = doc.radial([(0, hue["hi"], 0.6), (1, hue["hi"], 0)], cx=0.5, cy=1.0, r=0.6)
    return g(
        rrect(x, y, w, h, r, fill=body, stroke=hue["deep"], stroke_width=1.5),
        rrect(x, y, w, h, r, fill=under),
        gloss(x + r * 0.35, y + 3, w - r * 0.7, h * 0.44, h * 0.22, doc))


def wide_button(hue):
    doc = Doc(260, 96)
    doc.add(g(
        rrect(2, 2, 256, 86, 43, fill=gold_metal(doc), stroke=GOLD["deep"], stroke_width=2),
        rrect(3.5, 3.5, 253, 83, 41.5, fill="none", stroke=GOLD["hi"], stroke_width=1.2, opacity=0.8),
        _button_body(doc, 10, 10, 240, 70, 35, hue),
        filter=doc.shadow(dy=4, blur=2.5, opacity=0.6, margin=0.1)))
    return doc


def round_button(hue):
    doc = Doc(120, 120)
    metal = gold_metal(doc)
    body = doc.radial([(0, hue["light"]), (0.7, hue["mid"]), (1, hue["dark"])], cx=0.5, cy=0.35, r=0.7)
    doc.add(g(
        circle(60, 57, 55, fill=metal, stroke=GOLD["deep"], stroke_width=2),
        circle(60, 57, 53.5, fill="none", stroke=GOLD["hi"], stroke_width=1.2, opacity=0.8),
        circle(60, 57, 46, fill=body, stroke=hue["deep"], stroke_width=1.5),
        circle(60, 57, 46, fill=doc.radial([(0, hue["hi"], 0.55), (1, hue["hi"], 0)], cx=0.5, cy=1, r=0.55)),
        ellipse(60, 36, 32, 19, fill=doc.linear([(0, "#fff", 0.6), (1, "#fff", 0)])),
        filter=doc.shadow(dy=4, blur=2.5, opacity=0.6, margin=0.1)))
    return doc


# ---- logo and loading -------------------------------------------------------

def logo():
    doc = Doc(600, 360)
    gold_text = doc.linear([(0, GOLD["hi"]), (0.35, GOLD["light"]), (0.6, GOLD["mid"]), (1, GOLD["dark"])])
    sevens = []
    for x, turn, hue, scale in ((196, -12, RED, 1.45), (404, 12, BLUE, 1.45), (300, 0, GOLD, 1.75)):
        fill = doc.linear([(0, hue["hi"]), (0.3, hue["light"]), (0.65, hue["mid"]), (1, hue["dark"])])
        sevens.append(g(
            path(SEVEN_D, fill="none", stroke=INK, stroke_width=13, stroke_linejoin="round"),
            path(SEVEN_D, fill="none", stroke=GOLD["light"] if hue is not GOLD else GOLD["hi"],
                 stroke_width=7, stroke_linejoin="round"),
            path(SEVEN_D, fill=fill),
            transform=f"translate({x} 118) rotate({turn}) scale({scale}) translate(-53 -52)"))
    ribbon = doc.linear([(0, RED["light"]), (0.5, RED["mid"]), (1, RED["dark"])])
    doc.add(
        ellipse(300, 150, 290, 140, fill=doc.radial([(0, "#ffe9a0", 0.55), (0.6, "#ff9a2a", 0.18),
                                                     (1, "#ff9a2a", 0)])),
        g(*sevens, filter=doc.shadow(dy=5, blur=4, opacity=0.7)),
        g(text("GOLDEN SEVENS", 300, 262, 64, fill=gold_text, weight="900", outline=INK,
               outline_width=13),
          filter=doc.glow("#ffcf40", 6, strength=0.6, margin=0.2)),
        text("GOLDEN SEVENS", 300, 262, 64, fill="none", weight="900", outline=GOLD["hi"],
             outline_width=1.2, opacity=0.7),
        # A ribbon with folded tails carries the subtitle.
        polygon([(118, 286), (150, 282), (150, 332), (118, 336), (132, 309)], fill=RED["dark"],
                stroke=INK, stroke_width=3, stroke_linejoin="round"),
        polygon([(482, 286), (450, 282), (450, 332), (482, 336), (468, 309)], fill=RED["dark"],
                stroke=INK, stroke_width=3, stroke_linejoin="round"),
        rrect(142, 276, 316, 50, 8, fill=ribbon, stroke=INK, stroke_width=3),
        rrect(146, 280, 308, 4, 2, fill=GOLD["light"], opacity=0.8),
        rrect(146, 318, 308, 4, 2, fill=GOLD["dark"], opacity=0.8),
        text("★ SLOTS ★", 300, 313, 32, fill=CREAM, weight="900", outline=INK, outline_width=5,
             letter_spacing=6))
    return doc


BAR_W, BAR_H, BAR_INSET = 520, 70, 10


def loading_bar():
    """The loading bar's trough; its dark inside also carries the loading text."""
    doc = Doc(BAR_W, BAR_H)
    r = BAR_H / 2
    doc.add(rrect(1, 1, BAR_W - 2, BAR_H - 2, r - 1, fill=gold_metal(doc), stroke=GOLD["deep"], stroke_width=2),
            rrect(3, 3, BAR_W - 6, BAR_H - 6, r - 3, fill="none", stroke=GOLD["hi"], stroke_width=1.2, opacity=0.7),
            rrect(BAR_INSET - 2, BAR_INSET - 2, BAR_W - 2 * BAR_INSET + 4, BAR_H - 2 * BAR_INSET + 4,
                  r - BAR_INSET + 2, fill=doc.linear([(0, "#050108"), (1, "#2a0d3a")]),
                  stroke=GOLD["deep"], stroke_width=1.5),
            rrect(BAR_INSET + 6, BAR_INSET, BAR_W - 2 * BAR_INSET - 12, 8, 4, fill="#000", opacity=0.35))
    return doc


def loading_bar_fill():
    w, h = BAR_W - 2 * BAR_INSET, BAR_H - 2 * BAR_INSET
    doc = Doc(w, h)
    ident = doc.uid("stripe")
    doc.defs.append(el("pattern", rrect(0, 0, h / 2, h, 0, fill="#fff", opacity=0.22), id=ident, width=h,
                       height=h, patternUnits="userSpaceOnUse", patternTransform="skewX(-30)"))
    doc.add(rrect(0, 0, w, h, h / 2, fill=doc.linear([(0, GOLD["hi"]), (0.45, ORANGE["light"]),
                                                      (1, ORANGE["dark"])])),
            rrect(0, 0, w, h, h / 2, fill=f"url(#{ident})"),
            rrect(h * 0.35, 4, w - h * 0.7, h * 0.32, h * 0.16, fill="#fff", opacity=0.45))
    return doc


def sparkles():
    """Glints scattered over the logo's area, for a blinker to switch on and off."""
    doc = Doc(640, 400)
    glints = []
    for x, y, r in ((70, 70, 22), (560, 50, 16), (600, 250, 24), (40, 300, 14), (200, 30, 12),
                    (470, 360, 18), (330, 20, 10), (140, 370, 12)):
        glints.append(circle(x, y, r * 0.8, fill=doc.radial([(0, "#fff", 0.8), (1, GOLD["light"], 0)])))
        glints.append(path(sparkle_d(x, y, r, 0.16), fill="#fff"))
    doc.add(g(*glints, filter=doc.glow(GOLD["light"], 2.5, strength=0.9, margin=0.05)))
    return doc


def spinner():
    doc = Doc(120, 120)
    dots = []
    for i in range(12):
        a = math.radians(i * 30)
        dots.append(circle(60 + 44 * math.sin(a), 60 - 44 * math.cos(a), 4 + i * 0.45,
                           fill=GOLD["light"] if i < 11 else GOLD["hi"], opacity=round(0.15 + i * 0.075, 2)))
    doc.add(circle(60, 60, 54, fill="none", stroke=GOLD["dark"], stroke_width=2, opacity=0.6),
            g(*dots, filter=doc.glow(GOLD["light"], 2, strength=0.7, margin=0.2)),
            path(sparkle_d(60, 60, 16), fill=GOLD["hi"]))
    return doc


# ---- plaques, value boxes and icons ----------------------------------------

PLAQUE_W, PLAQUE_H = 330, 90
# The value window of a titled plaque, where the layout centres the amount.
PLAQUE_WINDOW = (118, 16, 198, 58)


def _plaque_base(doc, tint=("#6b0d3a", "#25031a")):
    inner = doc.linear([(0, tint[0]), (1, tint[1])])
    return g(bevel_gold_ring(doc, 2, 2, PLAQUE_W - 4, PLAQUE_H - 4, 18, 7),
             rrect(9, 9, PLAQUE_W - 18, PLAQUE_H - 18, 12, fill=inner))


def _value_window(doc, x, y, w, h):
    return g(rrect(x, y, w, h, 10, fill=doc.linear([(0, "#020005"), (1, "#1d0a26")]),
                   stroke=GOLD["dark"], stroke_width=2),
             rrect(x + 2, y + h - 4, w - 4, 2, 1, fill=GOLD["light"], opacity=0.35))


def jackpot_plaque():
    doc = Doc(PLAQUE_W, PLAQUE_H)
    doc.add(_plaque_base(doc), _value_window(doc, 18, 16, PLAQUE_W - 36, PLAQUE_H - 32))
    return doc


def titled_plaque(line1, line2, hue):
    doc = Doc(PLAQUE_W, PLAQUE_H)
    fill = doc.linear([(0, "#fff"), (0.4, hue["hi"]), (1, hue["light"])])
    tint = (hue["dark"], hue["deep"]) if hue is not GOLD else ("#6b0d3a", "#25031a")
    doc.add(_plaque_base(doc, tint), _value_window(doc, *PLAQUE_WINDOW),
            text(line1, 64, 44, 26, fill=fill, weight="900", outline=INK, outline_width=5),
            text(line2, 64, 70, 17, fill=GOLD["light"], weight="bold", outline=INK, outline_width=4,
                 letter_spacing=1.5))
    return doc


def display():
    doc = Doc(240, 64)
    doc.add(rrect(1, 1, 238, 62, 14, fill=gold_metal(doc), stroke=GOLD["deep"], stroke_width=2),
            _value_window(doc, 6, 6, 228, 52))
    return doc


def coin():
    doc = Doc(72, 72)
    face = doc.radial([(0, GOLD["hi"]), (0.45, GOLD["light"]), (0.85, GOLD["mid"]), (1, GOLD["dark"])],
                      cx=0.38, cy=0.32, r=0.75)
    doc.add(circle(36, 36, 33, fill=GOLD["dark"], stroke=INK, stroke_width=2.5),
            circle(36, 34, 31, fill=face),
            circle(36, 34, 24, fill="none", stroke=GOLD["dark"], stroke_width=2.5),
            circle(36, 34, 22.5, fill="none", stroke=GOLD["hi"], stroke_width=1.2, opacity=0.8),
            polygon(star_points(36, 35, 15, 6.5), fill=GOLD["dark"]),
            polygon(star_points(36, 34, 14, 6), fill=doc.linear([(0, GOLD["hi"]), (1, GOLD["mid"])])),
            ellipse(24, 20, 7, 4, fill="#fff", opacity=0.7, transform="rotate(-35 24 20)"))
    return doc


def ticket():
    doc = Doc(96, 64)
    body = ("M8 8 H88 V24 A 8 8 0 0 0 88 40 V56 H8 V40 A 8 8 0 0 0 8 24 Z")
    doc.add(g(path(body, fill=doc.linear([(0, ORANGE["light"]), (0.5, RED["light"]), (1, RED["mid"])],
                                         0, 0, 1, 1), stroke=INK, stroke_width=2.5, stroke_linejoin="round"),
              path("M14 13 H82", stroke="#fff", stroke_width=2.5, opacity=0.5, stroke_linecap="round"),
              path("M66 12 V52", stroke=CREAM, stroke_width=2.5, stroke_dasharray="4 4", opacity=0.85),
              polygon(star_points(37, 33, 15, 6.5), fill=GOLD["light"], stroke=INK, stroke_width=2,
                      stroke_linejoin="round"),
              polygon(star_points(77, 32, 7, 3), fill=GOLD["hi"], opacity=0.9),
              filter=doc.shadow(dy=2, blur=1.5, opacity=0.5, margin=0.1)))
    return doc


SPEAKER_D = "M14 30 H26 L42 16 V64 L26 50 H14 Z"


def sound_icon(on):
    doc = Doc(80, 80)
    extra = []
    if on:
        for r in (14, 24):
            extra.append(path(f"M{46 + r * 0.2} {40 - r} A {r} {r} 0 0 1 {46 + r * 0.2} {40 + r}",
                              fill="none", stroke=INK, stroke_width=9, stroke_linecap="round"))
            extra.append(path(f"M{46 + r * 0.2} {40 - r} A {r} {r} 0 0 1 {46 + r * 0.2} {40 + r}",
                              fill="none", stroke=CREAM, stroke_width=5, stroke_linecap="round"))
    else:
        cross = "M52 28 L72 52 M72 28 L52 52"
        extra += [path(cross, stroke=INK, stroke_width=11, stroke_linecap="round"),
                  path(cross, stroke=RED["light"], stroke_width=6.5, stroke_linecap="round")]
    doc.add(path(SPEAKER_D, fill=CREAM, stroke=INK, stroke_width=4, stroke_linejoin="round"), *extra)
    return doc


def _glyph_icon(*strokes):
    """A white line icon with a dark outline, to sit on a round button."""
    doc = Doc(64, 64)
    for d in strokes:
        doc.add(path(d, fill="none", stroke=INK, stroke_width=12, stroke_linecap="round",
                     stroke_linejoin="round"))
    for d in strokes:
        doc.add(path(d, fill="none", stroke=CREAM, stroke_width=6.5, stroke_linecap="round",
                     stroke_linejoin="round"))
    return doc


def icon_info():
    doc = _glyph_icon("M32 29 V47")
    doc.add(circle(32, 17, 6.5, fill=CREAM, stroke=INK, stroke_width=3))
    return doc


def flat(colour, opacity, size=8):
    """A plain square the engine stretches and tints: dimming veils, solid boxes."""
    doc = Doc(size, size)
    return doc.add(el("rect", width=size, height=size, fill=colour, opacity=opacity))


def sparkle():
    doc = Doc(64, 64)
    doc.add(circle(32, 32, 18, fill=doc.radial([(0, "#fff", 0.9), (1, GOLD["light"], 0)])),
            g(path(sparkle_d(32, 32, 30, 0.16), fill=doc.radial([(0, "#fff"), (0.5, GOLD["hi"]),
                                                                (1, GOLD["light"])])),
              path(sparkle_d(32, 32, 14, 0.2), fill="#fff", transform="rotate(45 32 32)"),
              filter=doc.glow(GOLD["light"], 2, strength=0.8, margin=0.15)))
    return doc


def pictures():
    made = [("bg_loading", bg_loading()), ("bg_lobby", bg_lobby()), ("bg_slot", bg_slot()),
            ("bg_wheel", bg_wheel()), ("panel", panel()), ("logo", logo()),
            ("loading_bar", loading_bar()), ("loading_bar_fill", loading_bar_fill()),
            ("sparkles", sparkles()),
            ("spinner", spinner()), ("jackpot_plaque", jackpot_plaque()),
            ("jp_grand", titled_plaque("GRAND", "JACKPOT", GOLD)),
            ("jp_red7", titled_plaque("777", "RED", RED)),
            ("jp_blue7", titled_plaque("777", "BLUE", BLUE)),
            ("jp_fever", titled_plaque("FEVER", "JACKPOT", PINK)),
            ("display", display()), ("icon_coin", coin()), ("icon_ticket", ticket()),
            ("icon_sound_on", sound_icon(True)), ("icon_sound_off", sound_icon(False)),
            ("sparkle", sparkle()),
            ("icon_close", _glyph_icon("M18 18 L46 46 M46 18 L18 46")),
            ("icon_back", _glyph_icon("M36 14 L18 32 L36 50 M20 32 H50")),
            ("icon_info", icon_info()),
            ("shade", flat("#000", 0.6)), ("white", flat("#fff", 1))]
    for colour, hue in BUTTON_HUES.items():
        made.append((f"btn_wide_{colour}", wide_button(hue)))
        made.append((f"btn_round_{colour}", round_button(hue)))
    return [(f"ui/{name}", doc.width, doc.height, doc.render()) for name, doc in made]

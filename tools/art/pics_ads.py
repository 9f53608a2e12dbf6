"""House adverts: the full-screen card, the banner strip and the "AD" badge."""

from palette import CREAM, GOLD, INDIGO, INK, NIGHT, PLUM, RED, VIOLET, YELLOW
from pics_wheel import hub_art, wheel_art
from svgkit import Doc, circle, el, g, gold_frame, gold_metal, path, polygon, rays, rrect, sparkle_d, \
    star_points, text

CARD_W, CARD_H = 600, 900


def _pill(doc, x, y, w, h, hue, label, size):
    return g(rrect(x, y, w, h, h / 2, fill=gold_metal(doc), stroke=INK, stroke_width=3),
             rrect(x + 6, y + 6, w - 12, h - 12, h / 2 - 6,
                   fill=doc.linear([(0, hue["light"]), (0.55, hue["mid"]), (1, hue["dark"])])),
             rrect(x + h * 0.4, y + 8, w - h * 0.8, h * 0.3, h * 0.15, fill="#fff", opacity=0.35),
             text(label, x + w / 2, y + h / 2 + size * 0.36, size, fill=CREAM, weight="900", outline=INK,
                  outline_width=5, letter_spacing=2))


def _coin(doc, x, y, r):
    return g(circle(x, y, r, fill=doc.radial([(0, GOLD["hi"]), (0.6, GOLD["light"]), (1, GOLD["dark"])],
                                             cx=0.35, cy=0.3), stroke=INK, stroke_width=2),
             polygon(star_points(x, y + 1, r * 0.55, r * 0.24), fill=GOLD["dark"], opacity=0.85))


def ad_card():
    doc = Doc(CARD_W, CARD_H)
    title = doc.linear([(0, GOLD["hi"]), (0.45, GOLD["light"]), (1, GOLD["mid"])])
    doc.add(
        rrect(4, 4, CARD_W - 8, CARD_H - 8, 40, fill=doc.linear([(0, VIOLET), (0.5, PLUM), (1, NIGHT)])),
        g(rays(300, 400, 700, 24, 6, GOLD["light"], opacity=0.12), mask=doc.fade(300, 400, 460, 0.4)),
        gold_frame(doc, 4, 4, CARD_W - 8, CARD_H - 8, 40, 16),
        g(text("LUCKY WHEEL", 300, 116, 60, fill=title, weight="900", outline=INK, outline_width=12,
               letter_spacing=2), filter=doc.glow("#ffb300", 6, strength=0.7, margin=0.2)),
        text("幸運轉盤 天天送好禮", 300, 166, 32, fill=CREAM, weight="bold", outline=INK, outline_width=5),
        g(wheel_art(doc), transform="translate(130 212) scale(0.5667)"),
        g(hub_art(doc), transform="translate(257.5 339.5) scale(0.5667)"),
        polygon([(300, 232), (284, 196), (316, 196)], fill=gold_metal(doc), stroke=INK, stroke_width=3,
                stroke_linejoin="round"),
        _coin(doc, 90, 520, 26), _coin(doc, 520, 260, 22), _coin(doc, 505, 540, 30), _coin(doc, 110, 250, 18),
        text("SPIN & WIN", 300, 640, 56, fill=CREAM, weight="900", outline=INK, outline_width=9,
             letter_spacing=3),
        text("UP TO 50,000 COINS", 300, 692, 36, fill=title, weight="900", outline=INK, outline_width=7),
        _pill(doc, 140, 740, 320, 92, RED, "PLAY NOW", 40),
        path(sparkle_d(96, 60, 18), fill="#fff"), path(sparkle_d(520, 190, 14), fill="#fff"),
        path(sparkle_d(470, 800, 16), fill="#fff"))
    return doc


BANNER_W, BANNER_H = 720, 110


def banner():
    doc = Doc(BANNER_W, BANNER_H)
    doc.add(
        el("rect", width=BANNER_W, height=BANNER_H, fill=doc.linear([(0, INDIGO), (1, NIGHT)])),
        g(rays(110, 55, 260, 16, 8, GOLD["light"], opacity=0.16), mask=doc.fade(110, 55, 150, 0.3)),
        rrect(0, 0, BANNER_W, 6, 0, fill=gold_metal(doc)),
        rrect(0, BANNER_H - 3, BANNER_W, 3, 0, fill=GOLD["dark"]),
        g(wheel_art(doc), transform="translate(64 11) scale(0.15)"),
        _coin(doc, 168, 80, 14), _coin(doc, 190, 30, 10),
        text("GOLDEN SEVENS", 386, 50, 36, fill=doc.linear([(0, GOLD["hi"]), (1, GOLD["mid"])]),
             weight="900", outline=INK, outline_width=6),
        text("SPIN THE LUCKY WHEEL · FREE TICKETS", 386, 84, 17, fill=CREAM, weight="bold", outline=INK,
             outline_width=4),
        _pill(doc, 580, 26, 124, 60, RED, "PLAY", 26),
        path(sparkle_d(560, 24, 9), fill="#fff"))
    return doc


def ad_badge():
    doc = Doc(96, 56)
    doc.add(rrect(3, 3, 90, 50, 12, fill=doc.linear([(0, YELLOW["light"]), (1, YELLOW["dark"])]),
                  stroke=INK, stroke_width=3),
            rrect(9, 7, 78, 14, 7, fill="#fff", opacity=0.4),
            text("AD", 48, 42, 34, fill=INK, weight="900", letter_spacing=2))
    return doc


def pictures():
    made = [("ad_card", ad_card()), ("banner", banner()), ("ad_badge", ad_badge())]
    return [(f"ads/{name}", doc.width, doc.height, doc.render()) for name, doc in made]


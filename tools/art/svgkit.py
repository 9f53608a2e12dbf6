"""A tiny SVG writer: elements as strings, one document with its own defs and ids."""

import math
from xml.sax.saxutils import escape

from palette import FONT, GOLD


def _attr_name(key):
    # Python names cannot hold '-' or ':'; write stroke_width, xlink__href.
    return key.rstrip("_").replace("__", ":").replace("_", "-")


def _fmt(value):
    if isinstance(value, float):
        text = f"{value:.2f}".rstrip("0").rstrip(".")
        return text if text not in ("", "-0") else "0"
    return str(value)


def el(tag, *children, **attrs):
    """One element; children are strings (already-built elements or text)."""
    parts = "".join(f' {_attr_name(k)}="{escape(_fmt(v), {chr(34): "&quot;"})}"'
                    for k, v in attrs.items() if v is not None)
    inner = "".join(c for c in children if c)
    return f"<{tag}{parts}>{inner}</{tag}>" if inner else f"<{tag}{parts}/>"


def g(*children, **attrs):
    return el("g", *children, **attrs)


class Doc:
    """One picture: its pixel size, its design coordinates and the defs it needs."""

    def __init__(self, width, height, view=None):
        self.width, self.height = width, height
        self.view = view or (0, 0, width, height)
        self.defs = []
        self.body = []
        self._next = 0

    def uid(self, prefix):
        self._next += 1
        return f"{prefix}{self._next}"

    def define(self, prefix, make):
        """Adds a def built by make(id) and returns its url()."""
        ident = self.uid(prefix)
        self.defs.append(make(ident))
        return f"url(#{ident})"

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1, user=False, **extra):
        return self.define("lg", lambda i: el(
            "linearGradient", *_stops(stops), id=i, x1=x1, y1=y1, x2=x2, y2=y2,
            gradientUnits="userSpaceOnUse" if user else None, **extra))

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False):
        return self.define("rg", lambda i: el(
            "radialGradient", *_stops(stops), id=i, cx=cx, cy=cy, r=r, fx=fx, fy=fy,
            gradientUnits="userSpaceOnUse" if user else None))

    def filter(self, *primitives, margin=0.5):
        return self.define("f", lambda i: el(
            "filter", *primitives, id=i, x=f"{-margin * 100:g}%", y=f"{-margin * 100:g}%",
            width=f"{100 + 200 * margin:g}%", height=f"{100 + 200 * margin:g}%",
            color_interpolation_filters="sRGB"))

    def glow(self, colour, blur, strength=1.0, margin=0.6):
        """A coloured halo behind the shape, the shape itself kept on top."""
        return self.filter(
            el("feGaussianBlur", in_="SourceAlpha", stdDeviation=blur, result="b"),
            el("feFlood", flood_color=colour, flood_opacity=min(strength, 1.0)),
            el("feComposite", in2="b", operator="in", result="halo"),
            el("feMerge", el("feMergeNode", in_="halo"), el("feMergeNode", in_="halo")
               if strength > 1 else "", el("feMergeNode", in_="SourceGraphic")),
            margin=margin)

    def shadow(self, dx=0, dy=4, blur=4, opacity=0.55, margin=0.3):
        return self.filter(
            el("feGaussianBlur", in_="SourceAlpha", stdDeviation=blur),
            el("feOffset", dx=dx, dy=dy, result="o"),
            el("feComponentTransfer", el("feFuncA", type="linear", slope=opacity)),
            el("feMerge", el("feMergeNode"), el("feMergeNode", in_="SourceGraphic")),
            margin=margin)

    def blur(self, amount, margin=0.5):
        return self.filter(el("feGaussianBlur", stdDeviation=amount), margin=margin)

    def brighten(self, slope=1.2, lift=0.1):
        funcs = [el(f"feFunc{c}", type="linear", slope=slope, intercept=lift) for c in "RGB"]
        return self.filter(el("feComponentTransfer", *funcs), margin=0.05)

    def fade(self, cx, cy, r, inner=0.55):
        """A mask that keeps the middle and fades out towards radius r (user units)."""
        ramp = self.radial([(0, "#fff"), (inner, "#fff"), (1, "#000")], cx=cx, cy=cy, r=r, user=True)
        return self.define("m", lambda i: el(
            "mask", el("rect", x=cx - r, y=cy - r, width=2 * r, height=2 * r, fill=ramp),
            id=i, maskUnits="userSpaceOnUse", x=cx - r, y=cy - r, width=2 * r, height=2 * r))


    def add(self, *items):
        self.body.extend(i for i in items if i)
        return self

    def render(self):
        vx, vy, vw, vh = self.view
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" '
                f'height="{self.height}" viewBox="{_fmt(vx)} {_fmt(vy)} {_fmt(vw)} {_fmt(vh)}">')
        defs = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        return head + "\n" + defs + "\n" + "\n".join(self.body) + "\n</svg>\n"


def _stops(stops):
    """stops: [(offset, colour) or (offset, colour, opacity)]."""
    out = []
    for s in stops:
        opacity = s[2] if len(s) > 2 else None
        out.append(el("stop", offset=s[0], stop_color=s[1], stop_opacity=opacity))
    return out


# ---- shapes -----------------------------------------------------------------

def rrect(x, y, w, h, r, **attrs):
    return el("rect", x=x, y=y, width=w, height=h, rx=r, ry=r, **attrs)


def circle(cx, cy, r, **attrs):
    return el("circle", cx=cx, cy=cy, r=r, **attrs)


def ellipse(cx, cy, rx, ry, **attrs):
    return el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, **attrs)


def path(d, **attrs):
    return el("path", d=d, **attrs)


def polygon(points, **attrs):
    return el("polygon", points=" ".join(f"{_fmt(float(x))},{_fmt(float(y))}" for x, y in points),
              **attrs)


def star_points(cx, cy, outer, inner, points=5, turn=0.0):
    """Points of a star with its first tip straight up (turn in degrees, clockwise)."""
    pts = []
    for i in range(points * 2):
        a = math.radians(turn + i * 180.0 / points)
        r = outer if i % 2 == 0 else inner
        pts.append((cx + r * math.sin(a), cy - r * math.cos(a)))
    return pts


def sparkle_d(cx, cy, r, waist=0.18):
    """A four-pointed glint with concave sides."""
    w = r * waist
    return (f"M{cx} {cy - r} Q{cx + w} {cy - w} {cx + r} {cy} Q{cx + w} {cy + w} {cx} {cy + r} "
            f"Q{cx - w} {cy + w} {cx - r} {cy} Q{cx - w} {cy - w} {cx} {cy - r} Z")


def rays(cx, cy, length, count, width_deg, fill, opacity=1.0, turn=0.0):
    """Sunburst wedges from a centre."""
    wedges = []
    for i in range(count):
        a0 = math.radians(turn + i * 360.0 / count - width_deg / 2)
        a1 = math.radians(turn + i * 360.0 / count + width_deg / 2)
        wedges.append(f"M{cx:.1f} {cy:.1f} L{cx + length * math.sin(a0):.1f} "
                      f"{cy - length * math.cos(a0):.1f} L{cx + length * math.sin(a1):.1f} "
                      f"{cy - length * math.cos(a1):.1f} Z")
    return path(" ".join(wedges), fill=fill, opacity=opacity)


def text(s, x, y, size, fill="#fff", weight="bold", anchor="middle", outline=None,
         outline_width=0, **attrs):
    """Lettering, optionally with an outline drawn under the fill."""
    return el("text", escape(s), x=x, y=y, font_family=FONT, font_size=size, font_weight=weight,
              text_anchor=anchor, fill=fill, stroke=outline,
              stroke_width=outline_width if outline else None,
              stroke_linejoin="round" if outline else None,
              paint_order="stroke" if outline else None, **attrs)


# ---- house style pieces -----------------------------------------------------

def gold_metal(doc, vertical=True):
    """The gold used on frames: a bright band near the top, shadowed below."""
    stops = [(0, GOLD["hi"]), (0.22, GOLD["light"]), (0.5, GOLD["mid"]), (0.78, GOLD["dark"]),
             (1, GOLD["light"])]
    return doc.linear(stops, 0, 0, 0 if vertical else 1, 1 if vertical else 0)


def gold_frame(doc, x, y, w, h, r, band):
    """A framed rounded rectangle edge: dark rim, bright gold band, fine highlight.

    Every ring is a flat stroke, so the frame looks the same all along each edge and
    the picture stays nine-slice friendly."""
    half = band / 2
    return g(
        rrect(x + half, y + half, w - band, h - band, max(r - half, 1), fill="none",
              stroke=GOLD["deep"], stroke_width=band),
        rrect(x + half, y + half, w - band, h - band, max(r - half, 1), fill="none",
              stroke=GOLD["mid"], stroke_width=band * 0.72),
        rrect(x + band * 0.3, y + band * 0.3, w - band * 0.6, h - band * 0.6,
              max(r - band * 0.3, 1), fill="none", stroke=GOLD["light"], stroke_width=band * 0.16),
        rrect(x + band * 0.62, y + band * 0.62, w - band * 1.24, h - band * 1.24,
              max(r - band * 0.62, 1), fill="none", stroke=GOLD["dark"], stroke_width=band * 0.14),
        rrect(x + band * 0.96, y + band * 0.96, w - band * 1.92, h - band * 1.92,
              max(r - band * 0.96, 1), fill="none", stroke=GOLD["hi"], stroke_width=1.2,
              opacity=0.7))


def bevel_gold_ring(doc, x, y, w, h, r, band):
    """A gold rim lit from above (gradient), for pieces that are never stretched."""
    metal = gold_metal(doc)
    inner = doc.linear([(0, GOLD["dark"]), (0.5, GOLD["mid"]), (1, GOLD["hi"])])
    return g(
        rrect(x, y, w, h, r, fill=metal, stroke=GOLD["deep"], stroke_width=2),
        rrect(x + band, y + band, w - 2 * band, h - 2 * band, max(r - band, 1), fill=inner),
        rrect(x + 1.5, y + 1.5, w - 3, h - 3, max(r - 1.5, 1), fill="none", stroke=GOLD["hi"],
              stroke_width=1.2, opacity=0.8))


def gloss(x, y, w, h, r, doc, strength=0.55):
    """The glassy highlight across the upper half of a button or plaque."""
    shine = doc.linear([(0, "#ffffff", strength), (1, "#ffffff", 0.0)])
    return rrect(x, y, w, h, r, fill=shine)

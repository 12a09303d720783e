#!/usr/bin/env python3
"""Writes every picture of data/art/ from the shapes below.

One style for all: flat fills, a dark warm outline of STROKE units with round joins, light from
the top (a darker lower shade and a lighter highlight near the top of each body), the meadow
palette. Run it from anywhere: python3 scripts/art/make_art.py
"""
import math
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "data", "art"))

STROKE = 4
INK = "#3E2D1E"

# The palette; data/art/README.md lists the same values.
MEADOW = "#7CB342"
MEADOW_DARK = "#4E7D2A"
MEADOW_LIGHT = "#C5E1A5"
CREAM = "#FFF8E1"
CREAM_DARK = "#F1E3BC"
GOLD = "#F9A825"
GOLD_DARK = "#C77800"
GOLD_LIGHT = "#FFD54F"
VIOLET = "#7E57C2"
VIOLET_LIGHT = "#B39DDB"
BERRY = "#D84343"
BLUEBERRY = "#5C6BC0"
ROSE = "#F48FB1"
WOOD = "#B7794A"
WOOD_DARK = "#8A5530"
TERRACOTTA = "#D9774B"
SKY = "#81C7E8"
WATER = "#4FA3D1"
STONE = "#B8B0A4"
STEEL = "#90A4AE"
NAVY = "#3F5A8A"
WHITE = "#FFFFFF"
GLOW = "#FFE082"
GLOW_PALE = "#FFF3C4"
SKINS = ["#FFDFC4", "#F3C49B", "#D9A074", "#A86B45", "#7A4A2E"]


def _hex(c):
    return [int(c[i:i + 2], 16) for i in (1, 3, 5)]


def mix(c, other, t):
    a, b = _hex(c), _hex(other)
    return "#" + "".join(f"{round(x + (y - x) * t):02X}" for x, y in zip(a, b))


def dark(c):
    """The shade of a colour on the lower side of a body."""
    return mix(c, INK, 0.28)


def light(c):
    """The highlight of a colour where the light from the top falls."""
    return mix(c, WHITE, 0.5)


def n(v):
    s = f"{v:.1f}"
    return s[:-2] if s.endswith(".0") else s


def tag(name, fill=None, line=True, **attrs):
    """One element; `line` False leaves the outline off (shading inside a body)."""
    parts = [name]
    for k, v in attrs.items():
        k = k.rstrip("_").replace("_", "-")
        parts.append(f'{k}="{n(v) if isinstance(v, (int, float)) else v}"')
    parts.append(f'fill="{fill or "none"}"')
    if not line:
        parts.append('stroke="none"')
    return "<" + " ".join(parts) + "/>"


def rect(x, y, w, h, fill=None, r=0, line=True, **kw):
    return tag("rect", fill, line, x=x, y=y, width=w, height=h, rx=r, **kw) if r else \
        tag("rect", fill, line, x=x, y=y, width=w, height=h, **kw)


def circle(cx, cy, r, fill=None, line=True, **kw):
    return tag("circle", fill, line, cx=cx, cy=cy, r=r, **kw)


def ellipse(cx, cy, rx, ry, fill=None, line=True, **kw):
    return tag("ellipse", fill, line, cx=cx, cy=cy, rx=rx, ry=ry, **kw)


def path(d, fill=None, line=True, **kw):
    return tag("path", fill, line, d=d, **kw)


def poly(points, fill=None, line=True, **kw):
    return tag("polygon", fill, line, points=" ".join(f"{n(x)},{n(y)}" for x, y in points), **kw)


def seg(x1, y1, x2, y2, **kw):
    return tag("line", None, True, x1=x1, y1=y1, x2=x2, y2=y2, **kw)


def group(items, **attrs):
    a = "".join(f' {k.replace("_", "-")}="{v}"' for k, v in attrs.items())
    return f"<g{a}>" + "".join(items) + "</g>"


# Bodies lit from the top: the shade fills the whole shape, the base colour covers all but its
# lower part, a soft highlight sits near the top, and the outline goes on last.
def body_rect(x, y, w, h, c, r=6, shine=True):
    out = [rect(x, y, w, h, dark(c), r, False), rect(x, y, w, h * 0.76, c, r, False)]
    if shine and h >= 20 and w >= 20:
        out.append(rect(x + 6, y + 5, w - 12, min(6, h * 0.14), light(c), min(3, r), False))
    out.append(rect(x, y, w, h, None, r))
    return "".join(out)


def body_ellipse(cx, cy, rx, ry, c, shine=True):
    out = [ellipse(cx, cy, rx, ry, dark(c), False),
           ellipse(cx, cy - ry * 0.12, rx * 0.94, ry * 0.88, c, False)]
    if shine and rx >= 8:
        out.append(ellipse(cx - rx * 0.32, cy - ry * 0.5, rx * 0.3, ry * 0.18, light(c), False))
    out.append(ellipse(cx, cy, rx, ry))
    return "".join(out)


def body_circle(cx, cy, r, c, shine=True):
    return body_ellipse(cx, cy, r, r, c, shine)


def body_path(d, c, shade_d=None, shine_d=None):
    """A free shape; its shade and highlight are given as shapes inside it."""
    out = [path(d, c, False)]
    if shade_d:
        out.append(path(shade_d, dark(c), False))
    if shine_d:
        out.append(path(shine_d, light(c), False))
    out.append(path(d))
    return "".join(out)


def blob(circles, c, shine=True):
    """The union of circles with one outline: outlined discs first, then the fills over them."""
    out = [circle(x, y, r, c) for x, y, r in circles]
    out += [circle(x, y, r, c, False) for x, y, r in circles]
    if shine:
        x, y, r = min(circles, key=lambda t: t[1] - t[2])
        out.append(ellipse(x - r * 0.3, y - r * 0.45, r * 0.35, r * 0.2, light(c), False))
    return "".join(out)


def flower(cx, cy, c, r=6):
    petals = [circle(cx + r * math.cos(a), cy + r * math.sin(a), r, c)
              for a in (math.radians(-90 + 72 * i) for i in range(5))]
    return "".join(petals) + circle(cx, cy, r * 0.75, GOLD)


def star_points(cx, cy, ro, ri, k=5, rot=-90):
    pts = []
    for i in range(2 * k):
        r = ro if i % 2 == 0 else ri
        a = math.radians(rot + 180 * i / k)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def gear_path(cx, cy, ro, ri, teeth):
    pts = []
    for i in range(teeth * 4):
        a = math.radians(360 * i / (teeth * 4) - 90)
        r = ro if i % 4 in (1, 2) else ri
        pts.append(f"{n(cx + r * math.cos(a))},{n(cy + r * math.sin(a))}")
    return "M" + " L".join(pts) + " Z"


def wing(x, y, c, up=True):
    """A bird's or a bee's wing, raised above the body."""
    d = (f"M{x},{y} C{x - 6},{y - 18} {x - 16},{y - 32} {x - 20},{y - 40} "
         f"C{x - 2},{y - 38} {x + 14},{y - 22} {x + 20},{y - 2} Z") if up else \
        (f"M{x},{y} C{x - 6},{y + 16} {x - 14},{y + 26} {x - 18},{y + 34} "
         f"C{x},{y + 32} {x + 14},{y + 18} {x + 20},{y + 2} Z")
    return path(d, c)


def svg(items):
    body = "".join(items)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">\n'
            f'<g stroke="{INK}" stroke-width="{STROKE}" stroke-linejoin="round" stroke-linecap="round">\n'
            + body.replace("/><", "/>\n<") + "\n</g>\n</svg>\n")


# ---------------------------------------------------------------- businesses

def berry_stall():
    out = [rect(20, 40, 8, 46, WOOD_DARK), rect(100, 40, 8, 46, WOOD_DARK)]
    for i in range(4):
        x0 = 12 + 26 * i
        c = BERRY if i % 2 == 0 else CREAM
        out.append(path(f"M{x0},14 h26 v26 a13,13 0 0 1 -26,0 z", c))
    out.append(rect(14, 16, 100, 6, WHITE, 2, False, opacity=0.45))
    for i, (x, y) in enumerate([(34, 64), (48, 58), (62, 64), (76, 58), (90, 64), (55, 52), (69, 52), (104, 66), (22, 66)]):
        c = BERRY if i % 2 == 0 else BLUEBERRY
        out.append(circle(x, y, 9, c) + circle(x - 3, y - 3, 2.5, light(c), False))
    out.append(body_rect(10, 72, 108, 44, WOOD, 6))
    out.append(seg(10, 94, 118, 94))
    out.append(circle(99, 84, 3, INK, False))
    out.append(circle(99, 106, 3, INK, False))
    return out


def flower_cart():
    out = [seg(96, 70, 122, 54)]
    for x, y in [(30, 56), (50, 46), (70, 56), (88, 48)]:
        out.append(seg(x, y, x + 2, 70, stroke=MEADOW_DARK))
    out.append(path("M38,66 C30,58 32,52 40,50 C44,58 42,62 38,66 Z", MEADOW))
    out.append(path("M80,66 C88,58 86,52 78,50 C74,58 76,62 80,66 Z", MEADOW))
    out += [flower(30, 44, ROSE), flower(52, 32, GOLD_LIGHT), flower(72, 46, VIOLET_LIGHT), flower(92, 34, BERRY)]
    out.append(body_rect(12, 64, 88, 36, WOOD, 6))
    out.append(seg(12, 82, 100, 82))
    for cx in (34, 80):
        out.append(circle(cx, 104, 16, WOOD_DARK) + circle(cx, 104, 9, CREAM_DARK) + circle(cx, 104, 3, INK, False))
    return out


def skep(cx, base, s):
    out = []
    bands = [(18, 14, 34), (40, 20, 48), (58, 20, 64), (70, 20, 80), (78, 20, 96)]
    for w, h, top in bands:
        y = base - (112 - top) * s
        out.append(rect(cx - w * s / 2, y, w * s, h * s, GOLD if top % 32 else GOLD_LIGHT, 10 * s))
    out.append(rect(cx - 34 * s, base - 18 * s, 68 * s, 4 * s, light(GOLD), 2, False))
    out.append(path(f"M{n(cx - 10 * s)},{n(base)} v{n(-8 * s)} a{n(10 * s)},{n(10 * s)} 0 0 1 {n(20 * s)},0 "
                    f"v{n(8 * s)} z", INK))
    return out


def bee_small(x, y):
    return [ellipse(x - 2, y - 8, 6, 8, WHITE, opacity=0.9), ellipse(x + 6, y - 8, 6, 8, WHITE, opacity=0.9),
            ellipse(x + 2, y, 10, 7, GOLD_LIGHT), seg(x, y - 6, x, y + 6), seg(x + 5, y - 6, x + 5, y + 6)]


def honey_apiary():
    out = skep(96, 102, 0.62) + skep(50, 112, 1.0)
    out.append(rect(6, 110, 116, 10, WOOD_DARK, 4))
    out += bee_small(100, 24)
    out.append(path("M96,18 q-6,-8 -12,-4", None))
    return out


def village_bakery():
    out = [rect(84, 14, 14, 28, mix(BERRY, WOOD, 0.5)),
           body_rect(22, 46, 84, 70, CREAM, 4),
           poly([(12, 52), (64, 14), (116, 52)], mix(BERRY, WOOD, 0.4)),
           path("M24,44 L64,20 L104,44", None, stroke=light(mix(BERRY, WOOD, 0.4)), stroke_width=4),
           poly([(12, 52), (64, 14), (116, 52)]),
           rect(32, 60, 26, 24, SKY, 4), seg(45, 60, 45, 84),
           rect(72, 60, 26, 24, SKY, 4), seg(85, 60, 85, 84),
           rect(30, 58, 30, 6, WOOD, 2), rect(70, 58, 30, 6, WOOD, 2)]
    loaf = "#D79A4E"
    out.append(body_ellipse(64, 100, 42, 20, loaf))
    for x in (44, 60, 76):
        out.append(path(f"M{x},{92} q6,6 10,14", None))
    return out


def cheese_dairy():
    out = [rect(14, 32, 34, 8, STEEL, 3),
           path("M16,40 h30 l6,18 v52 a4,4 0 0 1 -4,4 h-34 a4,4 0 0 1 -4,-4 v-52 z", STEEL, False),
           path("M8,90 h44 v20 a4,4 0 0 1 -4,4 h-36 a4,4 0 0 1 -4,-4 z", dark(STEEL), False),
           rect(14, 44, 8, 60, light(STEEL), 4, False),
           path("M16,40 h30 l6,18 v52 a4,4 0 0 1 -4,4 h-34 a4,4 0 0 1 -4,-4 v-52 z"),
           seg(8, 66, 52, 66), rect(24, 24, 12, 8, STEEL, 2)]
    cheese = "#FFC94A"
    out.append(poly([(40, 74), (96, 44), (122, 62), (122, 66)], light(cheese)))
    out.append(poly([(40, 74), (122, 64), (122, 108), (40, 116)], cheese))
    out.append(poly([(40, 100), (122, 94), (122, 108), (40, 116)], dark(cheese), False))
    out.append(poly([(40, 74), (122, 64), (122, 108), (40, 116)]))
    for x, y, r in [(58, 88, 6), (84, 82, 8), (106, 90, 5), (70, 104, 4)]:
        out.append(circle(x, y, r, dark(cheese)))
    return out


def tea_garden():
    out = [blob([(20, 104, 14), (42, 98, 18), (86, 98, 18), (108, 104, 14)], MEADOW)]
    for x, y in [(20, 98), (42, 92), (86, 92), (108, 98)]:
        out.append(path(f"M{x - 5},{y} q5,-8 10,0 q-5,8 -10,0 z", MEADOW_LIGHT, False))
    pot = CREAM
    out.append(path("M30,62 C14,60 14,90 34,88", None, stroke_width=10))
    out.append(path("M30,62 C14,60 14,90 34,88", None, stroke=pot, stroke_width=3))
    out.append(path("M92,78 C102,76 106,62 116,50 L122,56 C110,68 108,88 94,96 Z", pot))
    out.append(body_ellipse(64, 82, 36, 30, pot))
    out.append(path("M30,80 Q64,92 98,80", None, stroke=MEADOW, stroke_width=6))
    out.append(path("M30,80 Q64,92 98,80", None))
    out.append(ellipse(64, 54, 20, 6, CREAM_DARK) + circle(64, 44, 6, MEADOW))
    out.append(path("M52,38 C40,30 44,16 58,14 C62,24 60,32 52,38 Z", MEADOW))
    out.append(seg(52, 38, 56, 22, stroke=MEADOW_DARK))
    return out


def pottery_studio():
    out = [rect(52, 106, 24, 16, STONE), body_ellipse(64, 104, 52, 12, STONE, False)]
    vase = "M50,26 L78,26 L76,34 C74,44 100,54 98,74 C96,92 86,98 78,98 L50,98 C42,98 32,92 30,74 " \
           "C28,54 54,44 52,34 Z"
    shade = "M30,78 C32,92 42,98 50,98 L78,98 C86,98 96,92 98,78 Z"
    shine = "M40,62 C44,54 50,50 54,50 C50,56 46,62 44,70 Z"
    out.append(body_path(vase, TERRACOTTA, shade, shine))
    out.append(path("M32,70 L40,64 L48,70 L56,64 L64,70 L72,64 L80,70 L88,64 L96,70", None, stroke=CREAM))
    out.append(rect(46, 20, 36, 10, TERRACOTTA, 4))
    out.append(path("M64,8 q-4,6 0,12", None, stroke=MEADOW_DARK))
    return out


def wool_mill():
    wall = STONE
    out = [rect(14, 14, 12, 26, dark(wall)),
           poly([(6, 44), (24, 28), (42, 44), (60, 28), (78, 44), (78, 50), (6, 50)], mix(BERRY, WOOD, 0.45)),
           body_rect(8, 48, 68, 54, wall, 2),
           rect(16, 58, 14, 14, GLOW, 2), rect(38, 58, 14, 14, GLOW, 2), rect(60, 58, 10, 14, GLOW, 2)]
    yarn = ROSE
    out.append(path("M56,108 C40,118 26,110 10,118", None))
    out.append(body_circle(84, 84, 34, yarn))
    for d in ["M56,70 C72,64 98,66 114,78", "M52,86 C70,76 100,78 116,92", "M60,106 C76,94 100,96 108,106",
              "M72,54 C64,70 64,96 74,116"]:
        out.append(path(d, None, stroke=dark(yarn)))
    out.append(circle(84, 84, 34))
    out.append(seg(98, 20, 72, 70, stroke=WOOD_DARK, stroke_width=6))
    out.append(seg(118, 30, 86, 72, stroke=WOOD_DARK, stroke_width=6))
    out.append(circle(98, 20, 5, GOLD) + circle(118, 30, 5, GOLD))
    return out


def cider_orchard():
    out = [path("M40,112 L44,66 L56,66 L60,112 Z", WOOD_DARK),
           blob([(50, 44, 26), (26, 56, 18), (76, 54, 20), (38, 30, 18), (64, 28, 18)], MEADOW)]
    for x, y in [(34, 44), (58, 34), (70, 56), (28, 62), (48, 58)]:
        out.append(circle(x, y, 7, BERRY) + circle(x - 2, y - 2, 2, light(BERRY), False))
    out.append(rect(4, 110, 70, 10, MEADOW_DARK, 5))
    barrel = "M78,66 C72,80 72,104 78,118 L114,118 C120,104 120,80 114,66 Z"
    out.append(body_path(barrel, WOOD, "M73,100 C74,108 76,114 78,118 L114,118 C116,114 118,108 119,100 Z",
                         "M84,72 L90,72 L88,84 L82,84 Z"))
    out.append(seg(74, 80, 118, 80) + seg(74, 104, 118, 104))
    out.append(ellipse(96, 66, 18, 5, dark(WOOD)))
    out.append(circle(100, 50, 8, BERRY) + path("M100,42 q2,-6 8,-6", None, stroke=MEADOW_DARK))
    return out


def riverside_inn():
    beam = WOOD_DARK
    out = [rect(76, 14, 12, 22, STONE),
           body_rect(14, 46, 76, 62, CREAM, 2),
           seg(14, 70, 90, 70, stroke=beam), seg(40, 46, 40, 108, stroke=beam), seg(64, 46, 64, 108, stroke=beam),
           rect(14, 46, 76, 62),
           poly([(6, 50), (30, 22), (78, 22), (98, 50)], mix(BERRY, WOOD, 0.35)),
           rect(20, 52, 14, 14, GLOW, 2), rect(70, 52, 14, 14, GLOW, 2),
           path("M44,108 v-22 a8,8 0 0 1 16,0 v22 z", WOOD),
           seg(90, 58, 116, 58), seg(106, 58, 106, 64), rect(96, 64, 22, 20, GOLD, 3),
           path("M101,70 h9 v9 h-9 z M110,72 h3 v5 h-3", None)]
    out.append(rect(4, 106, 120, 18, WATER, 8))
    out.append(path("M14,111 H50 M70,111 H114", None, stroke=light(WATER)))
    out.append(path("M22,118 q6,-4 12,0 q6,4 12,0 M78,118 q6,-4 12,0 q6,4 12,0", None))
    return out


def clock_workshop():
    out = [path(gear_path(98, 98, 26, 19, 9), STEEL), circle(98, 98, 8, dark(STEEL))]
    out.append(body_circle(56, 58, 46, GOLD))
    out.append(circle(56, 58, 36, CREAM))
    for i in range(12):
        a = math.radians(30 * i)
        r1, r2 = (26, 32) if i % 3 else (22, 32)
        out.append(seg(56 + r1 * math.sin(a), 58 - r1 * math.cos(a), 56 + r2 * math.sin(a), 58 - r2 * math.cos(a)))
    out.append(seg(56, 58, 56, 34, stroke_width=5) + seg(56, 58, 74, 66, stroke_width=5))
    out.append(circle(56, 58, 5, BERRY))
    return out


def glassworks():
    brick = mix(BERRY, WOOD, 0.55)
    out = [path("M8,120 V44 A30,30 0 0 1 68,44 V120 Z", brick),
           path("M20,120 V58 A18,18 0 0 1 56,58 V120 Z", "#FF8F3A"),
           path("M26,120 V64 A12,12 0 0 1 50,64 V120 Z", GLOW, False),
           seg(8, 76, 20, 76) + seg(56, 76, 68, 76) + seg(8, 98, 20, 98) + seg(56, 98, 68, 98)]
    teal = "#4DB6AC"
    bottle = "M82,14 h16 v22 c0,6 14,10 14,24 v54 a6,6 0 0 1 -6,6 h-32 a6,6 0 0 1 -6,-6 v-54 c0,-14 14,-18 14,-24 z"
    out.append(body_path(bottle, teal, "M68,100 v14 a6,6 0 0 0 6,6 h32 a6,6 0 0 0 6,-6 v-14 z",
                         "M76,64 h6 v36 h-6 z"))
    out.append(rect(80, 8, 20, 8, WOOD, 2))
    out.append(body_circle(52, 100, 20, VIOLET_LIGHT))
    out.append(rect(44, 74, 16, 10, VIOLET_LIGHT, 2))
    return out


def windmill():
    out = [path("M0,114 Q64,100 128,114 V124 H0 Z", MEADOW, False), path("M0,114 Q64,100 128,114", None)]
    tower = [(40, 118), (88, 118), (80, 52), (48, 52)]
    out.append(poly(tower, CREAM))
    out.append(poly([(42, 100), (86, 100), (88, 118), (40, 118)], CREAM_DARK, False))
    out.append(poly(tower))
    out.append(path("M56,118 v-14 a8,8 0 0 1 16,0 v14 z", WOOD))
    out.append(path("M44,54 Q64,26 84,54 Z", mix(BERRY, WOOD, 0.4)))
    for a in (40, 130, 220, 310):
        out.append(group([rect(70, 38, 50, 14, CREAM, 2), seg(70, 45, 120, 45), seg(86, 38, 86, 52),
                          seg(102, 38, 102, 52)], transform=f"rotate({a} 64 44)"))
    out.append(circle(64, 44, 7, WOOD_DARK))
    out.append(rect(58, 70, 12, 14, SKY, 2))
    return out


def toy_factory():
    wall = mix(STONE, CREAM, 0.3)
    out = [rect(90, 16, 14, 40, mix(BERRY, WOOD, 0.5)),
           circle(100, 10, 6, VIOLET_LIGHT), circle(112, 6, 4, ROSE),
           poly([(8, 56), (8, 38), (34, 56), (34, 38), (60, 56), (60, 38), (86, 56), (120, 56)], NAVY),
           body_rect(8, 54, 112, 40, wall, 2),
           rect(18, 62, 16, 12, GLOW, 2), rect(44, 62, 16, 12, GLOW, 2), rect(70, 62, 16, 12, GLOW, 2),
           rect(96, 62, 16, 12, GLOW, 2)]
    out.append(body_rect(14, 84, 34, 34, BERRY, 4) + circle(31, 103, 7, CREAM, stroke="none"))
    out.append(body_rect(48, 84, 34, 34, BLUEBERRY, 4) +
               poly(star_points(65, 102, 10, 4.5), GOLD_LIGHT, False))
    out.append(body_rect(30, 50, 34, 34, GOLD, 4) + poly([(47, 58), (56, 74), (38, 74)], CREAM, False))
    out.append(body_circle(102, 104, 16, MEADOW) + path("M86,104 Q102,96 118,104", None))
    return out


def lantern(cx, cy, s, c):
    w, h = 18 * s, 22 * s
    out = [circle(cx, cy, 26 * s, GLOW, False, opacity=0.45), seg(cx, cy - h - 8 * s, cx, cy - h),
           rect(cx - 7 * s, cy - h - 4 * s, 14 * s, 6 * s, GOLD_DARK, 2),
           rect(cx - 7 * s, cy + h - 2 * s, 14 * s, 6 * s, GOLD_DARK, 2)]
    out.append(body_ellipse(cx, cy, w, h, c))
    out.append(path(f"M{n(cx)},{n(cy - h)} C{n(cx - w * 0.9)},{n(cy - h * 0.4)} {n(cx - w * 0.9)},{n(cy + h * 0.4)} "
                    f"{n(cx)},{n(cy + h)}", None))
    out.append(path(f"M{n(cx)},{n(cy - h)} C{n(cx + w * 0.9)},{n(cy - h * 0.4)} {n(cx + w * 0.9)},{n(cy + h * 0.4)} "
                    f"{n(cx)},{n(cy + h)}", None))
    out.append(seg(cx, cy + h + 4 * s, cx, cy + h + 12 * s, stroke=GOLD_DARK))
    return out


def lantern_fair():
    out = [rect(4, 14, 8, 106, WOOD_DARK, 3), rect(116, 14, 8, 106, WOOD_DARK, 3),
           path("M8,20 Q64,56 120,20", None)]
    out += lantern(28, 52, 0.75, BERRY) + lantern(100, 52, 0.75, VIOLET) + lantern(64, 76, 1.05, GOLD)
    for x, y in [(22, 104), (104, 100), (40, 12), (88, 12)]:
        out.append(poly(star_points(x, y, 7, 3), GOLD_LIGHT, False))
    return out


def meadow_railway():
    green = MEADOW_DARK
    out = [rect(0, 114, 128, 6, WOOD_DARK, 2)]
    out.append(circle(92, 14, 8, WHITE, opacity=0.9) + circle(104, 8, 5, WHITE, opacity=0.9))
    out.append(path("M80,48 L76,24 L100,24 L96,48 Z", INK))
    out.append(body_rect(46, 46, 66, 40, MEADOW, 12))
    out.append(seg(66, 46, 66, 86) + seg(88, 46, 88, 86))
    out.append(rect(10, 24, 42, 64, BERRY, 4, False))
    out.append(rect(10, 70, 42, 18, dark(BERRY), 0, False))
    out.append(rect(10, 24, 42, 64, None, 4))
    out.append(rect(6, 16, 50, 10, green, 3))
    out.append(rect(20, 34, 22, 20, SKY, 3))
    out.append(rect(6, 84, 114, 12, INK, 4))
    out.append(poly([(112, 86), (124, 110), (112, 110)], GOLD))
    out.append(circle(114, 62, 6, GLOW))
    for cx, r in [(28, 16), (62, 12), (90, 12)]:
        out.append(circle(cx, 108 - r, r, BERRY) + circle(cx, 108 - r, r * 0.4, GOLD_LIGHT))
    out.append(seg(28, 92, 90, 96, stroke_width=5))
    return out


# ---------------------------------------------------------------- managers

def portrait(back, skin, shirt, hair, style="short", hat=None, beard=None, glasses=False, collar=None,
             extra=()):
    out = [circle(64, 64, 60, back), circle(64, 64, 52, light(back), False, opacity=0.5)]
    if style in ("long", "braids"):
        out.append(path("M34,54 C30,22 98,22 94,54 L98,100 L30,100 Z", hair))
    if style == "pigtails":
        out.append(ellipse(34, 74, 10, 14, hair) + ellipse(94, 74, 10, 14, hair))
    torso = "M23.2,108 C26,94 42,86 64,86 C86,86 102,94 104.8,108 A60,60 0 0 1 23.2,108 Z"
    out.append(body_path(torso, shirt, "M23.2,108 L104.8,108 A60,60 0 0 1 23.2,108 Z"))
    if collar == "apron":
        out.append(path("M46,92 L82,92 L86,118 A60,60 0 0 1 42,118 Z", CREAM))
        out.append(seg(46, 92, 52, 84) + seg(82, 92, 76, 84))
    elif collar == "vee":
        out.append(path("M50,88 L64,104 L78,88 Z", WHITE))
    elif collar == "bowtie":
        out.append(path("M50,88 L64,104 L78,88 Z", WHITE) + poly([(54, 88), (64, 94), (74, 88), (74, 100),
                                                                  (64, 94), (54, 100)], BERRY))
    elif collar == "tie":
        out.append(path("M52,88 L64,98 L76,88 Z", WHITE) + poly([(60, 96), (68, 96), (70, 118), (64, 122),
                                                                 (58, 118)], BERRY))
    elif collar == "scarf":
        out.append(path("M44,88 Q64,100 84,88 L82,98 Q64,108 46,98 Z", GOLD))
    out.append(rect(56, 72, 16, 18, skin, 0, False) + path("M56,74 V88 M72,74 V88", None))
    out.append(circle(40, 58, 6, skin) + circle(88, 58, 6, skin))
    out.append(ellipse(64, 54, 24, 26, dark(skin), False) + ellipse(64, 52, 23, 24, skin, False) +
               ellipse(64, 54, 24, 26))
    if style != "bald":
        fringe = {
            "short": "M40,54 C36,26 92,26 88,54 C84,44 78,38 66,40 C56,42 48,46 40,54 Z",
            "long": "M40,56 C36,26 92,26 88,56 C82,44 74,36 64,38 C54,36 46,44 40,56 Z",
            "braids": "M40,52 C38,28 90,28 88,52 C80,40 48,40 40,52 Z",
            "pigtails": "M40,52 C38,28 90,28 88,52 C80,40 48,40 40,52 Z",
            "curly": None,
        }[style]
        if fringe:
            out.append(path(fringe, hair))
        else:
            out.append(blob([(44, 42, 10), (54, 32, 11), (68, 30, 11), (82, 38, 10), (88, 50, 7),
                             (40, 52, 7)], hair, False))
    else:
        out.append(path("M39,60 C36,50 40,44 44,42 L46,58 Z", hair) + path("M89,60 C92,50 88,44 84,42 L82,58 Z", hair))
    if style == "braids":
        for x in (36, 92):
            out.append(blob([(x, 70, 6), (x, 80, 6), (x, 90, 6)], hair, False) + circle(x, 98, 3, BERRY))
    out.append(circle(55, 56, 3.4, INK, False) + circle(73, 56, 3.4, INK, False))
    out.append(circle(56, 55, 1.1, WHITE, False) + circle(74, 55, 1.1, WHITE, False))
    out.append(circle(49, 65, 4.5, ROSE, False, opacity=0.7) + circle(79, 65, 4.5, ROSE, False, opacity=0.7))
    if beard == "beard":
        out.append(path("M42,62 C44,84 56,82 64,82 C72,82 84,84 86,62 C80,72 72,70 64,70 C56,70 48,72 42,62 Z",
                        hair))
        out.append(path("M58,72 Q64,76 70,72", None))
    elif beard == "mustache":
        out.append(path("M64,66 C58,62 50,64 48,70 C54,70 60,70 64,68 C68,70 74,70 80,70 C78,64 70,62 64,66 Z",
                        hair))
    else:
        out.append(path("M57,67 Q64,73 71,67", None))
    if glasses:
        out.append(circle(55, 56, 7) + circle(73, 56, 7) + seg(62, 56, 66, 56))
    if hat == "toque":
        out.append(blob([(48, 18, 12), (64, 12, 13), (80, 18, 12)], WHITE, False) +
                   rect(44, 18, 40, 18, WHITE, 3))
    elif hat == "straw":
        out.append(ellipse(64, 36, 38, 8, GOLD_LIGHT) + path("M46,36 C46,14 82,14 82,36 Z", GOLD_LIGHT) +
                   path("M46,32 Q64,36 82,32 L82,36 Q64,40 46,36 Z", BERRY, False))
    elif hat == "cap":
        out.append(path("M38,40 C38,18 90,18 90,40 Z", extra[0] if extra else NAVY) +
                   path("M88,40 C96,40 106,44 104,48 C98,48 88,46 84,42 Z", dark(extra[0] if extra else NAVY)))
        extra = extra[1:]
    elif hat == "conductor":
        out.append(rect(40, 22, 48, 18, NAVY, 4) + path("M40,40 Q64,48 88,40 L90,44 Q64,54 38,44 Z", INK) +
                   rect(58, 26, 12, 8, GOLD, 2))
    elif hat == "scarf":
        out.append(path("M38,50 C36,20 92,20 90,50 C84,36 44,36 38,50 Z", extra[0]) +
                   path("M88,44 L100,54 L92,58 Z", extra[0]))
        extra = extra[1:]
    elif hat == "beekeeper":
        out.append(ellipse(64, 34, 40, 8, CREAM) + path("M44,34 C44,12 84,12 84,34 Z", CREAM) +
                   path("M44,30 Q64,34 84,30", None, stroke=GOLD, stroke_width=6))
    elif hat == "beanie":
        out.append(path("M40,42 C38,16 90,16 88,42 Z", extra[0]) + rect(38, 36, 52, 10, dark(extra[0]), 4) +
                   circle(64, 16, 7, GOLD_LIGHT))
        extra = extra[1:]
    elif hat == "goggles":
        out.append(rect(40, 32, 48, 6, WOOD_DARK, 2, False) + circle(54, 34, 8, SKY) + circle(74, 34, 8, SKY))
    elif hat == "bonnet":
        out.append(path("M36,54 C30,20 98,20 92,54 C88,38 40,38 36,54 Z", WHITE) +
                   path("M40,40 Q64,30 88,40", None, stroke=ROSE))
    out += list(extra)
    return out


MANAGERS = {
    "poppy_hedgerow": lambda: portrait(MEADOW_LIGHT, SKINS[0], BERRY, "#E0662E", "pigtails",
                                       extra=[circle(92, 28, 6, BERRY), circle(100, 34, 5, BLUEBERRY)]),
    "basil_thornbury": lambda: portrait("#F8C8D8", SKINS[2], MEADOW, "#6B4226", "short", "straw", collar="vee",
                                        extra=[flower(88, 28, ROSE, 4)]),
    "mabel_honeywell": lambda: portrait(GOLD_LIGHT, SKINS[1], GOLD, "#C8C2BA", "short", "beekeeper",
                                        glasses=True, extra=bee_small(102, 82)),
    "rufus_crumb": lambda: portrait(CREAM_DARK, SKINS[1], WHITE, "#B3541E", "short", "toque", "mustache",
                                    collar="scarf"),
    "edith_curdworth": lambda: portrait(SKY, SKINS[0], "#5C8FD6", "#F2C14E", "braids", "bonnet", collar="apron"),
    "jasper_leafton": lambda: portrait(MEADOW_LIGHT, SKINS[3], MEADOW_DARK, "#2B1B12", "short", "cap",
                                       collar="vee", extra=[MEADOW, path("M96,80 C90,70 96,62 106,62 C106,72 104,78 96,80 Z",
                                                                          MEADOW)]),
    "clementine_clay": lambda: portrait("#F6C9A8", SKINS[2], TERRACOTTA, "#3A2418", "curly", collar="apron",
                                        extra=[path("M42,40 Q64,30 86,40", None, stroke=MEADOW, stroke_width=6)]),
    "wilfred_spindle": lambda: portrait(VIOLET_LIGHT, SKINS[0], VIOLET, WHITE, "bald", glasses=True,
                                        beard="mustache", collar="vee",
                                        extra=[circle(100, 88, 10, ROSE), path("M92,84 Q100,80 108,86 M91,91 Q100,86 "
                                                                               "109,93", None, stroke=dark(ROSE))]),
    "hazel_pippin": lambda: portrait(MEADOW_LIGHT, SKINS[1], BERRY, "#8E3B1E", "long", collar="vee",
                                     extra=[circle(88, 34, 6, BERRY), path("M88,28 q2,-6 8,-6", None)]),
    "otis_ferrybrook": lambda: portrait(SKY, SKINS[2], NAVY, "#5A3A22", "short", "cap", "beard",
                                        extra=[WHITE]),
    "rosalind_tick": lambda: portrait(GOLD_LIGHT, SKINS[4], "#8E2E4A", "#D8D2CC", "curly", glasses=True,
                                      collar="bowtie",
                                      extra=[path(gear_path(100, 90, 11, 8, 6), STEEL), circle(100, 90, 3, INK, False)]),
    "percy_blowpipe": lambda: portrait("#FFD0A8", SKINS[0], WOOD, "#E07A2E", "short", "goggles", collar="apron"),
    "agnes_millstone": lambda: portrait(CREAM_DARK, SKINS[2], MEADOW, "#E8E2DA", "short", "scarf",
                                        collar="apron", extra=[ROSE, seg(98, 110, 104, 64, stroke=GOLD_DARK)] +
                                        [ellipse(104 - i * 1.5, 68 + i * 10, 5, 7, GOLD_LIGHT) for i in range(3)]),
    "felix_tinker": lambda: portrait("#FFE0B2", SKINS[3], "#FF8A3D", "#2B1B12", "short", "beanie",
                                     collar="tie", extra=[BLUEBERRY]),
    "iris_glowmoor": lambda: portrait(VIOLET_LIGHT, SKINS[4], VIOLET, "#1E1512", "long", collar="scarf",
                                      extra=[poly(star_points(88, 34, 8, 3.5), GOLD_LIGHT)]),
    "barnaby_steamwhistle": lambda: portrait(MEADOW_LIGHT, SKINS[1], NAVY, "#9A9088", "short", "conductor",
                                             "mustache", collar="tie"),
}


# ---------------------------------------------------------------- interface

def gem():
    top, mid, low = light(VIOLET), VIOLET, dark(VIOLET)
    return [poly([(34, 22), (94, 22), (118, 50), (64, 116), (10, 50)], mid),
            poly([(34, 22), (94, 22), (118, 50), (10, 50)], top, False),
            poly([(34, 22), (50, 50), (10, 50)], mix(top, WHITE, 0.4), False),
            poly([(64, 116), (86, 50), (118, 50)], low, False),
            poly([(34, 22), (94, 22), (118, 50), (64, 116), (10, 50)]),
            path("M10,50 H118 M34,22 L46,50 L64,22 L82,50 L94,22 M46,50 L64,116 L82,50", None),
            poly(star_points(30, 34, 7, 2, 4), WHITE, False)]


def coin(cx, cy):
    return [ellipse(cx, cy + 6, 40, 12, GOLD_DARK), rect(cx - 40, cy, 80, 6, GOLD_DARK, 0, False),
            ellipse(cx, cy, 40, 12, GOLD), ellipse(cx, cy, 26, 7, None, stroke=GOLD_DARK),
            ellipse(cx - 14, cy - 4, 10, 3, GOLD_LIGHT, False)]


def cash():
    out = []
    for cy in (106, 90, 74, 58):
        out += coin(54, cy)
    out.append(body_circle(88, 46, 30, GOLD))
    out.append(circle(88, 46, 20, None, stroke=GOLD_DARK))
    out.append(poly(star_points(88, 47, 13, 5.5), GOLD_LIGHT, stroke=GOLD_DARK))
    return out


def gold_coin():
    # One coin seen face on: the fly-in turns it along its flight, and a round face reads the
    # same at any turn.
    return [body_circle(64, 64, 54, GOLD), circle(64, 64, 38, None, stroke=GOLD_DARK),
            poly(star_points(64, 66, 24, 10), GOLD_LIGHT, stroke=GOLD_DARK)]


def manager_badge():
    return [poly([(44, 70), (30, 120), (46, 112), (54, 124), (64, 80)], BERRY),
            poly([(84, 70), (98, 120), (82, 112), (74, 124), (64, 80)], BERRY),
            poly(star_points(64, 54, 48, 38, 12, -90), GOLD),
            body_circle(64, 54, 30, GOLD_LIGHT),
            path("M48,66 L48,44 L58,54 L64,42 L70,54 L80,44 L80,66 Z", GOLD_DARK)]


def milestone_star():
    pts = star_points(64, 68, 58, 26)
    inner = star_points(64, 68, 40, 18)
    return [poly(pts, GOLD_DARK, False), poly(star_points(64, 64, 52, 23), GOLD, False),
            poly([(x, y - 4) for x, y in inner], GOLD_LIGHT, False, opacity=0.6),
            poly(pts), circle(52, 60, 4, INK, False), circle(76, 60, 4, INK, False),
            path("M56,74 Q64,80 72,74", None)]


def star_slot():
    # Where a star of a reveal will land: a pale star, darker than the card it sits on.
    return [poly(star_points(64, 68, 58, 26), CREAM_DARK, False), poly(star_points(64, 64, 52, 23), CREAM, False),
            poly(star_points(64, 68, 58, 26), None, stroke=INK, opacity=0.45)]


def sparkle():
    # The burst behind a star reveal: a soft glow and four-pointed glints around it.
    out = [circle(64, 64, 44, GLOW, False, opacity=0.45), poly(star_points(64, 64, 40, 14, 4, -90), GLOW_PALE, False),
           poly(star_points(64, 64, 30, 12, 4, -45), WHITE, False, opacity=0.7)]
    for cx, cy, r in ((22, 26, 17), (106, 28, 15), (108, 98, 17), (20, 102, 13), (64, 12, 10), (64, 116, 10)):
        pts = star_points(cx, cy, r, r * 0.3, 4, -90)
        out.append(poly(pts, GOLD_LIGHT, stroke=INK, stroke_width=3))
    return out


def close():
    return [body_circle(64, 64, 52, BERRY), seg(44, 44, 84, 84, stroke_width=14), seg(84, 44, 44, 84, stroke_width=14),
            seg(44, 44, 84, 84, stroke=WHITE, stroke_width=6), seg(84, 44, 44, 84, stroke=WHITE, stroke_width=6)]


def close_cover():
    leaf = "M64,112 C30,100 22,64 34,34 C44,20 84,20 94,34 C106,64 98,100 64,112 Z"
    return [body_circle(64, 64, 52, MEADOW),
            path(leaf, MEADOW_LIGHT),
            path("M64,104 L64,30 M64,56 L48,44 M64,56 L80,44 M64,78 L44,64 M64,78 L84,64", None,
                 stroke=MEADOW_DARK)]


def lock():
    return [path("M38,58 V40 A26,26 0 0 1 90,40 V58", None, stroke_width=22),
            path("M38,58 V40 A26,26 0 0 1 90,40 V58", None, stroke=STEEL, stroke_width=14),
            path("M40,50 V40 A24,24 0 0 1 52,20", None, stroke=light(STEEL), stroke_width=4),
            body_rect(20, 56, 88, 64, GOLD, 12),
            circle(64, 82, 9, INK, False), path("M60,84 L58,102 H70 L68,84 Z", INK, False)]


def hint_arrow():
    """The tutorial's arrow, pointing down at the control it shows."""
    return [body_path("M44,8 H84 V62 H112 L64,120 L16,62 H44 Z", GOLD,
                      shade_d="M64,120 L112,62 H96 L64,100 Z",
                      shine_d="M52,16 H62 V66 H52 Z")]


# ---------------------------------------------------------------- store and breaks

def small_gem(cx, cy, s):
    """A gem of the gem packs, `s` its half width."""
    top, low = light(VIOLET), dark(VIOLET)
    outline = [(cx - s * 0.55, cy - s * 0.5), (cx + s * 0.55, cy - s * 0.5), (cx + s, cy - s * 0.05),
               (cx, cy + s), (cx - s, cy - s * 0.05)]
    return [poly(outline, VIOLET, False),
            poly(outline[:3] + [(cx - s, cy - s * 0.05)], top, False),
            poly([(cx, cy + s), (cx + s * 0.3, cy - s * 0.05), (cx + s, cy - s * 0.05)], low, False),
            poly(outline), path(f"M{n(cx - s)},{n(cy - s * 0.05)} H{n(cx + s)}", None)]


def gem_pack(gems, bag=False):
    out = []
    if bag:
        out.append(body_path("M22,64 C22,40 40,34 64,34 C88,34 106,40 106,64 L110,108 C110,118 100,122 64,122 "
                             "C28,122 18,118 18,108 Z", VIOLET_LIGHT,
                             shade_d="M19,100 L109,100 L110,108 C110,118 100,122 64,122 C28,122 18,118 18,108 Z"))
        out.append(path("M40,36 C48,44 80,44 88,36", None))
    for cx, cy, s in gems:
        out += small_gem(cx, cy, s)
    return out


def gems_1():
    return gem_pack([(64, 68, 40)])


def gems_2():
    return gem_pack([(42, 78, 28), (86, 78, 28), (64, 44, 28)])


def gems_3():
    return gem_pack([(30, 92, 22), (64, 96, 22), (98, 92, 22), (46, 58, 22), (82, 58, 22), (64, 24, 20)])


def gems_4():
    return gem_pack([(40, 30, 18), (64, 22, 18), (88, 30, 18), (52, 56, 16), (78, 56, 16)], bag=True) + \
        [poly(star_points(64, 88, 16, 7), GOLD_LIGHT, stroke=GOLD_DARK)]


def note(x, y, w=56, h=30):
    """A bank note of the cash packs, its corner at x, y."""
    return [body_rect(x, y, w, h, MEADOW, 4), rect(x + 6, y + 5, w - 12, h - 10, None, 2, stroke=MEADOW_DARK,
                                                    stroke_width=2.5),
            circle(x + w / 2, y + h / 2, h * 0.26, MEADOW_LIGHT, stroke=MEADOW_DARK, stroke_width=2.5)]


def cash_1():
    out = []
    for cy in (104, 88):
        out += coin(44, cy)
    out += note(56, 50)
    return out + coin(96, 104)


def cash_2():
    out = note(10, 70) + note(62, 70) + note(36, 44)
    for cy in (110, 94):
        out += coin(64, cy)
    return out


def cash_3():
    out = []
    for y in (92, 74, 56):
        out += note(14, y, 100, 26)
    out.append(rect(54, 54, 20, 66, GOLD, 3))
    for cy in (36,):
        out += coin(64, cy)
    return out


def cash_4():
    out = [body_path("M20,60 C20,40 40,34 64,34 C88,34 108,40 108,60 L112,108 C112,118 100,122 64,122 "
                     "C28,122 16,118 16,108 Z", WOOD,
                     shade_d="M17,100 L111,100 L112,108 C112,118 100,122 64,122 C28,122 16,118 16,108 Z"),
           path("M36,36 C46,46 82,46 92,36", None)]
    out += note(8, 12, 52, 28) + note(68, 12, 52, 28)
    out.append(body_circle(64, 82, 22, GOLD))
    out.append(poly(star_points(64, 83, 12, 5), GOLD_LIGHT, stroke=GOLD_DARK))
    return out


def tab_face(on, inner):
    back = GOLD_LIGHT if on else CREAM_DARK
    out = [body_circle(64, 64, 56, back, shine=on)]
    if not on:
        out.append(circle(64, 64, 56, CREAM_DARK, False, opacity=0.35))
    out += inner
    if not on:
        out.append(circle(64, 64, 54, CREAM, False, opacity=0.55))
    return out


def tab_gems_on():
    return tab_face(True, small_gem(64, 62, 38))


def tab_gems_off():
    return tab_face(False, small_gem(64, 62, 38))


def tab_cash_on():
    return tab_face(True, note(24, 46, 80, 40))


def tab_cash_off():
    return tab_face(False, note(24, 46, 80, 40))


def bulb():
    # The break's tip: a lamp lit with an idea.
    out = [circle(64, 56, 40, GLOW, False, opacity=0.5)]
    out.append(body_circle(64, 56, 30, GOLD_LIGHT))
    out.append(path("M54,70 L58,56 L64,64 L70,56 L74,70", None, stroke=GOLD_DARK))
    out.append(body_rect(48, 86, 32, 22, STEEL, 6))
    out.append(seg(50, 93, 78, 93) + seg(50, 100, 78, 100))
    out.append(path("M56,108 Q64,118 72,108", None))
    for a in (-150, -110, -70, -30):
        x1, y1 = 64 + 38 * math.cos(math.radians(a)), 56 + 38 * math.sin(math.radians(a))
        x2, y2 = 64 + 48 * math.cos(math.radians(a)), 56 + 48 * math.sin(math.radians(a))
        out.append(seg(x1, y1, x2, y2, stroke=GOLD_DARK))
    return out


def trophy():
    return [path("M36,34 C12,34 12,66 40,66 M92,34 C116,34 116,66 88,66", None, stroke_width=10),
            path("M36,34 C12,34 12,66 40,66 M92,34 C116,34 116,66 88,66", None, stroke=GOLD, stroke_width=5),
            body_path("M32,18 H96 V40 C96,64 80,78 64,78 C48,78 32,64 32,40 Z", GOLD,
                      shade_d="M34,54 H94 C90,68 78,78 64,78 C50,78 38,68 34,54 Z",
                      shine_d="M40,24 H56 V30 H40 Z"),
            body_rect(56, 78, 16, 18, GOLD_DARK, 3, False),
            body_rect(36, 96, 56, 22, WOOD, 6),
            poly(star_points(64, 44, 14, 6), WHITE, False, opacity=0.85)]
def video():
    # A rewarded video: a little screen on a stand with a play mark.
    return [rect(38, 100, 52, 10, WOOD_DARK, 5), rect(58, 88, 12, 14, WOOD, 0),
            body_rect(10, 18, 108, 74, NAVY, 14),
            rect(20, 28, 88, 54, SKY, 8),
            rect(24, 32, 80, 10, light(SKY), 5, False),
            poly([(54, 40), (54, 72), (82, 56)], WHITE),
            circle(100, 24, 4, GOLD_LIGHT, False)]


def boost():
    # The profit boost: a gold arrow climbing with two sparks.
    arrow = "M64,10 L112,58 H84 V118 H44 V58 H16 Z"
    return [path(arrow, GOLD),
            path("M44,96 H84 V118 H44 Z", dark(GOLD), False),
            path("M64,20 L98,52 H78 V62 H64 Z", light(GOLD), False),
            path(arrow, None),
            poly(star_points(22, 24, 12, 4, 4), GOLD_LIGHT, stroke=INK, stroke_width=3),
            poly(star_points(108, 92, 10, 3.5, 4), GOLD_LIGHT, stroke=INK, stroke_width=3)]


def gift():
    # The special offer: a berry-red box with a gold ribbon and bow.
    return [body_rect(14, 56, 100, 62, BERRY, 8),
            body_rect(8, 38, 112, 24, BERRY, 8),
            rect(54, 38, 20, 80, GOLD, 0),
            rect(54, 38, 20, 80, None, 0),
            path("M64,38 C50,10 22,14 30,30 C36,40 56,40 64,38 Z", GOLD),
            path("M64,38 C78,10 106,14 98,30 C92,40 72,40 64,38 Z", GOLD),
            circle(64, 38, 8, GOLD_DARK)]


# ---------------------------------------------------------------- creatures

def money_tree():
    out = [ellipse(64, 118, 40, 6, MEADOW_DARK, False, opacity=0.5),
           path("M54,118 C58,100 58,82 52,70 L62,66 L64,80 L70,64 L78,68 C70,84 72,100 76,118 Z", WOOD_DARK),
           blob([(64, 44, 30), (34, 56, 20), (94, 56, 20), (44, 30, 20), (84, 30, 20), (64, 18, 16)], MEADOW)]
    for x, y in [(40, 46), (64, 30), (88, 46), (56, 58), (78, 58), (64, 14)]:
        out.append(circle(x, y, 8, GOLD) + circle(x, y, 4, None, stroke=GOLD_DARK, stroke_width=2.5))
    return out


def bird(body, belly, up):
    out = []
    if not up:
        out.append(wing(58, 60, dark(body), True))
    out.append(path("M30,70 L8,58 L10,78 Z", dark(body)))
    out.append(body_ellipse(58, 70, 34, 22, body))
    out.append(path("M40,80 C50,92 76,94 86,80 C72,86 54,86 40,80 Z", belly, False))
    out.append(circle(86, 56, 18, body) + circle(86, 56, 17, body, False))
    out.append(poly([(102, 52), (120, 58), (102, 64)], GOLD))
    out.append(circle(92, 52, 4, INK, False) + circle(93, 51, 1.3, WHITE, False))
    out.append(circle(88, 64, 4, ROSE, False, opacity=0.7))
    out.append(wing(52, 62, light(body), True) if up else wing(50, 74, light(body), False))
    return out


def bird_a():
    return bird(SKY, CREAM, True)


def bird_b():
    return bird("#E0663A", CREAM, False)


def bee():
    out = [ellipse(48, 40, 18, 24, WHITE, opacity=0.85), ellipse(76, 38, 18, 24, WHITE, opacity=0.85),
           path("M20,74 L10,74", None)]
    out.append(body_ellipse(58, 78, 40, 30, GOLD_LIGHT))
    for x in (44, 62, 80):
        out.append(path(f"M{x},49 C{x + 8},60 {x + 8},96 {x},107", None, stroke=INK, stroke_width=9))
    out.append(circle(98, 68, 18, INK))
    out.append(circle(104, 64, 4, WHITE, False))
    out.append(path("M96,52 C92,40 86,34 80,32 M106,52 C108,40 112,34 118,32", None))
    out.append(circle(80, 32, 3, INK, False) + circle(118, 32, 3, INK, False))
    return out


def butterfly_of(upper, lower, upper_spot, lower_spot):
    return [path("M64,60 C44,20 4,16 12,48 C16,68 40,70 64,64 Z", upper),
            path("M64,60 C84,20 124,16 116,48 C112,68 88,70 64,64 Z", upper),
            path("M64,66 C40,70 20,90 32,108 C44,118 58,96 64,70 Z", lower),
            path("M64,66 C88,70 108,90 96,108 C84,118 70,96 64,70 Z", lower),
            circle(32, 42, 8, upper_spot), circle(96, 42, 8, upper_spot),
            circle(40, 96, 5, lower_spot), circle(88, 96, 5, lower_spot),
            ellipse(64, 70, 6, 26, INK),
            path("M62,46 C58,32 54,26 48,22 M66,46 C70,32 74,26 80,22", None),
            circle(48, 22, 3, INK, False), circle(80, 22, 3, INK, False)]


def butterfly():
    return butterfly_of(VIOLET, ROSE, GOLD_LIGHT, CREAM)


def butterfly_blue():
    return butterfly_of(BLUEBERRY, SKY, CREAM, GOLD_LIGHT)


BUSINESSES = [berry_stall, flower_cart, honey_apiary, village_bakery, cheese_dairy, tea_garden, pottery_studio,
              wool_mill, cider_orchard, riverside_inn, clock_workshop, glassworks, windmill, toy_factory,
              lantern_fair, meadow_railway]
UI = [gem, cash, gold_coin, manager_badge, milestone_star, close, close_cover, lock, star_slot, sparkle, video, boost,
      gift, gems_1, gems_2, gems_3, gems_4, cash_1, cash_2, cash_3, cash_4, tab_gems_on, tab_gems_off, tab_cash_on,
      tab_cash_off, bulb, trophy, hint_arrow]
CREATURES = [money_tree, bird_a, bird_b, bee, butterfly, butterfly_blue]


def main():
    pictures = {f"business/{f.__name__}": f for f in BUSINESSES}
    pictures.update({f"managers/{k}": v for k, v in MANAGERS.items()})
    pictures.update({f"ui/{f.__name__}": f for f in UI})
    pictures.update({f"creatures/{f.__name__}": f for f in CREATURES})
    for name, draw in pictures.items():
        file = os.path.join(ROOT, name + ".svg")
        os.makedirs(os.path.dirname(file), exist_ok=True)
        with open(file, "w", encoding="utf-8") as out:
            out.write(svg(draw()))
    print(f"{len(pictures)} pictures written to {ROOT}")


if __name__ == "__main__":
    main()

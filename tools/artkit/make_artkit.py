#!/usr/bin/env python3
"""Draws the game's placeholder art kit from code: SVG written here, turned into PNG by
rsvg-convert (librsvg2-bin). The PNGs are committed under content/art/ so the game runs without
this script; running it again gives the same files.

    tools/artkit/make_artkit.py [--out content/art] [--svg-only]
"""
import argparse
import math
import os
import shutil
import subprocess
import sys
import tempfile

INK = "#3B2F2F"


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">{body}</svg>')


def shade(hex_colour, k):
    """The colour darker (k < 1) or lighter (k > 1)."""
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    if k < 1:
        r, g, b = (int(c * k) for c in (r, g, b))
    else:
        r, g, b = (int(c + (255 - c) * (k - 1)) for c in (r, g, b))
    return f"#{r:02X}{g:02X}{b:02X}"


def face(cx, cy, s, mood="smile"):
    """Eyes with a shine, cheeks and a mouth, centred at (cx, cy), s = head radius."""
    ex, ey, er = s * 0.36, s * 0.05, s * 0.16
    out = ""
    for sx in (-1, 1):
        out += f'<ellipse cx="{cx + sx * ex:.1f}" cy="{cy - ey:.1f}" rx="{er:.1f}" ry="{er * 1.2:.1f}" fill="{INK}"/>'
        out += f'<circle cx="{cx + sx * ex + er * 0.35:.1f}" cy="{cy - ey - er * 0.45:.1f}" r="{er * 0.38:.1f}" fill="#FFFFFF"/>'
        out += (f'<ellipse cx="{cx + sx * s * 0.6:.1f}" cy="{cy + s * 0.3:.1f}" rx="{s * 0.15:.1f}" '
                f'ry="{s * 0.09:.1f}" fill="#FF8FA3" opacity="0.7"/>')
    my = cy + s * 0.32
    if mood == "smile":
        out += (f'<path d="M {cx - s * 0.22:.1f} {my:.1f} Q {cx:.1f} {my + s * 0.28:.1f} {cx + s * 0.22:.1f} {my:.1f}" '
                f'stroke="{INK}" stroke-width="{s * 0.07:.1f}" fill="none" stroke-linecap="round"/>')
    else:
        out += f'<ellipse cx="{cx:.1f}" cy="{my + s * 0.06:.1f}" rx="{s * 0.12:.1f}" ry="{s * 0.1:.1f}" fill="{INK}"/>'
    return out


# ---------------------------------------------------------------- characters

CHARACTERS = {
    # name: body colour, belly colour, feature
    "tavi": ("#FF9E73", "#FFE1CF", "bear"),
    "mumo": ("#8CC7FF", "#E3F1FF", "bunny"),
    "zeri": ("#9BD46E", "#E6F6D6", "sprout"),
    "pippip": ("#FFCC59", "#FFF1C9", "bird"),
    "kea": ("#D69AFF", "#F3E3FF", "cat"),
}


def character(name, part="whole"):
    """The whole figure, or its head or body alone (the dress-up figure's slots)."""
    body, belly, feature = CHARACTERS[name]
    w, h = 240, 400
    edge = shade(body, 0.7)
    sw = 5
    cx, hy, hr = 120, 130, 78  # head centre and radius
    out = ""
    # Behind the head: ears, tail.
    if feature == "bear":
        for sx in (-1, 1):
            out += f'<circle cx="{cx + sx * 58}" cy="{hy - 62}" r="26" fill="{body}" stroke="{edge}" stroke-width="{sw}"/>'
            out += f'<circle cx="{cx + sx * 58}" cy="{hy - 62}" r="12" fill="{belly}"/>'
    elif feature == "bunny":
        for sx in (-1, 1):
            out += (f'<ellipse cx="{cx + sx * 34}" cy="{hy - 80}" rx="19" ry="44" fill="{body}" stroke="{edge}" '
                    f'stroke-width="{sw}" transform="rotate({sx * 10} {cx + sx * 34} {hy - 80})"/>')
            out += (f'<ellipse cx="{cx + sx * 34}" cy="{hy - 76}" rx="8" ry="30" fill="{belly}" '
                    f'transform="rotate({sx * 10} {cx + sx * 34} {hy - 80})"/>')
    elif feature == "cat":
        for sx in (-1, 1):
            x0 = cx + sx * 70
            out += (f'<path d="M {x0} {hy - 20} L {cx + sx * 60} {hy - 100} L {cx + sx * 16} {hy - 62} Z" '
                    f'fill="{body}" stroke="{edge}" stroke-width="{sw}" stroke-linejoin="round"/>')
        out += (f'<path d="M 175 330 Q 236 300 214 236" stroke="{edge}" stroke-width="22" fill="none" '
                f'stroke-linecap="round"/><path d="M 175 330 Q 236 300 214 236" stroke="{body}" '
                f'stroke-width="13" fill="none" stroke-linecap="round"/>')
    elif feature == "sprout":
        out += f'<path d="M {cx} {hy - 76} Q {cx + 4} {hy - 96} {cx - 2} {hy - 106}" stroke="#4E8F3A" stroke-width="7" fill="none"/>'
        out += f'<ellipse cx="{cx - 22}" cy="{hy - 106}" rx="24" ry="12" fill="#6CC04A" transform="rotate(-25 {cx - 22} {hy - 106})"/>'
        out += f'<ellipse cx="{cx + 20}" cy="{hy - 110}" rx="24" ry="12" fill="#6CC04A" transform="rotate(25 {cx + 20} {hy - 110})"/>'
    elif feature == "bird":
        for i, dx in enumerate((-16, 0, 16)):
            out += (f'<ellipse cx="{cx + dx}" cy="{hy - 84 - (8 if i == 1 else 0)}" rx="9" ry="24" fill="#FF8A4C" '
                    f'transform="rotate({dx} {cx + dx} {hy - 70})"/>')
    m1 = len(out)
    # Legs and body.
    for sx in (-1, 1):
        out += f'<rect x="{cx + sx * 34 - 18}" y="330" width="36" height="58" rx="16" fill="{edge}"/>'
    out += f'<rect x="{cx - 72}" y="{hy + 40}" width="144" height="196" rx="64" fill="{body}" stroke="{edge}" stroke-width="{sw}"/>'
    out += f'<ellipse cx="{cx}" cy="{hy + 150}" rx="46" ry="60" fill="{belly}"/>'
    # Arms.
    for sx in (-1, 1):
        if feature == "bird":
            out += (f'<ellipse cx="{cx + sx * 80}" cy="{hy + 120}" rx="22" ry="50" fill="{shade(body, 0.85)}" '
                    f'stroke="{edge}" stroke-width="{sw}" transform="rotate({sx * -20} {cx + sx * 80} {hy + 120})"/>')
        else:
            out += (f'<rect x="{cx + sx * 82 - 16}" y="{hy + 70}" width="32" height="100" rx="16" fill="{body}" '
                    f'stroke="{edge}" stroke-width="{sw}" transform="rotate({sx * -14} {cx + sx * 82} {hy + 70})"/>')
    m2 = len(out)
    # Head and face.
    out += f'<circle cx="{cx}" cy="{hy}" r="{hr}" fill="{body}" stroke="{edge}" stroke-width="{sw}"/>'
    out += face(cx, hy + 4, hr)
    if feature == "bird":
        out += f'<path d="M {cx - 14} {hy + 26} L {cx + 14} {hy + 26} L {cx} {hy + 44} Z" fill="#FF8A4C"/>'
    if feature == "cat":
        for sy in (-1, 1):
            for sx in (-1, 1):
                out += (f'<line x1="{cx + sx * 40}" y1="{hy + 34 + sy * 6}" x2="{cx + sx * 74}" y2="{hy + 30 + sy * 14}" '
                        f'stroke="{edge}" stroke-width="3" stroke-linecap="round"/>')
    if part == "head":  # 1.5 x 1.4 units
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="150" height="140" viewBox="14 6 212 198">'
                f'<clipPath id="c"><rect x="0" y="0" width="240" height="{hy + hr + 6}"/></clipPath>'
                f'<g clip-path="url(#c)">{out[:m1] + out[m2:]}</g></svg>')
    if part == "body":  # 1.6 x 2.2 units
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="160" height="220" viewBox="36 168 168 231">'
                f'{out[m1:m2]}</svg>')
    return svg(w, h, out)


GUIDES = {
    # hair, top, skin, extra
    "adult0": ("#8A4B2A", "#E76F6F", "#F5CDB0", "bun"),
    "adult1": ("#2F2A3A", "#5FAF8F", "#D9A57E", "glasses"),
}


def guide(name):
    hair, top, skin, extra = GUIDES[name]
    w, h = 300, 500
    cx, hy, hr = 150, 120, 70
    edge = shade(top, 0.7)
    out = ""
    if extra == "bun":
        out += f'<circle cx="{cx}" cy="{hy - 78}" r="34" fill="{hair}"/>'
    for sx in (-1, 1):  # legs
        out += f'<rect x="{cx + sx * 34 - 22}" y="380" width="44" height="110" rx="18" fill="#4A5A7A"/>'
        out += f'<ellipse cx="{cx + sx * 38}" cy="488" rx="30" ry="12" fill="{INK}"/>'
    out += f'<path d="M {cx - 90} 400 L {cx - 70} 200 Q {cx} 176 {cx + 70} 200 L {cx + 90} 400 Z" fill="{top}" stroke="{edge}" stroke-width="5" stroke-linejoin="round"/>'
    if extra == "bun":  # apron
        out += f'<path d="M {cx - 50} 250 L {cx + 50} 250 L {cx + 60} 390 L {cx - 60} 390 Z" fill="#FFF6E8"/>'
        out += f'<rect x="{cx - 24}" y="290" width="48" height="30" rx="8" fill="#F2C6C6"/>'
    else:  # tie
        out += f'<path d="M {cx} 200 L {cx - 14} 232 L {cx} 320 L {cx + 14} 232 Z" fill="#F2D16B"/>'
    for sx in (-1, 1):  # arms and hands
        out += (f'<rect x="{cx + sx * 92 - 20}" y="210" width="40" height="150" rx="20" fill="{top}" stroke="{edge}" '
                f'stroke-width="5" transform="rotate({sx * -10} {cx + sx * 92} 210)"/>')
        out += f'<circle cx="{cx + sx * 112}" cy="362" r="20" fill="{skin}"/>'
    out += f'<rect x="{cx - 18}" y="{hy + 56}" width="36" height="30" fill="{skin}"/>'
    out += f'<circle cx="{cx}" cy="{hy}" r="{hr}" fill="{skin}" stroke="{shade(skin, 0.75)}" stroke-width="4"/>'
    out += f'<path d="M {cx - hr} {hy} Q {cx - hr} {hy - hr - 20} {cx} {hy - hr} Q {cx + hr} {hy - hr - 20} {cx + hr} {hy} Q {cx + 30} {hy - 40} {cx - hr} {hy} Z" fill="{hair}"/>'
    out += face(cx, hy + 10, hr * 0.85)
    if extra == "glasses":
        for sx in (-1, 1):
            out += f'<circle cx="{cx + sx * 26}" cy="{hy + 6}" r="19" fill="none" stroke="{INK}" stroke-width="4"/>'
        out += f'<line x1="{cx - 7}" y1="{hy + 6}" x2="{cx + 7}" y2="{hy + 6}" stroke="{INK}" stroke-width="4"/>'
    return svg(w, h, out)


# ---------------------------------------------------------------- icons, buttons

def badge(colour, inner, size=160):
    """A round badge of a colour with a picture drawn in a 100 x 100 box at its centre."""
    s = size / 160
    return svg(size, size,
               f'<circle cx="{80 * s}" cy="{80 * s}" r="{74 * s}" fill="{colour}" stroke="{shade(colour, 0.7)}" '
               f'stroke-width="{6 * s}"/><g transform="translate({30 * s} {30 * s}) scale({s})">{inner}</g>')


ICONS = {
    "icon_toilet": ("#8FC1E3",
                    '<rect x="22" y="4" width="44" height="30" rx="6" fill="#FFFFFF" stroke="#5B7A99" stroke-width="4"/>'
                    '<path d="M 8 40 L 92 40 Q 88 78 50 80 Q 14 78 8 40 Z" fill="#FFFFFF" stroke="#5B7A99" stroke-width="4"/>'
                    '<rect x="34" y="78" width="32" height="18" fill="#FFFFFF" stroke="#5B7A99" stroke-width="4"/>'),
    "icon_teeth": ("#7ED6C8",
                   '<rect x="10" y="40" width="80" height="16" rx="8" fill="#FFFFFF" stroke="#3C8C80" stroke-width="4" transform="rotate(-30 50 48)"/>'
                   '<rect x="54" y="8" width="30" height="20" rx="5" fill="#5FB0F0" transform="rotate(-30 50 48)"/>'
                   '<circle cx="30" cy="80" r="10" fill="#FFFFFF"/><circle cx="48" cy="88" r="7" fill="#FFFFFF"/>'
                   '<circle cx="16" cy="66" r="6" fill="#FFFFFF"/>'),
    "icon_shower": ("#9FB8F5",
                    '<path d="M 6 62 L 94 62 L 88 86 Q 50 98 12 86 Z" fill="#FFFFFF" stroke="#4F6BB5" stroke-width="4"/>'
                    '<circle cx="30" cy="44" r="12" fill="#FFFFFF" stroke="#4F6BB5" stroke-width="3"/>'
                    '<circle cx="52" cy="34" r="16" fill="#FFFFFF" stroke="#4F6BB5" stroke-width="3"/>'
                    '<circle cx="74" cy="46" r="10" fill="#FFFFFF" stroke="#4F6BB5" stroke-width="3"/>'
                    '<circle cx="70" cy="12" r="7" fill="#FFFFFF"/>'),
    "icon_clean": ("#F2C36B",
                   '<rect x="14" y="40" width="72" height="54" rx="8" fill="#C98A3B" stroke="#7A5220" stroke-width="4"/>'
                   '<rect x="8" y="32" width="84" height="14" rx="6" fill="#E0A95A" stroke="#7A5220" stroke-width="4"/>'
                   '<circle cx="34" cy="24" r="14" fill="#FF7A7A"/><rect x="52" y="6" width="26" height="26" rx="4" fill="#6FB7E0"/>'),
    "icon_meal": ("#F5A97F",
                  '<ellipse cx="50" cy="64" rx="46" ry="24" fill="#FFFFFF" stroke="#B0643A" stroke-width="4"/>'
                  '<circle cx="50" cy="58" r="18" fill="#FFFFFF" stroke="#F2C14E" stroke-width="3"/>'
                  '<circle cx="50" cy="58" r="9" fill="#F2B62E"/>'
                  '<rect x="6" y="6" width="10" height="40" rx="4" fill="#B0643A"/><rect x="84" y="6" width="10" height="40" rx="4" fill="#B0643A"/>'),
}


def gear():
    teeth = ""
    for k in range(8):
        a = k * 45
        teeth += f'<rect x="42" y="2" width="16" height="24" rx="3" fill="#FFFFFF" transform="rotate({a} 50 50)"/>'
    return teeth + '<circle cx="50" cy="50" r="32" fill="#FFFFFF"/><circle cx="50" cy="50" r="13" fill="#8C9BB0"/>'


def speaker(on):
    out = '<path d="M 8 36 L 30 36 L 56 12 L 56 88 L 30 64 L 8 64 Z" fill="#FFFFFF" stroke-linejoin="round"/>'
    if on:
        for r in (18, 32):
            out += (f'<path d="M {62 + r * 0.3:.1f} {50 - r} A {r} {r} 0 0 1 {62 + r * 0.3:.1f} {50 + r}" '
                    f'stroke="#FFFFFF" stroke-width="8" fill="none" stroke-linecap="round"/>')
    else:
        out += ('<path d="M 66 34 L 94 66 M 94 34 L 66 66" stroke="#FFFFFF" stroke-width="9" '
                'stroke-linecap="round"/>')
    return out


BUTTONS = {
    "button_close": ("#E07A6F", '<path d="M 20 20 L 80 80 M 80 20 L 20 80" stroke="#FFFFFF" stroke-width="16" stroke-linecap="round"/>'),
    "button_back": ("#7FB7E6", '<path d="M 60 14 L 24 50 L 60 86 M 28 50 L 86 50" stroke="#FFFFFF" stroke-width="15" '
                    'fill="none" stroke-linecap="round" stroke-linejoin="round"/>'),
    "button_settings": ("#8C9BB0", gear()),
    "button_sound_on": ("#6FB7E0", speaker(True)),
    "button_sound_off": ("#A3A9B5", speaker(False)),
    "button_refresh": ("#F2A65A", '<path d="M 80 50 A 30 30 0 1 1 66 24" stroke="#FFFFFF" stroke-width="14" fill="none" '
                       'stroke-linecap="round"/><path d="M 56 6 L 84 20 L 60 40 Z" fill="#FFFFFF" stroke="#FFFFFF" '
                       'stroke-width="6" stroke-linejoin="round"/>'),
    "button_map": ("#9BD46E", '<path d="M 8 20 L 36 10 L 64 20 L 92 10 L 92 80 L 64 90 L 36 80 L 8 90 Z" fill="#FFFFFF"/>'
                   '<path d="M 36 10 L 36 80 M 64 20 L 64 90" stroke="#9BD46E" stroke-width="5"/>'),
    "button_clothes": ("#F7B8D0", '<path d="M 30 10 L 10 26 L 20 44 L 28 38 L 28 92 L 72 92 L 72 38 L 80 44 L 90 26 L 70 10 '
                       'Q 50 26 30 10 Z" fill="#FFFFFF" stroke-linejoin="round"/>'),
    "button_sticker": ("#F2D16B", '<path d="M 50 6 L 62 36 L 94 38 L 68 58 L 78 90 L 50 72 L 22 90 L 32 58 L 6 38 L 38 36 Z" '
                       'fill="#FFFFFF" stroke-linejoin="round"/>'),
}


# ---------------------------------------------------------------- stickers, outfits, hub pieces

def star_path(cx, cy, ro, ri, n=5):
    pts = []
    for k in range(2 * n):
        r = ro if k % 2 == 0 else ri
        a = math.pi * k / n - math.pi / 2
        pts.append(f"{cx + r * math.cos(a):.1f} {cy + r * math.sin(a):.1f}")
    return "M " + " L ".join(pts) + " Z"


def sticker_outline(shape, r=72.0, cx=80.0, cy=80.0):
    """The sticker table's outlines (y up in the game, down here), finer where they curve."""
    pts = []
    def polar(n, radius):
        for i in range(n):
            a = math.pi / 2 + 2 * math.pi * i / n
            k = radius(i)
            pts.append((math.cos(a) * r * k, math.sin(a) * r * k))
    if shape == "star":
        polar(12, lambda i: 1.0 if i % 2 == 0 else 0.5)
    elif shape == "flower":
        for i in range(120):  # ten petals
            a = math.pi / 2 + 2 * math.pi * i / 120
            k = 0.89 + 0.11 * math.cos(10 * (a - math.pi / 2))
            pts.append((math.cos(a) * r * k, math.sin(a) * r * k))
    elif shape == "heart":
        for i in range(96):
            t = 2 * math.pi * i / 96
            x = 16 * math.sin(t) ** 3
            y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
            pts.append((x / 17 * r, (y + 2.5) / 17 * r))
    elif shape == "square":
        return f'M {cx - r * 0.9:.1f} {cy - r * 0.9:.1f} h {r * 1.8:.1f} v {r * 1.8:.1f} h {-r * 1.8:.1f} Z', r * 0.25
    else:
        polar(64, lambda i: 1.0)
    return "M " + " L ".join(f"{cx + x:.1f} {cy - y:.1f}" for x, y in pts) + " Z", 0


def sticker(shape):
    """A white sticker with a soft edge and a shine: the game draws it in each sticker's colour."""
    d, corner = sticker_outline(shape)
    if corner:
        body = (f'<rect x="15.2" y="15.2" width="129.6" height="129.6" rx="{corner:.1f}" fill="#FFFFFF" '
                f'stroke="#C8C8C8" stroke-width="6"/>')
    else:
        body = f'<path d="{d}" fill="#FFFFFF" stroke="#C8C8C8" stroke-width="6" stroke-linejoin="round"/>'
    shine = '<ellipse cx="60" cy="58" rx="14" ry="9" fill="#FFFFFF" opacity="0.9" transform="rotate(-30 60 58)"/>'
    return svg(160, 160, body + shine)


STICKER_SHAPES = ("star", "heart", "flower", "circle", "square")

OUTFITS = {
    # clothes_N: a different garment each, in the clothes screen's outfit colours
    "clothes_0": ("#F2F2F2", "shirt"),
    "clothes_1": ("#FF7373", "shirt"),
    "clothes_2": ("#73B3FF", "dress"),
    "clothes_3": ("#80D98C", "overalls"),
    "clothes_4": ("#FFBF4D", "raincoat"),
    "clothes_5": ("#BF80F2", "pajamas"),
    "clothes_6": ("#59D9D9", "scarf"),
    "clothes_7": ("#FF8CCC", "hat"),
}


def outfit(colour, kind):
    e = shade(colour, 0.7)
    st = f'stroke="{e}" stroke-width="5" stroke-linejoin="round"'
    if kind == "shirt":
        b = f'<path d="M 50 20 L 18 40 L 30 66 L 44 58 L 44 140 L 116 140 L 116 58 L 130 66 L 142 40 L 110 20 Q 80 40 50 20 Z" fill="{colour}" {st}/>'
    elif kind == "dress":
        b = f'<path d="M 58 16 L 102 16 L 100 56 L 136 144 L 24 144 L 60 56 Z" fill="{colour}" {st}/><rect x="58" y="52" width="44" height="10" fill="#FFFFFF"/>'
    elif kind == "overalls":
        b = (f'<path d="M 44 60 L 116 60 L 120 144 L 86 144 L 80 104 L 74 144 L 40 144 Z" fill="{colour}" {st}/>'
             f'<rect x="54" y="20" width="52" height="44" rx="6" fill="{colour}" {st}/>'
             '<circle cx="64" cy="34" r="5" fill="#FFFFFF"/><circle cx="96" cy="34" r="5" fill="#FFFFFF"/>')
    elif kind == "raincoat":
        b = (f'<path d="M 80 8 Q 46 10 46 44 L 22 144 L 138 144 L 114 44 Q 114 10 80 8 Z" fill="{colour}" {st}/>'
             '<circle cx="80" cy="80" r="5" fill="#FFFFFF"/><circle cx="80" cy="104" r="5" fill="#FFFFFF"/><circle cx="80" cy="128" r="5" fill="#FFFFFF"/>')
    elif kind == "pajamas":
        b = f'<path d="M 50 20 L 18 44 L 30 66 L 44 58 L 44 140 L 116 140 L 116 58 L 130 66 L 142 44 L 110 20 Q 80 40 50 20 Z" fill="{colour}" {st}/>'
        for x, y in ((64, 70), (96, 86), (70, 112), (100, 124)):
            b += f'<path d="{star_path(x, y, 10, 4)}" fill="#FFF3A0"/>'
    elif kind == "scarf":
        b = (f'<path d="M 20 40 Q 80 70 140 40 L 140 66 Q 80 96 20 66 Z" fill="{colour}" {st}/>'
             f'<rect x="92" y="60" width="28" height="84" rx="6" fill="{colour}" {st}/>'
             '<path d="M 96 130 L 96 146 M 106 130 L 106 146 M 116 130 L 116 146" stroke="#FFFFFF" stroke-width="4"/>')
    else:  # hat
        b = (f'<ellipse cx="80" cy="118" rx="70" ry="18" fill="{colour}" {st}/>'
             f'<path d="M 40 118 Q 40 40 80 40 Q 120 40 120 118 Z" fill="{colour}" {st}/>'
             '<rect x="40" y="96" width="80" height="14" fill="#FFFFFF"/><circle cx="80" cy="34" r="12" fill="#FFFFFF"/>')
    return svg(160, 160, b)


def hub_background(k):
    """The hub's room: drawn past the design box (1560 x 960 around its 1280 x 720, which sits at
    140, 120) so that the widest and the tallest screens show no edge."""
    w, h, dx, dy = 1560, 960, 140, 120
    wall, floor = (("#CFE8F7", "#E8C9A0"), ("#FCE6C8", "#B9D98C"))[k]
    out = f'<rect width="{w}" height="{h}" fill="{wall}"/>'
    out += f'<rect y="{470 + dy}" width="{w}" height="{h - 470 - dy}" fill="{floor}"/>'
    out += f'<rect y="{462 + dy}" width="{w}" height="16" fill="{shade(floor, 0.8)}"/>'
    for i in range(-1, 12):  # floor boards, fanning out from the design box
        x = i * 160
        out += (f'<line x1="{x}" y1="{478 + dy}" x2="{x - 60 * (h - 478 - dy) / (720 - 478):.1f}" y2="{h}" '
                f'stroke="{shade(floor, 0.9)}" stroke-width="4"/>')
    out += f'<g transform="translate({dx} {dy})">'
    # window with sky, clouds and sun
    out += '<rect x="880" y="110" width="260" height="200" rx="14" fill="#FFFFFF"/>'
    out += '<rect x="894" y="124" width="232" height="172" rx="6" fill="#9FD3F5"/>'
    out += '<circle cx="1080" cy="170" r="28" fill="#FFE08A"/>'
    out += '<ellipse cx="960" cy="230" rx="40" ry="18" fill="#FFFFFF"/><ellipse cx="990" cy="220" rx="30" ry="18" fill="#FFFFFF"/>'
    out += '<rect x="1006" y="124" width="8" height="172" fill="#FFFFFF"/><rect x="894" y="206" width="232" height="8" fill="#FFFFFF"/>'
    # shelf with toys, a rug
    out += f'<rect x="120" y="200" width="280" height="16" rx="6" fill="{shade(floor, 0.7)}"/>'
    out += '<circle cx="170" cy="176" r="24" fill="#F08A7E"/><rect x="220" y="156" width="44" height="44" rx="8" fill="#7FB7E6"/>'
    out += f'<path d="{star_path(330, 172, 30, 13)}" fill="#F2D16B"/>'
    out += f'<ellipse cx="640" cy="630" rx="420" ry="56" fill="{shade(wall, 0.92)}" opacity="0.8"/>'
    out += '</g>'
    return svg(w, h, out)


def tree(x, ground, h, leaf="#6CC04A"):
    """A round tree standing on the ground line at x, h pixels tall."""
    r = h * 0.3
    return (f'<rect x="{x - h * 0.06:.1f}" y="{ground - h * 0.45:.1f}" width="{h * 0.12:.1f}" height="{h * 0.45:.1f}" '
            f'rx="{h * 0.04:.1f}" fill="#9A6A3E"/>'
            f'<circle cx="{x:.1f}" cy="{ground - h * 0.62:.1f}" r="{r:.1f}" fill="{leaf}" stroke="{shade(leaf, 0.75)}" stroke-width="5"/>'
            f'<circle cx="{x - r * 0.55:.1f}" cy="{ground - h * 0.5:.1f}" r="{r * 0.7:.1f}" fill="{leaf}"/>'
            f'<circle cx="{x + r * 0.55:.1f}" cy="{ground - h * 0.52:.1f}" r="{r * 0.72:.1f}" fill="{leaf}"/>'
            f'<circle cx="{x - r * 0.3:.1f}" cy="{ground - h * 0.72:.1f}" r="{r * 0.22:.1f}" fill="{shade(leaf, 1.35)}"/>')


def house(x, ground, w, wall="#FFE3B8", roof="#E0735C"):
    """A small house with a door and a window, its floor on the ground line, centred at x."""
    h = w * 0.7
    out = f'<rect x="{x - w / 2:.1f}" y="{ground - h:.1f}" width="{w:.1f}" height="{h:.1f}" fill="{wall}" stroke="{shade(wall, 0.7)}" stroke-width="5"/>'
    out += (f'<path d="M {x - w * 0.62:.1f} {ground - h + 4:.1f} L {x:.1f} {ground - h - w * 0.45:.1f} '
            f'L {x + w * 0.62:.1f} {ground - h + 4:.1f} Z" fill="{roof}" stroke="{shade(roof, 0.7)}" stroke-width="5" stroke-linejoin="round"/>')
    out += f'<rect x="{x - w * 0.12:.1f}" y="{ground - h * 0.55:.1f}" width="{w * 0.24:.1f}" height="{h * 0.55:.1f}" rx="8" fill="#B07A4A"/>'
    out += f'<rect x="{x + w * 0.2:.1f}" y="{ground - h * 0.8:.1f}" width="{w * 0.2:.1f}" height="{w * 0.2:.1f}" rx="4" fill="#9FD3F5" stroke="#FFFFFF" stroke-width="5"/>'
    return out


def cloud(x, y, k=1.0):
    return "".join(f'<ellipse cx="{x + dx * k:.1f}" cy="{y + dy * k:.1f}" rx="{rx * k:.1f}" ry="{ry * k:.1f}" fill="#FFFFFF"/>'
                   for dx, dy, rx, ry in ((0, 0, 60, 30), (40, -18, 44, 30), (-44, 6, 40, 22), (80, 8, 40, 22)))


def home_background():
    """The title screen's meadow: drawn past the design box (1560 x 960 around its 1280 x 720) so
    that the widest and the tallest screens show no edge."""
    w, h = 1560, 960
    out = ('<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
           '<stop offset="0" stop-color="#8FD0F7"/><stop offset="1" stop-color="#DDF2FF"/></linearGradient></defs>')
    out += f'<rect width="{w}" height="{h}" fill="url(#sky)"/>'
    for x, y, k in ((260, 170, 1.0), (1160, 130, 1.2), (760, 80, 0.8), (1430, 300, 0.7)):
        out += cloud(x, y, k)
    out += f'<path d="M 0 640 Q 300 520 620 610 Q 980 700 1260 560 Q 1420 500 {w} 560 L {w} {h} L 0 {h} Z" fill="#A9DB8A"/>'
    out += f'<path d="M 0 720 Q 420 630 820 720 Q 1200 800 {w} 690 L {w} {h} L 0 {h} Z" fill="#8CCB6B"/>'
    out += house(1250, 640, 170)
    out += tree(1090, 670, 220, "#5DB54A")
    out += tree(330, 700, 260)
    out += tree(200, 690, 190, "#7ACB5A")
    # a path to the house and a few flowers
    out += '<path d="M 1250 640 Q 1200 760 1000 960 L 1120 960 Q 1290 770 1280 640 Z" fill="#EBD7A8"/>'
    for i, (x, y) in enumerate(((470, 820), (560, 880), (700, 840), (380, 900), (1380, 820), (1460, 880), (300, 800))):
        col = ("#FF8FA3", "#FFD54A", "#FFFFFF", "#C9A0FF")[i % 4]
        out += "".join(f'<circle cx="{x + 9 * math.cos(a * math.pi / 2.5):.1f}" cy="{y + 9 * math.sin(a * math.pi / 2.5):.1f}" '
                       f'r="7" fill="{col}"/>' for a in range(5))
        out += f'<circle cx="{x}" cy="{y}" r="6" fill="#F2A630"/>'
    return svg(w, h, out)


def title_board():
    """The plank the title is written on (5.6 x 1.6 units)."""
    out = ('<rect x="6" y="10" width="548" height="140" rx="28" fill="#FFF6D8" stroke="#C99A5B" stroke-width="8"/>'
           '<rect x="22" y="24" width="516" height="112" rx="20" fill="none" stroke="#F2DDB0" stroke-width="5"/>')
    for x in (40, 520):
        out += f'<circle cx="{x}" cy="80" r="7" fill="#C99A5B"/>'
    return svg(560, 160, out)


def sun_body(size=100):
    """A smiling sun with rays in a size x size box."""
    k = size / 100
    rays = "".join(f'<rect x="{46 * k:.1f}" y="0" width="{8 * k:.1f}" height="{22 * k:.1f}" rx="{4 * k:.1f}" fill="#FFB43B" '
                   f'transform="rotate({a * 30} {50 * k:.1f} {50 * k:.1f})"/>' for a in range(12))
    return (rays + f'<circle cx="{50 * k:.1f}" cy="{50 * k:.1f}" r="{30 * k:.1f}" fill="#FFD54A" stroke="#F2A630" '
            f'stroke-width="{4 * k:.1f}"/>' + face(50 * k, 52 * k, 24 * k))


def sun():
    return svg(100, 100, sun_body())


def more_button():
    """The side panel's "more games" button: four little app tiles (1.2 x 0.7 units)."""
    tiles = "".join(f'<rect x="{x}" y="{y}" width="22" height="22" rx="6" fill="{c}"/>'
                    for x, y, c in ((35, 10, "#7FB7E6"), (63, 10, "#F29E8E"), (35, 38, "#9BD46E"), (63, 38, "#D69AFF")))
    return svg(120, 70, '<rect x="3" y="3" width="114" height="64" rx="18" fill="#FFE08A" stroke="#D9A400" stroke-width="5"/>'
               + tiles)


def start_button():
    """The title screen's wide start button with a play mark (3.2 x 1.7 units)."""
    return svg(320, 170,
               '<rect x="6" y="6" width="308" height="158" rx="40" fill="#FFB43B" stroke="#D98A1E" stroke-width="8"/>'
               '<rect x="22" y="18" width="276" height="52" rx="26" fill="#FFCB6B"/>'
               '<path d="M 130 45 L 130 125 Q 130 135 139 130 L 202 93 Q 210 85 202 79 L 139 40 Q 130 35 130 45 Z" '
               'fill="#FFFFFF"/>')


# ---------------------------------------------------------------- sticker maps
# Each map: a backdrop of 15.6 x 9.6 units (past the widest and the tallest screen) and its
# scenery pieces, each drawn at its own size in the map (100 pixels a unit).

def gradient(gid, top, bottom):
    return (f'<defs><linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient></defs>')


def backdrop(sky_top, sky_bottom, ground, ground_y, extra=""):
    """Sky down to the ground line (world y ground_y), ground below it, across the whole backdrop."""
    y = (4.8 - ground_y) * 100
    return svg(1560, 960, gradient("s", sky_top, sky_bottom) + '<rect width="1560" height="960" fill="url(#s)"/>' + extra
               + f'<rect y="{y:.0f}" width="1560" height="{960 - y:.0f}" fill="{ground}"/>')


def hill(w, h, colour, flowers):
    out = (f'<path d="M 0 {h} L 0 {h * 0.45:.0f} Q {w * 0.25:.0f} 0 {w * 0.5:.0f} {h * 0.12:.0f} Q {w * 0.8:.0f} {h * 0.22:.0f} '
           f'{w} {h * 0.5:.0f} L {w} {h} Z" fill="{colour}"/>')
    out += (f'<path d="M 0 {h * 0.45 + 14:.0f} Q {w * 0.25:.0f} 14 {w * 0.5:.0f} {h * 0.12 + 14:.0f} Q {w * 0.8:.0f} '
            f'{h * 0.22 + 14:.0f} {w} {h * 0.5 + 14:.0f}" stroke="{shade(colour, 1.25)}" stroke-width="8" fill="none"/>')
    for i in range(flowers):
        x = w * (0.12 + 0.76 * i / max(1, flowers - 1))
        y = h * (0.62 + 0.2 * ((i * 7) % 3) / 2)
        col = ("#FF8FA3", "#FFD54A", "#FFFFFF")[i % 3]
        out += "".join(f'<circle cx="{x + 8 * math.cos(a * math.pi / 2.5):.1f}" cy="{y + 8 * math.sin(a * math.pi / 2.5):.1f}" '
                       f'r="6" fill="{col}"/>' for a in range(5)) + f'<circle cx="{x:.1f}" cy="{y:.1f}" r="5" fill="#F2A630"/>'
    return svg(w, h, out)


def waves(w, h):
    out = f'<rect y="20" width="{w}" height="{h - 20}" fill="#4F9FE6"/>'
    crest = "M 0 24 " + " ".join(f"Q {x + 40} {4} {x + 80} 24" for x in range(0, w, 80))
    out += f'<path d="{crest} L {w} {h} L 0 {h} Z" fill="#5FAEEF"/>'
    for row, y in enumerate((70, 120, 160)):
        for x in range(30 + row * 50, w, 190):
            out += (f'<path d="M {x} {y} q 20 -12 40 0 q 20 12 40 0" stroke="#BFE3FF" stroke-width="6" fill="none" '
                    f'stroke-linecap="round"/>')
    return svg(w, h, out)


def puffy_cloud(w, h):
    out = "".join(f'<ellipse cx="{w * cx:.0f}" cy="{h * cy:.0f}" rx="{w * rx:.0f}" ry="{h * ry:.0f}" fill="#FFFFFF"/>'
                  for cx, cy, rx, ry in ((0.3, 0.62, 0.26, 0.34), (0.52, 0.42, 0.26, 0.4), (0.74, 0.6, 0.22, 0.32),
                                         (0.5, 0.72, 0.44, 0.26)))
    return svg(w, h, out)


def boat(w, h):
    return svg(w, h,
               f'<path d="M {w * 0.08:.0f} {h * 0.62:.0f} L {w * 0.92:.0f} {h * 0.62:.0f} L {w * 0.76:.0f} {h * 0.96:.0f} '
               f'L {w * 0.24:.0f} {h * 0.96:.0f} Z" fill="#E0735C" stroke="#A94C3A" stroke-width="5" stroke-linejoin="round"/>'
               f'<rect x="{w * 0.48:.0f}" y="{h * 0.04:.0f}" width="6" height="{h * 0.58:.0f}" fill="#7A5220"/>'
               f'<path d="M {w * 0.52:.0f} {h * 0.08:.0f} L {w * 0.52:.0f} {h * 0.56:.0f} L {w * 0.86:.0f} {h * 0.56:.0f} Z" '
               f'fill="#FFFFFF" stroke="#C8C8C8" stroke-width="4" stroke-linejoin="round"/>'
               f'<path d="M {w * 0.46:.0f} {h * 0.16:.0f} L {w * 0.46:.0f} {h * 0.56:.0f} L {w * 0.2:.0f} {h * 0.56:.0f} Z" '
               f'fill="#FFE08A"/>'
               f'<circle cx="{w * 0.34:.0f}" cy="{h * 0.78:.0f}" r="7" fill="#FFFFFF"/>'
               f'<circle cx="{w * 0.5:.0f}" cy="{h * 0.78:.0f}" r="7" fill="#FFFFFF"/>'
               f'<circle cx="{w * 0.66:.0f}" cy="{h * 0.78:.0f}" r="7" fill="#FFFFFF"/>')


def sand(w, h):
    out = (f'<path d="M 0 {h} L 0 20 Q {w * 0.25:.0f} 0 {w * 0.5:.0f} 16 Q {w * 0.75:.0f} 32 {w} 12 L {w} {h} Z" '
           f'fill="#EBCB8B"/>')
    for i, x in enumerate(range(90, w, 210)):
        y = 70 + (i % 3) * 28
        if i % 2:
            out += f'<path d="{star_path(x, y, 16, 7)}" fill="#F29E8E"/>'
        else:
            out += (f'<path d="M {x - 16} {y + 8} Q {x} {y - 22} {x + 16} {y + 8} Z" fill="#FFF1E0" stroke="#D9A57E" '
                    f'stroke-width="3"/>')
    return svg(w, h, out)


def trunk(w, h):
    out = (f'<path d="M {w * 0.42:.0f} 0 Q {w * 0.3:.0f} {h * 0.5:.0f} {w * 0.3:.0f} {h} L {w * 0.7:.0f} {h} '
           f'Q {w * 0.66:.0f} {h * 0.5:.0f} {w * 0.58:.0f} 0 Z" fill="#A87448" stroke="#7A5220" stroke-width="5"/>')
    for k in range(1, 7):
        y = h * k / 7
        out += (f'<path d="M {w * 0.34:.0f} {y:.0f} q {w * 0.16:.0f} 10 {w * 0.33:.0f} 0" stroke="#7A5220" '
                f'stroke-width="4" fill="none"/>')
    return svg(w, h, out)


def palm_leaves(w, h):
    """Fronds fanning from the trunk's top (at the middle, a little below the centre)."""
    cx, cy = w / 2, h * 0.6
    out = ""
    for a in (-170, -135, -100, -75, -40, -8):
        out += (f'<ellipse cx="{cx + w * 0.24:.0f}" cy="{cy:.0f}" rx="{w * 0.26:.0f}" ry="{h * 0.13:.0f}" fill="#5DB54A" '
                f'stroke="#3F8A33" stroke-width="4" transform="rotate({a} {cx:.0f} {cy:.0f})"/>')
    for dx in (-14, 12):
        out += f'<circle cx="{cx + dx:.0f}" cy="{cy + 12:.0f}" r="14" fill="#8A5A2B"/>'
    return svg(w, h, out)


def hut(w, h):
    out = (f'<rect x="{w * 0.1:.0f}" y="{h * 0.38:.0f}" width="{w * 0.8:.0f}" height="{h * 0.6:.0f}" fill="#FFF6E8" '
           f'stroke="#C99A5B" stroke-width="5"/>')
    stripes = "".join(f'<path d="M {w * (0.02 + 0.16 * k):.0f} {h * 0.4:.0f} L {w * (0.1 + 0.16 * k):.0f} {h * 0.08:.0f} '
                      f'L {w * (0.18 + 0.16 * k):.0f} {h * 0.08:.0f} L {w * (0.18 + 0.16 * k):.0f} {h * 0.4:.0f} Z" '
                      f'fill="{("#F27979", "#FFFFFF")[k % 2]}"/>' for k in range(6))
    out += stripes + (f'<rect x="{w * 0.02:.0f}" y="{h * 0.06:.0f}" width="{w * 0.96:.0f}" height="{h * 0.36:.0f}" rx="10" '
                      f'fill="none" stroke="#B85050" stroke-width="5"/>')
    out += (f'<rect x="{w * 0.2:.0f}" y="{h * 0.52:.0f}" width="{w * 0.6:.0f}" height="{h * 0.2:.0f}" rx="6" '
            f'fill="#9FD3F5" stroke="#FFFFFF" stroke-width="5"/>')
    out += (f'<rect x="{w * 0.14:.0f}" y="{h * 0.74:.0f}" width="{w * 0.72:.0f}" height="{h * 0.08:.0f}" fill="#C99A5B"/>')
    # an ice-cream sign
    out += (f'<path d="M {w * 0.5 - 14:.0f} {h * 0.88:.0f} L {w * 0.5:.0f} {h * 0.98:.0f} L {w * 0.5 + 14:.0f} '
            f'{h * 0.88:.0f} Z" fill="#E0A95A"/><circle cx="{w * 0.5:.0f}" cy="{h * 0.86:.0f}" r="13" fill="#FF8FA3"/>')
    return svg(w, h, out)


def night_ground(w, h):
    out = (f'<path d="M 0 {h} L 0 40 Q {w * 0.2:.0f} 0 {w * 0.42:.0f} 34 Q {w * 0.7:.0f} 70 {w} 24 L {w} {h} Z" '
           f'fill="#4A4275"/>')
    for i, x in enumerate(range(70, w, 130)):
        y = h * (0.45 + 0.15 * (i % 3))
        out += f'<circle cx="{x}" cy="{y:.0f}" r="12" fill="#FFE9A8" opacity="0.35"/><circle cx="{x}" cy="{y:.0f}" r="5" fill="#FFF6CC"/>'
    return svg(w, h, out)


def moon(w, h):
    r = w * 0.46
    return svg(w, h,
               f'<circle cx="{w / 2:.0f}" cy="{h / 2:.0f}" r="{r:.0f}" fill="#FFF6CC" stroke="#E8D890" stroke-width="4"/>'
               f'<circle cx="{w * 0.36:.0f}" cy="{h * 0.4:.0f}" r="{r * 0.16:.0f}" fill="#F0E2A8"/>'
               f'<circle cx="{w * 0.62:.0f}" cy="{h * 0.64:.0f}" r="{r * 0.22:.0f}" fill="#F0E2A8"/>'
               + face(w / 2, h / 2 + 4, r * 0.7))


def map_star(w, h):
    return svg(w, h, f'<path d="{star_path(w / 2, h / 2 + 2, w * 0.48, w * 0.2)}" fill="#FFF2A8" stroke="#F2D16B" '
               f'stroke-width="3" stroke-linejoin="round"/>')


def night_sky_dots():
    out = ""
    for i in range(40):
        x = (i * 397) % 1560
        y = (i * 211) % 520
        out += f'<circle cx="{x}" cy="{y}" r="{2 + i % 3}" fill="#FFFFFF" opacity="0.8"/>'
    return out


def map_files():
    f = {}
    f["maps/map0_back.png"] = backdrop("#8FD0F7", "#DDF2FF", "#8CCB6B", -0.4)
    f["maps/map0_hill_left.png"] = hill(750, 220, "#8FCC6E", 5)
    f["maps/map0_hill_right.png"] = hill(650, 260, "#7DBF5E", 4)
    f["maps/map0_sun.png"] = svg(140, 140, sun_body(140))
    f["maps/map0_house.png"] = svg(220, 200, house(110, 196, 150))
    f["maps/map1_back.png"] = backdrop("#7EC8F2", "#D8F0FF", "#4F9FE6", -1.5)
    f["maps/map1_water.png"] = waves(1560, 180)
    f["maps/map1_cloud_big.png"] = puffy_cloud(300, 120)
    f["maps/map1_cloud_small.png"] = puffy_cloud(240, 100)
    f["maps/map1_boat.png"] = boat(180, 110)
    f["maps/map2_back.png"] = backdrop("#FFC99A", "#FFF0DC", "#EBCB8B", -1.6)
    f["maps/map2_sand.png"] = sand(1560, 160)
    f["maps/map2_trunk.png"] = trunk(160, 340)
    f["maps/map2_leaves.png"] = palm_leaves(300, 180)
    f["maps/map2_hut.png"] = hut(340, 240)
    f["maps/map3_back.png"] = backdrop("#2B2A5C", "#6A5AA8", "#4A4275", -1.5, night_sky_dots())
    f["maps/map3_ground.png"] = night_ground(1560, 180)
    f["maps/map3_moon.png"] = moon(130, 130)
    f["maps/map3_star.png"] = map_star(50, 50)
    return f


def simple(w, h, body):
    return svg(w, h, body)


def kit():
    """name -> (relative path, svg text)"""
    files = {}
    for n in CHARACTERS:
        files[f"figures/{n}.png"] = character(n)
        files[f"figures/{n}_head.png"] = character(n, "head")
        files[f"figures/{n}_body.png"] = character(n, "body")
    for n in GUIDES:
        files[f"figures/{n}.png"] = guide(n)
    for n, (c, inner) in ICONS.items():
        files[f"icons/{n}.png"] = badge(c, inner)
    for n, (c, inner) in BUTTONS.items():
        files[f"buttons/{n}.png"] = badge(c, inner, 128)
    for n in STICKER_SHAPES:
        files[f"stickers/sticker_{n}.png"] = sticker(n)
    for n, (c, kind) in OUTFITS.items():
        files[f"outfits/{n}.png"] = outfit(c, kind)
    for k in range(2):
        files[f"hub/background_{k}.png"] = hub_background(k)
    files["hub/gauge_goal.png"] = simple(60, 60, f'<path d="{star_path(30, 32, 28, 12)}" fill="#FFD54A" stroke="#E0A400" stroke-width="3" stroke-linejoin="round"/>')
    files["hub/gauge_gift.png"] = simple(80, 80,
        '<rect x="8" y="30" width="64" height="44" rx="6" fill="#F2A0C8" stroke="#C0608F" stroke-width="4"/>'
        '<rect x="4" y="20" width="72" height="16" rx="5" fill="#F7B8D8" stroke="#C0608F" stroke-width="4"/>'
        '<rect x="34" y="20" width="12" height="54" fill="#FFE08A"/>'
        '<path d="M 40 20 Q 20 0 16 16 Q 20 24 40 20 Q 60 0 64 16 Q 60 24 40 20 Z" fill="#FFE08A" stroke="#D9A400" stroke-width="3"/>')
    puffs = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#F4F1EC" stroke="#C9C2B8" stroke-width="5"/>'
                    for x, y, r in ((70, 120, 50), (125, 90, 60), (185, 120, 50), (100, 150, 40), (160, 152, 40)))
    files["hub/dust.png"] = simple(250, 200, puffs + f'<path d="{star_path(60, 50, 22, 9)}" fill="#FFD54A"/>'
                                   f'<path d="{star_path(200, 46, 18, 7)}" fill="#FFD54A"/>')
    files["hub/gift.png"] = simple(200, 200,
        '<rect x="24" y="80" width="152" height="110" rx="12" fill="#F2A0C8" stroke="#C0608F" stroke-width="6"/>'
        '<rect x="12" y="56" width="176" height="36" rx="10" fill="#F7B8D8" stroke="#C0608F" stroke-width="6"/>'
        '<rect x="86" y="56" width="28" height="134" fill="#FFE08A"/>'
        '<path d="M 100 56 Q 50 0 40 40 Q 50 64 100 56 Q 150 0 160 40 Q 150 64 100 56 Z" fill="#FFE08A" stroke="#D9A400" stroke-width="5"/>')
    files["hub/star.png"] = simple(60, 60, f'<path d="{star_path(30, 32, 28, 12)}" fill="#FFF2A8" stroke="#FFFFFF" stroke-width="3" stroke-linejoin="round"/>')
    # The review popup's stars: the filled look and the empty one it switches between.
    files["popup/star_filled.png"] = simple(80, 80, f'<path d="{star_path(40, 43, 37, 16)}" fill="#FFCC1A" '
                                            'stroke="#E09A00" stroke-width="4" stroke-linejoin="round"/>')
    files["popup/star_empty.png"] = simple(80, 80, f'<path d="{star_path(40, 43, 37, 16)}" fill="#F2EDE4" '
                                           'stroke="#B8AFA3" stroke-width="4" stroke-linejoin="round"/>')
    # The settings popup's row icons: a heart (rate us) and a shield with a lock (privacy).
    files["popup/setting_like.png"] = simple(90, 90, '<rect x="3" y="3" width="84" height="84" rx="20" fill="#F2667F"/>'
                                             '<path d="M 45 72 L 20 46 Q 10 30 24 22 Q 38 16 45 30 Q 52 16 66 22 '
                                             'Q 80 30 70 46 Z" fill="#FFFFFF" stroke-linejoin="round"/>')
    files["popup/setting_privacy.png"] = simple(90, 90, '<rect x="3" y="3" width="84" height="84" rx="20" fill="#8088A0"/>'
                                                '<path d="M 45 12 L 72 22 L 72 44 Q 72 66 45 80 Q 18 66 18 44 L 18 22 Z" '
                                                'fill="#FFFFFF"/><rect x="34" y="42" width="22" height="18" rx="3" '
                                                'fill="#8088A0"/><path d="M 38 43 L 38 36 Q 38 28 45 28 Q 52 28 52 36 '
                                                'L 52 43" stroke="#8088A0" stroke-width="4" fill="none"/>')
    files.update(map_files())
    files["home/home_back.png"] = home_background()
    files["home/title_board.png"] = title_board()
    files["home/sun.png"] = sun()
    files["buttons/button_start.png"] = start_button()
    files["buttons/button_more.png"] = more_button()
    files["buttons/lock.png"] = simple(128, 128,
        '<rect x="8" y="8" width="112" height="112" rx="22" fill="#8C8C99"/>'
        '<path d="M 44 60 L 44 44 Q 44 24 64 24 Q 84 24 84 44 L 84 60" stroke="#FFFFFF" stroke-width="10" fill="none"/>'
        '<rect x="34" y="58" width="60" height="44" rx="8" fill="#FFFFFF"/><circle cx="64" cy="78" r="7" fill="#8C8C99"/>')
    return files


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(here, "..", "..", "content", "art"))
    ap.add_argument("--svg-only", action="store_true", help="write the SVG sources beside where the PNGs go")
    args = ap.parse_args()
    tool = shutil.which("rsvg-convert")
    if not tool and not args.svg_only:
        print("artkit: rsvg-convert is missing (scripts/setup installs librsvg2-bin)", file=sys.stderr)
        return 2
    out = os.path.normpath(args.out)
    with tempfile.TemporaryDirectory() as tmp:
        for rel, text in sorted(kit().items()):
            dst = os.path.join(out, rel)
            os.makedirs(os.path.dirname(dst), exist_ok=True)
            if args.svg_only:
                with open(dst[:-4] + ".svg", "w") as f:
                    f.write(text)
                continue
            src = os.path.join(tmp, "in.svg")
            with open(src, "w") as f:
                f.write(text)
            subprocess.run([tool, "--format", "png", "--output", dst, src], check=True)
            print(rel)
    return 0


if __name__ == "__main__":
    sys.exit(main())

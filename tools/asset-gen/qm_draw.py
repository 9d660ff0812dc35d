"""Drawing helpers shared by every picture: palette, typeface, shapes, text, saving.

Everything is vector drawing through cairo; text goes through Pango with one typeface
family (Noto Sans CJK SC), so Latin digits and Chinese captions look alike everywhere.
"""

import math
import os
import struct
import zlib

import cairo
import gi
import numpy

gi.require_foreign("cairo")
gi.require_version("Pango", "1.0")
gi.require_version("PangoCairo", "1.0")
from gi.repository import Pango, PangoCairo  # noqa: E402

FONT_FAMILY = "Noto Sans CJK SC"


def rgb(hex_colour, alpha=1.0):
    h = hex_colour.lstrip("#")
    return (int(h[0:2], 16) / 255.0, int(h[2:4], 16) / 255.0, int(h[4:6], 16) / 255.0, alpha)


# One palette for the whole game: felt green, warm wood, cream paper, gold, lacquer red.
P = {
    "felt_dark": "#17462d",
    "felt": "#246b43",
    "felt_light": "#3f8f5c",
    "wood_dark": "#4a2a12",
    "wood": "#8a5529",
    "wood_light": "#b97c43",
    "wood_pale": "#d9a86a",
    "cream": "#f7eed6",
    "paper": "#fffbf1",
    "ink": "#2a211b",
    "brown": "#5b230e",
    "brown_soft": "#9d7456",
    "gold_dark": "#8f5e12",
    "gold": "#e3a93b",
    "gold_light": "#ffd977",
    "red": "#c2302a",
    "red_dark": "#7f1913",
    "card_red": "#c8261e",
    "card_black": "#1d1d22",
    "jade": "#2f9e6a",
    "jade_dark": "#1b6342",
    "sky": "#3c7fc0",
    "sky_dark": "#21507f",
    "grey": "#9a958c",
    "grey_dark": "#5f5b55",
    "white": "#ffffff",
    "pink": "#f4a6bd",
    "pink_dark": "#d76b8e",
}


def c(name, alpha=1.0):
    return rgb(P[name], alpha) if name in P else rgb(name, alpha)


# Pixels per unit of every surface made from now on. Pictures are drawn in units (the game's
# design points); a run at 2 draws the same vector art with twice the pixels each way, for
# large windows. cairo's device scale keeps every drawing call and every painted surface in
# units, so the drawing code never knows.
_pixel_scale = 1


def set_pixel_scale(scale):
    global _pixel_scale
    _pixel_scale = int(scale)


def pixel_scale():
    return _pixel_scale


def unit_size(surf):
    """(width, height) of a surface in units, whatever its pixel scale."""
    sx, sy = surf.get_device_scale()
    return int(round(surf.get_width() / sx)), int(round(surf.get_height() / sy))


def new_surface(w, h):
    s = _pixel_scale
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(w) * s, int(h) * s)
    surf.set_device_scale(s, s)
    ctx = cairo.Context(surf)
    ctx.set_antialias(cairo.ANTIALIAS_GOOD)
    return surf, ctx


# PNG rows are written unfiltered and deflated at level 1: the game decodes such a file two to
# four times faster than cairo's own (filtered, level 6) PNG, for a few per cent more bytes.
PNG_DEFLATE_LEVEL = 1


def _png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def png_bytes(surf):
    """The surface as an RGBA PNG: cairo's premultiplied pixels divided back as cairo does."""
    surf.flush()
    w, h, stride = surf.get_width(), surf.get_height(), surf.get_stride()
    bgra = numpy.frombuffer(bytes(surf.get_data()), dtype=numpy.uint8).reshape(h, stride)[:, : w * 4]
    bgra = bgra.reshape(h, w, 4).astype(numpy.uint32)
    alpha = bgra[:, :, 3]
    safe = numpy.maximum(alpha, 1)
    rgba = numpy.empty((h, w, 4), dtype=numpy.uint8)
    for out, src in ((0, 2), (1, 1), (2, 0)):
        value = (bgra[:, :, src] * 255 + alpha // 2) // safe
        rgba[:, :, out] = numpy.where(alpha == 0, 0, numpy.minimum(value, 255))
    rgba[:, :, 3] = alpha
    rows = numpy.zeros((h, w * 4 + 1), dtype=numpy.uint8)  # filter byte 0: none
    rows[:, 1:] = rgba.reshape(h, w * 4)
    header = struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + _png_chunk(b"IHDR", header) +
            _png_chunk(b"IDAT", zlib.compress(rows.tobytes(), PNG_DEFLATE_LEVEL)) + _png_chunk(b"IEND", b""))


def save_png(surf, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png_bytes(surf))


def rounded_rect(ctx, x, y, w, h, r):
    r = max(0.0, min(r, w / 2.0, h / 2.0))
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    ctx.close_path()


def vgradient(y0, y1, stops):
    g = cairo.LinearGradient(0, y0, 0, y1)
    for off, col in stops:
        g.add_color_stop_rgba(off, *col)
    return g


def rgradient(cx, cy, r0, r1, stops):
    g = cairo.RadialGradient(cx, cy, r0, cx, cy, r1)
    for off, col in stops:
        g.add_color_stop_rgba(off, *col)
    return g


def mix(a, b, t):
    return tuple(a[i] * (1 - t) + b[i] * t for i in range(4))


def shade(col, f):
    """f < 0 darkens towards black, f > 0 lightens towards white."""
    if f < 0:
        return mix(col, (0, 0, 0, col[3]), -f)
    return mix(col, (1, 1, 1, col[3]), f)


def grey_of(col, keep=0.25):
    lum = 0.3 * col[0] + 0.59 * col[1] + 0.11 * col[2]
    g = (lum, lum, lum, col[3])
    return mix(g, col, keep)


def panel(ctx, x, y, w, h, r, top, bottom, border=None, border_w=2.0, gloss=0.0):
    """A rounded panel with a vertical gradient, an optional border and a soft top gloss."""
    rounded_rect(ctx, x, y, w, h, r)
    ctx.set_source(vgradient(y, y + h, [(0, top), (1, bottom)]))
    ctx.fill_preserve()
    if border is not None:
        ctx.set_source_rgba(*border)
        ctx.set_line_width(border_w)
        ctx.stroke()
    else:
        ctx.new_path()
    if gloss > 0:
        inset = border_w + 1
        rounded_rect(ctx, x + inset, y + inset, w - 2 * inset, h * 0.45, max(1, r - inset))
        ctx.set_source(vgradient(y, y + h * 0.45, [(0, (1, 1, 1, gloss)), (1, (1, 1, 1, 0.0))]))
        ctx.fill()


def _layout(ctx, text, size, weight, spacing=0):
    layout = PangoCairo.create_layout(ctx)
    fd = Pango.FontDescription()
    fd.set_family(FONT_FAMILY)
    fd.set_absolute_size(size * Pango.SCALE)
    fd.set_weight(weight)
    layout.set_font_description(fd)
    if spacing:
        attrs = Pango.AttrList()
        attrs.insert(Pango.attr_letter_spacing_new(int(spacing * Pango.SCALE)))
        layout.set_attributes(attrs)
    layout.set_text(text, -1)
    return layout


BOLD = Pango.Weight.BOLD
HEAVY = Pango.Weight.HEAVY
REGULAR = Pango.Weight.NORMAL
MEDIUM = Pango.Weight.MEDIUM


def text_size(ctx, text, size, weight=BOLD, ink=True, spacing=0):
    layout = _layout(ctx, text, size, weight, spacing)
    ink_r, log_r = layout.get_pixel_extents()
    r = ink_r if ink else log_r
    return r.width, r.height


def draw_text(ctx, text, x, y, size, colour, weight=BOLD, anchor=(0.5, 0.5), outline=None,
              outline_w=0.0, max_width=None, spacing=0, shadow=None, fill=None):
    """Draws text so that its ink box has the given anchor at (x, y); y grows downwards.

    max_width squeezes the text horizontally instead of letting it overflow.
    fill, when given, is a cairo pattern used instead of the flat colour.
    Returns the drawn ink box (x, y, w, h).
    """
    layout = _layout(ctx, text, size, weight, spacing)
    ink_r, _ = layout.get_pixel_extents()
    sx = 1.0
    if max_width is not None and ink_r.width > max_width:
        sx = max_width / float(ink_r.width)
    w = ink_r.width * sx
    h = ink_r.height
    left = x - anchor[0] * w
    top = y - anchor[1] * h
    ctx.save()
    ctx.translate(left, top)
    ctx.scale(sx, 1.0)
    ctx.translate(-ink_r.x, -ink_r.y)
    if shadow is not None:
        ctx.save()
        ctx.translate(shadow[0] / sx, shadow[1])
        ctx.set_source_rgba(*shadow[2])
        PangoCairo.show_layout(ctx, layout)
        ctx.restore()
    PangoCairo.layout_path(ctx, layout)
    if outline is not None and outline_w > 0:
        ctx.set_source_rgba(*outline)
        ctx.set_line_width(outline_w * 2)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke_preserve()
    if fill is not None:
        ctx.restore()
        ctx.save()
        ctx.set_source(fill)
        ctx.fill()
    else:
        ctx.set_source_rgba(*colour)
        ctx.fill()
    ctx.restore()
    return (left, top, w, h)


def gold_text_fill(y0, y1):
    return vgradient(y0, y1, [(0, c("gold_light")), (0.55, c("gold")), (1, c("gold_dark"))])


# ---- suit symbols, drawn as paths centred on (cx, cy) with height s ----

def suit_path(ctx, suit, cx, cy, s):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(s / 100.0, s / 100.0)
    ctx.new_path()
    if suit == "heart":
        ctx.move_to(0, 45)
        ctx.curve_to(-20, 25, -50, 5, -50, -20)
        ctx.curve_to(-50, -42, -28, -52, -14, -45)
        ctx.curve_to(-6, -41, -2, -34, 0, -28)
        ctx.curve_to(2, -34, 6, -41, 14, -45)
        ctx.curve_to(28, -52, 50, -42, 50, -20)
        ctx.curve_to(50, 5, 20, 25, 0, 45)
        ctx.close_path()
    elif suit == "diamond":
        ctx.move_to(0, -50)
        ctx.curve_to(12, -30, 26, -14, 38, 0)
        ctx.curve_to(26, 14, 12, 30, 0, 50)
        ctx.curve_to(-12, 30, -26, 14, -38, 0)
        ctx.curve_to(-26, -14, -12, -30, 0, -50)
        ctx.close_path()
    elif suit == "spade":
        ctx.move_to(0, -50)
        ctx.curve_to(-18, -28, -48, -12, -48, 12)
        ctx.curve_to(-48, 32, -24, 40, -8, 26)
        ctx.curve_to(-10, 36, -16, 44, -24, 50)
        ctx.line_to(24, 50)
        ctx.curve_to(16, 44, 10, 36, 8, 26)
        ctx.curve_to(24, 40, 48, 32, 48, 12)
        ctx.curve_to(48, -12, 18, -28, 0, -50)
        ctx.close_path()
    elif suit == "club":
        for (px, py) in ((0, -24), (-24, 10), (24, 10)):
            ctx.new_sub_path()
            ctx.arc(px, py, 22, 0, 2 * math.pi)
        ctx.new_sub_path()
        ctx.move_to(-7, 8)
        ctx.curve_to(-8, 30, -14, 42, -24, 50)
        ctx.line_to(24, 50)
        ctx.curve_to(14, 42, 8, 30, 7, 8)
        ctx.close_path()
        ctx.new_sub_path()
        ctx.arc(0, 4, 12, 0, 2 * math.pi)
    ctx.restore()


def draw_suit(ctx, suit, cx, cy, s, colour, flip=False):
    ctx.save()
    if flip:
        ctx.translate(cx, cy)
        ctx.rotate(math.pi)
        ctx.translate(-cx, -cy)
    suit_path(ctx, suit, cx, cy, s)
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    ctx.set_source_rgba(*colour)
    ctx.fill()
    ctx.restore()


def star_path(ctx, cx, cy, r_out, r_in, points=5, rot=-math.pi / 2):
    ctx.new_path()
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * math.pi / points
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        if i == 0:
            ctx.move_to(x, y)
        else:
            ctx.line_to(x, y)
    ctx.close_path()


def coin(ctx, cx, cy, r, tilt=1.0):
    """A gold coin with a square hole, squashed vertically by tilt (0..1) to show it turning."""
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(1.0, max(0.15, tilt))
    ctx.arc(0, 0, r, 0, 2 * math.pi)
    ctx.set_source(rgradient(-r * 0.3, -r * 0.3, r * 0.1, r * 1.1,
                             [(0, c("gold_light")), (0.6, c("gold")), (1, c("gold_dark"))]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*c("gold_dark"))
    ctx.set_line_width(max(1.0, r * 0.1))
    ctx.stroke()
    ctx.arc(0, 0, r * 0.72, 0, 2 * math.pi)
    ctx.set_source_rgba(*c("gold_dark", 0.7))
    ctx.set_line_width(max(0.8, r * 0.06))
    ctx.stroke()
    hs = r * 0.26
    ctx.rectangle(-hs, -hs, 2 * hs, 2 * hs)
    ctx.set_source_rgba(*c("gold_dark"))
    ctx.fill()
    ctx.restore()

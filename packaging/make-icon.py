#!/usr/bin/python3
"""Draws the desktop icon of Quillmoor: two fanned cards on green felt with a quill across them.

Writes quillmoor.svg and icons/quillmoor-{48,128,256}.png beside this script. Needs Debian's
python3-cairo only. Run it again after changing the drawing; the output is committed.
"""

import math
import os

import cairo

HERE = os.path.dirname(os.path.abspath(__file__))
SIZE = 256.0


def rounded_rect(cr, x, y, w, h, r):
    cr.new_sub_path()
    cr.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    cr.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    cr.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    cr.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    cr.close_path()


def heart(cr, cx, cy, s):
    cr.move_to(cx, cy + s * 0.9)
    cr.curve_to(cx - s * 1.3, cy, cx - s * 0.7, cy - s * 0.9, cx, cy - s * 0.35)
    cr.curve_to(cx + s * 0.7, cy - s * 0.9, cx + s * 1.3, cy, cx, cy + s * 0.9)
    cr.close_path()


def spade(cr, cx, cy, s):
    cr.move_to(cx, cy - s * 0.9)
    cr.curve_to(cx + s * 1.3, cy, cx + s * 0.7, cy + s * 0.9, cx, cy + s * 0.35)
    cr.curve_to(cx - s * 0.7, cy + s * 0.9, cx - s * 1.3, cy, cx, cy - s * 0.9)
    cr.close_path()
    cr.move_to(cx, cy + s * 0.2)
    cr.line_to(cx + s * 0.35, cy + s * 1.05)
    cr.line_to(cx - s * 0.35, cy + s * 1.05)
    cr.close_path()


def card(cr, angle, suit, colour):
    cr.save()
    cr.translate(128, 184)
    cr.rotate(angle)
    w, h = 96.0, 128.0
    x, y = -w / 2, -h - 8
    # Shadow, face, border.
    rounded_rect(cr, x + 4, y + 5, w, h, 12)
    cr.set_source_rgba(0, 0, 0, 0.28)
    cr.fill()
    rounded_rect(cr, x, y, w, h, 12)
    grad = cairo.LinearGradient(0, y, 0, y + h)
    grad.add_color_stop_rgb(0, 1.0, 0.98, 0.92)
    grad.add_color_stop_rgb(1, 0.93, 0.89, 0.78)
    cr.set_source(grad)
    cr.fill_preserve()
    cr.set_source_rgb(0.55, 0.42, 0.25)
    cr.set_line_width(3)
    cr.stroke()
    cr.set_source_rgb(*colour)
    suit(cr, 0, y + h * 0.45, 26)
    cr.fill()
    suit(cr, x + 20, y + 24, 9)
    cr.fill()
    cr.restore()


def quill(cr):
    cr.save()
    cr.translate(60, 220)
    cr.rotate(-0.95)
    length = 200.0
    # The vane: a long leaf shape, gold with a darker edge.
    cr.move_to(0, 0)
    cr.curve_to(length * 0.25, -30, length * 0.7, -34, length, -4)
    cr.curve_to(length * 0.7, 16, length * 0.3, 18, 18, 2)
    cr.close_path()
    grad = cairo.LinearGradient(0, -30, 0, 20)
    grad.add_color_stop_rgb(0, 0.99, 0.86, 0.45)
    grad.add_color_stop_rgb(1, 0.80, 0.55, 0.16)
    cr.set_source(grad)
    cr.fill_preserve()
    cr.set_source_rgb(0.45, 0.28, 0.08)
    cr.set_line_width(3)
    cr.stroke()
    # Barbs.
    cr.set_line_width(1.6)
    cr.set_source_rgba(0.45, 0.28, 0.08, 0.7)
    for i in range(1, 9):
        t = i / 9.0
        x = length * t
        cr.move_to(x, -2)
        cr.line_to(x + 14, -22 * math.sin(math.pi * t) - 4)
        cr.stroke()
    # Shaft and nib.
    cr.set_source_rgb(0.30, 0.18, 0.06)
    cr.set_line_width(4)
    cr.move_to(-22, 6)
    cr.line_to(length, -4)
    cr.stroke()
    cr.move_to(-22, 6)
    cr.line_to(-36, 12)
    cr.line_to(-20, 2)
    cr.close_path()
    cr.fill()
    cr.restore()


def draw(cr):
    # Felt tile.
    rounded_rect(cr, 8, 8, 240, 240, 44)
    grad = cairo.RadialGradient(110, 90, 20, 128, 128, 190)
    grad.add_color_stop_rgb(0, 0.25, 0.56, 0.36)
    grad.add_color_stop_rgb(1, 0.09, 0.27, 0.17)
    cr.set_source(grad)
    cr.fill_preserve()
    cr.set_source_rgb(0.55, 0.40, 0.18)
    cr.set_line_width(6)
    cr.stroke()
    card(cr, -0.30, spade, (0.12, 0.12, 0.14))
    card(cr, 0.22, heart, (0.75, 0.12, 0.12))
    quill(cr)


def main():
    svg = cairo.SVGSurface(os.path.join(HERE, "quillmoor.svg"), SIZE, SIZE)
    draw(cairo.Context(svg))
    svg.finish()
    os.makedirs(os.path.join(HERE, "icons"), exist_ok=True)
    for size in (48, 128, 256):
        surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
        cr = cairo.Context(surface)
        cr.scale(size / SIZE, size / SIZE)
        draw(cr)
        surface.write_to_png(os.path.join(HERE, "icons", "quillmoor-%d.png" % size))


if __name__ == "__main__":
    main()

"""Reusable widgets: buttons in their three looks, icons, portraits, panels and badges.

Each function draws into a fresh surface of the size it is given and returns it, so the
sheet builder can pack it and the picture builder can save it as a file.
"""

import math

import cairo

from qm_draw import (HEAVY, c, coin, draw_text, gold_text_fill, grey_of,
                     new_surface, panel, rgradient, rounded_rect, shade, vgradient)

# Button colour families: (top, bottom, border) in the normal look.
TONES = {
    "jade": ("#46b97e", "#1d7046", "#0f4429"),
    "amber": ("#f5c25a", "#c07b1c", "#7a4908"),
    "red": ("#e0574a", "#9b2219", "#5e110b"),
    "wood": ("#c98b4f", "#7a4720", "#43240c"),
    "sky": ("#5aa2e0", "#2a5f98", "#163a60"),
}


def tone_colours(tone, look):
    top, bottom, border = (c(x) for x in TONES[tone])
    if look == "pressed":
        top, bottom, border = shade(top, -0.22), shade(bottom, -0.22), shade(border, -0.1)
    elif look == "disabled":
        top, bottom, border = grey_of(top), grey_of(bottom), grey_of(border)
    elif look == "light":
        top, bottom = shade(top, 0.25), shade(bottom, 0.15)
    return top, bottom, border


def button(w, h, caption, tone="jade", look="normal", size=None, radius=None):
    """A rounded, glossy button with a Chinese caption."""
    surf, ctx = new_surface(w, h)
    top, bottom, border = tone_colours(tone, look)
    r = radius if radius is not None else h * 0.32
    dy = 2 if look == "pressed" else 0
    # A darker lip under the button gives it depth; the pressed look sinks onto it.
    rounded_rect(ctx, 1, 4, w - 2, h - 5, r)
    ctx.set_source_rgba(*shade(border, -0.2))
    ctx.fill()
    panel(ctx, 1, 1 + dy, w - 2, h - 6, r, top, bottom, border=border, border_w=2, gloss=0.35)
    if caption:
        fs = size if size is not None else h * 0.46
        text_col = c("white") if look != "disabled" else c("#ecebe8")
        draw_text(ctx, caption, w / 2, (h - 5) / 2 + dy, fs, text_col, weight=HEAVY,
                  outline=shade(border, -0.2), outline_w=2.0, max_width=w - 16)
    return surf


def icon_button(w, h, tone, look, draw_icon, caption=None):
    """A square-ish button with a drawn icon and an optional caption under it."""
    surf, ctx = new_surface(w, h)
    top, bottom, border = tone_colours(tone, look)
    dy = 2 if look == "pressed" else 0
    rounded_rect(ctx, 1, 4, w - 2, h - 5, 12)
    ctx.set_source_rgba(*shade(border, -0.2))
    ctx.fill()
    panel(ctx, 1, 1 + dy, w - 2, h - 6, 12, top, bottom, border=border, border_w=2, gloss=0.3)
    icon_h = h - 6 if caption is None else (h - 6) * 0.62
    draw_icon(ctx, w / 2, 1 + dy + icon_h / 2 + (2 if caption else 0), icon_h * 0.62)
    if caption:
        draw_text(ctx, caption, w / 2, h - 6 - (h - 6) * 0.2 + dy, (h - 6) * 0.24, c("white"),
                  weight=HEAVY, outline=shade(border, -0.2), outline_w=1.5)
    return surf


# ---- icons: each draws centred on (x, y) within a box of size s ----

def _stroke_white(ctx, w):
    ctx.set_source_rgba(*c("white"))
    ctx.set_line_width(w)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()


def icon_gear(ctx, x, y, s):
    teeth = 8
    ro, ri = s * 0.5, s * 0.38
    ctx.new_path()
    for i in range(teeth * 2):
        a0 = i * math.pi / teeth
        r = ro if i % 2 == 0 else ri
        ctx.arc(x, y, r, a0 - math.pi / teeth / 2, a0 + math.pi / teeth / 2)
    ctx.close_path()
    ctx.new_sub_path()
    ctx.arc_negative(x, y, s * 0.16, 2 * math.pi, 0)
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    ctx.set_source_rgba(*c("white"))
    ctx.fill()
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)


def icon_question(ctx, x, y, s):
    draw_text(ctx, "?", x, y, s * 1.1, c("white"), weight=HEAVY)


def icon_gift(ctx, x, y, s):
    w = s * 0.9
    ctx.rectangle(x - w / 2, y - s * 0.12, w, s * 0.55)
    ctx.rectangle(x - w / 2 - 3, y - s * 0.3, w + 6, s * 0.2)
    ctx.set_source_rgba(*c("white"))
    ctx.fill()
    ctx.rectangle(x - s * 0.07, y - s * 0.3, s * 0.14, s * 0.73)
    ctx.set_source_rgba(*c("red"))
    ctx.fill()
    for sgn in (-1, 1):
        ctx.save()
        ctx.translate(x + sgn * s * 0.16, y - s * 0.4)
        ctx.scale(1.0, 0.6)
        ctx.arc(0, 0, s * 0.16, 0, 2 * math.pi)
        ctx.restore()
        ctx.set_source_rgba(*c("white"))
        ctx.set_line_width(3)
        ctx.stroke()


def icon_door(ctx, x, y, s):
    ctx.rectangle(x - s * 0.38, y - s * 0.45, s * 0.5, s * 0.9)
    _stroke_white(ctx, 3)
    ctx.move_to(x - s * 0.05, y)
    ctx.line_to(x + s * 0.45, y)
    ctx.move_to(x + s * 0.28, y - s * 0.17)
    ctx.line_to(x + s * 0.45, y)
    ctx.line_to(x + s * 0.28, y + s * 0.17)
    _stroke_white(ctx, 3.5)


def icon_menu(ctx, x, y, s):
    for k in (-1, 0, 1):
        ctx.move_to(x - s * 0.4, y + k * s * 0.3)
        ctx.line_to(x + s * 0.4, y + k * s * 0.3)
    _stroke_white(ctx, s * 0.13)


def icon_back(ctx, x, y, s):
    ctx.move_to(x + s * 0.35, y)
    ctx.line_to(x - s * 0.35, y)
    ctx.move_to(x - s * 0.05, y - s * 0.32)
    ctx.line_to(x - s * 0.37, y)
    ctx.line_to(x - s * 0.05, y + s * 0.32)
    _stroke_white(ctx, s * 0.16)


def icon_close(ctx, x, y, s):
    d = s * 0.3
    ctx.move_to(x - d, y - d)
    ctx.line_to(x + d, y + d)
    ctx.move_to(x + d, y - d)
    ctx.line_to(x - d, y + d)
    _stroke_white(ctx, s * 0.16)


def speaker(ctx, x, y, s, colour, waves):
    ctx.move_to(x - s * 0.45, y - s * 0.15)
    ctx.line_to(x - s * 0.25, y - s * 0.15)
    ctx.line_to(x, y - s * 0.4)
    ctx.line_to(x, y + s * 0.4)
    ctx.line_to(x - s * 0.25, y + s * 0.15)
    ctx.line_to(x - s * 0.45, y + s * 0.15)
    ctx.close_path()
    ctx.set_source_rgba(*colour)
    ctx.fill()
    ctx.set_source_rgba(*colour)
    ctx.set_line_width(s * 0.08)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    if waves:
        for r in (0.2, 0.36):
            ctx.new_path()
            ctx.arc(x + s * 0.05, y, s * r, -0.9, 0.9)
            ctx.stroke()
    else:
        d = s * 0.14
        cx = x + s * 0.28
        ctx.move_to(cx - d, y - d)
        ctx.line_to(cx + d, y + d)
        ctx.move_to(cx + d, y - d)
        ctx.line_to(cx - d, y + d)
        ctx.stroke()


def round_icon(size, waves, look, width=None, side="centre"):
    """A round speaker button of diameter size. With a wider frame it sits at the frame's
    left or right edge (side) and the rest of the frame stays clear."""
    width = width or size
    surf, ctx = new_surface(width, size)
    cx = {"left": size / 2, "right": width - size / 2}.get(side, width / 2)
    ctx.translate(cx - size / 2, 0)
    top, bottom, border = tone_colours("wood", "disabled" if look == "disabled" else "normal")
    ctx.arc(size / 2, size / 2, size / 2 - 1.5, 0, 2 * math.pi)
    ctx.set_source(vgradient(0, size, [(0, top), (1, bottom)]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*border)
    ctx.set_line_width(2)
    ctx.stroke()
    speaker(ctx, size / 2, size / 2, size * 0.7, c("white") if look != "disabled" else c("#dddddd"),
            waves)
    return surf


# ---- portraits and badges ----

HEADS = {
    # name: (background, skin, hair, feature)
    "head_m_1": ("#3c7fc0", "#f3c9a0", "#2b1d14", "scholar"),
    "head_m_2": ("#b2452f", "#e0a77c", "#1b1410", "beard"),
    "head_w_1": ("#d76b8e", "#f6d2b4", "#4a2516", "buns"),
    "head_w_2": ("#2f9e6a", "#f4cfae", "#5a2e17", "leaf"),
}


def head_picture(name, size=76):
    bg, skin, hair, feature = HEADS[name]
    bg, skin, hair = c(bg), c(skin), c(hair)
    surf, ctx = new_surface(size, size)
    s = size / 76.0
    ctx.scale(s, s)
    rounded_rect(ctx, 0, 0, 76, 76, 10)
    ctx.set_source(rgradient(38, 28, 4, 60, [(0, shade(bg, 0.35)), (1, shade(bg, -0.15))]))
    ctx.fill()
    ctx.save()
    rounded_rect(ctx, 0, 0, 76, 76, 10)
    ctx.clip()
    # Shoulders.
    ctx.move_to(8, 80)
    ctx.curve_to(10, 60, 24, 56, 38, 56)
    ctx.curve_to(52, 56, 66, 60, 68, 80)
    ctx.close_path()
    robe = {"scholar": "#f7eed6", "beard": "#2a211b", "buns": "#ffd977", "leaf": "#fffbf1"}[feature]
    ctx.set_source_rgba(*c(robe))
    ctx.fill()
    if feature in ("buns", "leaf"):
        # Long hair behind the face.
        ctx.move_to(17, 62)
        ctx.curve_to(12, 30, 22, 12, 38, 12)
        ctx.curve_to(54, 12, 64, 30, 59, 62)
        ctx.close_path()
        ctx.set_source_rgba(*hair)
        ctx.fill()
    # Face.
    ctx.save()
    ctx.translate(38, 36)
    ctx.scale(1.0, 1.12)
    ctx.arc(0, 0, 17, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source_rgba(*skin)
    ctx.fill()
    # Hair on top.
    ctx.move_to(20, 34)
    ctx.curve_to(20, 14, 56, 14, 56, 34)
    ctx.curve_to(48, 24, 30, 24, 20, 34)
    ctx.close_path()
    ctx.set_source_rgba(*hair)
    ctx.fill()
    if feature == "scholar":
        # A scholar's cap.
        rounded_rect(ctx, 22, 10, 32, 12, 4)
        ctx.set_source_rgba(*c("ink"))
        ctx.fill()
        ctx.rectangle(14, 19, 48, 4)
        ctx.fill()
    elif feature == "beard":
        ctx.move_to(22, 42)
        ctx.curve_to(24, 64, 52, 64, 54, 42)
        ctx.curve_to(46, 50, 30, 50, 22, 42)
        ctx.close_path()
        ctx.set_source_rgba(*hair)
        ctx.fill()
        for sx in (-1, 1):
            ctx.move_to(38 + sx * 4, 29)
            ctx.line_to(38 + sx * 13, 26)
        ctx.set_source_rgba(*hair)
        ctx.set_line_width(3)
        ctx.stroke()
    elif feature == "buns":
        for bx in (20, 56):
            ctx.arc(bx, 18, 7, 0, 2 * math.pi)
            ctx.set_source_rgba(*hair)
            ctx.fill()
        ctx.arc(56, 18, 2.5, 0, 2 * math.pi)
        ctx.set_source_rgba(*c("red"))
        ctx.fill()
    elif feature == "leaf":
        ctx.move_to(48, 20)
        ctx.curve_to(54, 10, 62, 10, 66, 12)
        ctx.curve_to(62, 20, 54, 22, 48, 20)
        ctx.set_source_rgba(*c("jade"))
        ctx.fill()
    # Eyes, cheeks and smile.
    for ex in (31, 45):
        ctx.arc(ex, 37, 2.2, 0, 2 * math.pi)
        ctx.set_source_rgba(*c("ink"))
        ctx.fill()
    if feature in ("buns", "leaf"):
        for ex in (27, 49):
            ctx.arc(ex, 43, 3, 0, 2 * math.pi)
            ctx.set_source_rgba(*c("pink", 0.7))
            ctx.fill()
    if feature != "beard":
        ctx.arc(38, 43, 5, 0.25 * math.pi, 0.75 * math.pi)
        ctx.set_source_rgba(*c("red_dark"))
        ctx.set_line_width(1.6)
        ctx.stroke()
    ctx.restore()
    return surf


def head_frame(size=92):
    surf, ctx = new_surface(size, size)
    rounded_rect(ctx, 1, 1, size - 2, size - 2, 14)
    ctx.set_source(vgradient(0, size, [(0, c("wood_pale")), (0.5, c("wood_light")), (1, c("wood"))]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*c("wood_dark"))
    ctx.set_line_width(2)
    ctx.stroke()
    # The head sits at (8, 8) inside the frame: leave a dark window with a gold rim there.
    rounded_rect(ctx, 6, 6, size - 12, size - 12, 10)
    ctx.set_source_rgba(*c("felt_dark"))
    ctx.fill_preserve()
    ctx.set_source_rgba(*c("gold"))
    ctx.set_line_width(2)
    ctx.stroke()
    return surf


def digit_strip(text, w, h, size, fill_kind):
    """One digit picture; fill_kind is 'white' for the card badge or 'gold' for amounts."""
    surf, ctx = new_surface(w, h)
    if fill_kind == "gold":
        draw_text(ctx, text, w / 2, h / 2, size, c("gold"), weight=HEAVY, outline=c("brown"),
                  outline_w=2.0, fill=gold_text_fill(2, h - 2), max_width=w - 2)
    else:
        draw_text(ctx, text, w / 2, h / 2, size, c("white"), weight=HEAVY, outline=c("ink"),
                  outline_w=1.3, max_width=w - 1)
    return surf


def badge(w, h):
    surf, ctx = new_surface(w, h)
    panel(ctx, 2, 2, w - 4, h - 4, h * 0.4, c("#e45c4c"), c("#9b2219"), border=c("gold_light"),
          border_w=3)
    return surf


def tag_picture(w, h, text, tone, size=None):
    """A flat rounded label such as the ready mark or the pass mark."""
    surf, ctx = new_surface(w, h)
    top, bottom, border = tone_colours(tone, "normal")
    panel(ctx, 1, 1, w - 2, h - 2, h * 0.45, top, bottom, border=c("cream"), border_w=2, gloss=0.3)
    draw_text(ctx, text, w / 2, h / 2, size or h * 0.52, c("white"), weight=HEAVY,
              outline=shade(border, -0.2), outline_w=1.8)
    return surf


def board(w, h, title=None, top="#fbf1da", bottom="#ecd6ac", rim="wood", radius=22):
    """A dialog board: wooden rim around a warm paper centre."""
    surf, ctx = new_surface(w, h)
    draw_board(ctx, 0, 0, w, h, top, bottom, rim, radius)
    if title:
        draw_ribbon_title(ctx, w / 2, 30, min(w * 0.6, 360), 48, title)
    return surf


def draw_board(ctx, x, y, w, h, top="#fbf1da", bottom="#ecd6ac", rim="wood", radius=22):
    rim_top, rim_bottom = (c("wood_light"), c("wood_dark")) if rim == "wood" else (c(rim), shade(c(rim), -0.4))
    rounded_rect(ctx, x + 1, y + 1, w - 2, h - 2, radius)
    ctx.set_source(vgradient(y, y + h, [(0, rim_top), (1, rim_bottom)]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*c("wood_dark"))
    ctx.set_line_width(2)
    ctx.stroke()
    inset = max(6, min(w, h) * 0.035)
    rounded_rect(ctx, x + inset, y + inset, w - 2 * inset, h - 2 * inset, max(4, radius - inset))
    ctx.set_source(vgradient(y, y + h, [(0, c(top)), (1, c(bottom))]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*c("gold_dark", 0.6))
    ctx.set_line_width(1.5)
    ctx.stroke()


def draw_ribbon_title(ctx, cx, cy, w, h, text):
    x0, x1 = cx - w / 2, cx + w / 2
    for sgn, xe in ((-1, x0), (1, x1)):
        ctx.move_to(xe, cy - h * 0.3)
        ctx.line_to(xe + sgn * h * 0.7, cy - h * 0.3)
        ctx.line_to(xe + sgn * h * 0.45, cy + h * 0.05)
        ctx.line_to(xe + sgn * h * 0.7, cy + h * 0.4)
        ctx.line_to(xe, cy + h * 0.4)
        ctx.close_path()
        ctx.set_source_rgba(*c("red_dark"))
        ctx.fill()
    panel(ctx, x0, cy - h / 2, w, h, 6, c("#e0574a"), c("#9b2219"), border=c("gold"), border_w=2,
          gloss=0.25)
    draw_text(ctx, text, cx, cy, h * 0.55, c("gold_light"), weight=HEAVY, outline=c("red_dark"),
              outline_w=2, fill=gold_text_fill(cy - h * 0.3, cy + h * 0.3))


def checkbox(size, ticked):
    surf, ctx = new_surface(size, size)
    panel(ctx, 2, 2, size - 4, size - 4, 7, c("paper"), c("cream"), border=c("wood"), border_w=2.5)
    if ticked:
        ctx.move_to(size * 0.22, size * 0.52)
        ctx.line_to(size * 0.43, size * 0.74)
        ctx.line_to(size * 0.8, size * 0.26)
        ctx.set_source_rgba(*c("jade_dark"))
        ctx.set_line_width(size * 0.14)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke()
    return surf


def round_button(size, tone, look, draw_icon):
    surf, ctx = new_surface(size, size)
    top, bottom, border = tone_colours(tone, look)
    ctx.arc(size / 2, size / 2, size / 2 - 1.5, 0, 2 * math.pi)
    ctx.set_source(vgradient(0, size, [(0, top), (1, bottom)]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*border)
    ctx.set_line_width(2.5)
    ctx.stroke()
    ctx.arc(size / 2, size * 0.36, size * 0.3, math.pi, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.22)
    ctx.fill()
    draw_icon(ctx, size / 2, size / 2, size * 0.62)
    return surf


def stamp(w, h, text, colour, rot=-0.12):
    """A round-cornered ink stamp such as the claimed mark."""
    surf, ctx = new_surface(w, h)
    ctx.translate(w / 2, h / 2)
    ctx.rotate(rot)
    rounded_rect(ctx, -w * 0.42, -h * 0.36, w * 0.84, h * 0.72, 10)
    ctx.set_source_rgba(*colour)
    ctx.set_line_width(4)
    ctx.stroke()
    rounded_rect(ctx, -w * 0.38, -h * 0.3, w * 0.76, h * 0.6, 7)
    ctx.set_line_width(1.5)
    ctx.stroke()
    draw_text(ctx, text, 0, 0, h * 0.34, colour, weight=HEAVY, max_width=w * 0.7)
    return surf


def coin_pile(w, h, count):
    """A heap of coins; count grows with the reward of the day."""
    surf, ctx = new_surface(w, h)
    r = min(w, h) * 0.17
    placed = []
    cols = [0, -1, 1, -2, 2]
    k = 0
    for layer in range(5):
        for col in cols[:5 - layer]:
            if k >= count:
                break
            placed.append((w / 2 + col * r * 1.25 + (layer % 2) * r * 0.3,
                           h - r * 0.9 - layer * r * 0.75))
            k += 1
    for (x, y) in placed:
        coin(ctx, x, y, r, tilt=0.55)
    return surf

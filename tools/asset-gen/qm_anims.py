"""Animation frames: play effects, the result banners, the sign-in coins and the home pond.

Frames of one animation share one size so that a sprite can swap them without jumping.
Positions that move over an animation are pure functions of the frame index.
"""

import math

import cairo

from qm_draw import (HEAVY, c, coin, draw_text, gold_text_fill, new_surface, panel, rgradient,
                     rounded_rect, shade, star_path, vgradient)


# Pixels per unit of the result dialog's rays (the dialog draws them at 1 / this scale).
RAYS_PIXEL_SCALE = 0.5


def _ease_out(t):
    return 1 - (1 - t) ** 3


def _rand(seed):
    """A tiny fixed pseudo-random sequence, so decorations are scattered but reproducible."""
    x = (seed * 2654435761) & 0xFFFFFFFF
    while True:
        x = (1103515245 * x + 12345) & 0x7FFFFFFF
        yield x / float(0x7FFFFFFF)


# ---- straight: a plate with the caption, and wind streaks sweeping across it ----

STRAIGHT_W, STRAIGHT_H = 300, 110


def straight_plate():
    surf, ctx = new_surface(STRAIGHT_W, STRAIGHT_H)
    panel(ctx, 20, 18, STRAIGHT_W - 40, STRAIGHT_H - 36, 30, c("#4fc38a", 0.92), c("#1d7046", 0.92),
          border=c("gold_light"), border_w=3, gloss=0.3)
    draw_text(ctx, "顺子", STRAIGHT_W / 2, STRAIGHT_H / 2, 46, c("gold_light"), weight=HEAVY,
              outline=c("jade_dark"), outline_w=3, fill=gold_text_fill(30, 80))
    return surf


def straight_wind(k):
    """k = 1..7: streaks enter from the left and leave on the right."""
    surf, ctx = new_surface(STRAIGHT_W, STRAIGHT_H)
    t = (k - 1) / 6.0
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for i, (yy, length, delay) in enumerate(((20, 120, 0.0), (42, 170, 0.12), (66, 150, 0.05),
                                              (88, 110, 0.18), (55, 90, 0.25))):
        head = -40 + (STRAIGHT_W + 160) * min(1.0, max(0.0, (t - delay) / (1 - delay + 0.001)))
        tail = head - length
        if head <= 0:
            continue
        g = cairo.LinearGradient(tail, 0, head, 0)
        g.add_color_stop_rgba(0, 1, 1, 1, 0)
        g.add_color_stop_rgba(1, 1, 1, 1, 0.85 * (1 - 0.5 * t))
        ctx.set_source(g)
        ctx.set_line_width(5 - i * 0.5)
        ctx.move_to(tail, yy)
        ctx.curve_to(tail + length * 0.4, yy - 6, head - length * 0.3, yy + 6, head, yy)
        ctx.stroke()
    return surf


# ---- pairs in a row: two fans of pairs slide in and the caption flashes ----

PAIR_W, PAIR_H = 320, 150


def _mini_card(ctx, x, y, w, h, rot, mark):
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(rot)
    panel(ctx, -w / 2, -h / 2, w, h, 5, c("paper"), c("cream"), border=c("#8d8270"), border_w=1.2)
    draw_text(ctx, mark, -w / 2 + 9, -h / 2 + 12, 14, c("card_red"), weight=HEAVY)
    ctx.restore()


def anim_pair(k):
    """k = 0..7."""
    surf, ctx = new_surface(PAIR_W, PAIR_H)
    t = k / 7.0
    slide = _ease_out(min(1.0, t * 1.6))
    for side in (-1, 1):
        base_x = PAIR_W / 2 + side * (118 - 62 * slide)
        for j, mark in enumerate(("5", "5", "6", "6")):
            _mini_card(ctx, base_x + side * (j * 9 - 14), 62, 40, 56, side * (0.25 - j * 0.08), mark)
    alpha = min(1.0, max(0.0, (t - 0.25) / 0.3))
    if alpha > 0:
        scale = 1.0 + 0.25 * math.sin(min(1.0, (t - 0.25) / 0.5) * math.pi)
        ctx.save()
        ctx.translate(PAIR_W / 2, 112)
        ctx.scale(scale, scale)
        ctx.push_group()
        panel(ctx, -80, -22, 160, 44, 20, c("#e0574a"), c("#9b2219"), border=c("gold_light"),
              border_w=2.5, gloss=0.3)
        draw_text(ctx, "连对", 0, 0, 30, c("gold_light"), weight=HEAVY, outline=c("red_dark"),
                  outline_w=2, fill=gold_text_fill(-14, 14))
        ctx.pop_group_to_source()
        ctx.paint_with_alpha(alpha)
        ctx.restore()
    if k >= 5:
        rnd = _rand(k)
        for _ in range(6):
            sx, sy = 30 + next(rnd) * (PAIR_W - 60), 10 + next(rnd) * 80
            star_path(ctx, sx, sy, 7, 2.5, points=4)
            ctx.set_source_rgba(*c("gold_light", 0.9))
            ctx.fill()
    return surf


# ---- aircraft ----

PLANE_W, PLANE_H = 444, 294


def _plane(ctx, tilt, flame):
    ctx.save()
    ctx.translate(PLANE_W / 2, PLANE_H / 2)
    ctx.rotate(tilt)
    body_top, body_bottom = c("#f2f5f8"), c("#9fb3c6")
    # Far wing and tail.
    ctx.move_to(-20, -10)
    ctx.line_to(40, -110)
    ctx.line_to(75, -110)
    ctx.line_to(50, -10)
    ctx.close_path()
    ctx.set_source(vgradient(-110, 0, [(0, c("#c9d6e2")), (1, c("#7e93a8"))]))
    ctx.fill()
    ctx.move_to(-150, -12)
    ctx.line_to(-185, -75)
    ctx.line_to(-160, -75)
    ctx.line_to(-120, -12)
    ctx.close_path()
    ctx.set_source_rgba(*c("red"))
    ctx.fill()
    # Fuselage.
    ctx.move_to(-175, -18)
    ctx.curve_to(-60, -34, 120, -34, 175, -8)
    ctx.curve_to(195, 0, 195, 12, 170, 20)
    ctx.curve_to(100, 34, -80, 30, -175, 14)
    ctx.close_path()
    ctx.set_source(vgradient(-34, 34, [(0, body_top), (1, body_bottom)]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*c("#51657a"))
    ctx.set_line_width(2.5)
    ctx.stroke()
    ctx.rectangle(-140, 2, 300, 6)
    ctx.set_source_rgba(*c("red"))
    ctx.fill()
    for i in range(7):
        ctx.arc(-90 + i * 30, -12, 5, 0, 2 * math.pi)
        ctx.set_source_rgba(*c("sky_dark"))
        ctx.fill()
    ctx.move_to(150, -22)
    ctx.curve_to(165, -22, 178, -14, 182, -6)
    ctx.line_to(150, -6)
    ctx.close_path()
    ctx.set_source_rgba(*c("sky"))
    ctx.fill()
    # Near wing.
    ctx.move_to(-30, 10)
    ctx.line_to(30, 120)
    ctx.line_to(68, 120)
    ctx.line_to(55, 10)
    ctx.close_path()
    ctx.set_source(vgradient(10, 120, [(0, c("#e6edf3")), (1, c("#8aa0b5"))]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*c("#51657a"))
    ctx.set_line_width(2)
    ctx.stroke()
    ctx.move_to(-160, 10)
    ctx.line_to(-190, 48)
    ctx.line_to(-168, 48)
    ctx.line_to(-128, 12)
    ctx.close_path()
    ctx.set_source_rgba(*c("#b8c7d5"))
    ctx.fill()
    if flame:
        ctx.move_to(-178, -10)
        ctx.curve_to(-220, -16, -240, 0, -262, 0)
        ctx.curve_to(-240, 2, -220, 16, -178, 10)
        ctx.close_path()
        ctx.set_source(vgradient(-16, 16, [(0, c("gold_light")), (0.5, c("#ff8a2a")), (1, c("gold_light"))]))
        ctx.fill()
    ctx.restore()
    draw_text(ctx, "飞机", PLANE_W / 2 + 10, PLANE_H - 40, 40, c("gold_light"), weight=HEAVY,
              outline=c("red_dark"), outline_w=3, fill=gold_text_fill(PLANE_H - 60, PLANE_H - 20))


def plane(k):
    surf, ctx = new_surface(PLANE_W, PLANE_H)
    _plane(ctx, 0.0 if k == 1 else -0.22, flame=(k == 2))
    return surf


# ---- bomb and explosion ----

def bomb():
    surf, ctx = new_surface(96, 110)
    ctx.arc(46, 66, 38, 0, 2 * math.pi)
    ctx.set_source(rgradient(34, 52, 4, 44, [(0, c("#6b6f78")), (1, c("#15161a"))]))
    ctx.fill()
    ctx.arc(34, 52, 9, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.35)
    ctx.fill()
    rounded_rect(ctx, 50, 18, 20, 16, 3)
    ctx.set_source_rgba(*c("#3a3c42"))
    ctx.fill()
    ctx.move_to(60, 20)
    ctx.curve_to(64, 8, 74, 6, 80, 12)
    ctx.set_source_rgba(*c("wood_pale"))
    ctx.set_line_width(3)
    ctx.stroke()
    star_path(ctx, 82, 12, 11, 4, points=6)
    ctx.set_source_rgba(*c("gold_light"))
    ctx.fill()
    star_path(ctx, 82, 12, 6, 2, points=6)
    ctx.set_source_rgba(*c("#ff8a2a"))
    ctx.fill()
    return surf


def explosion(k):
    """k = 1..6: a flash that swells, then breaks up into smoke."""
    size = 260
    surf, ctx = new_surface(size, size)
    t = (k - 1) / 5.0
    cx = cy = size / 2
    r = 40 + 90 * _ease_out(t)
    fade = 1.0 - max(0.0, (t - 0.5) / 0.5) * 0.85
    rnd = _rand(7)
    # Jagged fireball.
    ctx.new_path()
    spikes = 14
    for i in range(spikes * 2):
        a = i * math.pi / spikes
        rr = r * (1.0 if i % 2 == 0 else 0.72 + 0.1 * next(rnd))
        x, y = cx + rr * math.cos(a), cy + rr * math.sin(a)
        ctx.line_to(x, y)
    ctx.close_path()
    ctx.set_source(rgradient(cx, cy, 0, r, [(0, c("#fff6c8", fade)), (0.45, c("gold_light", fade)),
                                            (0.8, c("#ff8a2a", fade)), (1, c("#c2302a", fade * 0.9))]))
    ctx.fill()
    # Smoke puffs at the rim once the flash is past.
    if t > 0.3:
        for i in range(9):
            a = i * 2 * math.pi / 9 + 0.3
            pr = r * (0.85 + 0.2 * t)
            ctx.arc(cx + pr * math.cos(a), cy + pr * math.sin(a), 14 + 18 * t, 0, 2 * math.pi)
            ctx.set_source_rgba(0.35, 0.33, 0.32, 0.55 * t * fade + 0.1)
            ctx.fill()
    if k <= 3:
        draw_text(ctx, "炸弹", cx, cy, 44 + 10 * k, c("gold_light"), weight=HEAVY, outline=c("red_dark"),
                  outline_w=3)
    return surf


# ---- rocket ----

def rocket():
    w, h = 80, 200
    surf, ctx = new_surface(w, h)
    # Fins.
    for sgn in (-1, 1):
        ctx.move_to(w / 2 + sgn * 16, h - 70)
        ctx.line_to(w / 2 + sgn * 38, h - 8)
        ctx.line_to(w / 2 + sgn * 16, h - 20)
        ctx.close_path()
        ctx.set_source_rgba(*c("red_dark"))
        ctx.fill()
    ctx.move_to(w / 2, 4)
    ctx.curve_to(w / 2 + 26, 40, w / 2 + 22, 120, w / 2 + 18, h - 14)
    ctx.line_to(w / 2 - 18, h - 14)
    ctx.curve_to(w / 2 - 22, 120, w / 2 - 26, 40, w / 2, 4)
    ctx.close_path()
    g = cairo.LinearGradient(w / 2 - 24, 0, w / 2 + 24, 0)
    g.add_color_stop_rgba(0, *c("#9b2219"))
    g.add_color_stop_rgba(0.45, *c("#ff6b57"))
    g.add_color_stop_rgba(1, *c("#7f1913"))
    ctx.set_source(g)
    ctx.fill_preserve()
    ctx.set_source_rgba(*c("red_dark"))
    ctx.set_line_width(2)
    ctx.stroke()
    ctx.arc(w / 2, 70, 10, 0, 2 * math.pi)
    ctx.set_source_rgba(*c("sky"))
    ctx.fill_preserve()
    ctx.set_source_rgba(*c("gold"))
    ctx.set_line_width(3)
    ctx.stroke()
    ctx.rectangle(w / 2 - 20, h - 40, 40, 7)
    ctx.set_source_rgba(*c("gold"))
    ctx.fill()
    draw_text(ctx, "火箭", w / 2, 120, 17, c("gold_light"), weight=HEAVY, outline=c("red_dark"),
              outline_w=1.5, max_width=34)
    return surf


def rocket_fire():
    w, h = 44, 80
    surf, ctx = new_surface(w, h)
    ctx.move_to(4, 0)
    ctx.curve_to(4, 30, 14, 50, w / 2, h)
    ctx.curve_to(w - 14, 50, w - 4, 30, w - 4, 0)
    ctx.close_path()
    ctx.set_source(vgradient(0, h, [(0, c("#fff6c8")), (0.4, c("gold_light")), (0.75, c("#ff8a2a")),
                                   (1, c("#c2302a", 0.0))]))
    ctx.fill()
    return surf


def rocket_yan(k):
    """k = 1..3: a billowing cloud of smoke at the launch point."""
    w, h = 320, 150
    surf, ctx = new_surface(w, h)
    rnd = _rand(20 + k)
    for i in range(16):
        x = w / 2 + (next(rnd) - 0.5) * (120 + 50 * k)
        y = h - 20 - next(rnd) * (40 + 15 * k)
        r = 18 + next(rnd) * 22 + 4 * k
        ctx.arc(x, y, r, 0, 2 * math.pi)
        ctx.set_source(rgradient(x - r * 0.3, y - r * 0.3, 1, r, [(0, c("#f4f1ec", 0.95)),
                                                                  (1, c("#b8b2aa", 0.75))]))
        ctx.fill()
    return surf


# ---- sign-in: coins bursting out of the centre ----

GOLD_W, GOLD_H = 480, 360


def win_gold_fly(k):
    """k = 1..20: coins burst out, rise and settle into a glowing heap."""
    surf, ctx = new_surface(GOLD_W, GOLD_H)
    t = (k - 1) / 19.0
    cx, cy = GOLD_W / 2, GOLD_H / 2 + 40
    glow = 0.55 * min(1.0, t * 2.5)
    ctx.arc(cx, cy - 30, 150, 0, 2 * math.pi)
    ctx.set_source(rgradient(cx, cy - 30, 5, 150, [(0, c("gold_light", glow)), (1, c("gold_light", 0.0))]))
    ctx.fill()
    rnd = _rand(99)
    coins = []
    for i in range(30):
        ang = -math.pi / 2 + (next(rnd) - 0.5) * 2.6
        speed = 170 + next(rnd) * 130
        spin = next(rnd) * 6.28
        size = 17 + next(rnd) * 8
        tt = min(1.0, t * 1.25)
        x = cx + math.cos(ang) * speed * tt
        y = cy + math.sin(ang) * speed * tt + 234 * tt * tt - 60 * tt
        x = min(max(x, size + 2), GOLD_W - size - 2)  # no coin is cut by the frame's edge
        coins.append((min(y, cy + 70), x, size, abs(math.cos(spin + k * 0.7))))
    # Farther (higher) coins first, so the nearer ones overlap them.
    for y, x, size, tilt in sorted(coins):
        coin(ctx, x, y, size, tilt=tilt)
    if t > 0.55:
        a = min(1.0, (t - 0.55) / 0.3)
        ctx.push_group()
        draw_text(ctx, "领取成功", cx, 48, 40, c("gold_light"), weight=HEAVY, outline=c("red_dark"),
                  outline_w=3, fill=gold_text_fill(28, 70))
        ctx.pop_group_to_source()
        ctx.paint_with_alpha(a)
    return surf


# ---- result banners ----

BANNER_W, BANNER_H = 380, 130


def _banner_back(ctx, won, spread):
    top, bottom = (c("#e0574a"), c("#8f1d15")) if won else (c("#6f86a3"), c("#34465e"))
    w = 120 + (BANNER_W - 140) * spread
    x0 = BANNER_W / 2 - w / 2
    y0, h = 52, 58
    for sgn, xe in ((-1, x0), (1, x0 + w)):
        ctx.move_to(xe, y0 + 8)
        ctx.line_to(xe + sgn * 22, y0 + 8)
        ctx.line_to(xe + sgn * 12, y0 + h / 2 + 4)
        ctx.line_to(xe + sgn * 22, y0 + h)
        ctx.line_to(xe, y0 + h)
        ctx.close_path()
        ctx.set_source_rgba(*shade(bottom, -0.3))
        ctx.fill()
    panel(ctx, x0, y0, w, h, 8, top, bottom, border=c("gold") if won else c("#c9d3df"), border_w=2.5,
          gloss=0.25)


def win_num(k):
    """k = 1..28: the banner unrolls, the caption lands with a bounce, then a shine sweeps it."""
    surf, ctx = new_surface(BANNER_W, BANNER_H)
    spread = _ease_out(min(1.0, k / 8.0))
    _banner_back(ctx, True, spread)
    if k >= 4:
        t = min(1.0, (k - 4) / 6.0)
        scale = 2.0 - 1.0 * _ease_out(t) + (0.08 * math.sin(t * math.pi) if t < 1 else 0)
        ctx.save()
        ctx.translate(BANNER_W / 2, 70)
        ctx.scale(scale, scale)
        ctx.push_group()
        draw_text(ctx, "胜 利", 0, 0, 54, c("gold_light"), weight=HEAVY, outline=c("red_dark"),
                  outline_w=3.5, fill=gold_text_fill(-26, 26))
        ctx.pop_group_to_source()
        ctx.paint_with_alpha(min(1.0, t * 2))
        ctx.restore()
    if k >= 12:
        # A light sweep across the caption, then twinkling stars.
        sx = -60 + (k - 12) / 16.0 * (BANNER_W + 120)
        g = cairo.LinearGradient(sx - 30, 0, sx + 30, 0)
        g.add_color_stop_rgba(0, 1, 1, 1, 0)
        g.add_color_stop_rgba(0.5, 1, 1, 1, 0.55)
        g.add_color_stop_rgba(1, 1, 1, 1, 0)
        rounded_rect(ctx, 40, 52, BANNER_W - 80, 58, 8)
        ctx.set_source(g)
        ctx.fill()
    for i, (sx, sy) in enumerate(((60, 26), (BANNER_W - 64, 30), (BANNER_W / 2, 14), (110, 118),
                                   (BANNER_W - 110, 120))):
        phase = (k + i * 3) % 8
        if k >= 6 and phase < 5:
            r = 4 + 5 * math.sin(phase / 4.0 * math.pi)
            star_path(ctx, sx, sy, r * 2, r * 0.7, points=4)
            ctx.set_source_rgba(*c("gold_light", 0.95))
            ctx.fill()
    return surf


def loss_num(k):
    """k = 1..16: a grey banner drops in, swings and comes to rest."""
    surf, ctx = new_surface(BANNER_W, BANNER_H)
    t = (k - 1) / 15.0
    drop = -60 * (1 - _ease_out(min(1.0, t * 2.2)))
    swing = 0.12 * math.exp(-4 * t) * math.cos(t * 14)
    ctx.save()
    ctx.translate(BANNER_W / 2, drop)
    ctx.rotate(swing)
    ctx.translate(-BANNER_W / 2, 0)
    _banner_back(ctx, False, 1.0)
    draw_text(ctx, "失 败", BANNER_W / 2, 81, 50, c("#eef2f7"), weight=HEAVY, outline=c("#2a3647"),
              outline_w=3)
    ctx.restore()
    # A rain cloud settles above the banner.
    alpha = min(1.0, max(0.0, (t - 0.3) / 0.4))
    if alpha > 0:
        ctx.push_group()
        for (x, y, r) in ((BANNER_W / 2 - 22, 26, 14), (BANNER_W / 2, 20, 18), (BANNER_W / 2 + 24, 27, 13)):
            ctx.arc(x, y, r, 0, 2 * math.pi)
            ctx.set_source_rgba(*c("#9aa8b8"))
            ctx.fill()
        ctx.pop_group_to_source()
        ctx.paint_with_alpha(alpha)
    return surf


def zhuan_num(k):
    """k = 1..4: rays of light; four frames turn them by one ray's spacing."""
    # Wide enough to show around the result panel. The rays are soft gradients, so they are drawn
    # at half their pixels and the dialog shows them at twice the size: a quarter of the memory.
    size = 720
    scale = RAYS_PIXEL_SCALE
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(size * scale), int(size * scale))
    ctx = cairo.Context(surf)
    ctx.set_antialias(cairo.ANTIALIAS_GOOD)
    ctx.scale(scale, scale)
    cx = cy = size / 2
    rays = 12
    step = 2 * math.pi / rays
    base = (k - 1) * step / 4.0
    for i in range(rays):
        a = base + i * step
        ctx.move_to(cx, cy)
        ctx.arc(cx, cy, size / 2, a - step * 0.22, a + step * 0.22)
        ctx.close_path()
    ctx.set_source(rgradient(cx, cy, 10, size / 2, [(0, c("gold_light", 0.85)), (0.75, c("gold_light", 0.45)),
                                                     (1, c("gold_light", 0.0))]))
    ctx.fill()
    ctx.arc(cx, cy, 90, 0, 2 * math.pi)
    ctx.set_source(rgradient(cx, cy, 0, 90, [(0, c("#fff6c8", 0.7)), (1, c("#fff6c8", 0.0))]))
    ctx.fill()
    return surf


def result_kind(won, kind):
    """win_/loss_ single, couple, standoff: the kind of result as a stamped word."""
    text = {"single": "单扣", "couple": "双扣", "standoff": "平扣"}[kind]
    w, h = 150, 66
    surf, ctx = new_surface(w, h)
    col = c("red") if won else c("#4f6783")
    panel(ctx, 3, 3, w - 6, h - 6, 14, shade(col, 0.2), shade(col, -0.25), border=c("gold_light") if won
          else c("#d5dde7"), border_w=3, gloss=0.3)
    draw_text(ctx, text, w / 2, h / 2, 36, c("gold_light") if won else c("#eef2f7"), weight=HEAVY,
              outline=shade(col, -0.5), outline_w=2.5,
              fill=gold_text_fill(h / 2 - 18, h / 2 + 18) if won else None)
    return surf


# ---- home pond: lotus leaf, ripples and blossoms ----

def yezi():
    w, h = 120, 64
    surf, ctx = new_surface(w, h)
    ctx.save()
    ctx.translate(w / 2, h / 2)
    ctx.scale(1.0, 0.5)
    ctx.move_to(0, 0)
    ctx.arc(0, 0, 56, -1.35, 4.6)
    ctx.close_path()
    ctx.restore()
    ctx.set_source(rgradient(w / 2, h / 2, 4, 60, [(0, c("#7cc46f")), (1, c("#2d7a3c"))]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*c("#1f5a2b"))
    ctx.set_line_width(1.5)
    ctx.stroke()
    ctx.set_source_rgba(*c("#bfe6a8", 0.6))
    ctx.set_line_width(1)
    for i in range(7):
        a = -1.0 + i * 0.85
        ctx.move_to(w / 2, h / 2)
        ctx.line_to(w / 2 + 50 * math.cos(a), h / 2 + 25 * math.sin(a))
    ctx.stroke()
    return surf


def shuibo(k):
    """k = 1..12: rings spreading on the water and fading."""
    w, h = 160, 56
    surf, ctx = new_surface(w, h)
    for ring in range(3):
        t = ((k - 1) / 12.0 + ring / 3.0) % 1.0
        rx = 20 + 58 * t
        ry = rx * 0.3
        ctx.save()
        ctx.translate(w / 2, h / 2)
        ctx.scale(1.0, ry / rx)
        ctx.arc(0, 0, rx, 0, 2 * math.pi)
        ctx.restore()
        ctx.set_source_rgba(1, 1, 1, 0.65 * (1 - t))
        ctx.set_line_width(2.2 - 1.2 * t)
        ctx.stroke()
    return surf


def taohua(n):
    """n = 1..3: a full peach blossom, a smaller one, and a single falling petal."""
    if n == 3:
        surf, ctx = new_surface(26, 26)
        ctx.move_to(13, 3)
        ctx.curve_to(24, 8, 22, 20, 13, 23)
        ctx.curve_to(4, 20, 2, 8, 13, 3)
        ctx.set_source(rgradient(13, 16, 1, 14, [(0, c("#fde3ea")), (1, c("pink_dark"))]))
        ctx.fill()
        return surf
    size = 40 if n == 1 else 30
    surf, ctx = new_surface(size, size)
    cx = cy = size / 2
    r = size * 0.24
    for i in range(5):
        a = i * 2 * math.pi / 5 - math.pi / 2
        ctx.arc(cx + r * math.cos(a), cy + r * math.sin(a), r * 0.95, 0, 2 * math.pi)
        ctx.new_sub_path()
    ctx.set_source(rgradient(cx, cy, 1, size / 2, [(0, c("#fff0f4")), (0.5, c("pink")),
                                                   (1, c("pink_dark"))]))
    ctx.fill()
    ctx.arc(cx, cy, r * 0.45, 0, 2 * math.pi)
    ctx.set_source_rgba(*c("gold"))
    ctx.fill()
    return surf

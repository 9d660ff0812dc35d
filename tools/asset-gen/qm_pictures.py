"""Pictures loaded from their own files: backgrounds, portraits, dialogs, tips, animations."""

import math

import cairo

from qm_anims import (anim_pair, bomb, explosion, plane, rocket, rocket_fire, rocket_yan,
                      straight_plate, straight_wind, win_gold_fly, _rand)
from qm_draw import (HEAVY, c, coin, draw_suit, draw_text, mix, new_surface, panel, rgradient,
                     rounded_rect, shade, vgradient)
from qm_widgets import (board, button, coin_pile, draw_ribbon_title, head_frame,
                        head_picture, icon_button, icon_close, icon_menu, round_button, stamp)

DESIGN_W, DESIGN_H = 854, 480


def _felt(w, h):
    surf, ctx = new_surface(w, h)
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(rgradient(w / 2, h * 0.45, 40, w * 0.62,
                             [(0, c("felt_light")), (0.6, c("felt")), (1, c("felt_dark"))]))
    ctx.fill()
    # A faint woven texture keeps large areas from looking flat.
    ctx.set_line_width(1)
    ctx.set_source_rgba(1, 1, 1, 0.025)
    for x in range(-h, w, 6):
        ctx.move_to(x, 0)
        ctx.line_to(x + h, h)
    ctx.stroke()
    ctx.set_source_rgba(0, 0, 0, 0.03)
    for x in range(0, w + h, 6):
        ctx.move_to(x, 0)
        ctx.line_to(x - h, h)
    ctx.stroke()
    return surf, ctx


def bg_gradient():
    surf, _ = _felt(DESIGN_W, DESIGN_H)
    return surf


def bg_wood():
    w, h = DESIGN_W, 190
    surf, ctx = new_surface(w, h)
    planks = 4
    ph = (h - 10) / planks
    rnd = _rand(5)
    for i in range(planks):
        y = 10 + i * ph
        tone = mix(c("wood_light"), c("wood"), 0.3 + 0.2 * (i % 2))
        ctx.rectangle(0, y, w, ph)
        ctx.set_source(vgradient(y, y + ph, [(0, shade(tone, 0.08)), (1, shade(tone, -0.12))]))
        ctx.fill()
        ctx.set_source_rgba(*c("wood_dark", 0.22))
        ctx.set_line_width(1)
        for g in range(5):
            gy = y + 5 + g * (ph - 10) / 4.0
            ctx.move_to(0, gy)
            for x in range(0, w + 30, 30):
                ctx.line_to(x, gy + 2 * math.sin(x * 0.02 + g + i * 1.7))
            ctx.stroke()
        ctx.rectangle(0, y + ph - 1.5, w, 1.5)
        ctx.set_source_rgba(*c("wood_dark", 0.6))
        ctx.fill()
        for _ in range(2):
            kx = next(rnd) * w
            ctx.save()
            ctx.translate(kx, y + ph / 2)
            ctx.scale(1.0, 0.45)
            ctx.arc(0, 0, 7 + 5 * next(rnd), 0, 2 * math.pi)
            ctx.restore()
            ctx.set_source_rgba(*c("wood_dark", 0.3))
            ctx.fill()
    # The rail along the top edge of the table.
    ctx.rectangle(0, 0, w, 12)
    ctx.set_source(vgradient(0, 12, [(0, c("wood_pale")), (1, c("wood_dark"))]))
    ctx.fill()
    ctx.rectangle(0, 11, w, 2)
    ctx.set_source_rgba(*c("gold", 0.8))
    ctx.fill()
    return surf


def bg_bamboo_right():
    # Kept to the corner above the right-hand portrait: it is drawn over the table.
    w, h = 100, 118
    surf, ctx = new_surface(w, h)
    for (x, width, bottom) in ((78, 11, 118), (58, 8, 92), (94, 7, 70)):
        for seg in range(-10, bottom, 38):
            y0 = max(0, seg)
            y1 = min(bottom, seg + 36)
            ctx.rectangle(x - width / 2, y0, width, y1 - y0)
            g = cairo.LinearGradient(x - width / 2, 0, x + width / 2, 0)
            g.add_color_stop_rgba(0, *c("#3f7d3a"))
            g.add_color_stop_rgba(0.4, *c("#8cc46c"))
            g.add_color_stop_rgba(1, *c("#2f5e2b"))
            ctx.set_source(g)
            ctx.fill()
            ctx.rectangle(x - width / 2 - 1, y1 - 1, width + 2, 3)
            ctx.set_source_rgba(*c("#2b4f26"))
            ctx.fill()
    for (x, y, a, L) in ((76, 26, 2.5, 40), (76, 30, 2.95, 34), (56, 60, 2.3, 32), (57, 63, 2.8, 36),
                         (92, 50, 2.6, 26), (77, 96, 2.25, 34), (77, 100, 2.75, 30)):
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(a)
        ctx.move_to(0, 0)
        ctx.curve_to(L * 0.3, -L * 0.14, L * 0.7, -L * 0.1, L, 0)
        ctx.curve_to(L * 0.7, L * 0.1, L * 0.3, L * 0.14, 0, 0)
        ctx.restore()
        ctx.set_source_rgba(*c("#4e9a45"))
        ctx.fill()
    return surf


def bg_words():
    w, h = 260, 110
    surf, ctx = new_surface(w, h)
    draw_text(ctx, "双扣", 110, 55, 76, c("cream", 0.35), weight=HEAVY, spacing=8)
    rounded_rect(ctx, 210, 22, 36, 36, 4)
    ctx.set_source_rgba(*c("red", 0.6))
    ctx.fill()
    draw_text(ctx, "牌", 228, 40, 24, c("cream", 0.8), weight=HEAVY)
    return surf


def room_title(text):
    w, h = 400, 130
    surf, ctx = new_surface(w, h)
    for sgn in (-1, 1):
        ctx.move_to(w / 2 + sgn * 120, h / 2)
        ctx.line_to(w / 2 + sgn * 190, h / 2)
        ctx.set_source_rgba(*c("cream", 0.8))
        ctx.set_line_width(3)
        ctx.stroke()
        ctx.arc(w / 2 + sgn * 196, h / 2, 5, 0, 2 * math.pi)
        ctx.fill()
    draw_text(ctx, text, w / 2, h / 2, 72, c("cream"), weight=HEAVY, spacing=6)
    return surf


def grade_panel():
    w, h = 190, 80
    surf, ctx = new_surface(w, h)
    panel(ctx, 1, 1, w - 2, h - 2, 12, c("#10301f", 0.72), c("#0b2114", 0.72), border=c("gold", 0.9),
          border_w=2)
    return surf


def set_bg():
    w, h = 220, 84
    surf, ctx = new_surface(w, h)
    panel(ctx, 1, 1, w - 2, h - 2, 16, c("wood", 0.95), c("wood_dark", 0.95), border=c("gold"), border_w=2)
    return surf


def num_bg():
    w, h = 260, 64
    surf, ctx = new_surface(w, h)
    panel(ctx, 2, 2, w - 4, h - 4, (h - 4) / 2, c("#1d140c", 0.8), c("#3b2714", 0.8), border=c("gold"),
          border_w=3)
    return surf


def money_icon():
    surf, ctx = new_surface(64, 64)
    coin(ctx, 32, 32, 29)
    return surf


def shot_not_role():
    w, h = 420, 80
    surf, ctx = new_surface(w, h)
    panel(ctx, 2, 2, w - 4, h - 4, 22, c("#1a1410", 0.85), c("#2e2015", 0.85), border=c("gold"), border_w=2)
    draw_text(ctx, "出牌不符合规则", w / 2, h / 2, 34, c("gold_light"), weight=HEAVY, outline=c("ink"),
              outline_w=1.5)
    return surf


def common_bg():
    w, h = DESIGN_W, DESIGN_H
    surf, ctx = new_surface(w, h)
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(vgradient(0, h, [(0, c("#f3d9a4")), (0.45, c("#e8b879")), (0.62, c("#9cc2a0")),
                                   (1, c("#2f7a66"))]))
    ctx.fill()
    # Far hills.
    for (base, amp, col) in ((250, 40, "#b6a27a"), (285, 30, "#8e9b72")):
        ctx.move_to(0, h)
        ctx.line_to(0, base)
        for x in range(0, w + 20, 20):
            ctx.line_to(x, base - amp * (0.5 + 0.5 * math.sin(x * 0.009 + base)) *
                        (0.6 + 0.4 * math.sin(x * 0.023)))
        ctx.line_to(w, h)
        ctx.close_path()
        ctx.set_source_rgba(*c(col, 0.8))
        ctx.fill()
    # The pond with soft light bands on the water.
    ctx.rectangle(0, 300, w, h - 300)
    ctx.set_source(vgradient(300, h, [(0, c("#6fb3a4")), (1, c("#1f5e55"))]))
    ctx.fill()
    ctx.set_source_rgba(1, 1, 1, 0.18)
    ctx.set_line_width(2)
    rnd = _rand(3)
    for i in range(24):
        y = 310 + next(rnd) * (h - 320)
        x = next(rnd) * w
        L = 30 + next(rnd) * 90
        ctx.move_to(x, y)
        ctx.line_to(x + L, y)
    ctx.stroke()
    # A branch of blossoms in the upper left corner.
    ctx.move_to(0, 60)
    ctx.curve_to(80, 70, 140, 40, 220, 20)
    ctx.set_source_rgba(*c("#5a3a22"))
    ctx.set_line_width(6)
    ctx.stroke()
    for (x, y, r) in ((60, 64, 9), (110, 52, 11), (160, 38, 9), (200, 26, 8), (135, 62, 7)):
        for i in range(5):
            a = i * 2 * math.pi / 5
            ctx.arc(x + r * 0.6 * math.cos(a), y + r * 0.6 * math.sin(a), r * 0.55, 0, 2 * math.pi)
            ctx.new_sub_path()
        ctx.set_source_rgba(*c("pink", 0.95))
        ctx.fill()
    return surf


def home_bg():
    surf, ctx = _felt(DESIGN_W, DESIGN_H)
    ctx.set_source_rgba(*c("gold", 0.08))
    ctx.set_line_width(2)
    for k in range(0, DESIGN_W + DESIGN_H, 60):
        ctx.move_to(k, 0)
        ctx.line_to(k - DESIGN_H, DESIGN_H)
    ctx.stroke()
    return surf


def shiling():
    w, h = 80, 96
    surf, ctx = new_surface(w, h)
    panel(ctx, 2, 2, w - 4, h - 4, 12, c("#59c27f"), c("#1d7046"), border=c("cream"), border_w=3)
    draw_text(ctx, "16+", w / 2, 38, 34, c("white"), weight=HEAVY, outline=c("jade_dark"), outline_w=2)
    draw_text(ctx, "适龄提示", w / 2, 74, 15, c("white"), weight=HEAVY)
    return surf


def room_table(selected):
    """The room button: a little card table seen from above on a wooden tile."""
    w, h = 200, 240
    surf, ctx = new_surface(w, h)
    top, bottom = (c("#fff0cf"), c("#e6c38a")) if not selected else (c("#fff8e6"), c("#f3d59c"))
    panel(ctx, 2, 2, w - 4, h - 4, 22, top, bottom, border=c("wood") if not selected else c("gold"),
          border_w=4 if selected else 3)
    # A felt oval low on the tile, under the caption area.
    # The caption, the coins and the requirement fill the upper two thirds (drawn by the game);
    # the table itself sits below them.
    ctx.save()
    ctx.translate(w / 2, 204)
    ctx.scale(1.0, 0.34)
    ctx.arc(0, 0, 74, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source_rgba(*c("wood"))
    ctx.fill()
    ctx.save()
    ctx.translate(w / 2, 202)
    ctx.scale(1.0, 0.3)
    ctx.arc(0, 0, 64, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source(rgradient(w / 2, 198, 4, 70, [(0, c("felt_light")), (1, c("felt_dark"))]))
    ctx.fill()
    # An inner rule with a suit in each corner frames the caption drawn over the tile.
    rounded_rect(ctx, 10, 10, w - 20, h - 20, 14)
    ctx.set_source_rgba(*(c("gold", 0.9) if selected else c("wood_light", 0.7)))
    ctx.set_line_width(1.5)
    ctx.stroke()
    for suit, (sx, sy) in zip(("spade", "heart", "club", "diamond"),
                              ((22, 22), (w - 22, 22), (22, h - 22), (w - 22, h - 22))):
        colour = c("card_red", 0.55) if suit in ("heart", "diamond") else c("card_black", 0.45)
        draw_suit(ctx, suit, sx, sy, 13, colour)
    if selected:
        rounded_rect(ctx, 5, 5, w - 10, h - 10, 18)
        ctx.set_source_rgba(*c("gold_light", 0.7))
        ctx.set_line_width(3)
        ctx.stroke()
    return surf


def table_lesscoin():
    w, h = 120, 64
    surf, ctx = new_surface(w, h)
    for (x, y) in ((36, 44), (60, 46), (84, 44), (48, 34), (72, 34), (60, 24)):
        coin(ctx, x, y, 15, tilt=0.5)
    return surf


def orange_dialog_bg():
    # Stretched from its centre (30, 30, 40, 40): keep every detail inside the 30-pixel border.
    # The dialogs write yellow text straight on the centre, so it is a deep amber, not paper.
    s = 110
    surf, ctx = new_surface(s, s)
    rounded_rect(ctx, 1, 1, s - 2, s - 2, 24)
    ctx.set_source(vgradient(0, s, [(0, c("#f5a94c")), (1, c("#c86a1c"))]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*c("#7a3a0b"))
    ctx.set_line_width(2)
    ctx.stroke()
    rounded_rect(ctx, 10, 10, s - 20, s - 20, 16)
    ctx.set_source_rgba(*c("#6e3512"))
    ctx.fill_preserve()
    ctx.set_source_rgba(*c("gold_dark", 0.7))
    ctx.set_line_width(2)
    ctx.stroke()
    return surf


def notice_board():
    """The notices' panel (640 x 380, shown at 0.8): white title and body text sit on a dark
    well that fills the panel down to just above the buttons' row, whose blue and dark text
    sit on the light paper strip below it (the buttons' row is centred 50 pixels above the
    panel's bottom edge)."""
    w, h = 640, 380
    surf = board(w, h)
    ctx = cairo.Context(surf)
    well_top, well_bottom = 14, h - 78
    rounded_rect(ctx, 14, well_top, w - 28, well_bottom - well_top, 12)
    ctx.set_source(vgradient(well_top, well_bottom, [(0, c("#4d2c16")), (1, c("#36200f"))]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*c("gold_dark", 0.8))
    ctx.set_line_width(2)
    ctx.stroke()
    return surf


def color_ribbon():
    w, h = 520, 110
    surf, ctx = new_surface(w, h)
    draw_ribbon_title(ctx, w / 2, h / 2, 380, 70, "每日签到")
    return surf


def back_btn_bg():
    w, h = 440, 70
    surf, ctx = new_surface(w, h)
    panel(ctx, 1, 1, w - 2, h - 2, 18, c("#f0c98f"), c("#d79a52"), border=c("#a8672a"), border_w=2)
    return surf


def reward_item_bg():
    w, h = 170, 240
    surf, ctx = new_surface(w, h)
    panel(ctx, 2, 2, w - 4, h - 4, 18, c("#c9562a"), c("#7f2a10"), border=c("gold"), border_w=3)
    rounded_rect(ctx, 12, 42, w - 24, h - 96, 12)
    ctx.set_source_rgba(*c("#fff1d6", 0.95))
    ctx.fill()
    return surf


def make_all():
    """(relative path, surface) for every picture file."""
    out = [
        ("images/bg_gradient.png", bg_gradient()),
        ("images/bg_wood.png", bg_wood()),
        ("images/bg_bamboo_right.png", bg_bamboo_right()),
        ("images/bg_words.png", bg_words()),
        ("images/normal_title_bg.png", room_title("经典场")),
        ("images/huoping_title_bg.png", room_title("火拼场")),
        ("images/qianbian_title_bg.png", room_title("千变场")),
        ("images/jingbao_title_bg.png", room_title("劲爆场")),
        ("images/grade_panel.png", grade_panel()),
        ("images/room_toolbar/game_menu_n.png", icon_button(64, 56, "wood", "normal", icon_menu)),
        ("images/room_toolbar/game_menu_s.png", icon_button(64, 56, "wood", "pressed", icon_menu)),
        ("images/room_toolbar/game_set_bg.png", set_bg()),
        ("images/head/head_frame.png", head_frame()),
        ("images/navi_bottom/numBg.png", num_bg()),
        ("images/navi_bottom/moneyIcon.png", money_icon()),
        ("images/shot_not_role.png", shot_not_role()),
        ("images/common_bg.png", common_bg()),
        ("images/home_bg.png", home_bg()),
        ("images/shiling.png", shiling()),
        ("images/table/table_scene/table_normal.png", room_table(False)),
        ("images/table/table_scene/table_select.png", room_table(True)),
        ("images/table/table_scene/table_lesscoin.png", table_lesscoin()),
        ("images/sign/orange_dialog_bg.png", orange_dialog_bg()),
        ("images/sign/color_ribbon.png", color_ribbon()),
        ("images/sign/back_btn_bg.png", back_btn_bg()),
        ("images/sign/green_btn.png", button(160, 60, "", "jade", "normal")),
        ("images/sign/dialog_close.png", round_button(60, "red", "normal", icon_close)),
        ("images/sign/reward_item_bg.png", reward_item_bg()),
        ("images/sign/awarded.png", stamp(106, 80, "已领取", c("red"))),
        ("images/over/short_green_btn.png", button(110, 46, "取消", "jade", "normal")),
        ("images/over/short_red_btn.png", button(110, 46, "确定", "red", "normal")),
        ("images/koudi_back2.png", notice_board()),
        ("images/anim/straight.png", straight_plate()),
        ("images/anim/plane1.png", plane(1)),
        ("images/anim/plane2.png", plane(2)),
        ("images/anim/bomb/bomb.png", bomb()),
        ("images/anim/rocket.png", rocket()),
        ("images/anim/rocket_fire1.png", rocket_fire()),
    ]
    for name in ("head_m_1", "head_m_2", "head_w_1", "head_w_2"):
        out.append((f"images/head/{name}.png", head_picture(name)))
    for day, count in zip(range(1, 6), (3, 5, 8, 11, 15)):
        out.append((f"images/sign/market_golds{day}.png", coin_pile(120, 96, count)))
    out += [(f"images/anim/straight_wind{k}.png", straight_wind(k)) for k in range(1, 8)]
    out += [(f"images/anim/anim_pair_{k:02d}.png", anim_pair(k)) for k in range(0, 8)]
    out += [(f"images/anim/bomb/explosion{k:02d}.png", explosion(k)) for k in range(1, 7)]
    out += [(f"images/anim/rocket_yan{k}.png", rocket_yan(k)) for k in range(1, 4)]
    out += [(f"images/anim/win_gold_fly_{k}.png", win_gold_fly(k)) for k in range(1, 21)]
    return out

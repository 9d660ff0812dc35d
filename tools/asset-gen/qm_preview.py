"""The contact sheet of every card face and the main frames, and fan previews of the cards.

These pictures are for people checking the art; the game never loads them.
"""

import os

import cairo

from qm_cards import CELL_H, CELL_W
from qm_draw import BOLD, c, draw_text, new_surface, rgradient, save_png

# Frames shown on the contact sheet, in this order; animations show a few frames each.
MAIN_FRAMES = [
    "game_start.png", "game_startdark.png", "game_pass.png", "game_passdark.png", "game_helper.png",
    "game_helperdark.png", "game_throw.png", "game_throwdark.png", "game_starticon.png",
    "game_pass_tip.png", "game_headframe.png", "game_quit.png", "game_quitlight.png", "game_setting.png",
    "game_settinglight.png", "room_setting_normal.png", "room_setting_press.png", "room_award_normal.png",
    "room_help_normal.png", "table_zi.png", "result_ok0.png", "result_ok1.png", "show_normal.png",
    "show_press.png", "winner.png", "win_single.png", "win_couple.png", "win_standoff.png",
    "loss_single.png", "loss_couple.png", "loss_standoff.png", "sliderTrack.png", "sliderProcess.png",
    "sliderThumb.png", "draglight.png", "silence.png", "silence3.png", "unsilence.png", "unsilence3.png",
    "setting_unselected.png", "setting_selected.png", "setting_close.png", "setting_closelight.png",
    "all_back_normal.png", "all_back_select.png", "all_topcorner.png", "all_dialog2.png",
    "win_num0001.png", "win_num0008.png", "win_num0014.png", "win_num0028.png", "loss_num01.png",
    "loss_num08.png", "loss_num16.png", "zhuan_num0001.png", "yezi1.png", "shuibo0001.png",
    "shuibo0006.png", "taohua1.png", "taohua2.png", "taohua3.png", "game_result.png", "game_result2.png",
    "settingboard.png",
]
MAIN_FILES = [
    "images/head/head_frame.png", "images/head/head_m_1.png", "images/head/head_m_2.png",
    "images/head/head_w_1.png", "images/head/head_w_2.png", "images/navi_bottom/numBg.png",
    "images/navi_bottom/moneyIcon.png", "images/table/table_scene/table_normal.png",
    "images/table/table_scene/table_select.png", "images/table/table_scene/table_lesscoin.png",
    "images/normal_title_bg.png", "images/huoping_title_bg.png", "images/qianbian_title_bg.png",
    "images/jingbao_title_bg.png", "images/shot_not_role.png", "images/shiling.png",
    "images/sign/market_golds1.png", "images/sign/market_golds5.png", "images/sign/awarded.png",
    "images/sign/reward_item_bg.png", "images/sign/color_ribbon.png", "images/over/short_green_btn.png",
    "images/over/short_red_btn.png", "images/anim/straight.png", "images/anim/straight_wind4.png",
    "images/anim/anim_pair_07.png", "images/anim/plane1.png", "images/anim/plane2.png",
    "images/anim/bomb/bomb.png", "images/anim/bomb/explosion02.png", "images/anim/bomb/explosion05.png",
    "images/anim/rocket.png", "images/anim/rocket_fire1.png", "images/anim/rocket_yan2.png",
    "images/anim/win_gold_fly_12.png", "images/grade_panel.png", "images/room_toolbar/game_menu_n.png",
    "images/room_toolbar/game_set_bg.png", "images/bg_words.png",
]
DIGITS = [f"card_{d}.png" for d in range(10)] + [f"ying_num_{d}.png" for d in range(10)]


def _felt_fill(ctx, w, h):
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(rgradient(w / 2, h / 2, 20, max(w, h) * 0.7,
                             [(0, c("felt_light")), (1, c("felt_dark"))]))
    ctx.fill()


def _grid(ctx, items, x0, y0, width, cell_w, cell_h):
    """items: list of (label, surface). Draws each scaled to fit its cell; returns the bottom y."""
    cols = max(1, int(width // cell_w))
    for i, (label, surf) in enumerate(items):
        cx = x0 + (i % cols) * cell_w
        cy = y0 + (i // cols) * cell_h
        w, h = surf.get_width(), surf.get_height()
        s = min(1.0, (cell_w - 10) / w, (cell_h - 26) / h)
        ctx.save()
        ctx.translate(cx + (cell_w - w * s) / 2, cy + 4 + (cell_h - 26 - h * s) / 2)
        ctx.scale(s, s)
        ctx.set_source_surface(surf, 0, 0)
        ctx.get_source().set_filter(cairo.FILTER_GOOD)
        ctx.paint()
        ctx.restore()
        draw_text(ctx, label, cx + cell_w / 2, cy + cell_h - 10, 10, c("cream"), weight=BOLD,
                  max_width=cell_w - 6)
    rows = (len(items) + cols - 1) // cols
    return y0 + rows * cell_h


def contact_sheet(card_surface, frames, out_dir, path):
    width = 1400
    items = [(n, frames[n]) for n in MAIN_FRAMES if n in frames]
    files = [(os.path.basename(rel), cairo.ImageSurface.create_from_png(os.path.join(out_dir, rel)))
             for rel in MAIN_FILES]
    digits = [(n, frames[n]) for n in DIGITS]
    cell_w, cell_h = 140, 120
    cols = width // cell_w
    rows = ((len(items) + cols - 1) // cols + (len(files) + cols - 1) // cols)
    digit_rows = (len(digits) + (width // 64) - 1) // (width // 64)
    height = 60 + card_surface.get_height() + 50 + rows * cell_h + 40 + digit_rows * 70 + 20
    surf, ctx = new_surface(width, height)
    _felt_fill(ctx, width, height)
    draw_text(ctx, "Quillmoor: card faces and main frames", 20, 30, 22, c("cream"), anchor=(0, 0.5))
    ctx.set_source_surface(card_surface, (width - card_surface.get_width()) / 2, 60)
    ctx.paint()
    y = 60 + card_surface.get_height() + 30
    y = _grid(ctx, items, 0, y, width, cell_w, cell_h)
    y = _grid(ctx, files, 0, y, width, cell_w, cell_h) + 20
    _grid(ctx, digits, 0, y, width, 64, 70)
    save_png(surf, path)


def _card_cell(card_surface, col, row):
    return col * CELL_W, row * CELL_H


def _draw_card(ctx, card_surface, col, row, x, y, scale):
    """Draws the cell (col, row) with its centre at (x, y) at the given scale."""
    sx, sy = _card_cell(card_surface, col, row)
    ctx.save()
    ctx.translate(x - CELL_W * scale / 2, y - CELL_H * scale / 2)
    ctx.scale(scale, scale)
    ctx.rectangle(0, 0, CELL_W, CELL_H)
    ctx.clip()
    ctx.set_source_surface(card_surface, -sx, -sy)
    ctx.get_source().set_filter(cairo.FILTER_GOOD)
    ctx.paint()
    ctx.restore()


def fans(card_surface, folder):
    os.makedirs(folder, exist_ok=True)
    # A 27-card hand as the table lays it out: index 0 (lowest card) rightmost and on top.
    hand = []
    for score in range(3, 16):
        col = 0 if score == 14 else 1 if score == 15 else score - 1
        hand.append((col, score % 4))
        if len(hand) < 26:
            hand.append((col, (score + 1) % 4))
    hand = hand[:25] + [(13, 1), (13, 0)]
    w, h = 854, 480
    surf, ctx = new_surface(w, h)
    _felt_fill(ctx, w, h)
    spacing = (844 - 96) / 26.0
    k = len(hand)
    centre = 5 + (w - 5) * 0.5
    for i in reversed(range(k)):
        col, row = hand[i]
        x = centre + (CELL_W + spacing * (k - 1)) * 0.5 - CELL_W * 0.5 - spacing * i
        _draw_card(ctx, card_surface, col, row, x, h - (5 + CELL_H / 2), 1.0)
    # Every face at 0.55 as the other seats' plays lie: 22 apart, later cards on top.
    for row in range(4):
        for j in range(14):
            x = 40 + 22 * j + (row % 2) * 420
            y = 60 + (row // 2) * 80
            _draw_card(ctx, card_surface, j, row, x, y, 0.55)
    save_png(surf, os.path.join(folder, "fan.png"))
    # The same at twice the size, to judge crispness.
    big, bctx = new_surface(w * 2, h * 2)
    bctx.scale(2, 2)
    bctx.set_source_surface(surf, 0, 0)
    bctx.get_source().set_filter(cairo.FILTER_NEAREST)
    bctx.paint()
    save_png(big, os.path.join(folder, "fan-2x.png"))

"""The twelve sprite sheets loaded at start-up and every frame in them."""

import math

import cairo

from qm_anims import loss_num, result_kind, shuibo, taohua, win_num, yezi, zhuan_num
from qm_draw import HEAVY, c, draw_text, gold_text_fill, new_surface, panel, rgradient, rounded_rect, vgradient
from qm_widgets import (badge, board, button, checkbox, digit_strip, draw_board, icon_back,
                        icon_button, icon_close, icon_door, icon_gear, icon_gift, icon_question,
                        round_button, round_icon, stamp, tag_picture)


def _wood_bar(w, h, bottom_edge=True):
    surf, ctx = new_surface(w, h)
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(vgradient(0, h, [(0, c("wood_light")), (0.6, c("wood")), (1, c("wood_dark"))]))
    ctx.fill()
    ctx.set_source_rgba(*c("wood_dark", 0.25))
    ctx.set_line_width(1)
    for i in range(9):
        y = 8 + i * (h - 16) / 8.0
        ctx.move_to(0, y)
        for x in range(0, w + 40, 40):
            ctx.line_to(x, y + 2.5 * math.sin(x * 0.013 + i))
    ctx.stroke()
    edge_y = h - 4 if bottom_edge else 3
    ctx.rectangle(0, edge_y - 1.5, w, 3)
    ctx.set_source_rgba(*c("gold"))
    ctx.fill()
    return surf


def _top_bar():
    # The settings button stands 30 units above the bar's middle, so the bar is tall and its
    # lower part is a fringe that fades out over the room buttons.
    w, h = 960, 150
    surf, ctx = new_surface(w, h)
    wood = _wood_bar(w, 100, bottom_edge=True)
    ctx.set_source_surface(wood, 0, 0)
    ctx.paint()
    for i in range(0, w, 48):
        ctx.move_to(i, 100)
        ctx.line_to(i + 24, 118)
        ctx.line_to(i + 48, 100)
        ctx.close_path()
    ctx.set_source(vgradient(100, 118, [(0, c("wood_dark")), (1, c("wood_dark", 0.6))]))
    ctx.fill()
    ctx.rectangle(0, 100, w, 24)
    ctx.set_source(vgradient(100, 124, [(0, c("#000000", 0.25)), (1, c("#000000", 0.0))]))
    ctx.fill()
    return surf


def _self_info():
    surf, ctx = new_surface(960, 110)
    ctx.rectangle(0, 0, 960, 110)
    ctx.set_source(vgradient(0, 110, [(0, c("wood")), (0.25, c("wood_light")), (1, c("wood_dark"))]))
    ctx.fill()
    ctx.rectangle(0, 2, 960, 3)
    ctx.set_source_rgba(*c("gold"))
    ctx.fill()
    # A sunken plate behind the name and the gold.
    rounded_rect(ctx, 96, 18, 300, 78, 14)
    ctx.set_source_rgba(*c("wood_dark", 0.55))
    ctx.fill()
    return surf


def _title_words():
    surf, ctx = new_surface(280, 64)
    draw_text(ctx, "双扣", 118, 30, 50, c("gold_light"), weight=HEAVY, outline=c("wood_dark"), outline_w=3,
              fill=gold_text_fill(6, 56), spacing=6)
    draw_text(ctx, "QUILLMOOR", 232, 44, 14, c("cream"), weight=HEAVY, outline=c("wood_dark"),
              outline_w=1.5)
    return surf


def _gear_button(look):
    return round_button(56, "wood" if look == "normal" else "amber", "normal", icon_gear)


def home_sheet():
    return [
        ("top_bg_half.png", _top_bar()),
        ("table_zi.png", _title_words()),
        ("room_setting_normal.png", _gear_button("normal")),
        ("room_setting_press.png", _gear_button("press")),
        ("selfinfo_bg.png", _self_info()),
        ("room_award_normal.png", icon_button(76, 76, "red", "normal", icon_gift, "签到")),
        ("room_help_normal.png", icon_button(76, 76, "sky", "normal", icon_question, "帮助")),
    ]


def widgets_sheet():
    frames = []
    for name, caption, tone in (("game_pass", "不出", "red"), ("game_helper", "提示", "amber"),
                                ("game_throw", "出牌", "jade")):
        frames.append((f"{name}.png", button(120, 54, caption, tone, "normal")))
        frames.append((f"{name}dark.png", button(120, 54, caption, tone, "disabled")))
    frames += [
        ("game_start.png", button(180, 66, "开始", "jade", "normal", size=32)),
        ("game_startdark.png", button(180, 66, "开始", "jade", "pressed", size=32)),
        ("game_starticon.png", tag_picture(92, 44, "准备", "jade")),
        ("game_pass_tip.png", tag_picture(92, 44, "不出", "wood")),
        ("game_headframe.png", badge(120, 60)),
        ("game_quit.png", icon_button(72, 64, "red", "normal", icon_door, "退出")),
        ("game_quitlight.png", icon_button(72, 64, "red", "light", icon_door, "退出")),
        ("game_setting.png", icon_button(72, 64, "wood", "normal", icon_gear, "设置")),
        ("game_settinglight.png", icon_button(72, 64, "wood", "light", icon_gear, "设置")),
    ]
    return frames


def _result_board(won):
    """The result panel: the banner hangs from the top edge, so the board starts below it."""
    w, h = 720, 480
    surf, ctx = new_surface(w, h)
    top, bottom = ("#fff4dc", "#f0d9a8") if won else ("#eef1f4", "#cdd5de")
    rim = "wood" if won else "#6c7c8f"
    draw_board(ctx, 36, 70, w - 72, h - 80, top=top, bottom=bottom, rim=rim, radius=26)
    # A divider between the player's column and the other seats.
    ctx.move_to(w * 0.56, 150)
    ctx.line_to(w * 0.56, h - 130)
    ctx.set_source_rgba(*c("brown_soft", 0.5))
    ctx.set_line_width(2)
    ctx.stroke()
    ctx.move_to(60, h - 120)
    ctx.line_to(w - 60, h - 120)
    ctx.stroke()
    return surf


def result_sheet():
    frames = [
        ("game_result.png", _result_board(True)),
        ("game_result2.png", _result_board(False)),
        ("result_ok0.png", button(150, 56, "继续", "jade", "normal")),
        ("result_ok1.png", button(150, 56, "继续", "jade", "pressed")),
        ("show_normal.png", button(150, 56, "炫耀", "amber", "normal")),
        ("show_press.png", button(150, 56, "炫耀", "amber", "pressed")),
        ("winner.png", stamp(84, 48, "赢家", c("red"))),
    ]
    for won in (True, False):
        for kind in ("single", "couple", "standoff"):
            frames.append((f"{'win' if won else 'loss'}_{kind}.png", result_kind(won, kind)))
    return frames


def _slider_bar(w, h, filled):
    surf, ctx = new_surface(w, h)
    if filled:
        panel(ctx, 1, 2, w - 2, h - 4, (h - 4) / 2, c("#7fe0a8"), c("jade_dark"), border=c("jade_dark"),
              border_w=1.5, gloss=0.35)
    else:
        panel(ctx, 1, 2, w - 2, h - 4, (h - 4) / 2, c("wood_dark"), c("wood"), border=c("wood_dark"),
              border_w=1.5)
    return surf


def _thumb(size, glow):
    surf, ctx = new_surface(size, size)
    cx = cy = size / 2
    if glow:
        ctx.arc(cx, cy, size / 2, 0, 2 * math.pi)
        ctx.set_source(rgradient(cx, cy, size * 0.2, size / 2, [(0, c("gold_light", 0.9)),
                                                               (1, c("gold_light", 0.0))]))
        ctx.fill()
    r = 17 if size > 40 else size / 2 - 2
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.set_source(vgradient(cy - r, cy + r, [(0, c("paper")), (1, c("wood_pale"))]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*c("wood_dark"))
    ctx.set_line_width(2)
    ctx.stroke()
    ctx.arc(cx, cy, r * 0.35, 0, 2 * math.pi)
    ctx.set_source_rgba(*c("gold"))
    ctx.fill()
    return surf


def setting_sheet():
    return [
        ("settingboard.png", board(700, 420, title="设置")),
        ("sliderTrack.png", _slider_bar(300, 22, False)),
        ("sliderProcess.png", _slider_bar(300, 22, True)),
        ("sliderThumb.png", _thumb(38, False)),
        ("draglight.png", _thumb(46, True)),
        # The volume buttons are centred 20 beyond the slider's ends; drawn at the outer edge of
        # a wider frame, they clear the slider's thumb standing at either end.
        ("silence.png", round_icon(40, False, "normal", 84, "left")),
        ("silence3.png", round_icon(40, False, "disabled", 84, "left")),
        ("unsilence.png", round_icon(40, True, "normal", 84, "right")),
        ("unsilence3.png", round_icon(40, True, "disabled", 84, "right")),
        ("setting_unselected.png", checkbox(40, False)),
        ("setting_selected.png", checkbox(40, True)),
        ("setting_close.png", round_button(56, "red", "normal", icon_close)),
        ("setting_closelight.png", round_button(56, "red", "light", icon_close)),
    ]


def card_number_sheet():
    return [(f"card_{d}.png", digit_strip(str(d), 12, 18, 18, "white")) for d in range(10)]


def win_num_sheet():
    return [(f"ying_num_{d}.png", digit_strip(str(d), 26, 36, 34, "gold")) for d in range(10)]


def _top_corner():
    surf, ctx = new_surface(64, 64)
    ctx.move_to(0, 64)
    ctx.line_to(0, 10)
    ctx.curve_to(0, 4, 4, 0, 10, 0)
    ctx.line_to(64, 0)
    ctx.line_to(64, 64)
    ctx.close_path()
    ctx.set_source(vgradient(0, 64, [(0, c("wood_light")), (1, c("wood_dark"))]))
    ctx.fill()
    ctx.arc(24, 30, 12, 0, 2 * math.pi)
    ctx.set_source_rgba(*c("gold"))
    ctx.set_line_width(2.5)
    ctx.stroke()
    ctx.arc(24, 30, 5, 0, 2 * math.pi)
    ctx.fill()
    ctx.rectangle(0, 60, 64, 4)
    ctx.fill()
    return surf


def _top_line():
    surf, ctx = new_surface(16, 6)
    ctx.rectangle(0, 0, 16, 6)
    ctx.set_source(vgradient(0, 6, [(0, c("gold_light")), (1, c("gold_dark"))]))
    ctx.fill()
    return surf


def _scalable_frame(size, inner):
    surf, ctx = new_surface(size, size)
    rounded_rect(ctx, 1, 1, size - 2, size - 2, 22)
    ctx.set_source(vgradient(0, size, [(0, c("wood_light")), (1, c("wood_dark"))]))
    ctx.fill()
    rounded_rect(ctx, inner, inner, size - 2 * inner, size - 2 * inner, 12)
    ctx.set_source_rgba(*c("#2b1a0e", 0.88))
    ctx.fill_preserve()
    ctx.set_source_rgba(*c("gold", 0.8))
    ctx.set_line_width(2)
    ctx.stroke()
    return surf


def base_sheet():
    back = []
    for name, look in (("all_back_normal.png", "normal"), ("all_back_select.png", "pressed")):
        surf = button(104, 46, "", "wood", look)
        ctx = cairo.Context(surf)
        dy = 2 if look == "pressed" else 0
        icon_back(ctx, 26, 20 + dy, 22)
        draw_text(ctx, "返回", 66, 20 + dy, 20, c("white"), weight=HEAVY, outline=c("wood_dark"), outline_w=1.5)
        back.append((name, surf))
    return [
        ("all_topbase.png", _wood_bar(854, 64, bottom_edge=True)),
        ("all_topcorner.png", _top_corner()),
        ("all_topline.png", _top_line()),
        ("all_dialog2.png", _scalable_frame(124, 16)),
    ] + back


def sunshine_sheet():
    return [(f"zhuan_num{k:04d}.png", zhuan_num(k)) for k in range(1, 5)]


def win_animation_sheet():
    return [(f"win_num{k:04d}.png", win_num(k)) for k in range(1, 29)]


def loss_animation_sheet():
    return [(f"loss_num{k:02d}.png", loss_num(k)) for k in range(1, 17)]


def table_sheet():
    return [("yezi1.png", yezi())] + [(f"shuibo{k:04d}.png", shuibo(k)) for k in range(1, 13)]


def hua_sheet():
    return [(f"taohua{n}.png", taohua(n)) for n in range(1, 4)]


# In the order the game loads them at start-up.
SHEETS = [
    ("images/home/room_new.plist", home_sheet),
    ("images/game_widgets.plist", widgets_sheet),
    ("images/game_resultplane.plist", result_sheet),
    ("images/setting_dialog.plist", setting_sheet),
    ("images/card_number.plist", card_number_sheet),
    ("images/base_all.plist", base_sheet),
    ("images/sunshine_animation.plist", sunshine_sheet),
    ("images/win_animation.plist", win_animation_sheet),
    ("images/win_num.plist", win_num_sheet),
    ("images/loss_animation.plist", loss_animation_sheet),
    ("images/table/table.plist", table_sheet),
    ("images/hua.plist", hua_sheet),
]

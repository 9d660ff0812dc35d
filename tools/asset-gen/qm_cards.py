"""The card sheet: a 14 x 4 grid of 96 x 116 cells.

Columns: 0 ace, 1 two, 2..12 three..king, 13 jokers and backs.
Rows (top to bottom) hold one suit each; the game picks the row from the card's suit:
row 0 spades, row 1 hearts, row 2 clubs, row 3 diamonds. Column 13 holds the big joker
(row 0), the small joker (row 1) and two card backs (rows 2 and 3).

The rank and suit stand in the top-left corner inside the leftmost 26 pixels, because in a
27-card hand only a strip of about 28 pixels of each card shows.
"""

import math

from qm_draw import (HEAVY, c, draw_suit, draw_text, new_surface, panel, rounded_rect,
                     save_png, shade, star_path, vgradient, rgradient)

CELL_W, CELL_H = 96, 116
ROW_SUITS = ["spade", "heart", "club", "diamond"]
COLUMN_RANKS = ["A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"]

# Pip positions on a 96 x 116 face, as (x, y, upside-down) in the pip field.
_L, _M, _R = 43, 62, 81
_ROWS = {1: 24, 2: 41, 3: 58, 4: 75, 5: 92}
PIPS = {
    "2": [(_M, 24, 0), (_M, 92, 1)],
    "3": [(_M, 24, 0), (_M, 58, 0), (_M, 92, 1)],
    "4": [(_L, 24, 0), (_R, 24, 0), (_L, 92, 1), (_R, 92, 1)],
    "5": [(_L, 24, 0), (_R, 24, 0), (_M, 58, 0), (_L, 92, 1), (_R, 92, 1)],
    "6": [(_L, 24, 0), (_R, 24, 0), (_L, 58, 0), (_R, 58, 0), (_L, 92, 1), (_R, 92, 1)],
    "7": [(_L, 24, 0), (_R, 24, 0), (_M, 41, 0), (_L, 58, 0), (_R, 58, 0), (_L, 92, 1), (_R, 92, 1)],
    "8": [(_L, 24, 0), (_R, 24, 0), (_M, 41, 0), (_L, 58, 0), (_R, 58, 0), (_M, 75, 1), (_L, 92, 1),
          (_R, 92, 1)],
    "9": [(_L, 22, 0), (_R, 22, 0), (_L, 45, 0), (_R, 45, 0), (_M, 58, 0), (_L, 71, 1), (_R, 71, 1),
          (_L, 94, 1), (_R, 94, 1)],
    "10": [(_L, 22, 0), (_R, 22, 0), (_M, 34, 0), (_L, 45, 0), (_R, 45, 0), (_L, 71, 1), (_R, 71, 1),
           (_M, 82, 1), (_L, 94, 1), (_R, 94, 1)],
}


def suit_colour(suit):
    return c("card_red") if suit in ("heart", "diamond") else c("card_black")


def _card_base(ctx, x, y, face_top, face_bottom, border):
    panel(ctx, x + 1, y + 1, CELL_W - 2, CELL_H - 2, 8, face_top, face_bottom, border=border,
          border_w=1.2)


def _corner(ctx, x, y, rank, suit):
    col = suit_colour(suit)
    # The ten is squeezed so that it fits the same 24-pixel strip as every other rank.
    draw_text(ctx, rank, x + 15, y + 6, 27, col, weight=HEAVY, anchor=(0.5, 0.0), max_width=24)
    draw_suit(ctx, suit, x + 15, y + 50, 20, col)


def _face_card(ctx, x, y, rank, suit):
    col = suit_colour(suit)
    fx, fy, fw, fh = x + 35, y + 12, 54, 92
    # Framed panel in the suit's colour with a gold rim and a large letter.
    panel(ctx, fx, fy, fw, fh, 6, shade(col, 0.86), shade(col, 0.72), border=c("gold"), border_w=2)
    rounded_rect(ctx, fx + 4, fy + 4, fw - 8, fh - 8, 4)
    ctx.set_source_rgba(*shade(col, 0.2))
    ctx.set_line_width(1)
    ctx.stroke()
    # Emblem: a crown for the king, a flower for the queen, a feather for the jack.
    ex, ey = fx + fw / 2, fy + 22
    ctx.save()
    if rank == "K":
        ctx.move_to(ex - 16, ey + 8)
        ctx.line_to(ex - 16, ey - 6)
        ctx.line_to(ex - 8, ey + 1)
        ctx.line_to(ex, ey - 10)
        ctx.line_to(ex + 8, ey + 1)
        ctx.line_to(ex + 16, ey - 6)
        ctx.line_to(ex + 16, ey + 8)
        ctx.close_path()
        ctx.set_source(vgradient(ey - 10, ey + 8, [(0, c("gold_light")), (1, c("gold_dark"))]))
        ctx.fill()
    elif rank == "Q":
        for i in range(5):
            a = i * 2 * math.pi / 5 - math.pi / 2
            ctx.arc(ex + 7 * math.cos(a), ey + 7 * math.sin(a), 5.5, 0, 2 * math.pi)
            ctx.new_sub_path()
        ctx.set_source(vgradient(ey - 12, ey + 12, [(0, c("gold_light")), (1, c("gold_dark"))]))
        ctx.fill()
        ctx.arc(ex, ey, 4, 0, 2 * math.pi)
        ctx.set_source_rgba(*col)
        ctx.fill()
    else:
        ctx.move_to(ex - 12, ey + 10)
        ctx.curve_to(ex - 6, ey - 2, ex + 4, ey - 10, ex + 14, ey - 12)
        ctx.curve_to(ex + 10, ey - 2, ex + 2, ey + 6, ex - 12, ey + 10)
        ctx.close_path()
        ctx.set_source(vgradient(ey - 12, ey + 10, [(0, c("gold_light")), (1, c("gold_dark"))]))
        ctx.fill()
    ctx.restore()
    draw_text(ctx, rank, ex, fy + 60, 34, col, weight=HEAVY, anchor=(0.5, 0.5),
              outline=c("paper"), outline_w=1.5)
    draw_suit(ctx, suit, ex, fy + fh - 12, 14, col)


def draw_face(ctx, x, y, rank, suit):
    _card_base(ctx, x, y, c("paper"), c("cream"), c("#8d8270"))
    col = suit_colour(suit)
    if rank in PIPS:
        for (px, py, flip) in PIPS[rank]:
            draw_suit(ctx, suit, x + px, y + py, 17, col, flip=bool(flip))
    elif rank == "A":
        draw_suit(ctx, suit, x + 57, y + 62, 46, col)
        if suit == "spade":
            draw_suit(ctx, suit, x + 57, y + 62, 30, c("paper"))
            draw_suit(ctx, suit, x + 57, y + 62, 22, col)
    else:
        _face_card(ctx, x, y, rank, suit)
    _corner(ctx, x, y, rank, suit)


def draw_joker(ctx, x, y, big):
    if big:
        _card_base(ctx, x, y, c("#fff6e4"), c("#ffe3b0"), c("red_dark"))
        main, second = c("card_red"), c("gold")
    else:
        _card_base(ctx, x, y, c("#f3f4f6"), c("#d9dde3"), c("#3b3f48"))
        main, second = c("card_black"), c("#7b8594")
    # Corner: 大 or 小 (big or small) over the word JOKER read downwards, so that the narrow
    # strip of a covered joker still says which one it is.
    draw_text(ctx, "大" if big else "小", x + 15, y + 6, 23, main, weight=HEAVY, anchor=(0.5, 0.0))
    for i, ch in enumerate("JOKER"):
        draw_text(ctx, ch, x + 15, y + 38 + i * 14, 12, main, weight=HEAVY, anchor=(0.5, 0.0))
    # Centre: a jester's star over the Chinese name of the card.
    cx, cy = x + 58, y + 44
    star_path(ctx, cx, cy, 27, 12, points=5)
    ctx.set_source(rgradient(cx, cy - 6, 2, 30, [(0, shade(second, 0.5)), (1, second)]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*main)
    ctx.set_line_width(2)
    ctx.stroke()
    ctx.arc(cx, cy, 6, 0, 2 * math.pi)
    ctx.set_source_rgba(*main)
    ctx.fill()
    label = "大王" if big else "小王"
    draw_text(ctx, label, cx, y + 92, 22, main, weight=HEAVY, anchor=(0.5, 0.5))


def draw_back(ctx, x, y, tone):
    top, bottom = (c("felt_light"), c("felt_dark")) if tone == "green" else (c("red"), c("red_dark"))
    _card_base(ctx, x, y, c("paper"), c("cream"), c("#8d8270"))
    panel(ctx, x + 6, y + 6, CELL_W - 12, CELL_H - 12, 5, top, bottom, border=c("gold"), border_w=1.5)
    ctx.save()
    rounded_rect(ctx, x + 8, y + 8, CELL_W - 16, CELL_H - 16, 4)
    ctx.clip()
    ctx.set_source_rgba(*c("gold_light", 0.35))
    ctx.set_line_width(1)
    for k in range(-12, 14):
        ctx.move_to(x + k * 10, y)
        ctx.line_to(x + k * 10 + CELL_H, y + CELL_H)
        ctx.move_to(x + k * 10 + CELL_H, y)
        ctx.line_to(x + k * 10, y + CELL_H)
    ctx.stroke()
    ctx.restore()
    ctx.arc(x + CELL_W / 2, y + CELL_H / 2, 20, 0, 2 * math.pi)
    ctx.set_source_rgba(*shade(bottom, -0.2))
    ctx.fill_preserve()
    ctx.set_source_rgba(*c("gold"))
    ctx.set_line_width(2)
    ctx.stroke()
    draw_text(ctx, "Q", x + CELL_W / 2, y + CELL_H / 2, 26, c("gold_light"), weight=HEAVY)


def build_card_sheet(path):
    surf, ctx = new_surface(CELL_W * 14, CELL_H * 4)
    for row, suit in enumerate(ROW_SUITS):
        for col, rank in enumerate(COLUMN_RANKS):
            draw_face(ctx, col * CELL_W, row * CELL_H, rank, suit)
    draw_joker(ctx, 13 * CELL_W, 0, big=True)
    draw_joker(ctx, 13 * CELL_W, CELL_H, big=False)
    draw_back(ctx, 13 * CELL_W, 2 * CELL_H, "green")
    draw_back(ctx, 13 * CELL_W, 3 * CELL_H, "red")
    save_png(surf, path)
    return surf

"""Shelf packing of sprite frames into one texture, and the plist that describes them."""

import os
from xml.sax.saxutils import escape

from qm_draw import new_surface, save_png, unit_size

PAD = 2


def _shelves(sizes, order, width):
    rects = {}
    x, y, shelf_h = PAD, PAD, 0
    for name in order:
        w, h = sizes[name]
        if x + w + PAD > width:
            x, y = PAD, y + shelf_h + PAD
            shelf_h = 0
        rects[name] = (x, y, w, h)
        x += w + PAD
        shelf_h = max(shelf_h, h)
    return y + shelf_h + PAD, rects


def pack(frames, max_width=2048):
    """frames: list of (name, surface). Returns (width, height, {name: (x, y, w, h)}).

    Frames go onto shelves in order of decreasing height (ties by name, so the layout is
    stable). The sheet's width is the one, in steps of 4 from the widest frame up, that gives
    the smallest sheet: a sheet is held decoded in memory whole, so unused width costs as much
    as pictures do (the renderer needs no power-of-two sizes). Ties go to the squarer sheet.
    """
    sizes = {name: unit_size(s) for name, s in frames}
    order = sorted(sizes, key=lambda n: (-sizes[n][1], n))
    widest = max(w for w, _ in sizes.values()) + PAD * 2
    best = None
    for width in range(widest, max(widest, max_width) + 1, 4):
        height, rects = _shelves(sizes, order, width)
        key = (width * height, abs(width - height))
        if best is None or key < best[0]:
            best = (key, width, height, rects)
    _, width, height, rects = best
    return width, height, rects


def _plist(texture_name, width, height, rects):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
           '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
           '<plist version="1.0">', '<dict>', '    <key>frames</key>', '    <dict>']
    for name in sorted(rects):
        x, y, w, h = rects[name]
        out += [
            f'        <key>{escape(name)}</key>',
            '        <dict>',
            '            <key>frame</key>',
            f'            <string>{{{{{x},{y}}},{{{w},{h}}}}}</string>',
            '            <key>offset</key>',
            '            <string>{0,0}</string>',
            '            <key>rotated</key>',
            '            <false/>',
            '            <key>sourceColorRect</key>',
            f'            <string>{{{{0,0}},{{{w},{h}}}}}</string>',
            '            <key>sourceSize</key>',
            f'            <string>{{{w},{h}}}</string>',
            '        </dict>',
        ]
    out += ['    </dict>', '    <key>metadata</key>', '    <dict>',
            '        <key>format</key>', '        <integer>2</integer>',
            '        <key>realTextureFileName</key>', f'        <string>{escape(texture_name)}</string>',
            '        <key>size</key>', f'        <string>{{{width},{height}}}</string>',
            '        <key>textureFileName</key>', f'        <string>{escape(texture_name)}</string>',
            '    </dict>', '</dict>', '</plist>', '']
    return "\n".join(out)


def write_texture(out_dir, texture_rel, frames, width, height, rects):
    """Paints frames at rects (units) into one texture of width x height units, at the
    current pixel scale: a 2x texture of a sheet keeps the sheet's plist, every cell at twice
    its place."""
    surf, ctx = new_surface(width, height)
    by_name = dict(frames)
    for name, (x, y, w, h) in rects.items():
        ctx.set_source_surface(by_name[name], x, y)
        ctx.paint()
    save_png(surf, os.path.join(out_dir, texture_rel))


def write_sheet(out_dir, plist_rel, frames):
    """Packs frames and writes <plist_rel> with its texture next to it (same stem, .png).

    Returns (texture_rel, width, height, {name: (w, h)}).
    """
    names = [n for n, _ in frames]
    if len(set(names)) != len(names):
        raise ValueError(f"duplicate frame names in {plist_rel}")
    width, height, rects = pack(frames)
    texture_rel = os.path.splitext(plist_rel)[0] + ".png"
    write_texture(out_dir, texture_rel, frames, width, height, rects)
    with open(os.path.join(out_dir, plist_rel), "w", encoding="utf-8") as f:
        f.write(_plist(os.path.basename(texture_rel), width, height, rects))
    return texture_rel, width, height, {n: (r[2], r[3]) for n, r in rects.items()}

"""Shelf packing of sprite frames into one texture, and the plist that describes them."""

import os
from xml.sax.saxutils import escape

from qm_draw import new_surface, save_png, unit_size

PAD = 2


def _next_pow2(n):
    p = 1
    while p < n:
        p *= 2
    return p


def pack(frames, max_width=2048):
    """frames: list of (name, surface). Returns (width, height, {name: (x, y, w, h)}).

    Frames go onto shelves in order of decreasing height (ties by name, so the layout is
    stable); the sheet width is the smallest power of two that holds the widest frame and
    keeps the sheet roughly square.
    """
    sizes = {name: unit_size(s) for name, s in frames}
    area = sum((w + PAD) * (h + PAD) for w, h in sizes.values())
    widest = max(w for w, _ in sizes.values()) + PAD * 2
    width = max(_next_pow2(widest), 64)
    while width < max_width and width * width < area * 1.3:
        width *= 2
    order = sorted(sizes, key=lambda n: (-sizes[n][1], n))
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
    height = y + shelf_h + PAD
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

#!/usr/bin/python3
"""Generates every picture, sprite sheet and sound of Quillmoor, and the manifest.

    tools/asset-gen/generate.py --out assets [--contact-sheet docs/contact-sheet.png]
                                [--preview DIR] [--no-sound]

The output is deterministic as far as cairo, sox, espeak-ng and lame allow. Files that an
earlier run listed in the manifest but this run no longer makes are removed, so the folder
never keeps stale assets; nothing else in the output folder is touched.
"""

import argparse
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import qm_cards  # noqa: E402
import qm_fonts  # noqa: E402
import qm_pictures  # noqa: E402
import qm_preview  # noqa: E402
import qm_sheets  # noqa: E402
from qm_draw import save_png, set_pixel_scale  # noqa: E402
from qm_pack import pack, write_sheet, write_texture  # noqa: E402

MANIFEST = "manifest.txt"

# Pictures drawn large or with fine edges and text (cards, portraits, buttons, small panels,
# the digits) also get a variant at twice the pixels, which large windows load instead.
# Full-screen gradients, the notices' panel (a plain well under text drawn by the game) and the
# animations stay at one size: soft already, and the largest to hold.
HIDPI_FILES = {
    "images/card.png",
    "images/head/head_frame.png",
    "images/head/head_m_1.png",
    "images/head/head_m_2.png",
    "images/head/head_w_1.png",
    "images/head/head_w_2.png",
    "images/room_toolbar/game_menu_n.png",
    "images/room_toolbar/game_menu_s.png",
    "images/room_toolbar/game_set_bg.png",
    "images/navi_bottom/numBg.png",
    "images/navi_bottom/moneyIcon.png",
    "images/shot_not_role.png",
    "images/shiling.png",
    "images/table/table_scene/table_normal.png",
    "images/table/table_scene/table_select.png",
    "images/table/table_scene/table_lesscoin.png",
    "images/sign/orange_dialog_bg.png",
    "images/sign/back_btn_bg.png",
    "images/sign/green_btn.png",
    "images/sign/dialog_close.png",
    "images/sign/reward_item_bg.png",
    "images/sign/awarded.png",
    "images/over/short_green_btn.png",
    "images/over/short_red_btn.png",
    "images/grade_panel.png",
}
HIDPI_SHEETS = {
    "images/home/room_new.plist",
    "images/game_widgets.plist",
    "images/setting_dialog.plist",
    "images/card_number.plist",
    "images/base_all.plist",
    "images/win_num.plist",
    "images/table/table.plist",
}
HIDPI_SCALE = 2


def variant_name(rel, scale):
    """images/card.png -> images/card@2x.png"""
    stem, ext = os.path.splitext(rel)
    return f"{stem}@{scale}x{ext}"


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])


def previous_files(out_dir):
    path = os.path.join(out_dir, MANIFEST)
    files = set()
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            for line in f:
                parts = line.split()
                if len(parts) >= 2 and parts[0] == "file":
                    files.add(parts[1])
    return files


def _safe_rel(rel):
    # Only plain relative paths inside the output folder may be removed.
    norm = os.path.normpath(rel)
    return not (os.path.isabs(norm) or norm.startswith(".."))


def write_manifest(out_dir, files, sheets, variants):
    lines = ["# Quillmoor assets, written by tools/asset-gen/generate.py; do not edit.",
             "# file <path> <png|mp3|plist|otf|txt> [<width>x<height>]",
             "# sheet <plist> <texture>",
             "# frame <plist> <frame name> <width>x<height>",
             "# variant <picture> <picture at scale> <scale>"]
    for rel in sorted(files):
        kind = rel.rsplit(".", 1)[-1]
        if kind == "png":
            w, h = png_size(os.path.join(out_dir, rel))
            lines.append(f"file {rel} png {w}x{h}")
        else:
            lines.append(f"file {rel} {kind}")
    for plist, texture, frames in sheets:
        lines.append(f"sheet {plist} {texture}")
        for name in sorted(frames):
            w, h = frames[name]
            lines.append(f"frame {plist} {name} {w}x{h}")
    for base, scaled, scale in sorted(variants):
        lines.append(f"variant {base} {scaled} {scale}")
    with open(os.path.join(out_dir, MANIFEST), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def write_hidpi_variants(out, scale):
    """Draws the pictures of HIDPI_FILES and the textures of HIDPI_SHEETS again at scale.

    Returns [(picture, variant, scale)]. A sheet's variant is packed as the sheet is, in units,
    so the sheet's one plist describes both textures.
    """
    variants = []
    set_pixel_scale(scale)
    try:
        qm_cards.build_card_sheet(os.path.join(out, variant_name("images/card.png", scale)))
        variants.append(("images/card.png", variant_name("images/card.png", scale), scale))
        for rel, surf in qm_pictures.make_all():
            if rel in HIDPI_FILES:
                save_png(surf, os.path.join(out, variant_name(rel, scale)))
                variants.append((rel, variant_name(rel, scale), scale))
        for plist, build in qm_sheets.SHEETS:
            if plist not in HIDPI_SHEETS:
                continue
            frames = build()
            width, height, rects = pack(frames)
            texture = os.path.splitext(plist)[0] + ".png"
            write_texture(out, variant_name(texture, scale), frames, width, height, rects)
            variants.append((texture, variant_name(texture, scale), scale))
    finally:
        set_pixel_scale(1)
    missing = (HIDPI_FILES - {"images/card.png"}) - {v[0] for v in variants}
    if missing:
        raise ValueError(f"no such pictures to draw at {scale}x: {sorted(missing)}")
    return variants


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", required=True, help="output folder (the repository's assets/)")
    ap.add_argument("--contact-sheet", help="where to write the contact sheet PNG")
    ap.add_argument("--preview", help="folder for fan previews of the cards (not committed)")
    ap.add_argument("--no-sound", action="store_true", help="skip the sounds (keeps existing ones)")
    args = ap.parse_args(argv)

    out = os.path.abspath(args.out)
    os.makedirs(out, exist_ok=True)
    old = previous_files(out)
    files = set()

    card_surface = qm_cards.build_card_sheet(os.path.join(out, "images/card.png"))
    files.add("images/card.png")

    for rel, surf in qm_pictures.make_all():
        save_png(surf, os.path.join(out, rel))
        files.add(rel)

    sheets = []
    sheet_frames = {}
    for plist, build in qm_sheets.SHEETS:
        frames = build()
        texture, _, _, sizes = write_sheet(out, plist, frames)
        files.update((plist, texture))
        sheets.append((plist, texture, sizes))
        sheet_frames.update(dict(frames))

    files.update(qm_fonts.build(out, os.path.join(HERE, "..", "..", "src")))

    variants = write_hidpi_variants(out, HIDPI_SCALE)
    files.update(v[1] for v in variants)

    if args.no_sound:
        files.update(f for f in old if f.endswith(".mp3") and os.path.exists(os.path.join(out, f)))
    else:
        import qm_sounds
        files.update(qm_sounds.build_all(out))

    for rel in sorted(old - files):
        if _safe_rel(rel) and os.path.isfile(os.path.join(out, rel)):
            os.remove(os.path.join(out, rel))

    write_manifest(out, files, sheets, variants)

    if args.contact_sheet:
        qm_preview.contact_sheet(card_surface, sheet_frames, out, args.contact_sheet)
    if args.preview:
        qm_preview.fans(card_surface, args.preview)
    print(f"{len(files)} files, {sum(len(s[2]) for s in sheets)} frames in {len(sheets)} sheets")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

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
import qm_pictures  # noqa: E402
import qm_preview  # noqa: E402
import qm_sheets  # noqa: E402
from qm_draw import save_png  # noqa: E402
from qm_pack import write_sheet  # noqa: E402

MANIFEST = "manifest.txt"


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


def write_manifest(out_dir, files, sheets):
    lines = ["# Quillmoor assets, written by tools/asset-gen/generate.py; do not edit.",
             "# file <path> <png|mp3|plist> [<width>x<height>]",
             "# sheet <plist> <texture>",
             "# frame <plist> <frame name> <width>x<height>"]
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
    with open(os.path.join(out_dir, MANIFEST), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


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

    if args.no_sound:
        files.update(f for f in old if f.endswith(".mp3") and os.path.exists(os.path.join(out, f)))
    else:
        import qm_sounds
        files.update(qm_sounds.build_all(out))

    for rel in sorted(old - files):
        if _safe_rel(rel) and os.path.isfile(os.path.join(out, rel)):
            os.remove(os.path.join(out, rel))

    write_manifest(out, files, sheets)

    if args.contact_sheet:
        qm_preview.contact_sheet(card_surface, sheet_frames, out, args.contact_sheet)
    if args.preview:
        qm_preview.fans(card_surface, args.preview)
    print(f"{len(files)} files, {sum(len(s[2]) for s in sheets)} frames in {len(sheets)} sheets")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

"""The game's own cut of its Chinese typeface: Noto Sans CJK SC reduced to the characters the
game draws, with the font's licence beside it.

The whole face is a 19 MB collection of which the game shows a few hundred characters; laying
text out from it touches megabytes of its pages. The cut holds every character that appears in
a string of the game's sources, Latin letters, digits and the usual punctuation, with the
face's metrics and layout features unchanged, so text looks and measures as before. Text from
outside (a player's name) may hold characters the cut lacks: the game falls back to the
installed face for those.
"""

import os
import re

from fontTools import subset
from fontTools.ttLib import TTCollection

FACE_FILE = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
FACE_FAMILY = "Noto Sans CJK SC"
LICENCE_SOURCE = "/usr/share/doc/fonts-noto-cjk/copyright"
FONT_REL = "fonts/QuillmoorCJK-Regular.otf"
LICENCE_REL = "fonts/QuillmoorCJK-LICENSE.txt"

# Always in the cut: printable ASCII and Latin-1, general punctuation, CJK symbols and
# punctuation, full-width forms.
BASE_RANGES = [(0x20, 0x7E), (0xA0, 0xFF), (0x2000, 0x206F), (0x3000, 0x303F), (0xFF00, 0xFFEF)]
STRING_LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def characters_drawn(source_root):
    """Every character above the Latin ranges in a string literal of the game's sources."""
    found = set()
    for folder, _, files in sorted(os.walk(source_root)):
        for name in sorted(files):
            if not name.endswith((".cpp", ".h")):
                continue
            with open(os.path.join(folder, name), encoding="utf-8") as f:
                for literal in STRING_LITERAL.findall(f.read()):
                    found.update(ch for ch in literal if ord(ch) > 0xFF)
    return found


def _face_index():
    collection = TTCollection(FACE_FILE, lazy=True)
    for index, font in enumerate(collection.fonts):
        if font["name"].getDebugName(1) == FACE_FAMILY:
            return index
    raise ValueError(f"{FACE_FAMILY} is not in {FACE_FILE}")


def _licence_text():
    """The face's copyright line and its SIL Open Font License, from the Debian package."""
    with open(LICENCE_SOURCE, encoding="utf-8") as f:
        lines = f.read().split("\n")
    start = len(lines) - 1 - lines[::-1].index("License: SIL-1.1")  # the stanza, not the mention
    body = []
    for line in lines[start + 1:]:
        if not line.startswith(" "):
            break
        body.append("" if line.strip() == "." else line[1:])
    head = ["Noto Sans CJK SC, cut to the characters Quillmoor draws (tools/asset-gen/qm_fonts.py).",
            "Copyright: 2010-2012, Google Corporation", "License: SIL Open Font License 1.1", ""]
    return "\n".join(head + body).rstrip() + "\n"


def build(out_dir, source_root):
    """Writes the cut and its licence; returns their paths relative to out_dir."""
    unicodes = set(characters_drawn(source_root))
    for first, last in BASE_RANGES:
        unicodes.update(chr(c) for c in range(first, last + 1))
    options = subset.Options()
    options.font_number = _face_index()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.glyph_names = False
    font = subset.load_font(FACE_FILE, options, dontLoadGlyphNames=True)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(ord(ch) for ch in unicodes))
    subsetter.subset(font)
    path = os.path.join(out_dir, FONT_REL)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    subset.save_font(font, path, options)
    with open(os.path.join(out_dir, LICENCE_REL), "w", encoding="utf-8") as f:
        f.write(_licence_text())
    return [FONT_REL, LICENCE_REL]

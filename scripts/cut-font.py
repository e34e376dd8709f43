#!/usr/bin/env python3
"""Cuts a face to the characters the game draws, for embedding:

    cut-font.py FACE.ttf UNICODES OUT.ttf

UNICODES is fontTools' list (U+0020-007E,U+00A0-00FF,...). The outlines, advances and kerning stay; the hinting no
renderer of ours reads goes. The lowercase l is drawn with the face's own tailed alternate: the plain one is a bare
bar, the same as the capital I at any size a phone shows, and "lvl." read as "Ivl." The alternate has the plain
one's advance, so no text is measured any differently.
"""
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

TAILED_L = "l.alt"


def main():
    if len(sys.argv) != 4:
        print("usage: cut-font.py FACE.ttf UNICODES OUT.ttf", file=sys.stderr)
        return 2
    source, unicodes, target = sys.argv[1:]
    font = TTFont(source)
    if TAILED_L not in font.getGlyphOrder():
        print("cut-font: %s has no %s, the tailed l the game draws; use DejaVu Sans from Debian's fonts-dejavu-core"
              % (source, TAILED_L), file=sys.stderr)
        return 1
    metrics = font["hmtx"].metrics
    if metrics[TAILED_L][0] != metrics["l"][0]:
        print("cut-font: %s's %s is not as wide as its l, so texts would be measured differently; use DejaVu Sans "
              "from Debian's fonts-dejavu-core" % (source, TAILED_L), file=sys.stderr)
        return 1
    for table in font["cmap"].tables:
        if table.isUnicode() and table.cmap.get(ord("l")) == "l":
            table.cmap[ord("l")] = TAILED_L
    options = subset.Options()
    options.layout_features = ["kern"]
    options.hinting = False
    options.drop_tables += ["GSUB", "MATH", "FFTM"]
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 13, 14]
    cutter = subset.Subsetter(options)
    cutter.populate(unicodes=subset.parse_unicodes(unicodes))
    cutter.subset(font)
    font.save(target)
    return 0


if __name__ == "__main__":
    sys.exit(main())

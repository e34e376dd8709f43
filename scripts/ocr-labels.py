#!/usr/bin/env python3
"""Reads every text of the contrast test's frames back with tesseract, one label at a time.

    CORVALEN_CONTRAST_SHOTS=DIR build/ci/tests/corvalen_e2e_tests --gtest_filter='EveryShape/TextContrastTest.Every*'
    scripts/ocr-labels.py DIR [FILTER]

Prints each label's text and what tesseract read from its crop, and how many were read exactly. A check for the
eye, not a test: it needs tesseract, and skips (exit 0) where there is none. FILTER keeps the frames whose name
holds it (540x960, say). Texts that are numbers alone and labels without letters are skipped: the game writes
sums and counts that change from run to run.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile


def read_ppm(path):
    data = subprocess.run(["convert", path, "ppm:-"], check=True, capture_output=True).stdout
    fields = []
    at = 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at)
            continue
        start = at
        while not data[at:at + 1].isspace():
            at += 1
        fields.append(data[start:at])
    at += 1
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[at:at + width * height * 3]


def crop(image, x, y, w, h, pad, out):
    width, height, pixels = image
    x0, y0 = max(0, x - pad), max(0, y - pad)
    x1, y1 = min(width, x + w + pad), min(height, y + h + pad)
    rows = [pixels[(row * width + x0) * 3:(row * width + x1) * 3] for row in range(y0, y1)]
    with open(out, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (x1 - x0, y1 - y0))
        f.write(b"".join(rows))


# A crop holds a little of what frames its text, a button's rounded ends or a window's edge, which tesseract may
# read as a bracket or a bar: such marks at either end count only where the text has them there.
FRAME_MARKS = "()[]{}|;:,.!'\"‘’“”"


def trimmed(got, text):
    while got and got[0] in FRAME_MARKS and not text.startswith(got[0]):
        got = got[1:].lstrip()
    while got and got[-1] in FRAME_MARKS and not text.endswith(got[-1]):
        got = got[:-1].rstrip()
    return got


def plain(text):
    return re.sub(r"<[^>]*>", "", text).strip()


def main():
    if shutil.which("tesseract") is None:
        print("ocr-labels: no tesseract here (apt-get install tesseract-ocr); skipped")
        return 0
    if len(sys.argv) < 2:
        print("usage: scripts/ocr-labels.py SHOTS_DIR [FILTER]", file=sys.stderr)
        return 2
    folder = sys.argv[1]
    keep = sys.argv[2] if len(sys.argv) > 2 else ""
    read = total = 0
    seen = set()
    with tempfile.TemporaryDirectory() as scratch:
        for name in sorted(os.listdir(folder)):
            if not name.endswith(".labels") or keep not in name:
                continue
            frame = name[: -len(".labels")]
            image = read_ppm(os.path.join(folder, frame + ".png"))
            size = re.search(r"\d+x\d+", frame).group(0)
            for line in open(os.path.join(folder, name), encoding="utf-8"):
                parts = line.rstrip("\n").split("\t")
                if len(parts) < 6:
                    continue
                label, x, y, w, h, text = parts[0], *map(int, parts[1:5]), plain(parts[5])
                if not re.search(r"[A-Za-z]", text) or (size, label, text) in seen:
                    continue
                seen.add((size, label, text))
                out = os.path.join(scratch, "crop.ppm")
                crop(image, x, y, w, h, 3, out)
                lines = text.split("\\n")
                text = " ".join(" ".join(lines).split())
                # A line, or a block for a text the label wraps or that mixes sizes; the closer reading counts. A
                # lone character is read as a word of one letter: as a line, tesseract's line reader may take the
                # rim round the glyph for a second one, and its single-character mode reads no better.
                for mode in ("8",) if len(text) == 1 else ("7", "6"):
                    got = subprocess.run(["tesseract", out, "-", "--psm", mode], capture_output=True,
                                         text=True).stdout
                    got = trimmed(" ".join(got.split()), text)
                    # Runs the label sets on lines of their own are listed without a break between them, so
                    # spaces do not count; nor does the case of a lone letter, which no reader can tell.
                    ok = got.replace(" ", "") == text.replace(" ", "") or (len(text) == 1 and got.lower() == text.lower())
                    if ok:
                        break
                total += 1
                read += 1 if ok else 0
                print("%s %-9s %-24s %-28s -> %s" % ("ok  " if ok else "MISS", size, label, text, got))
    print("read exactly: %d of %d" % (read, total))
    return 0


if __name__ == "__main__":
    sys.exit(main())

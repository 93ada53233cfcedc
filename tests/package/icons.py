#!/usr/bin/python3
"""Checks the icons a package installs: the SVG and every PNG size are the
same picture, black shapes with a white rim on a transparent background, so
that the icon shows on a dark panel as on a light one.

The SVG is the reference: its shapes, painted in order, give the colour at
any point of its 32 x 32 view box. The 32 px icon is that colour at each
pixel's centre, exactly; a larger icon is, at each pixel the picture covers
in one colour, exactly that colour, and at the pixels an edge crosses, as
opaque as the share of the pixel the shapes cover.

Usage: icons.py <hicolor folder>
"""
import sys
import xml.etree.ElementTree as ET

from PIL import Image

hicolor = sys.argv[1]
failures = []
COLOURS = {"#000000": (0, 0, 0, 255), "#ffffff": (255, 255, 255, 255)}
NONE = (0, 0, 0, 0)


def check(ok, what):
    if not ok:
        failures.append(what)
    return ok


# The reference: the SVG's shapes.
path = f"{hicolor}/scalable/apps/vimbra.svg"
root = ET.parse(path).getroot()
ns = "{http://www.w3.org/2000/svg}"
check(root.tag == ns + "svg", f"{path}: not an SVG document")
check(root.get("viewBox") == "0 0 32 32", f"{path}: view box {root.get('viewBox')}")
shapes = []
for shape in root:
    colour = COLOURS.get(shape.get("fill", "").lower())
    if not check(colour is not None, f"{path}: a shape filled {shape.get('fill')}, not black or white"):
        continue
    if shape.tag == ns + "rect":
        x0, y0 = float(shape.get("x", 0)), float(shape.get("y", 0))
        x1, y1 = x0 + float(shape.get("width")), y0 + float(shape.get("height"))
        shapes.append((lambda x, y, x0=x0, y0=y0, x1=x1, y1=y1: x0 <= x < x1 and y0 <= y < y1,
                       # a square a0..a1 x b0..b1: all inside, all outside, or neither
                       lambda a0, b0, a1, b1, x0=x0, y0=y0, x1=x1, y1=y1:
                           "in" if x0 <= a0 and a1 <= x1 and y0 <= b0 and b1 <= y1 else
                           "out" if a1 <= x0 or x1 <= a0 or b1 <= y0 or y1 <= b0 else "part",
                       colour))
    elif shape.tag == ns + "circle":
        cx, cy, r = (float(shape.get(k)) for k in ("cx", "cy", "r"))
        shapes.append((lambda x, y, cx=cx, cy=cy, r=r: (x - cx) ** 2 + (y - cy) ** 2 <= r * r,
                       lambda a0, b0, a1, b1, cx=cx, cy=cy, r=r:
                           "in" if max((a - cx) ** 2 for a in (a0, a1)) + max((b - cy) ** 2 for b in (b0, b1)) <= r * r else
                           "out" if (max(a0 - cx, 0, cx - a1) ** 2 + max(b0 - cy, 0, cy - b1) ** 2) >= r * r else "part",
                       colour))
    else:
        failures.append(f"{path}: unexpected <{shape.tag}>")


def paint(x, y):
    """The colour at a point of the view box: the last shape there, or none."""
    for inside, _, colour in reversed(shapes):
        if inside(x, y):
            return colour
    return NONE


def square(a0, b0, a1, b1):
    """The colour of a square of the view box, or None when edges cross it."""
    for _, where, colour in reversed(shapes):
        w = where(a0, b0, a1, b1)
        if w == "in":
            return colour
        if w == "part":
            return None
    return NONE


centres = [[paint(x + 0.5, y + 0.5) for x in range(32)] for y in range(32)]
flat = [c for row in centres for c in row]
check(flat.count(NONE) >= 32 * 32 // 4, f"{path}: hardly any transparent background")
check(centres[0][0] == NONE and centres[0][31] == NONE, f"{path}: the top corners are not transparent")
check(flat.count(COLOURS["#000000"]) and flat.count(COLOURS["#ffffff"]), f"{path}: not black and white")
# Every black pixel has a white or black neighbour on each side, never the
# background: the rim keeps black off a dark panel.
for y in range(32):
    for x in range(32):
        if centres[y][x] == COLOURS["#000000"]:
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                nx, ny = x + dx, y + dy
                if 0 <= nx < 32 and 0 <= ny < 32:
                    check(centres[ny][nx] != NONE, f"{path}: black pixel {x},{y} meets the background")


def pixels(path, size):
    image = Image.open(path)
    check(image.mode in ("RGBA", "LA") or "transparency" in image.info, f"{path}: no transparency ({image.mode})")
    check(image.size == (size, size), f"{path}: {image.size[0]} x {image.size[1]}, not {size} x {size}")
    image = image.convert("RGBA")
    return image.load() if image.size == (size, size) else None


# The 32 px icon, the program's window icon too: crisp, the colour at each
# pixel's centre.
path = f"{hicolor}/32x32/apps/vimbra.png"
px = pixels(path, 32)
if px:
    wrong = [(x, y) for y in range(32) for x in range(32)
             if (px[x, y] if px[x, y][3] else NONE) != centres[y][x]]
    check(not wrong, f"{path}: differs from the SVG at {wrong[:8]}")

# Larger sizes: a pixel wholly in one colour of the SVG is that colour; one
# an edge crosses is as opaque as the shapes cover it (sampled 4 x 4).
n = 4
for size in (48, 64, 128):
    path = f"{hicolor}/{size}x{size}/apps/vimbra.png"
    px = pixels(path, size)
    if not px:
        continue
    unit = 32 / size
    wrong, smoothed = [], 0
    for y in range(size):
        for x in range(size):
            got = px[x, y] if px[x, y][3] else NONE
            whole = square(x * unit, y * unit, (x + 1) * unit, (y + 1) * unit)
            if whole is not None:
                if got != whole:
                    wrong.append((x, y))
            else:
                smoothed += 1
                samples = [paint((x + (i + 0.5) / n) * unit, (y + (j + 0.5) / n) * unit)
                           for j in range(n) for i in range(n)]
                coverage = 255 * sum(s != NONE for s in samples) / len(samples)
                if abs(got[3] - coverage) > 48 or len(set(got[:3])) != 1:
                    wrong.append((x, y))
    check(not wrong, f"{path}: differs from the SVG at {wrong[:8]}")
    check(smoothed > 0, f"{path}: no edge is smoothed")

for f in failures[:20]:
    print(f)
if failures:
    sys.exit(1)
print("icons: 32, 48, 64, 128 and SVG are the same picture, on a transparent background")

#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the program's small bitmaps and the click sound. Run once after changing a shape:
    python3 Source/Images/make_images.py
The outputs are committed; the build only compiles them in (quillo.qrc). The icons and button
strips are drawn a second time at twice the size from the same shapes (NAME@2x.png), for
screens with two device pixels per logical pixel."""
import colorsys
import math
import os
import re
import struct
import wave
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SS = 4  # supersampling factor per axis
SCALE = 1  # pixels per unit of the shapes' coordinates


class Canvas:
    def __init__(self, w, h, bg=(0, 0, 0, 0)):
        self.scale = SCALE
        w, h = w * SCALE, h * SCALE
        self.w, self.h = w, h
        self.px = [[list(bg) for _ in range(w)] for _ in range(h)]

    def blend(self, x, y, rgba, cover):
        if not (0 <= x < self.w and 0 <= y < self.h) or cover <= 0:
            return
        r, g, b, a = rgba
        a = a / 255.0 * cover
        d = self.px[y][x]
        da = d[3] / 255.0
        oa = a + da * (1 - a)
        if oa <= 0:
            return
        for i, c in enumerate((r, g, b)):
            d[i] = round((c * a + d[i] * da * (1 - a)) / oa)
        d[3] = round(oa * 255)

    def shape(self, inside, rgba):
        """Fills every pixel by the share of its subsamples for which inside(x, y) holds."""
        s = self.scale
        for y in range(self.h):
            for x in range(self.w):
                n = 0
                for sy in range(SS):
                    for sx in range(SS):
                        if inside((x + (sx + 0.5) / SS) / s, (y + (sy + 0.5) / SS) / s):
                            n += 1
                if n:
                    self.blend(x, y, rgba, n / (SS * SS))

    def polygon(self, pts, rgba):
        def inside(px, py):
            c = False
            j = len(pts) - 1
            for i in range(len(pts)):
                xi, yi = pts[i]
                xj, yj = pts[j]
                if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
                    c = not c
                j = i
            return c
        self.shape(inside, rgba)

    def rect(self, x0, y0, x1, y1, rgba):
        self.shape(lambda x, y: x0 <= x < x1 and y0 <= y < y1, rgba)

    def ellipse(self, cx, cy, rx, ry, rgba):
        self.shape(lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1, rgba)

    def line(self, x0, y0, x1, y1, width, rgba):
        dx, dy = x1 - x0, y1 - y0
        ln = math.hypot(dx, dy)

        def inside(px, py):
            t = max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / (ln * ln)))
            return math.hypot(px - (x0 + t * dx), py - (y0 + t * dy)) <= width / 2
        self.shape(inside, rgba)

    def blit(self, other, ox, oy):
        ox, oy = ox * self.scale, oy * self.scale
        for y in range(other.h):
            for x in range(other.w):
                r, g, b, a = other.px[y][x]
                self.blend(ox + x, oy + y, (r, g, b, 255), a / 255.0)

    def save(self, name):
        raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in self.px)

        def chunk(tag, data):
            c = struct.pack(">I", len(data)) + tag + data
            return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
        with open(os.path.join(HERE, name), "wb") as f:
            f.write(png)


WHITE = (255, 255, 255, 255)


def hourglass():
    c = Canvas(32, 32, WHITE)
    frame = (92, 64, 38, 255)
    glass = (214, 232, 246, 255)
    sand = (230, 176, 60, 255)
    c.polygon([(9, 5), (23, 5), (17, 16), (23, 27), (9, 27), (15, 16)], glass)
    c.polygon([(11.5, 8.5), (20.5, 8.5), (16, 15)], sand)
    c.polygon([(16, 20), (21, 26), (11, 26)], sand)
    c.line(16, 15, 16, 22, 1, sand)
    for pts in ([(9, 5), (15, 16)], [(23, 5), (17, 16)], [(15, 16), (9, 27)], [(17, 16), (23, 27)]):
        c.line(pts[0][0], pts[0][1], pts[1][0], pts[1][1], 1.2, (70, 90, 110, 255))
    c.rect(6, 3, 26, 6, frame)
    c.rect(6, 26, 26, 29, frame)
    return c


def red_cross():
    c = Canvas(32, 32, WHITE)
    red = (210, 24, 24, 255)
    c.line(7, 7, 25, 25, 4.5, red)
    c.line(25, 7, 7, 25, 4.5, red)
    return c


def progress_picture():
    c = Canvas(32, 32)
    c.rect(3, 7, 29, 27, (60, 70, 90, 255))
    c.rect(4, 8, 28, 26, (250, 250, 250, 255))
    c.rect(6, 10, 26, 21, (120, 170, 220, 255))
    c.polygon([(6, 21), (12, 14), (17, 19), (20, 16), (26, 21)], (70, 140, 70, 255))
    c.ellipse(21.5, 13.5, 2, 2, (250, 220, 90, 255))
    for i, col in enumerate([(40, 150, 60, 255)] * 3 + [(200, 200, 200, 255)] * 2):
        c.rect(7 + i * 4, 23, 10 + i * 4, 25, col)
    return c


def album_icon(cover, mark):
    c = Canvas(16, 16)
    c.rect(2, 1, 14, 15, (40, 40, 40, 255))
    c.rect(3, 2, 13, 14, cover)
    c.rect(3, 2, 5, 14, tuple(max(0, v - 50) for v in cover[:3]) + (255,))
    mark(c)
    return c


def person(c, x, y, col):
    c.ellipse(x, y, 1.4, 1.4, col)
    c.polygon([(x - 2, y + 5), (x - 1.6, y + 2), (x + 1.6, y + 2), (x + 2, y + 5)], col)


def mark_personal(c):
    person(c, 9.5, 5.5, WHITE)


def mark_family(c):
    person(c, 8, 5.5, WHITE)
    person(c, 11.5, 7, (255, 236, 170, 255))


def mark_holiday(c):
    c.ellipse(9.5, 6, 2.5, 2.5, (255, 214, 60, 255))
    c.rect(5, 10, 13, 13, (90, 160, 230, 255))


def mark_work(c):
    c.rect(6, 6, 13, 12, (110, 70, 40, 255))
    c.rect(8, 4.5, 11, 6, (110, 70, 40, 255))
    c.rect(6, 8, 13, 9, (200, 160, 110, 255))


def mark_private(c):
    c.rect(6.5, 8, 12.5, 13, (240, 200, 60, 255))
    c.shape(lambda x, y: 1.4 <= math.hypot(x - 9.5, y - 8) <= 2.6 and y <= 8, (230, 230, 230, 255))
    c.rect(9, 10, 10, 12, (90, 60, 10, 255))


def arrow_strip(direction):
    """Four 16 x 16 frames: disabled, normal, mouse over, pressed."""
    strip = Canvas(64, 16)
    looks = [
        ((225, 225, 225, 255), (170, 170, 170, 255), (160, 160, 160, 255)),
        ((236, 240, 248, 255), (120, 140, 170, 255), (40, 70, 130, 255)),
        ((214, 228, 250, 255), (70, 110, 180, 255), (20, 60, 150, 255)),
        ((176, 200, 236, 255), (50, 80, 140, 255), (10, 40, 110, 255)),
    ]
    for i, (face, edge, arrow) in enumerate(looks):
        f = Canvas(16, 16)
        f.ellipse(8, 8, 7.5, 7.5, edge)
        f.ellipse(8, 8, 6.5, 6.5, face)
        off = 0.5 if i == 3 else 0
        if direction == "left":
            pts = [(10 + off, 4 + off), (10 + off, 12 + off), (5 + off, 8 + off)]
        else:
            pts = [(6 + off, 4 + off), (6 + off, 12 + off), (11 + off, 8 + off)]
        f.polygon(pts, arrow)
        strip.blit(f, i * 16, 0)
    return strip


# Toolbar images of the main window, 24 x 24 on a transparent ground.
INK = (50, 62, 84, 255)
RED = (206, 40, 36, 255)


def photo(c, x0, y0, x1, y1):
    c.rect(x0, y0, x1, y1, (90, 100, 120, 255))
    c.rect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, WHITE)
    c.rect(x0 + 2, y0 + 2, x1 - 2, y1 - 2, (130, 180, 228, 255))
    c.polygon([(x0 + 2, y1 - 2), (x0 + 6, y1 - 7), (x0 + 9, y1 - 4), (x0 + 12, y1 - 6.5),
               (x1 - 2, y1 - 2)], (70, 140, 70, 255))
    c.ellipse(x1 - 5, y0 + 5, 1.6, 1.6, (250, 220, 90, 255))


def album(c, cover):
    c.rect(3, 2, 18, 22, (40, 40, 40, 255))
    c.rect(4, 3, 17, 21, cover)
    c.rect(4, 3, 7, 21, tuple(max(0, v - 50) for v in cover[:3]) + (255,))
    c.rect(9, 7, 15, 12, (255, 255, 255, 200))


def cross(c, x, y, r, col):
    c.line(x - r, y - r, x + r, y + r, 2.6, col)
    c.line(x + r, y - r, x - r, y + r, 2.6, col)


def tool_delete():
    c = Canvas(24, 24)
    photo(c, 2, 3, 19, 17)
    cross(c, 17, 17, 4, RED)
    return c


def tool_rename():
    c = Canvas(24, 24)
    c.rect(2, 7, 22, 17, (90, 100, 120, 255))
    c.rect(3, 8, 21, 16, WHITE)
    for x in (5, 8.5, 12):
        c.rect(x, 10.5, x + 2.5, 13.5, INK)
    c.rect(16, 5, 17, 19, INK)
    c.rect(14, 4, 19, 5, INK)
    c.rect(14, 19, 19, 20, INK)
    return c


def tool_view():
    c = Canvas(24, 24)
    photo(c, 1, 2, 17, 15)
    c.shape(lambda x, y: 3.2 <= math.hypot(x - 14, y - 14) <= 5, INK)
    c.ellipse(14, 14, 3.2, 3.2, (220, 236, 250, 200))
    c.line(17.5, 17.5, 22, 22, 2.8, INK)
    return c


def tool_new_album():
    c = Canvas(24, 24)
    album(c, (70, 120, 200, 255))
    green = (40, 150, 60, 255)
    c.ellipse(17.5, 17.5, 5.5, 5.5, WHITE)
    c.ellipse(17.5, 17.5, 4.6, 4.6, green)
    c.rect(15, 16.7, 20, 18.3, WHITE)
    c.rect(16.7, 15, 18.3, 20, WHITE)
    return c


def tool_delete_album():
    c = Canvas(24, 24)
    album(c, (70, 120, 200, 255))
    cross(c, 17.5, 17.5, 4, RED)
    return c


def tool_web_page():
    c = Canvas(24, 24)
    blue = (60, 120, 200, 255)
    c.ellipse(12, 12, 10, 10, blue)
    c.ellipse(12, 12, 9, 9, (200, 226, 250, 255))
    c.shape(lambda x, y: abs(math.hypot((x - 12) / 4.5, (y - 12) / 9) - 1) < 0.12, blue)
    c.rect(11.4, 3, 12.6, 21, blue)
    c.rect(3, 11.4, 21, 12.6, blue)
    c.rect(5, 7, 19, 8, blue)
    c.rect(5, 16, 19, 17, blue)
    return c


def tool_email():
    c = Canvas(24, 24)
    c.rect(2, 5, 22, 19, (90, 100, 120, 255))
    c.rect(3, 6, 21, 18, (252, 248, 232, 255))
    c.line(3, 6, 12, 13, 1.2, (90, 100, 120, 255))
    c.line(21, 6, 12, 13, 1.2, (90, 100, 120, 255))
    c.line(3, 18, 9.5, 11.5, 1, (150, 150, 150, 255))
    c.line(21, 18, 14.5, 11.5, 1, (150, 150, 150, 255))
    return c


def dark_palette_svgs():
    """The viewer's toolbar pictures and the resize dialog's chain for a dark palette
    (viewer_NN_dark.svg, viewer_info_dark.svg, chain_dark.svg): the same drawings with each
    colour's lightness mirrored, as the program carries its colours to a dark palette
    (controls/palette_colours.h)."""
    def mirrored(match):
        c = match.group(0)
        r, g, b = (int(c[i:i + 2], 16) / 255 for i in (1, 3, 5))
        h, l, s = colorsys.rgb_to_hls(r, g, b)
        return "#%02x%02x%02x" % tuple(round(v * 255) for v in colorsys.hls_to_rgb(h, 1 - l, s))
    for name in sorted(os.listdir(HERE)):
        m = re.fullmatch(r"(viewer_(?:\d\d|info)|chain)\.svg", name)
        if not m:
            continue
        with open(os.path.join(HERE, name)) as f:
            text = re.sub(r"#[0-9a-fA-F]{6}\b", mirrored, f.read())
        with open(os.path.join(HERE, m.group(1) + "_dark.svg"), "w") as f:
            f.write(text)


def click_sound(name):
    rate = 22050
    n = int(rate * 0.03)
    frames = bytearray()
    for i in range(n):
        t = i / rate
        v = math.sin(2 * math.pi * 1800 * t) * math.exp(-t * 220) * 0.6
        frames += struct.pack("<h", int(v * 32767))
    with wave.open(os.path.join(HERE, name), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(bytes(frames))


def icons_and_strips(suffix):
    hourglass().save("hourglass" + suffix + ".png")
    red_cross().save("red_cross" + suffix + ".png")
    progress_picture().save("progress" + suffix + ".png")
    for name, cover, mark in [
        ("album_personal", (70, 120, 200, 255), mark_personal),
        ("album_family", (60, 160, 90, 255), mark_family),
        ("album_holiday", (240, 140, 40, 255), mark_holiday),
        ("album_work", (150, 150, 160, 255), mark_work),
        ("album_private", (180, 50, 60, 255), mark_private),
    ]:
        album_icon(cover, mark).save(name + suffix + ".png")
    arrow_strip("left").save("arrow_left" + suffix + ".png")
    arrow_strip("right").save("arrow_right" + suffix + ".png")
    for name, draw in [
        ("tool_delete", tool_delete),
        ("tool_rename", tool_rename),
        ("tool_view", tool_view),
        ("tool_new_album", tool_new_album),
        ("tool_delete_album", tool_delete_album),
        ("tool_web_page", tool_web_page),
        ("tool_email", tool_email),
    ]:
        draw().save(name + suffix + ".png")


if __name__ == "__main__":
    icons_and_strips("")
    SCALE = 2
    icons_and_strips("@2x")
    dark_palette_svgs()
    click_sound("click.wav")

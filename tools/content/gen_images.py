#!/usr/bin/env python3
"""Writes the default set's images into a bundle folder: PNG files (RGBA, 8 bits) in solid colours,
each crossed by its own pattern so pixel tests can tell them apart, and the sprite sheets of the
effects as property lists beside their sheet image. The same input always gives the same bytes."""

import argparse
import hashlib
import os
import plistlib
import struct
import zlib

from bundle_files import write_if_changed

# name -> (width, height); the colour and pattern come from the name.
IMAGES = {
    "footbox.png": (32, 32),
    "footbox_corner.png": (16, 16),
    "footbox_edge.png": (16, 16),
    "footbox_middle.png": (16, 16),
    "footbox_rotated.png": (32, 32),
    "buildings_selectionsquid.png": (32, 32),
    "tvk_arrow_special.png": (16, 24),
    "tvk_tooltip_blank_bg.png": (48, 24),
    "tvk_wireframe_tooltip_one_character_icon.png": (16, 16),
    "icon_lazy_loading.png": (16, 16),
    "alert_instant_finish_icon.png": (16, 16),
    "hud_button.png": (16, 16),
    "hud_panel.png": (32, 16),
    "hud_xpbar.png": (32, 8),
    "modal_panel.png": (64, 48),
    # Textures the default records and the models name.
    "hero.png": (16, 16),
    "portrait_hero.png": (16, 16),
    "portrait_goon.png": (16, 16),
    "perk_shard.png": (16, 16),
    "perk_attack.png": (16, 16),
    "badge_rare_1.png": (16, 16),
    "badge_rare_2.png": (16, 16),
    "smoke_ground.png": (32, 32),
    "smoke_sphere.png": (32, 32),
    "rent_cafe_lightmap.png": (16, 16),
    "loot_cache_lightmap.png": (16, 16),
    "quad_lightmap.png": (16, 16),
    "construction_lightmap.png": (16, 16),
    "road_tile.png": (16, 16),
    "campus_ground.png": (32, 32),
    "sunshine.png": (16, 16),
    # The arena: its ground, the goon, the grid markers and the turn tokens.
    "arena_ground.png": (32, 32),
    "goon.png": (16, 16),
    "grid_occupied.png": (16, 16),
    "grid_active.png": (16, 16),
    "grid_targeted.png": (16, 16),
    "grid_healing.png": (16, 16),
    "combat_token.png": (16, 16),
    # The arena HUD's portraits and the combatants' tooltips; bars are drawn tinted.
    "combat_bar_fill.png": (16, 8),
    "combat_portrait_bg.png": (32, 32),
    "combat_ult_frame.png": (16, 8),
    "combat_ult_btn.png": (16, 16),
    "combat_hit_overlay.png": (16, 16),
    "combat_selected.png": (16, 4),
    # The ray behind a floater.
    "fx_lightRay_b.png": (16, 32),
}

# Currency and voucher icons in their four sizes.
for _prefix in ("tvk_soft_currency_", "tvk_hard_currency_", "tvk_xp_"):
    for _size, _side in (("small", 16), ("med", 24), ("large", 32), ("extralarge", 48)):
        IMAGES[_prefix + _size + ".png"] = (_side, _side)
for _metal in ("bronze", "silver", "gold"):
    IMAGES["tvk_hud_%s_voucher_icon_small.png" % _metal] = (16, 16)
    IMAGES["tvk_hud_%s_voucher_icon.png" % _metal] = (24, 24)

# Sheet name -> frame count; frames are "<sheet>_NN.png" in one row.
SHEETS = {
    "fx_loadingWidget": 8,
    "fx_Doober_lightCollectionCycle": 6,
    "fx_Doober_TouchBurst": 6,
    "fx_Doober_LightBurst": 6,
}
FRAME_SIDE = 16

# Files the game downloads at the screen's asset scale ("name@2x.png" on a 2x screen): written
# again at twice the size under the "@2x" name.
SCALED_IMAGES = ("fx_lightRay_b.png",)
SCALED_SHEETS = ("fx_Doober_lightCollectionCycle", "fx_Doober_TouchBurst", "fx_Doober_LightBurst")

PATTERNS = ("stripes", "checker", "diagonal", "border", "cross", "dots")


def colour_of(name):
    digest = hashlib.md5(name.encode()).digest()
    return digest[0], digest[1], digest[2]


def pattern_of(name):
    return PATTERNS[hashlib.md5(name.encode()).digest()[3] % len(PATTERNS)]


def marked(pattern, x, y, width, height):
    if pattern == "stripes":
        return (y // 2) % 2 == 0
    if pattern == "checker":
        return ((x // 4) + (y // 4)) % 2 == 0
    if pattern == "diagonal":
        return (x + y) % 6 < 2
    if pattern == "border":
        return x in (0, width - 1) or y in (0, height - 1)
    if pattern == "cross":
        return abs(x - width // 2) < 2 or abs(y - height // 2) < 2
    return x % 4 == 1 and y % 4 == 1


# Images drawn tinted: opaque white with a light grey rim, so that the tint alone gives the colour.
TINTED = {"footbox.png", "combat_bar_fill.png"}


def image_rows(name, width, height):
    if name in TINTED:
        white, rim = bytes((255, 255, 255, 255)), bytes((224, 224, 224, 255))
        return [b"".join(rim if marked("border", x, y, width, height) else white for x in range(width))
                for y in range(height)]
    r, g, b = colour_of(name)
    pattern = pattern_of(name)
    # The pattern is the colour's complement, fully opaque.
    mark = bytes((255 - r, 255 - g, 255 - b, 255))
    fill = bytes((r, g, b, 255))
    return [b"".join(mark if marked(pattern, x, y, width, height) else fill for x in range(width))
            for y in range(height)]


def png_bytes(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + row for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def scaled_name(name, scale):
    """"fx.png" -> "fx@2x.png"; scale 1 keeps the name."""
    if scale == 1:
        return name
    stem, dot, extension = name.partition(".")
    return "%s@%dx%s%s" % (stem, scale, dot, extension)


def sheet(name, count, scale=1):
    side = FRAME_SIDE * scale
    width, height = side * count, side
    texture = scaled_name(name + ".png", scale)
    rows = [b"" for _ in range(height)]
    frames = {}
    for i in range(count):
        frame_name = "%s_%02d.png" % (name, i + 1)
        for y, row in enumerate(image_rows(frame_name, side, side)):
            rows[y] += row
        frames[frame_name] = {
            "frame": "{{%d,0},{%d,%d}}" % (i * side, side, side),
            "offset": "{0,0}",
            "rotated": False,
            "sourceColorRect": "{{0,0},{%d,%d}}" % (side, side),
            "sourceSize": "{%d,%d}" % (side, side),
        }
    plist = {
        "frames": frames,
        "metadata": {
            "format": 2,
            "realTextureFileName": texture,
            "size": "{%d,%d}" % (width, height),
            "textureFileName": texture,
        },
    }
    return png_bytes(width, height, rows), plistlib.dumps(plist, fmt=plistlib.FMT_XML, sort_keys=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", required=True, help="the bundle folder to write into")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, (width, height) in sorted(IMAGES.items()):
        write_if_changed(os.path.join(args.out, name), png_bytes(width, height, image_rows(name, width, height)))
    for name in SCALED_IMAGES:
        width, height = IMAGES[name]
        write_if_changed(os.path.join(args.out, scaled_name(name, 2)),
                         png_bytes(width * 2, height * 2, image_rows(name, width * 2, height * 2)))
    for name, count in sorted(SHEETS.items()):
        for scale in (1, 2) if name in SCALED_SHEETS else (1,):
            image, plist = sheet(name, count, scale)
            write_if_changed(os.path.join(args.out, scaled_name(name + ".png", scale)), image)
            write_if_changed(os.path.join(args.out, scaled_name(name + ".plist", scale)), plist)


if __name__ == "__main__":
    main()

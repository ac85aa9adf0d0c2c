#!/usr/bin/env python3
"""Writes the generated seed inputs of fuzz/corpus/ (small, valid or nearly valid files of each
format) and copies the known bad inputs of the shared fixtures beside them. Run from anywhere;
the JPEG, TIFF and WebP seeds come from make-image-seeds.c, built and run by this script."""
import gzip, os, shutil, struct, subprocess, sys, tempfile, zlib

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "corpus")
# shared/ lies beside the checkout (or beside the folder of worktrees).
BAD = next((p for p in (os.path.join(HERE, "..", "..", "shared", "fixtures", "bad-input"),
                        os.path.join(HERE, "..", "..", "..", "shared", "fixtures", "bad-input")) if os.path.isdir(p)), "")


def put(target, name, data):
    os.makedirs(os.path.join(CORPUS, target), exist_ok=True)
    with open(os.path.join(CORPUS, target, name), "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode())


# BSON
def cstr(s): return s.encode() + b"\0"
def bdoc(elements):
    body = b"".join(elements)
    return struct.pack("<i", len(body) + 5) + body + b"\0"
def e_doc(name, d): return b"\x03" + cstr(name) + d
def e_arr(name, d): return b"\x04" + cstr(name) + d
def e_str(name, s): v = s.encode() + b"\0"; return b"\x02" + cstr(name) + struct.pack("<i", len(v)) + v
def e_i32(name, v): return b"\x10" + cstr(name) + struct.pack("<i", v)
def e_i64(name, v): return b"\x12" + cstr(name) + struct.pack("<q", v)
def e_dbl(name, v): return b"\x01" + cstr(name) + struct.pack("<d", v)
def e_bool(name, v): return b"\x08" + cstr(name) + bytes([v])

record = bdoc([e_str("ClassName", "Building"), e_i32("cost", 5), e_dbl("scale", 1.5), e_bool("flag", 1),
               e_i64("wide", 1 << 40), e_arr("pos", bdoc([e_dbl("0", 1), e_dbl("1", 2), e_dbl("2", 3)]))])
config = bdoc([e_doc("Model", bdoc([e_doc("a", record), e_doc("b", bdoc([e_str("v", "x")]))])),
               e_doc("Other", bdoc([]))])
for t in ("bson_view", "binary_config"):
    put(t, "record.bson", record)
    put(t, "config.bson", config)
    put(t, "empty.bson", bdoc([]))

# JSON text
put("json_text", "object.json", '{"a": [1, 2.5, -3e2, true, false, null], "b": {"c": "d\\n\\u00e9\\"q"}}')
put("json_text", "array.json", '[[], {}, "x", 0, 1e-7, 12345678901234]')
put("json_text", "nested.json", "[" * 20 + "]" * 20)

# Save text: Base64 of the zlib stream of a player message (field 1 varint, field 2 bytes).
import base64
message = b"\x08\x96\x01" + b"\x12\x03abc"
put("save_text", "player.txt", base64.b64encode(zlib.compress(message, 9)))
put("save_text", "empty.txt", base64.b64encode(zlib.compress(b"", 9)))
put("save_text", "message.bin", message)

# Scripts
put("lua_script", "expression.lua", "1 + 2 * 3")
put("lua_script", "function.lua", "function f(x) return x * 2 end return f(21)")
put("lua_script", "strings.lua", "local t = {} for i = 1, 10 do t[#t + 1] = string.rep('a', i) end return table.concat(t, ',')")
put("lua_script", "error.lua", "error('boom')")

# Bitmap fonts
put("bitmap_font", "text.fnt",
    'info face="x" size=16 padding=1,2,3,4 spacing=0,0\n'
    "common lineHeight=18 base=14 scaleW=64 scaleH=64 pages=1\n"
    'page id=0 file="page.png"\n'
    "chars count=2\n"
    "char id=65 x=1 y=2 width=8 height=9 xoffset=1 yoffset=-2 xadvance=9 page=0\n"
    "char id=66 x=10 y=2 width=8 height=9 xoffset=0 yoffset=0 xadvance=10 page=0\n"
    "kernings count=1\nkerning first=65 second=66 amount=-3\n")
def u32(v): return struct.pack("<I", v)
def u16(v): return struct.pack("<H", v & 0xFFFF)
def block(t, data): return bytes([t]) + u32(len(data)) + data
def char_record(i, x, adv): return u32(i) + u16(x) + u16(2) + u16(8) + u16(9) + u16(1) + u16(-2) + u16(adv) + b"\0\0"
info = bytearray(14); info[7:11] = b"\1\2\3\4"
put("bitmap_font", "binary.fnt", b"BMF\3" + block(1, bytes(info)) + block(2, u16(20) + bytes(13)) +
    block(3, b"page.png\0") + block(4, char_record(65, 1, 9) + char_record(66, 11, 10)) +
    block(5, u32(65) + u32(66) + u16(-1)))

# Binary bundle
def s(text): return u32(len(text)) + text.encode()
def floats(*v): return b"".join(struct.pack("<f", x) for x in v)
def matrix(tx=0, ty=0, tz=0): return floats(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, tx, ty, tz, 1)
mesh = (u32(1) + u32(2) + u32(3) + s("GL_FLOAT") + s("VERTEX_ATTRIB_POSITION") + u32(2) + s("GL_FLOAT") +
        s("VERTEX_ATTRIB_TEX_COORD") + u32(20) + floats(0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 1, 1, 0, 1, 1, 0, 1, 0, 0, 1) +
        u32(1) + s("quad") + u32(6) + b"".join(u16(i) for i in (0, 1, 2, 0, 2, 3)) + floats(-5, -5, -5, 5, 5, 5))
materials = (u32(1) + s("mat") + floats(*([0] * 14)) + u32(1) + s("t") + s("tex.png") + floats(0, 0, 0, 0) +
             s("DIFFUSE") + s("REPEAT") + s("CLAMP"))
nodes = (u32(2) + s("root") + b"\1" + matrix() + u32(0) + u32(1) + s("arm") + b"\0" + matrix(0, 1, 0) + u32(0) +
         u32(0) + s("body") + b"\0" + matrix() + u32(1) + s("quad") + s("mat") + u32(2) + s("root") + matrix() +
         s("arm") + matrix(0, -1, 0) + u32(0) + u32(0))
walk = (s("walk") + floats(2.0) + u32(1) + s("arm") + u32(2) + floats(0) + bytes([0b101]) + floats(0, 0, 0, 1) +
        floats(0, 1, 0) + floats(2) + bytes([0b111]) + floats(0, 0, 1, 0) + floats(2, 2, 2) + floats(0, 3, 0))
def c3b(major, minor, sections):
    header = b"C3B\0" + bytes([major, minor]) + u32(len(sections))
    table = sum(4 + len(i) + 8 for i, _, _ in sections)
    offset = len(header) + table
    for i, t, body in sections:
        header += s(i) + u32(t) + u32(offset)
        offset += len(body)
    return header + b"".join(body for _, _, body in sections)
put("bundle_binary", "model.c3b", c3b(0, 6, [("mesh", 34, mesh), ("materials", 16, materials),
                                              ("nodes", 2, nodes), ("walkanimation", 3, walk)]))
put("bundle_binary", "empty.c3b", c3b(0, 5, []))

# Text bundle
put("bundle_text", "current.c3t", """{"version": "0.3",
 "meshes": [{"attributes": [{"size": 3, "type": "GL_FLOAT", "attribute": "VERTEX_ATTRIB_POSITION"},
   {"size": 2, "type": "GL_FLOAT", "attribute": "VERTEX_ATTRIB_TEX_COORD"}],
  "vertices": [0,0,0, 0,0, 2,0,0, 1,0, 2,3,0, 1,1],
  "parts": [{"id": "a", "indices": [0, 1, 2]}, {"id": "c", "indices": [2], "aabb": [-1, -1, -1, 1, 1, 1]}]}],
 "materials": [{"id": "m", "textures": [{"filename": "alpha.png", "type": "TRANSPARENCY", "wrapModeU": "CLAMP", "wrapModeV": "CLAMP"}]}],
 "nodes": [{"id": "root", "skeleton": true, "transform": [1,0,0,0, 0,1,0,0, 0,0,1,0, 0,5,0,1],
   "children": [{"id": "tip", "transform": [1,0,0,0, 0,1,0,0, 0,0,1,0, 0,1,0,1]}]},
  {"id": "body", "skeleton": false, "transform": [],
   "parts": [{"meshpartid": "a", "materialid": "m", "bones": [{"node": "root", "transform": [1,0,0,0, 0,1,0,0, 0,0,1,0, 0,-5,0,1]}]}]}],
 "animations": [{"id": "run", "length": 4, "bones": [{"boneId": "tip", "keyframes": [
   {"keytime": 0, "translation": [0, 1, 0], "rotation": [0, 0, 0, 1]}, {"keytime": 1, "scale": [2, 2, 2]}]}]}]}""")
put("bundle_text", "old.c3t", """{"version": [0, 1],
 "mesh": [{"attributes": [{"size": 3, "type": "GL_FLOAT", "attribute": "VERTEX_ATTRIB_POSITION"}],
   "body": [{"vertexsize": 9, "vertices": [0,0,0, 1,1,1], "indexnum": 3, "indices": [0, 1]}]}],
 "material": [{"base": [{"filename": "skin.png"}]}],
 "skin": [{"bones": [{"node": "hip", "bindshape": [1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,-2,1]}]},
   {"id": "origin", "transform": [1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,9,1],
    "children": [{"id": "hip", "transform": [1,0,0,0, 0,1,0,0, 0,0,1,0, 7,7,7,1]}]}],
 "animation": [{"id": "only", "length": 2, "bones": [{"boneId": "hip"}]}]}""")

# OBJ
put("obj", "quad.obj", "# quad\no quad\nv 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
    "vn 0 0 1\ng face\nusemtl red\nf 1/1/1 2/2/1 3/3/1 4/4/1\n")
put("obj", "negative.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf -3 -2 -1\ns 1\nf 1//1 2 3\n")

# Property lists and sprite sheets
def plist(body):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
            '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n<plist version="1.0">' + body + "</plist>\n")
put("plist", "dict.plist", plist("<dict><key>a</key><string>x</string><key>n</key><integer>-3</integer>"
                                 "<key>r</key><real>1.5</real><key>t</key><true/><key>d</key><data>AAEC</data>"
                                 "<key>list</key><array><string>y</string><dict/></array></dict>"))
put("plist", "array.plist", plist("<array><integer>1</integer><string>two</string></array>"))
bplist = (b"bplist00" + b"\xd1\x01\x02" + b"\x51a" + b"\x51x" + bytes([8, 11, 13]) +
          bytes(6) + bytes([1, 1]) + struct.pack(">Q", 3) + struct.pack(">Q", 0) + struct.pack(">Q", 15))
put("plist", "binary.plist", bplist)
put("sprite_sheet", "format0.plist", plist(
    "<dict><key>frames</key><dict><key>a.png</key><dict><key>x</key><real>2</real><key>y</key><real>4</real>"
    "<key>width</key><real>10</real><key>height</key><real>12</real><key>offsetX</key><real>1.5</real>"
    "<key>offsetY</key><real>-2</real><key>originalWidth</key><integer>64</integer>"
    "<key>originalHeight</key><integer>32</integer></dict></dict></dict>"))
put("sprite_sheet", "format2.plist", plist(
    "<dict><key>frames</key><dict><key>b.png</key><dict><key>frame</key><string>{{1,2},{3,4}}</string>"
    "<key>offset</key><string>{1,-1}</string><key>rotated</key><true/><key>sourceSize</key><string>{8,8}</string>"
    "</dict></dict><key>metadata</key><dict><key>format</key><integer>2</integer></dict></dict>"))
put("sprite_sheet", "format3.plist", plist(
    "<dict><key>frames</key><dict><key>c.png</key><dict><key>aliases</key><array><string>alias</string></array>"
    "<key>spriteOffset</key><string>{0,0}</string><key>spriteSize</key><string>{4,4}</string>"
    "<key>spriteSourceSize</key><string>{4,4}</string><key>textureRect</key><string>{{0,0},{4,4}}</string>"
    "<key>textureRotated</key><false/></dict></dict><key>metadata</key><dict><key>format</key><integer>3</integer>"
    "</dict></dict>"))

# Zip archives (stored and deflated entries)
import zipfile, io
buf = io.BytesIO()
with zipfile.ZipFile(buf, "w") as z:
    z.writestr(zipfile.ZipInfo("a.txt"), b"hello", compress_type=zipfile.ZIP_STORED)
    z.writestr(zipfile.ZipInfo("dir/b.bin"), b"x" * 200, compress_type=zipfile.ZIP_DEFLATED)
put("zip_entry", "two.zip", buf.getvalue())

# Images: the simple containers by hand.
def png(width, height, rgba=True):
    def chunk(kind, data): return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    raw = b"".join(b"\0" + bytes([255, 0, 0, 255] * width if rgba else [0, 255, 0] * width) for _ in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6 if rgba else 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))
tga = struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, 2, 2, 32, 8) + bytes([0, 0, 255, 255] * 4)
tga_rle = struct.pack("<BBBHHBHHHHBB", 0, 0, 10, 0, 0, 0, 0, 0, 2, 2, 24, 0) + bytes([0x83, 1, 2, 3])
pvr3 = (struct.pack("<IIQIIIIIIII", 0x03525650, 0, 0, 0, 0, 4, 4, 1, 1, 1, 1) +  # PVRTC 2bpp RGB, 4x4
        bytes(32))
pvr3_rgba = struct.pack("<IIQIIIIIIII", 0x03525650, 0, 0x0808080861626772, 0, 0, 2, 2, 1, 1, 1, 1) + bytes(16)
pvr2 = struct.pack("<IIIIIIIIIIIII", 52, 4, 4, 0, 0x18 | 0x8000, 16 * 4 // 2, 16, 0xF000, 0xF00, 0xF0, 0xF, 0x21525650, 1) + bytes(32)
pkm = b"PKM 10" + struct.pack(">HHHHH", 0, 4, 4, 4, 4) + bytes(8)
def dds(code, block):
    header = bytearray(128)
    header[0:4] = b"DDS "
    struct.pack_into("<IIIIIII", header, 4, 124, 0x1007, 4, 4, block, 0, 1)
    header[84:88] = code
    return bytes(header) + bytes(block)
astc = bytes([0x13, 0xAB, 0xA1, 0x5C, 4, 4, 1]) + struct.pack("<I", 4)[:3] + struct.pack("<I", 4)[:3] + struct.pack("<I", 1)[:3] + bytes(16)
ktx = (b"\xabKTX 11\xbb\r\n\x1a\n" + struct.pack("<IIIIIIIIIIIII", 0x04030201, 0, 1, 0, 0x8C92, 0, 4, 4, 0, 0, 1, 1, 0) +
       struct.pack("<I", 8) + bytes(8))
images = {
    "png": {"rgba.png": png(3, 2), "rgb.png": png(2, 2, False)},
    "tga": {"true.tga": tga, "rle.tga": tga_rle},
    "pvr": {"v3.pvr": pvr3, "v3rgba.pvr": pvr3_rgba, "v2.pvr": pvr2},
    "etc": {"etc1.pkm": pkm},
    "s3tc": {"dxt1.dds": dds(b"DXT1", 8), "dxt5.dds": dds(b"DXT5", 16)},
    "atitc": {"atc.ktx": ktx, "atc.dds": dds(b"ATCI", 16)},
    "astc": {"block.astc": astc},
}

# JPEG, TIFF, WebP through their libraries.
tmp = tempfile.mkdtemp()
try:
    exe = os.path.join(tmp, "make-image-seeds")
    subprocess.check_call(["cc", "-O1", "-o", exe, os.path.join(HERE, "make-image-seeds.c"), "-ljpeg", "-ltiff", "-lwebp"])
    subprocess.check_call([exe, tmp])
    for kind, name in (("jpg", "small.jpg"), ("jpg", "gray.jpg"), ("tiff", "small.tiff"), ("webp", "small.webp"),
                       ("webp", "lossless.webp")):
        with open(os.path.join(tmp, name), "rb") as f:
            images.setdefault(kind, {})[name] = f.read()
finally:
    shutil.rmtree(tmp)

for kind, files in images.items():
    for name, data in files.items():
        put("image", name, data)
# Wrapped: gzip, and SGZ (plain: "SGZ!", compression 0, version 0, the inflated length at 12).
def sgz(data): return b"SGZ!" + struct.pack(">HHI", 0, 0, 0) + struct.pack(">I", len(data)) + zlib.compress(data)
for name, data in (("rgba.png", images["png"]["rgba.png"]), ("true.tga", tga), ("v3.pvr", pvr3),
                   ("small.jpg", images["jpg"]["small.jpg"])):
    put("image", name + ".gz", gzip.compress(data, mtime=0))
    put("image", name + ".sgz", sgz(data))
put("inflate", "zlib.bin", zlib.compress(b"abc" * 50))
put("inflate", "gzip.bin", gzip.compress(b"abc" * 50, mtime=0))
put("inflate", "plain.sgz", sgz(b"abc" * 50))

# The known bad inputs, each beside the readers it broke.
placement = {
    "bundle-node-count-hang.c3b": ["bundle_binary"],
    "config-bson-uaf.bson": ["binary_config", "bson_view"],
    "config-object-then-int.bson": ["binary_config", "bson_view"],
    "json-nul-after-root.json": ["json_text"],
    "json-u0000-writeback.json": ["json_text"],
    "lua-expression-without-value.txt": ["lua_script"],
    "plist-nul-in-string.plist": ["plist", "sprite_sheet"],
    "png-corrupt-rows-leak.png": ["image"],
    "pvrtc4-12x12.pvr": ["image"],
    "pvrtc4-8x9.pvr": ["image"],
    "pvrtc4-9x8.pvr": ["image"],
    "tga-huge-header.tga": ["image"],
}
if os.path.isdir(BAD):
    for name, targets in placement.items():
        with open(os.path.join(BAD, name), "rb") as f:
            data = f.read()
        for t in targets:
            put(t, "bad-" + name, data)
else:
    print("make-seeds: no bad-input fixtures at " + BAD + "; kept the copies already in corpus/", file=sys.stderr)

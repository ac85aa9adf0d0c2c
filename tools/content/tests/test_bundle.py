"""The bundle generators: the same bytes on every run, images that decode and differ from each
other, and the committed resources linked beside the generated files."""

import os
import shutil
import struct
import sys
import tempfile
import unittest
import zlib
from unittest import mock

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))

import gen_images  # noqa: E402
import gen_models  # noqa: E402
import gen_sounds  # noqa: E402
import link_resources  # noqa: E402


def run(module, *args):
    with mock.patch.object(sys, "argv", [module.__name__] + list(args)):
        module.main()


def read_tree(root):
    files = {}
    for name in sorted(os.listdir(root)):
        with open(os.path.join(root, name), "rb") as f:
            files[name] = f.read()
    return files


def decode_png(data):
    """(width, height, rows of RGBA bytes) of an unfiltered 8-bit RGBA PNG."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    pos, chunks = 8, {}
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        (crc,) = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])
        assert crc == zlib.crc32(kind + body) & 0xFFFFFFFF, kind
        chunks[kind] = chunks.get(kind, b"") + body
        pos += 12 + length
    width, height, depth, colour = struct.unpack(">IIBB", chunks[b"IHDR"][:10])
    assert (depth, colour) == (8, 6)
    raw = zlib.decompress(chunks[b"IDAT"])
    stride = 1 + width * 4
    return width, height, [raw[y * stride + 1:(y + 1) * stride] for y in range(height)]


class BundleTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.dir)

    def generate(self, name):
        out = os.path.join(self.dir, name)
        for module in (gen_images, gen_models, gen_sounds):
            run(module, "--out", out)
        return out

    def test_every_run_writes_the_same_bytes(self):
        first, second = read_tree(self.generate("a")), read_tree(self.generate("b"))
        self.assertEqual(first, second)
        self.assertIn("empty.c3b", first)
        self.assertEqual(first["empty.c3b"][:4], b"C3B\x00")

    def test_images_decode_and_no_two_look_alike(self):
        out = self.generate("a")
        seen = {}
        for name, data in read_tree(out).items():
            if not name.endswith(".png"):
                continue
            width, height, rows = decode_png(data)
            self.assertEqual(len(rows), height, name)
            pixels = b"".join(rows)
            self.assertNotIn(pixels, seen, "%s looks like %s" % (name, seen.get(pixels)))
            seen[pixels] = name
            # Each carries a pattern (more than one colour).
            self.assertGreater(len({pixels[i:i + 4] for i in range(0, len(pixels), 4)}), 1, name)

    def test_the_models_name_only_textures_that_are_generated(self):
        out = self.generate("a")
        for name, bundle in gen_models.bundles().items():
            for material in bundle["materials"]:
                for texture in material["textures"]:
                    self.assertTrue(os.path.isfile(os.path.join(out, texture["filename"])), (name, texture))


class LinkTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.dir)
        self.resources = os.path.join(self.dir, "resources")
        self.out = os.path.join(self.dir, "bundle")
        os.makedirs(os.path.join(self.resources, "fonts"))
        os.makedirs(self.out)
        for name in ("a.json", "fonts/Face.ttf"):
            with open(os.path.join(self.resources, name), "w") as f:
                f.write(name)
        with open(os.path.join(self.out, "generated.png"), "w") as f:
            f.write("png")

    def link(self):
        run(link_resources, "--resources", self.resources, "--out", self.out, "--flatten", "fonts",
            "--alias", "Default.ttf=fonts/Face.ttf")

    def test_committed_entries_and_flattened_files_are_linked_and_stale_links_go(self):
        self.link()
        self.assertEqual(sorted(os.listdir(self.out)), ["Default.ttf", "Face.ttf", "a.json", "fonts", "generated.png"])
        for name in ("Face.ttf", "Default.ttf"):
            self.assertEqual(os.readlink(os.path.join(self.out, name)), os.path.join(self.resources, "fonts", "Face.ttf"))
        os.remove(os.path.join(self.resources, "a.json"))
        self.link()
        self.assertNotIn("a.json", os.listdir(self.out))
        self.assertIn("generated.png", os.listdir(self.out))

    def test_a_name_both_committed_and_generated_stops_the_build(self):
        with open(os.path.join(self.resources, "generated.png"), "w") as f:
            f.write("committed")
        with self.assertRaises(SystemExit):
            self.link()
        with open(os.path.join(self.out, "generated.png")) as f:
            self.assertEqual(f.read(), "png")


if __name__ == "__main__":
    unittest.main()

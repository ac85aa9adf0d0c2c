"""The content generators: same bytes on every run, bad sources stop the build with the file,
the record and the reason and leave the output as it was, BSON as the format defines it, and
the save encoded as the save manager encodes it."""

import base64
import contextlib
import hashlib
import io
import json
import os
import shutil
import sys
import tempfile
import unittest
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))

import build_config  # noqa: E402
import build_save  # noqa: E402
from bson_encoder import encode_document  # noqa: E402

SOURCE = os.environ.get("KESTRIN_SOURCE_DIR", os.path.abspath(os.path.join(HERE, "..", "..", "..")))
PROTOC = os.environ.get("KESTRIN_PROTOC", "protoc")
PROTO_DIRS = [os.path.join(SOURCE, "lib/kestrin/shared/protobuf"), os.path.join(SOURCE, "shared/protobuf")]


def read_tree(root):
    files = {}
    for name in sorted(os.listdir(root)):
        with open(os.path.join(root, name), "rb") as f:
            files[name] = f.read()
    return files


class TempDirTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.dir)

    def run_tool(self, main, args):
        err = io.StringIO()
        with contextlib.redirect_stderr(err):
            code = main(args)
        return code, err.getvalue()


class BsonTest(unittest.TestCase):
    def test_documents_match_the_format(self):
        cases = [
            ({"hello": "world"}, b"\x16\x00\x00\x00\x02hello\x00\x06\x00\x00\x00world\x00\x00"),
            ({}, b"\x05\x00\x00\x00\x00"),
            ({"n": 1}, b"\x0c\x00\x00\x00\x10n\x00\x01\x00\x00\x00\x00"),
            ({"n": 2**40}, b"\x10\x00\x00\x00\x12n\x00" + (2**40).to_bytes(8, "little") + b"\x00"),
            ({"b": True, "z": None}, b"\x0c\x00\x00\x00\x08b\x00\x01\x0az\x00\x00"),
            ({"a": [1.5]}, b"\x18\x00\x00\x00\x04a\x00\x10\x00\x00\x00\x010\x00" + b"\x00\x00\x00\x00\x00\x00\xf8\x3f" + b"\x00\x00"),
        ]
        for document, expected in cases:
            with self.subTest(document=document):
                self.assertEqual(encode_document(document), expected)


class ConfigTest(TempDirTest):
    def write_sources(self, documents):
        source = os.path.join(self.dir, "src")
        os.makedirs(source, exist_ok=True)
        for name, text in documents.items():
            with open(os.path.join(source, name), "w") as f:
                f.write(text)
        return source

    def test_the_shipped_set_builds_to_the_same_bytes_twice(self):
        source = os.path.join(SOURCE, "resources", "config")
        first, second = os.path.join(self.dir, "a"), os.path.join(self.dir, "b")
        for out in (first, second):
            self.assertEqual(self.run_tool(build_config.main, ["--source", source, "--out", out])[0], 0)
        self.assertEqual(read_tree(first), read_tree(second))
        manifest = json.loads(read_tree(first)["manifest.json"])
        self.assertEqual(manifest["config_tags"], build_config.CONFIG_TAGS)
        for entry in manifest["cks"]:
            if entry["b"]:
                type_name = manifest["bson_types"][entry["b"][2][0]]
                data = read_tree(first)[f"{entry['f']}-{type_name}.bson"]
                self.assertEqual(entry["b"][0], 1, "binary only")
            else:
                data = read_tree(first)[entry["f"]]
            self.assertEqual(entry["m"], hashlib.md5(data).hexdigest(), entry["f"])
        self.assertEqual(sorted(manifest["bson_types"]), ["3DModelConfig", "Animation3D", "CharAnimSequence"])

    def test_binary_sections_are_bson_keyed_by_record_id(self):
        source = self.write_sources({"Animation3D.json": '{"Animation3D": [{"name": "walk", "fileName": "w"}]}'})
        out = os.path.join(self.dir, "out")
        self.assertEqual(self.run_tool(build_config.main, ["--source", source, "--out", out])[0], 0)
        self.assertEqual(read_tree(out)["Animation3D-Animation3D.bson"],
                         encode_document({"Animation3D": {"walk": {"name": "walk", "fileName": "w"}}}))

    def test_bad_sources_stop_the_build_and_leave_the_output_as_it_was(self):
        cases = [
            ("Price.json", '{"Price": [', "Price.json: -: not valid JSON"),
            ("Price.json", '[1, 2]', "Price.json: -: the document is not a JSON object"),
            ("Price.json", '{"Price": [{"priceId": "a"}, {"cost": 1}]}', 'Price.json: Price[record 1]: no id key "priceId"'),
            ("Price.json", '{"Price": [{"priceId": "a"}, {"priceId": "a"}]}', 'Price.json: Price[a]: duplicate id "a"'),
            ("Placeable.json", '{"Placeable": {"a": {}, "a": {}}}', "Placeable.json: a: duplicate key"),
            ("Placeable.json", '{"Placeable": {"a": 3}}', "Placeable.json: Placeable.a: the record is not an object"),
            ("3DModelConfig.json", '{"3DModelConfig": {}, "Other": {}}', "3DModelConfig.json: -: a binary document"),
        ]
        for name, text, reason in cases:
            with self.subTest(reason=reason):
                source = self.write_sources({"Level.json": '{"Level": [{"level": 1}]}'})
                out = os.path.join(self.dir, "out")
                self.assertEqual(self.run_tool(build_config.main, ["--source", source, "--out", out])[0], 0)
                before = read_tree(out)
                self.write_sources({name: text})
                code, err = self.run_tool(build_config.main, ["--source", source, "--out", out])
                self.assertEqual(code, 1)
                self.assertIn(reason, err)
                self.assertEqual(read_tree(out), before)
                self.assertEqual(sorted(os.listdir(self.dir)), ["out", "src"], "no staging folder is left")
                os.remove(os.path.join(source, name))


class SaveTest(TempDirTest):
    def test_the_save_is_encoded_as_the_save_manager_writes_it(self):
        out = os.path.join(self.dir, "new_player.json")
        args = ["--protoc", PROTOC, "--text", os.path.join(SOURCE, "resources/save/new_player.textproto"), "--out", out]
        for d in PROTO_DIRS:
            args += ["--proto-dir", d]
        self.assertEqual(self.run_tool(build_save.main, args)[0], 0)
        with open(out, "rb") as f:
            first = f.read()
        save = json.loads(first)
        data = zlib.decompress(base64.b64decode(save["save"], validate=True))
        self.assertEqual(save["hash"], hashlib.md5(data).hexdigest())
        self.assertEqual(base64.b64decode(save["save"]), zlib.compress(data, 9))
        self.assertEqual(self.run_tool(build_save.main, args)[0], 0)
        with open(out, "rb") as f:
            self.assertEqual(f.read(), first, "the same bytes on every run")

    def test_a_text_that_does_not_parse_stops_without_writing(self):
        text = os.path.join(self.dir, "bad.textproto")
        with open(text, "w") as f:
            f.write("level: 1\nno_such_field: 2\n")
        out = os.path.join(self.dir, "new_player.json")
        args = ["--protoc", PROTOC, "--text", text, "--out", out]
        for d in PROTO_DIRS:
            args += ["--proto-dir", d]
        code, err = self.run_tool(build_save.main, args)
        self.assertEqual(code, 1)
        self.assertIn("no_such_field", err)
        self.assertEqual(os.listdir(self.dir), ["bad.textproto"])


if __name__ == "__main__":
    unittest.main()

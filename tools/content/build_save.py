#!/usr/bin/env python3
"""Builds the new player's save from its protobuf text.

protoc encodes the text as KestrinMessages.Player over the project's .proto files; the bytes are
then written as the save manager writes a save: the MD5 of the bytes (lower-case hex) is the
save's hash, and the save text is the bytes compressed with zlib at level 9, in Base64.

Output: a JSON file {"hash": ..., "save": ...}, written whole or not at all.
"""

import argparse
import base64
import hashlib
import json
import os
import subprocess
import sys
import tempfile
import zlib

MESSAGE = "KestrinMessages.Player"


class SaveError(Exception):
    pass


def encode_text(protoc, proto_dirs, text_path):
    protos = []
    for directory in proto_dirs:
        protos += sorted(n for n in os.listdir(directory) if n.endswith(".proto"))
    command = [protoc, f"--encode={MESSAGE}"] + [f"-I{d}" for d in proto_dirs] + protos
    with open(text_path, "rb") as text:
        result = subprocess.run(command, stdin=text, capture_output=True)
    if result.returncode != 0:
        raise SaveError(f"{text_path}: {result.stderr.decode('utf-8', 'replace').strip()}")
    return result.stdout


def save_of(data):
    return {"hash": hashlib.md5(data).hexdigest(), "save": base64.b64encode(zlib.compress(data, 9)).decode("ascii")}


def write_whole(path, data):
    directory = os.path.dirname(os.path.abspath(path))
    os.makedirs(directory, exist_ok=True)
    fd, temp = tempfile.mkstemp(prefix=".save.", dir=directory)
    try:
        with os.fdopen(fd, "wb") as f:
            f.write(data)
        os.chmod(temp, 0o644)
        os.replace(temp, path)
    except BaseException:
        os.unlink(temp)
        raise


def main(argv=None):
    parser = argparse.ArgumentParser(description="Builds the new player's save.")
    parser.add_argument("--protoc", default="protoc")
    parser.add_argument("--proto-dir", action="append", required=True, help="a folder of .proto files")
    parser.add_argument("--text", required=True, help="the save as protobuf text")
    parser.add_argument("--out", required=True, help="the JSON file to write")
    args = parser.parse_args(argv)
    try:
        data = encode_text(args.protoc, args.proto_dir, args.text)
        write_whole(args.out, (json.dumps(save_of(data), indent=1) + "\n").encode("ascii"))
    except (SaveError, OSError) as e:
        print(f"build_save: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

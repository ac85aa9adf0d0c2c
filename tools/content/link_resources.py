#!/usr/bin/env python3
"""Makes the bundle folder one bundle: every entry of the committed resources folder appears in it
as a symbolic link beside the generated files, and so does every file of the folders given with
--flatten (fonts are looked up by bare name); --alias NAME=PATH adds a link under another name
(the default font face, which the engine opens before any font map is read). Links to entries no
longer committed are removed; a name both committed and generated stops the build."""

import argparse
import os


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--resources", required=True, help="the committed resources folder")
    parser.add_argument("--out", required=True, help="the bundle folder")
    parser.add_argument("--flatten", action="append", default=[],
                        help="a folder of resources whose files are also linked at the top")
    parser.add_argument("--alias", action="append", default=[],
                        help="NAME=PATH: a link named NAME to the resource at PATH")
    parser.add_argument("--stamp", help="a file touched when done")
    args = parser.parse_args()
    resources = os.path.abspath(args.resources)
    os.makedirs(args.out, exist_ok=True)
    committed = {name: os.path.join(resources, name) for name in os.listdir(resources) if not name.startswith(".")}
    for folder in args.flatten:
        for name in os.listdir(os.path.join(resources, folder)):
            path = os.path.join(resources, folder, name)
            if name.startswith(".") or not os.path.isfile(path):
                continue
            if name in committed:
                raise SystemExit("%s is in resources/ and in resources/%s" % (name, folder))
            committed[name] = path
    for alias in args.alias:
        name, _, relative = alias.partition("=")
        target = os.path.join(resources, relative)
        if not name or os.sep in name or not os.path.isfile(target):
            raise SystemExit("bad alias %s" % alias)
        if name in committed:
            raise SystemExit("the alias %s names a committed file" % name)
        committed[name] = target
    for name in os.listdir(args.out):
        path = os.path.join(args.out, name)
        if os.path.islink(path) and name not in committed:
            os.unlink(path)
    for name, target in sorted(committed.items()):
        path = os.path.join(args.out, name)
        if os.path.islink(path):
            if os.readlink(path) == target:
                continue
            os.unlink(path)
        elif os.path.exists(path):
            raise SystemExit("%s is both committed and generated" % name)
        os.symlink(target, path)
    if args.stamp:
        with open(args.stamp, "w") as out:
            out.write("linked\n")


if __name__ == "__main__":
    main()

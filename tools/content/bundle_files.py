"""File writing shared by the bundle generators."""

import os


def write_if_changed(path, data):
    """Writes data to path through a temporary file; an unchanged file keeps its time stamp."""
    try:
        with open(path, "rb") as existing:
            if existing.read() == data:
                return
    except OSError:
        pass
    tmp = path + ".tmp"
    with open(tmp, "wb") as out:
        out.write(data)
    os.replace(tmp, path)

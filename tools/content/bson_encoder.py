"""A small BSON encoder for configuration documents: objects, arrays, strings, numbers,
booleans and null, written in the order given."""

import struct


class BsonError(ValueError):
    pass


def _cstring(name):
    data = name.encode("utf-8")
    if b"\0" in data:
        raise BsonError(f"a name holds a zero byte: {name!r}")
    return data + b"\0"


def _element(name, value):
    key = _cstring(name)
    if isinstance(value, bool):
        return b"\x08" + key + (b"\x01" if value else b"\x00")
    if value is None:
        return b"\x0a" + key
    if isinstance(value, int):
        if -(2**31) <= value < 2**31:
            return b"\x10" + key + struct.pack("<i", value)
        if -(2**63) <= value < 2**63:
            return b"\x12" + key + struct.pack("<q", value)
        raise BsonError(f"{name}: {value} does not fit 64 bits")
    if isinstance(value, float):
        return b"\x01" + key + struct.pack("<d", value)
    if isinstance(value, str):
        data = value.encode("utf-8")
        return b"\x02" + key + struct.pack("<i", len(data) + 1) + data + b"\0"
    if isinstance(value, dict):
        return b"\x03" + key + encode_document(value)
    if isinstance(value, (list, tuple)):
        return b"\x04" + key + encode_document({str(i): v for i, v in enumerate(value)})
    raise BsonError(f"{name}: no BSON form for {type(value).__name__}")


def encode_document(document):
    """The BSON bytes of a mapping of names to values."""
    body = b"".join(_element(str(name), value) for name, value in document.items())
    return struct.pack("<i", len(body) + 5) + body + b"\0"

#!/usr/bin/env python3
"""Prints what a Windows shortcut (.lnk) starts, one "field=value" a line:
target, arguments, working_dir, description, icon. Reads the parts of the
Shell Link format that a shortcut made by Windows Installer holds."""
import struct
import sys

HAS_ID_LIST, HAS_LINK_INFO, HAS_NAME, HAS_RELATIVE_PATH = 0x1, 0x2, 0x4, 0x8
HAS_WORKING_DIR, HAS_ARGUMENTS, HAS_ICON_LOCATION, IS_UNICODE = 0x10, 0x20, 0x40, 0x80
HEADER_SIZE = 0x4C


def ansi_string(data, offset):
    """A NUL-ended string in the ANSI code page of the prefix (932)."""
    return data[offset:data.index(b"\0", offset)].decode("cp932")


def link_info_target(data, offset):
    """The local path: LocalBasePath and CommonPathSuffix of the LinkInfo."""
    flags, = struct.unpack_from("<I", data, offset + 8)
    base_offset, = struct.unpack_from("<I", data, offset + 16)
    suffix_offset, = struct.unpack_from("<I", data, offset + 24)
    if not flags & 1:
        raise ValueError("the shortcut names no local path")
    return ansi_string(data, offset + base_offset) + ansi_string(data, offset + suffix_offset)


def read(data):
    header_size, = struct.unpack_from("<I", data, 0)
    if header_size != HEADER_SIZE:
        raise ValueError("not a shortcut")
    flags, = struct.unpack_from("<I", data, 20)
    offset = HEADER_SIZE
    if flags & HAS_ID_LIST:
        offset += 2 + struct.unpack_from("<H", data, offset)[0]
    fields = {"target": ""}
    if flags & HAS_LINK_INFO:
        fields["target"] = link_info_target(data, offset)
        offset += struct.unpack_from("<I", data, offset)[0]
    width = 2 if flags & IS_UNICODE else 1
    encoding = "utf-16-le" if flags & IS_UNICODE else "cp932"
    for flag, name in ((HAS_NAME, "description"), (HAS_RELATIVE_PATH, "relative_path"),
                       (HAS_WORKING_DIR, "working_dir"), (HAS_ARGUMENTS, "arguments"),
                       (HAS_ICON_LOCATION, "icon")):
        if flags & flag:
            count, = struct.unpack_from("<H", data, offset)
            # Wine counts the closing NUL that the format leaves out.
            fields[name] = data[offset + 2:offset + 2 + count * width].decode(encoding).rstrip("\0")
            offset += 2 + count * width
    return fields


def main():
    with open(sys.argv[1], "rb") as file:
        fields = read(file.read())
    for name in ("target", "arguments", "working_dir", "description", "icon"):
        print(f"{name}={fields.get(name, '')}")


if __name__ == "__main__":
    main()

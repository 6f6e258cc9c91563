"""The resources of a Windows executable, read from its file: enough of the PE format to walk the
resource directory (type, then name, then language) to each resource's bytes; and whether the
executable is a 32-bit or a 64-bit one."""

from __future__ import annotations

import struct
from pathlib import Path

RT_ICON = 3
RT_RCDATA = 10
RT_GROUP_ICON = 14
RT_VERSION = 16
RT_MANIFEST = 24

_RESOURCE_DIRECTORY = 2  # the index of the resource table among the data directories


class PeError(ValueError):
    pass


def _pe_header(data: bytes, path: Path) -> int:
    """Where the PE header starts."""
    if data[:2] != b"MZ":
        raise PeError(f"{path} is not an executable")
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        raise PeError(f"{path} has no PE header")
    return pe


def read_resources(path: Path) -> dict[tuple[int | str, int | str], bytes]:
    """Every resource as {(type, name): bytes}, for the first language of each; names and types
    are numbers or upper-case strings."""
    data = Path(path).read_bytes()
    pe = _pe_header(data, path)
    sections, optional_size = struct.unpack_from("<2xH12xH", data, pe + 4)
    optional = pe + 24
    magic = struct.unpack_from("<H", data, optional)[0]
    directories = optional + (96 if magic == 0x10B else 112)
    rva, size = struct.unpack_from("<II", data, directories + 8 * _RESOURCE_DIRECTORY)
    if size == 0:
        return {}
    table = optional + optional_size
    spans = [struct.unpack_from("<8xIIII", data, table + 40 * i) for i in range(sections)]

    def offset(address: int) -> int:
        for virtual_size, virtual_address, raw_size, raw_pointer in spans:
            if virtual_address <= address < virtual_address + max(virtual_size, raw_size):
                return raw_pointer + address - virtual_address
        raise PeError(f"address {address:#x} lies in no section")

    root = offset(rva)

    def name(entry_name: int) -> int | str:
        if not entry_name & 0x80000000:
            return entry_name
        at = root + (entry_name & 0x7FFFFFFF)
        length = struct.unpack_from("<H", data, at)[0]
        return data[at + 2:at + 2 + 2 * length].decode("utf-16-le")

    def entries(directory: int) -> list[tuple[int | str, int]]:
        named, numbered = struct.unpack_from("<12xHH", data, directory)
        found = []
        for i in range(named + numbered):
            entry_name, target = struct.unpack_from("<II", data, directory + 16 + 8 * i)
            found.append((name(entry_name), target))
        return found

    resources = {}
    for kind, types in entries(root):
        for resource, names in entries(root + (types & 0x7FFFFFFF)):
            _, leaf = entries(root + (names & 0x7FFFFFFF))[0]
            data_rva, data_size = struct.unpack_from("<II", data, root + leaf)
            start = offset(data_rva)
            resources[(kind, resource)] = data[start:start + data_size]
    return resources


def icon_group(resources: dict, name: int | str) -> list[dict]:
    """The images of an icon group: width and height (256 for the stored 0), bits per pixel
    as the group says, and the image's own header (a bitmap's or a PNG's)."""
    group = resources[(RT_GROUP_ICON, name)]
    _, kind, count = struct.unpack_from("<HHH", group, 0)
    if kind != 1:
        raise PeError(f"the group {name} is not an icon group")
    images = []
    for i in range(count):
        width, height, _, _, _, bits, _, image_id = struct.unpack_from("<BBBBHHIH", group,
                                                                      6 + 14 * i)
        image = resources[(RT_ICON, image_id)]
        images.append({"width": width or 256, "height": height or 256, "bits": bits,
                       "image_bits": _image_bits(image)})
    return images


def _image_bits(image: bytes) -> int:
    if image[:8] == b"\x89PNG\r\n\x1a\n":
        bit_depth, colour_type = image[24], image[25]
        channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour_type]
        return bit_depth * channels
    return struct.unpack_from("<H", image, 14)[0]  # BITMAPINFOHEADER.biBitCount

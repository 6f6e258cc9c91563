#!/usr/bin/env python3
"""Where the bytes of a Windows executable go: its sections, and the libraries and objects that
fill them, read from a link map. The executable is linked once more, unstripped and with a map,
into a temporary folder with the link command the build uses; the build's own files are left as
they are.

    size_report.py BUILD_DIR OUTPUT      e.g. size_report.py build/win32 app/decades.exe
                                         or size_report.py build/win64 app/decades.exe
"""

from __future__ import annotations

import collections
import re
import shlex
import subprocess
import sys
import tempfile
from pathlib import Path

SECTIONS = (".text", ".eh_frame", ".rdata", ".data", ".rsrc", ".reloc")


def section_sizes(exe: Path) -> dict[str, int]:
    """Section sizes as objdump -h gives them (the names cut to eight characters). The host's
    objdump reads 32-bit and 64-bit Windows executables alike."""
    out = subprocess.run(["objdump", "-h", str(exe)], check=True,
                         capture_output=True, text=True).stdout
    sizes = {}
    for line in out.splitlines():
        parts = line.split()
        if len(parts) >= 7 and parts[0].isdigit():
            name = ".eh_frame" if parts[1] == ".eh_fram" else parts[1]
            sizes[name] = int(parts[2], 16)
    return sizes


def link_with_map(build: Path, output: str, folder: Path) -> Path:
    commands = subprocess.run(["ninja", "-C", str(build), "-t", "commands", output], check=True,
                              capture_output=True, text=True).stdout.strip().splitlines()
    link = commands[-1]
    link = re.sub(r"^: && ", "", link)
    link = re.sub(r" && :$", "", link)
    argv = shlex.split(link)
    mapped = folder / "mapped.exe"
    the_map = folder / "link.map"
    result = []
    skip = False
    for arg in argv:
        if skip:
            skip = False
            continue
        if arg == "-s":
            continue  # keep symbols: they do not change the sections' sizes
        if arg == "-o":
            result += ["-o", str(mapped), f"-Wl,-Map,{the_map}"]
            skip = True
            continue
        if arg.startswith("-Wl,--out-implib,"):
            continue
        result.append(arg)
    subprocess.run(result, cwd=build, check=True)
    return the_map


def owner(path: str) -> tuple[str, str]:
    """(library, member) for an input file of the map."""
    match = re.match(r"(?:.*/)?([^/(]+\.a)\((.*)\)$", path)
    if match:
        return match.group(1), match.group(2)
    return Path(path).name, Path(path).name


def contributions(the_map: Path) -> dict[str, collections.Counter]:
    """Bytes per (library, member) in each output section."""
    per_section: dict[str, collections.Counter] = collections.defaultdict(collections.Counter)
    section = None
    in_layout = False
    for line in the_map.read_text(errors="replace").splitlines():
        if line.startswith("Linker script and memory map"):
            in_layout = True
            continue
        if not in_layout:
            continue
        top = re.match(r"^(\.\S+)\s+0x[0-9a-f]+\s+0x[0-9a-f]+", line)
        if top:
            section = top.group(1)
            continue
        item = re.match(r"^ (?:\.\S+)?\s+0x[0-9a-f]+\s+0x([0-9a-f]+)\s+(\S.*)$", line)
        if item and section:
            size = int(item.group(1), 16)
            if size:
                per_section[section][owner(item.group(2).strip())] += size
    return per_section


def report(build: Path, output: str, top: int = 8) -> list[str]:
    lines = []
    sizes = section_sizes(build / output)
    total = (build / output).stat().st_size
    lines.append(f"{output}: {total} bytes; sections: " +
                 ", ".join(f"{name} {sizes[name]}" for name in SECTIONS if name in sizes))
    with tempfile.TemporaryDirectory() as folder:
        per_section = contributions(link_with_map(build, output, Path(folder)))
    code = collections.Counter()
    members = collections.Counter()
    for name in (".text", ".eh_frame", ".rdata", ".data"):
        for (library, member), size in per_section.get(name, {}).items():
            code[library] += size
            members[(library, member)] += size
    lines.append("  code and data by library (.text + .eh_frame + .rdata + .data):")
    for library, size in code.most_common(top):
        lines.append(f"    {size:8d}  {library}")
    lines.append("  the largest members:")
    for (library, member), size in members.most_common(top):
        lines.append(f"    {size:8d}  {library}({member})" if member != library else
                     f"    {size:8d}  {library}")
    return lines


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    print("\n".join(report(Path(sys.argv[1]).resolve(), sys.argv[2])))

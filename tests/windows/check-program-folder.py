#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the program's Windows folder as Windows will see it: centroid.exe is a 64-bit windowed
program (no console window), carries the icon at every size and the version information, and
every library that it or its libraries load is in the folder or is one of Windows' own.
Usage: check-program-folder.py FOLDER VERSION
"""

import io
import pathlib
import struct
import sys

import pefile

ICON_SIZES = {16, 24, 32, 48, 64, 128, 256}
# Libraries that every Windows 10 and 11 has (and Wine); anything else must be in the folder.
SYSTEM = {
    "advapi32.dll", "authz.dll", "comdlg32.dll", "d3d9.dll", "d3d11.dll", "dwmapi.dll",
    "dwrite.dll", "dxgi.dll", "gdi32.dll", "imm32.dll", "kernel32.dll", "msvcrt.dll",
    "mpr.dll", "netapi32.dll", "ntdll.dll", "ole32.dll", "oleaut32.dll", "rpcrt4.dll",
    "setupapi.dll", "shell32.dll", "shlwapi.dll", "user32.dll", "userenv.dll", "uxtheme.dll",
    "version.dll", "winmm.dll", "ws2_32.dll", "wtsapi32.dll", "shcore.dll", "comctl32.dll",
    # Qt 6.8's Gui (Debian 13) loads Direct3D 12, part of Windows since Windows 10.
    "d3d12.dll",
}
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def version_strings(pe):
    strings = {}
    for info in getattr(pe, "FileInfo", []):
        for entry in info:
            for table in getattr(entry, "StringTable", []):
                strings.update({k.decode(): v.decode() for k, v in table.entries.items()})
    return strings


def icon_sizes(pe):
    """The sizes in the program file's icon group, read from the icons' own PNG headers."""
    icons, groups = {}, []
    for kind in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        for entry in kind.directory.entries:
            data_entry = entry.directory.entries[0].data.struct
            data = pe.get_data(data_entry.OffsetToData, data_entry.Size)
            if kind.id == pefile.RESOURCE_TYPE["RT_ICON"]:
                icons[entry.id] = data
            elif kind.id == pefile.RESOURCE_TYPE["RT_GROUP_ICON"]:
                groups.append(data)
    check(len(groups) == 1, f"{len(groups)} icon groups, not one")
    sizes = set()
    for group in groups:
        _, _, count = struct.unpack_from("<HHH", group)
        for i in range(count):
            width, height, *_, image_id = struct.unpack_from("<BBBBHHIH", group, 6 + 14 * i)
            image = icons.get(image_id, b"")
            check(image[:8] == b"\x89PNG\r\n\x1a\n", f"icon {image_id} is no PNG")
            png_width, png_height = struct.unpack_from(">II", image, 16)
            check((png_width, png_height) == ((width or 256), (height or 256)),
                  f"icon {image_id} is {png_width}x{png_height}, listed as {width}x{height}")
            sizes.add(png_width)
    return sizes


def imports(path):
    pe = pefile.PE(str(path), fast_load=True)
    pe.parse_data_directories([pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_IMPORT"]])
    return {entry.dll.decode().lower() for entry in getattr(pe, "DIRECTORY_ENTRY_IMPORT", [])}


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    folder, version = pathlib.Path(sys.argv[1]), sys.argv[2]
    program = pefile.PE(str(folder / "centroid.exe"))
    check(program.FILE_HEADER.Machine == pefile.MACHINE_TYPE["IMAGE_FILE_MACHINE_AMD64"],
          "centroid.exe is not a 64-bit program")
    check(program.OPTIONAL_HEADER.Subsystem == pefile.SUBSYSTEM_TYPE["IMAGE_SUBSYSTEM_WINDOWS_GUI"],
          "centroid.exe is not a windowed program: a console window would open with it")
    strings = version_strings(program)
    for key, value in (("ProductName", "Centre of gravity"), ("FileDescription", "Centre of gravity"),
                       ("ProductVersion", version), ("FileVersion", version),
                       ("OriginalFilename", "centroid.exe")):
        check(strings.get(key) == value, f"version information {key}: {strings.get(key)!r}, not {value!r}")
    # The numbers Explorer shows: the version's, the missing ones 0 (1.0 is 1.0.0.0).
    numbers = [int(n) for n in version.split(".")]
    numbers += [0] * (4 - len(numbers))
    fixed = program.VS_FIXEDFILEINFO[0]
    for kind in ("File", "Product"):
        high, low = getattr(fixed, f"{kind}VersionMS"), getattr(fixed, f"{kind}VersionLS")
        found = [high >> 16, high & 0xFFFF, low >> 16, low & 0xFFFF]
        check(found == numbers, f"version information's {kind.lower()} version {found}, not {numbers}")
    check("General Public License, version 3 or later" in strings.get("LegalCopyright", ""),
          f"version information LegalCopyright: {strings.get('LegalCopyright')!r}")
    sizes = icon_sizes(program)
    check(sizes == ICON_SIZES, f"icon sizes {sorted(sizes)}, not {sorted(ICON_SIZES)}")

    present = {p.name.lower() for p in folder.glob("*.dll")}
    libraries = [folder / "centroid.exe", *folder.rglob("*.dll")]
    for library in libraries:
        for name in sorted(imports(library)):
            known = name in present or name in SYSTEM or name.startswith("api-ms-win-")
            check(known, f"{library.relative_to(folder)} loads {name}, which is not in the folder")
    check((folder / "platforms" / "qwindows.dll").is_file(), "no platforms/qwindows.dll")
    check((folder / "fonts" / "LiberationSans-Regular.ttf").is_file(), "no fonts/LiberationSans-Regular.ttf")
    for licence in ("LICENSE.txt", "licenses/Qt-LGPL-3.0-only.txt", "licenses/Qt-copyright.txt"):
        check((folder / licence).is_file(), f"no {licence}")

    for failure in failures:
        print(f"FAIL: {failure}", file=sys.stderr)
    if failures:
        sys.exit(1)
    print(f"ok: centroid.exe, {len(libraries) - 1} libraries, icon sizes {sorted(sizes)}")


if __name__ == "__main__":
    main()

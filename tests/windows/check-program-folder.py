#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the program's Windows folder as Windows will see it: centroid.exe is a 64-bit windowed
program (no console window), carries the icon at every size and the version information, and
every library that it or its libraries import is in the folder or is one of Windows' own. With
the loader's trace of a run of the program from that folder under Wine (WINEDEBUG=+pid,+loaddll),
every library the program's process loaded, those it loads by name at run time too (Qt's
plugins, Direct3D, the fonts' helpers), must have come from the folder or be one of Windows' own.
Usage: check-program-folder.py FOLDER VERSION [TRACE]
"""

import pathlib
import re
import struct
import sys

try:
    import pefile
except ImportError:  # the rule for the libraries loaded at run time needs none
    pefile = None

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
# Windows' own libraries that the program's process loads besides those the folder's files
# import, behind them: the kernel's, the C runtime's and COM's base (and its structured storage),
# the network's helpers behind Winsock and the network API, sound behind the multimedia timers,
# OpenGL, and the printer's parts behind the common dialogs. They are in the system folder of
# every Windows 10 and 11.
LOADED_SYSTEM = {
    "combase.dll", "coml2.dll", "compstui.dll", "dnsapi.dll", "iphlpapi.dll", "kernelbase.dll",
    "msacm32.dll", "netutils.dll", "nsi.dll", "opengl32.dll", "sechost.dll", "ucrtbase.dll",
    "win32u.dll", "winspool.drv",
}
# Wine's own parts behind Windows' libraries, in whose place Windows has its own: its X11 display
# driver, its Direct3D behind Direct3D 11 and DXGI, and the zlib that its libraries use.
WINE_PARTS = {"winex11.drv", "wined3d.dll", "zlib1.dll"}
# A line of Wine's loader trace with the process and thread ids (+pid): "0020:0024:trace:loaddll:
# build_module Loaded L"Z:\\folder\\x.dll" at 0000000140000000: native".
TRACE_LINE = re.compile(r'^([0-9a-f]+):[0-9a-f]+:trace:loaddll:\w+ Loaded L"(.*)" at [0-9A-Fa-f]+: (\w+)$')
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
            listed = f"{width or 256}x{height or 256}"
            image = icons.get(image_id)
            if image is None:
                check(False, f"the icon group lists icon {image_id} ({listed}), which the file lacks")
                continue
            # A PNG's signature, then its first chunk, IHDR, with the width and the height.
            if len(image) < 24 or image[:8] != b"\x89PNG\r\n\x1a\n" or image[12:16] != b"IHDR":
                check(False, f"icon {image_id} ({listed}) is no PNG (it begins {image[:8].hex(' ')})")
                continue
            png_width, png_height = struct.unpack_from(">II", image, 16)
            check((png_width, png_height) == ((width or 256), (height or 256)),
                  f"icon {image_id} is {png_width}x{png_height}, listed as {width}x{height}")
            sizes.add(png_width)
    return sizes


def imports(path):
    pe = pefile.PE(str(path), fast_load=True)
    pe.parse_data_directories([pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_IMPORT"]])
    return {entry.dll.decode().lower() for entry in getattr(pe, "DIRECTORY_ENTRY_IMPORT", [])}


def windows_path(path):
    """A folder of this system as Wine's drive Z: shows it to a Windows program."""
    return "z:" + str(path.resolve()).replace("/", "\\").lower()


def loaded_at_run_time(folder, program_name, trace):
    """Checks each library that the process of the program PROGRAM_NAME in FOLDER (as Windows
    names that folder) loaded in the trace: from the folder, or one of Windows' own from
    Windows' system folder. Returns how many came from each."""
    loads = []
    with open(trace, encoding="utf-8", errors="replace") as lines:
        for line in lines:
            match = TRACE_LINE.match(line.rstrip("\r\n"))
            if match:
                process, path, kind = match.groups()
                loads.append((process, path.replace("\\\\", "\\"), kind))
    inside = folder.lower().rstrip("\\") + "\\"
    program = inside + program_name.lower()
    processes = {process for process, path, _ in loads if path.lower() == program}
    if len(processes) != 1:
        check(False, f"the trace {trace} shows {len(processes)} processes of {program}, not one")
        return 0, 0
    from_folder = from_system = 0
    system = "c:\\windows\\system32\\"
    for process, path, kind in loads:
        lowered = path.lower()
        if process not in processes or lowered == program:
            continue
        name = lowered.rpartition("\\")[2]
        if lowered.startswith(inside):
            from_folder += 1
        elif lowered == system + name and (name in SYSTEM or name in LOADED_SYSTEM or
                                           name.startswith("api-ms-win-") or
                                           # Windows has none of these: only Wine's own count
                                           name in WINE_PARTS and kind == "builtin"):
            from_system += 1
        else:
            check(False, f"at run time {program_name} loaded {path} ({kind}), which is neither "
                  "in its folder nor one of Windows' own")
    # The run reached the window system: Qt's platform plugin came from the folder.
    plugin = inside + "platforms\\qwindows.dll"
    check(any(path.lower() == plugin for process, path, _ in loads if process in processes),
          "the trace shows no platforms\\qwindows.dll loaded from the program's folder")
    return from_folder, from_system


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    if pefile is None:
        sys.exit("FAIL: no pefile for this python3 (package python3-pefile)")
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

    run = ""
    if len(sys.argv) == 4:
        from_folder, from_system = loaded_at_run_time(windows_path(folder), "centroid.exe",
                                                      sys.argv[3])
        run = (f"; at run time {from_folder} libraries loaded from the folder and {from_system} "
               "of Windows' own")

    for failure in failures:
        print(f"FAIL: {failure}", file=sys.stderr)
    if failures:
        sys.exit(1)
    print(f"ok: centroid.exe, {len(libraries) - 1} libraries, icon sizes {sorted(sizes)}{run}")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Builds the MSI with msitools' wixl from the product's script WXS (centroid.wxs, filled in by
CMake) and every file of the program's folder STAGE.

The same files and version give the same bytes (the cabinet keeps the files' times, in UTC).
The ProductCode is derived from the upgrade code and the version: one for each version, the same
in every build of it. wixl writes the time of the build into the summary information (created,
last saved) and a random package code there; both times are set to EPOCH, and the package code
is derived from the rest of the file's bytes, so that another package gets another code, as
Windows Installer requires.

Usage: msi.py WXS STAGE ICON VERSION EPOCH OUTPUT
"""
import hashlib
import os
import pathlib
import re
import struct
import subprocess
import sys
import tempfile
import uuid

import olefile

SUMMARY = "\x05SummaryInformation"
PID_REVNUMBER, PID_CREATE_DTM, PID_LASTSAVE_DTM = 9, 12, 13
VT_LPSTR, VT_FILETIME = 0x1E, 0x40


def ident(kind, path):
    """An identifier for the folder or file PATH that is the same in every build."""
    return kind + hashlib.sha256(path.encode()).hexdigest()[:32].upper()


def file_list(stage):
    """The component group Files: each file of STAGE a component of its own (its GUID derived
    by wixl from its path), in its folder under INSTALLDIR."""
    lines = []

    def folder(path, indent):
        for entry in sorted(path.iterdir(), key=lambda p: p.name):
            relative = entry.relative_to(stage).as_posix()
            if entry.is_dir():
                lines.append(f'{indent}<Directory Id="{ident("dir", relative)}"'
                             f' Name="{entry.name}">')
                folder(entry, indent + "  ")
                lines.append(f"{indent}</Directory>")
            else:
                lines.append(f'{indent}<Component Id="{ident("cmp", relative)}" Guid="*"'
                             ' Win64="yes">')
                lines.append(f'{indent}  <File Id="{ident("fil", relative)}" KeyPath="yes"'
                             f' Source="stage/{relative}"/>')
                lines.append(f"{indent}</Component>")
                components.append(ident("cmp", relative))

    components = []
    folder(stage, "      ")
    refs = [f'      <ComponentRef Id="{c}"/>' for c in components]
    return "\n".join(['<?xml version="1.0" encoding="utf-8"?>',
                      '<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">', "  <Fragment>",
                      '    <DirectoryRef Id="INSTALLDIR">', *lines, "    </DirectoryRef>",
                      '    <ComponentGroup Id="Files">', *refs, "    </ComponentGroup>",
                      "  </Fragment>", "</Wix>", ""])


def properties(stream):
    """The offsets of the summary properties' values in the stream, by property id."""
    (section,) = struct.unpack_from("<I", stream, 44)
    _, count = struct.unpack_from("<II", stream, section)
    values = {}
    for i in range(count):
        pid, offset = struct.unpack_from("<II", stream, section + 8 + 8 * i)
        values[pid] = section + offset
    return values


def set_summary(path, filetime, package_code):
    with olefile.OleFileIO(str(path), write_mode=True) as msi:
        stream = bytearray(msi.openstream(SUMMARY).read())
        values = properties(stream)
        for pid in (PID_CREATE_DTM, PID_LASTSAVE_DTM):
            (kind,) = struct.unpack_from("<I", stream, values[pid])
            assert kind == VT_FILETIME, f"summary property {pid} is not a time"
            struct.pack_into("<Q", stream, values[pid] + 4, filetime)
        kind, size = struct.unpack_from("<II", stream, values[PID_REVNUMBER])
        code = ("{%s}" % str(package_code).upper()).encode("ascii") + b"\0"
        assert kind == VT_LPSTR and size == len(code), "the package code is not a GUID"
        stream[values[PID_REVNUMBER] + 8:values[PID_REVNUMBER] + 8 + size] = code
        msi.write_stream(SUMMARY, bytes(stream))


def main():
    wxs, stage, icon, version, epoch, output = sys.argv[1:]
    stage, output = pathlib.Path(stage).resolve(), pathlib.Path(output).resolve()
    upgrade_code = re.search(r'UpgradeCode="([^"]+)"', pathlib.Path(wxs).read_text()).group(1)
    product_code = uuid.uuid5(uuid.UUID(upgrade_code), version)
    # wixl finds files by paths relative to its working folder only.
    with tempfile.TemporaryDirectory() as work:
        work = pathlib.Path(work)
        (work / "stage").symlink_to(stage)
        (work / "centroid.ico").symlink_to(pathlib.Path(icon).resolve())
        (work / "files.wxs").write_text(file_list(stage))
        size = sum(p.stat().st_size for p in stage.rglob("*") if p.is_file())
        subprocess.run(
            ["wixl", "-a", "x64", "-D", f"Version={version}",
             "-D", "ProductCode={%s}" % str(product_code).upper(), "-D", "Icon=centroid.ico",
             "-D", f"Size={(size + 1023) // 1024}",
             "-o", str(output), str(pathlib.Path(wxs).resolve()), "files.wxs"],
            check=True, cwd=work, env={**os.environ, "TZ": "UTC"})
    # FILETIME: 100 ns steps since 1601.
    set_summary(output, (int(epoch) + 11644473600) * 10**7, uuid.UUID(int=0))
    code = uuid.UUID(bytes=hashlib.sha256(output.read_bytes()).digest()[:16], version=4)
    set_summary(output, (int(epoch) + 11644473600) * 10**7, code)


if __name__ == "__main__":
    main()

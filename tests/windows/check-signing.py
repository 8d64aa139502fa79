#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that signing changed the Windows packages in UNSIGNED only by their signatures: SIGNED
holds the same packages of the same commit, signed with the certificate CERT (PEM).

- Each signature verifies against CERT (osslsigncode): the program in the zip, the installer, the
  MSI; the unsigned packages have none.
- A signed program file is the unsigned one with its signature appended (after zeros up to
  the next 8 bytes), the signature's entry in the header's table of data directories and the
  header's checksum: nothing else differs.
- The zip holds the same files, the same bytes but for the signed program. The MSI holds the
  same files (msiextract), the program differing by its signature alone, and the same tables
  (msidump) but for the program's size and hash (File, MsiFileHash), the files' size (ARPSIZE)
  and the package code, which follows from the other bytes.
The installer's compressed data holds the signed program and uninstaller, so its bytes are
compared through what it installs (run-wine-installers.sh's part, not here).

Usage: check-signing.py UNSIGNED SIGNED CERT
"""
import pathlib
import struct
import subprocess
import sys
import tempfile
import zipfile

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def verifies(path, cert):
    return subprocess.run(["osslsigncode", "verify", "-CAfile", str(cert), "-in", str(path)],
                          capture_output=True).returncode == 0


def signed_only(unsigned, signed, name):
    """SIGNED is UNSIGNED with an Authenticode signature and nothing else."""
    plain, other = unsigned.read_bytes(), signed.read_bytes()
    check(len(other) > len(plain), f"{name}: the signed file is not longer than the unsigned one")
    header = struct.unpack_from("<I", plain, 0x3C)[0] + 24
    check(struct.unpack_from("<H", plain, header)[0] == 0x20B, f"{name}: not a 64-bit program file")
    checksum, security = header + 64, header + 112 + 4 * 8
    start, size = struct.unpack_from("<II", other, security)
    check(struct.unpack_from("<II", plain, security) == (0, 0),
          f"{name}: the unsigned file is signed")
    check(start >= len(plain) and start - len(plain) < 8 and start % 8 == 0
          and start + size == len(other), f"{name}: the signature is not appended at the end")
    ignored = set(range(checksum, checksum + 4)) | set(range(security, security + 8))
    differing = [i for i in range(len(plain)) if plain[i] != other[i] and i not in ignored]
    check(not differing, f"{name}: {len(differing)} bytes differ besides the signature,"
          f" the first at {differing[:1]}")
    check(other[len(plain):start] == bytes(start - len(plain)), f"{name}: the padding is not zeros")


def allowed(table, row, program_id):
    """The rows that the signed program changes: its size and hash, the files' size (ARPSIZE,
    in KiB) and the package code, which msi.py derives from the package's bytes."""
    return (table in ("File.idt", "MsiFileHash.idt") and row.startswith(f"{program_id}\t")
            or table == "Property.idt" and row.startswith("ARPSIZE\t")
            or table == "_SummaryInformation.idt" and row.startswith("9\t"))


def zip_members(path):
    with zipfile.ZipFile(path) as archive:
        return {n: archive.read(n) for n in archive.namelist()}


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    unsigned_dir, signed_dir, cert = (pathlib.Path(a) for a in sys.argv[1:])
    packages = sorted(p.name for p in unsigned_dir.iterdir())
    check(packages == sorted(p.name for p in signed_dir.iterdir()), "not the same packages")
    with tempfile.TemporaryDirectory() as folder:
        compare(unsigned_dir, signed_dir, cert, packages, pathlib.Path(folder))


def compare(unsigned_dir, signed_dir, cert, packages, work):
    for name in packages:
        if name.endswith((".exe", ".msi")):
            check(verifies(signed_dir / name, cert), f"the signature of {name} does not verify")
            check(not verifies(unsigned_dir / name, cert), f"the unsigned {name} is signed")

    zip_name = next(n for n in packages if n.endswith(".zip"))
    plain, other = zip_members(unsigned_dir / zip_name), zip_members(signed_dir / zip_name)
    check(plain.keys() == other.keys(), "the zips hold other files")
    for member in sorted(plain.keys() & other.keys()):
        if member == "centroid/centroid.exe":
            (work / "plain.exe").write_bytes(plain[member])
            (work / "signed.exe").write_bytes(other[member])
            check(verifies(work / "signed.exe", cert), "the zip's centroid.exe is not signed")
            signed_only(work / "plain.exe", work / "signed.exe", "the zip's centroid.exe")
        else:
            check(plain[member] == other[member], f"the zip's {member} differs")

    msi_name = next(n for n in packages if n.endswith(".msi"))
    trees = {}
    for kind, folder in (("unsigned", unsigned_dir), ("signed", signed_dir)):
        out = work / kind
        (out / "files").mkdir(parents=True)
        (out / "tables").mkdir()
        subprocess.run(["msiextract", "-C", str(out / "files"), str(folder / msi_name)],
                       check=True, capture_output=True)
        # msidump writes a table's binary data (the icon) in its working folder.
        subprocess.run(["msidump", "-d", str(out / "tables"), "-t",
                        str((folder / msi_name).resolve())],
                       check=True, capture_output=True, cwd=out)
        trees[kind] = {p.relative_to(out / "files"): p for p in (out / "files").rglob("*")
                       if p.is_file()}
    check(trees["unsigned"].keys() == trees["signed"].keys(), "the MSIs hold other files")
    for path in sorted(trees["unsigned"].keys() & trees["signed"].keys()):
        if path.name == "centroid.exe":
            signed_only(trees["unsigned"][path], trees["signed"][path], "the MSI's centroid.exe")
        else:
            check(trees["unsigned"][path].read_bytes() == trees["signed"][path].read_bytes(),
                  f"the MSI's {path} differs")
    program_id = None
    for line in (work / "unsigned" / "tables" / "File.idt").read_text().splitlines()[3:]:
        if line.split("\t")[2] == "centroid.exe":
            program_id = line.split("\t")[0]
    for table in sorted(p.name for p in (work / "unsigned" / "tables").iterdir()):
        before = (work / "unsigned" / "tables" / table).read_text().splitlines()
        after = (work / "signed" / "tables" / table).read_text().splitlines()
        changed = [b for b, a in zip(before, after) if a != b]
        check(len(before) == len(after) and all(allowed(table, b, program_id) for b in changed),
              f"the MSI's table {table} differs: {changed[:2]}")

    for failure in failures:
        print(f"FAIL: {failure}", file=sys.stderr)
    if failures:
        sys.exit(1)
    print(f"ok: {', '.join(packages)} signed and verified, and otherwise the unsigned bytes")


if __name__ == "__main__":
    main()

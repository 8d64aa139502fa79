# SPDX-License-Identifier: GPL-3.0-or-later
"""The windows' layout as this module's names: numbers as int, colours ('R G B') as tuples of
three ints. The layout is the file CENTROID_LAYOUT names, which the build writes from the
program's own header (tests/e2e/layout.env in the build folder)."""
import os


def _read(path):
    values = {}
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            key, sign, text = line.partition("=")
            if not sign or not key.isidentifier():
                raise ValueError(f"{path}: not KEY=VALUE: {line!r}")
            numbers = [int(word) for word in text.strip("'").split()]
            values[key] = numbers[0] if len(numbers) == 1 else tuple(numbers)
    return values


if not os.environ.get("CENTROID_LAYOUT"):
    raise RuntimeError("CENTROID_LAYOUT is not set: set it to tests/e2e/layout.env of the "
                       "program's build folder, which the build writes")
globals().update(_read(os.environ["CENTROID_LAYOUT"]))

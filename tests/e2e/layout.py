# SPDX-License-Identifier: GPL-3.0-or-later
"""The windows' layout of layout.env as this module's names: numbers as int, colours
('R G B') as tuples of three ints."""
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


globals().update(_read(os.path.join(os.path.dirname(os.path.abspath(__file__)), "layout.env")))

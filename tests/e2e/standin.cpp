// SPDX-License-Identifier: GPL-3.0-or-later
// The stand-in libraries of the terminal test hold no code: only their names and the library
// one of them needs count (tests/e2e/CMakeLists.txt).

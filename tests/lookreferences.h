// SPDX-License-Identifier: GPL-3.0-or-later
// Which set of look references belongs to the platform the tests run on. Fonts and Qt's layout
// differ between releases, so each release has its own set, tests/look/<ID>-<VERSION_ID>/, named
// from os-release(5) when the tests run (they may be built on another release).
#pragma once

#include <QString>

namespace LookReferences {

struct Platform {
    QString name; // as a user knows it, e.g. "Debian GNU/Linux 13 (trixie)"
    QString set;  // e.g. "debian-13"; empty when os-release names no release
};

// The platform that os-release text describes (empty text: no os-release at all).
Platform PlatformOf(const QString &osRelease);

// This system's platform, from the os-release file that CENTROID_OS_RELEASE names, or else
// /etc/os-release or /usr/lib/os-release.
Platform ThisPlatform();

// Why the look cannot be compared here, in a sentence; empty when the folder lookFolder (the
// sets' parent, tests/look) holds the platform's set.
QString MissingReferences(const Platform &platform, const QString &lookFolder);

} // namespace LookReferences

// SPDX-License-Identifier: GPL-3.0-or-later
#include "lookreferences.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#ifdef Q_OS_WIN
#include <QSysInfo>

#include <windows.h>
#endif

namespace LookReferences {

namespace {

// A variable's value, without the quotes it may have; the last assignment counts, as when a
// shell sources the file.
QString Value(const QString &osRelease, QStringView key)
{
    QString value;
    for (const QString &line : osRelease.split(u'\n')) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals <= 0 || QStringView(line).first(equals).trimmed() != key)
            continue;
        value = line.mid(equals + 1).trimmed();
        const bool quoted = value.size() >= 2 &&
                            (value.front() == u'"' || value.front() == u'\'') &&
                            value.back() == value.front();
        if (quoted)
            value = value.sliced(1, value.size() - 2);
    }
    return value;
}

#ifdef Q_OS_WIN
// Windows forces this: it has no os-release. Under Wine the pictures depend on Wine's version;
// real Windows is named by its product version.
Platform WindowsPlatform()
{
    using WineVersion = const char *(*)();
    const auto wineVersion = reinterpret_cast<WineVersion>(reinterpret_cast<void *>(
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version")));
    if (wineVersion) {
        const QString version = QString::fromLatin1(wineVersion());
        return {QStringLiteral("Wine %1").arg(version), QStringLiteral("wine-") + version};
    }
    return {QSysInfo::prettyProductName(), QStringLiteral("windows-") + QSysInfo::productVersion()};
}
#endif

} // namespace

Platform PlatformOf(const QString &osRelease)
{
    const QString id = Value(osRelease, u"ID");
    const QString version = Value(osRelease, u"VERSION_ID");
    Platform platform;
    platform.name = Value(osRelease, u"PRETTY_NAME");
    if (platform.name.isEmpty())
        platform.name = QStringLiteral("%1 %2").arg(id, version).trimmed();
    if (platform.name.isEmpty())
        platform.name = QStringLiteral("a system without os-release");
    // Only the characters os-release allows in these fields, so the name is a plain folder name.
    static const QRegularExpression field(QStringLiteral("^[a-z0-9._-]+$"));
    if (field.match(id).hasMatch() && field.match(version).hasMatch())
        platform.set = id + u'-' + version;
    return platform;
}

Platform ThisPlatform()
{
    QString path = qEnvironmentVariable("CENTROID_OS_RELEASE");
#ifdef Q_OS_WIN
    if (path.isEmpty())
        return WindowsPlatform();
#endif
    if (path.isEmpty())
        path = QFile::exists(QStringLiteral("/etc/os-release"))
                   ? QStringLiteral("/etc/os-release")
                   : QStringLiteral("/usr/lib/os-release");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return PlatformOf({});
    return PlatformOf(QString::fromUtf8(file.readAll()));
}

QString MissingReferences(const Platform &platform, const QString &lookFolder)
{
    if (platform.set.isEmpty())
        return QStringLiteral("no look references for this platform (%1): its os-release names "
                              "no release (ID and VERSION_ID)")
            .arg(platform.name);
    if (!QFileInfo(QDir(lookFolder), platform.set).isDir())
        return QStringLiteral("no look references for this platform (%1): there is no set "
                              "tests/look/%2/")
            .arg(platform.name, platform.set);
    return {};
}

} // namespace LookReferences

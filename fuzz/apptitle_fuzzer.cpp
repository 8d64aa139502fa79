// SPDX-License-Identifier: GPL-3.0-or-later
// The title rule against an oracle that walks the path by code points: the name after the last
// '/' or '\', cut at its first dot, its first character kept and the rest in lower case. Input
// bytes are read as UTF-8.
#include "toolkit/apptitle.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

std::vector<char32_t> CodePoints(const QString &text)
{
    const QList<uint> units = text.toUcs4();
    return {units.begin(), units.end()};
}

// Lower case by the Unicode case mappings; U+0130 is the one character whose lower case is two.
void AppendLower(QString &out, char32_t c)
{
    if (c == 0x130) {
        out += QStringLiteral("i\u0307");
        return;
    }
    const char32_t lower = QChar::toLower(c);
    out += QString::fromUcs4(&lower, 1);
}

QString ExpectedTitle(const QString &path)
{
    const std::vector<char32_t> all = CodePoints(path);
    std::size_t start = all.size();
    while (start > 0 && all[start - 1] != U'/' && all[start - 1] != U'\\')
        --start;
    std::size_t end = start;
    while (end < all.size() && all[end] != U'.')
        ++end;
    QString title;
    for (std::size_t i = start; i < end; ++i) {
        if (i == start)
            title += QString::fromUcs4(&all[i], 1);
        else
            AppendLower(title, all[i]);
    }
    return title;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path =
        QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QString program = Toolkit::ApplicationTitleFromPath(path);
    const QString oracle = ExpectedTitle(path);
    if (program != oracle) {
        std::fprintf(stderr, "title mismatch for \"%s\": program \"%s\", rule \"%s\"\n",
                     path.toUtf8().constData(), program.toUtf8().constData(),
                     oracle.toUtf8().constData());
        std::abort();
    }
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The texts of the program's message boxes as a user must read them, stated once for every test
// and never taken from the program's own code, so that a changed text in the program fails.
namespace TestSupport::MessageTexts {

inline const QString ErrorCaption = QStringLiteral("Ошибка");
inline const QString ZNotAboveZero = QStringLiteral("Z должно быть больше 0");
inline const QString TableFull = QStringLiteral("Можно задать не более 100 точек");
inline const QString TooFewPoints = QStringLiteral("Множество не задано, минимум надо 3 точки");
// The error report for a Z text that is no whole number, quoted as it was typed.
inline QString NotAnInteger(const QString &text)
{
    return QStringLiteral("'%1' is not a valid integer value.").arg(text);
}

} // namespace TestSupport::MessageTexts

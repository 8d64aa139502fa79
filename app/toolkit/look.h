// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QRect>

class QFrame;
class QWidget;

namespace Toolkit {

// The background every window of the program shares.
inline const QColor FormColour{0xA5, 0xA8, 0xDE};

// "MS Sans Serif" where it exists with the Cyrillic letters of the program's texts, else a
// metric-compatible sans-serif, at a character height in pixels.
QFont FormFont(int pixelHeight);

// Makes the fonts in the "fonts" folder beside the program file available to it, before the
// first FormFont; where there is no such folder, nothing happens.
void AddProgramFonts();

// The program's icon, 32 by 32 pixels in 16 colours.
QIcon AppIcon();

// A lowered 1-pixel frame with no fill.
QFrame *MakeBevel(QWidget *parent, const QRect &bounds);

// Gives a control the system's button-face colour instead of its window's colour.
void UseButtonFace(QWidget *control);

} // namespace Toolkit

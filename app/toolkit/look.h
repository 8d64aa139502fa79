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

// Whether the face of FormFont is installed; where neither is, that is told once on stderr, when
// the face is first chosen, and Qt draws the texts in a face of its choice.
bool FormFaceInstalled();

// The fonts the program carries, where it finds them: the files its build names
// (CENTROID_CARRIED_FONTS), each in the program's folder or, named ":/...", among its Qt
// resources. None where the system has the program's face (the Linux builds).
QStringList CarriedFonts();

// Makes fonts available to the program, before the first FormFont. Returns a line for each font
// that could not be loaded, saying why; none when all were.
QStringList AddFonts(const QStringList &files);

// Adds the fonts the program carries and tells each one that could not be loaded on stderr;
// false if any could not.
bool AddProgramFonts();

// The program's icon, 32 by 32 pixels in 16 colours.
QIcon AppIcon();

// A lowered 1-pixel frame with no fill.
QFrame *MakeBevel(QWidget *parent, const QRect &bounds);

// Gives a control the system's button-face colour instead of its window's colour.
void UseButtonFace(QWidget *control);

} // namespace Toolkit

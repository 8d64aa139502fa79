#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QToolBar>

class QFrame;
class QWidget;

namespace Toolkit {

// The background every window of the program shares.
inline const QColor FormColour{0xA5, 0xA8, 0xDE};

// "MS Sans Serif" where it exists, else a metric-compatible sans-serif, at a character height
// in pixels.
QFont FormFont(int pixelHeight);

// Gives a top-level window the program's colour and font, its client size and the screen
// position of its frame's top-left corner.
void SetUpForm(QWidget *form, const QString &caption, QPoint framePosition, QSize clientSize);

// Makes a window visible if it is hidden, then raises and activates it.
void ShowForm(QWidget *form);

// A lowered frame with no fill.
QFrame *MakeBevel(QWidget *parent, const QRect &bounds);

// Gives a control the system's button-face colour instead of its window's colour.
void UseButtonFace(QWidget *control);

// A toolbar with an etched line along its top edge.
class ToolBar : public QToolBar {
    Q_OBJECT
public:
    using QToolBar::QToolBar;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace Toolkit

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QRect>
#include <QWidget>

class QAction;
class QFrame;
class QHBoxLayout;
class QToolButton;

namespace Toolkit {

// The background every window of the program shares.
inline const QColor FormColour{0xA5, 0xA8, 0xDE};

// "MS Sans Serif" where it exists, else a metric-compatible sans-serif, at a character height
// in pixels.
QFont FormFont(int pixelHeight);

// The program's icon, 32 by 32 pixels in 16 colours.
QIcon AppIcon();

// Gives the application object the program's style, icon and desktop entry; call once it exists.
void SetUpApplication();

// Gives a top-level window the program's colour, font and icon, its client size and the screen
// position of its frame's top-left corner.
void SetUpForm(QWidget *form, const QString &caption, QPoint framePosition, QSize clientSize);

// Makes a window visible if it is hidden, then raises and activates it.
void ShowForm(QWidget *form);

// A lowered 1-pixel frame with no fill.
QFrame *MakeBevel(QWidget *parent, const QRect &bounds);

// Gives a control the system's button-face colour instead of its window's colour.
void UseButtonFace(QWidget *control);

// A row of text-only tool buttons docked along the top of a window: 29 pixels high, items 2
// pixels below its top edge, an etched line along that edge, in the button-face colour.
class ToolBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int Height = 29;
    static constexpr int ItemTop = 2;

    explicit ToolBar(QWidget *parent);

    // A button of a fixed size showing the action's caption and following its enabled state.
    QToolButton *AddButton(QAction *action, QSize size);
    // An empty gap between buttons.
    QWidget *AddGap(int width);
    QToolButton *widgetForAction(QAction *action) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QHBoxLayout *row_;
};

} // namespace Toolkit

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QString>

class QWidget;

namespace Toolkit {

// A modal message box that belongs to the window whose action raised it, so that the desktop
// keeps it above that window, yet opens centred on the screen like a box without a window.
// Natively on Wayland it belongs to the topmost window above that one, which the desktop keeps
// above it (workarounds/waylandstacking.h).
class OwnedMessageBox : public QMessageBox {
    Q_OBJECT
public:
    // A null or hidden owner stands for the active window.
    OwnedMessageBox(Icon icon, const QString &caption, const QString &text, QWidget *owner);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QPointer<QWidget> owner_;
};

// The application's message box: the given text and caption, one OK button, no icon; modal;
// owned by the given window (the active one if none).
void ShowCaptionedMessage(const QString &text, const QString &caption, QWidget *owner = nullptr);

// The plain message dialog: the application title as caption, no icon, one "OK" button,
// centred on the screen; modal; owned by the given window (the active one if none).
void ShowMessage(const QString &text, QWidget *owner = nullptr);

} // namespace Toolkit

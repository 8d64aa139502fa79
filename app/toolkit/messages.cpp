// SPDX-License-Identifier: GPL-3.0-or-later
#include "messages.h"

#include "accessibility.h"
#include "apptitle.h"
#include "form.h"
#include "workarounds/waylandstacking.h"

#include <QApplication>
#include <QShowEvent>
#include <QWindow>

namespace Toolkit {

namespace {

QWidget *OwnerWindow(QWidget *owner)
{
    if (owner != nullptr && owner->window()->isVisible())
        return owner->window();
    return QApplication::activeWindow();
}

} // namespace

OwnedMessageBox::OwnedMessageBox(Icon icon, const QString &caption, const QString &text,
                                 QWidget *owner)
    : QMessageBox(icon, caption, text, QMessageBox::Ok)
    , owner_(OwnerWindow(owner))
{
    // Screen readers read the message with the box when they present its window, which they
    // miss when the box opens while they are still busy with what came before (a click right
    // after typing); said once the box is active, it also reaches the braille line.
    AnnounceWhenActive(
        this, [this] { return this->text(); }, ShowingsTold::First);
    // Natively on Wayland the desktop keeps a box above its transient parent alone (see
    // workarounds/waylandstacking.h).
    if (DesktopPlacesWindows())
        owner_ = TopWindowAbove(owner_);
}

void OwnedMessageBox::showEvent(QShowEvent *event)
{
    // Placed while it has no window, the box opens centred on the screen (Qt centres a box on its
    // parent or transient parent); it gets its owner before it is mapped, which is when the
    // platform tells the desktop (WM_TRANSIENT_FOR on X11, the toplevel's parent on Wayland).
    QMessageBox::showEvent(event);
    if (owner_ && windowHandle())
        windowHandle()->setTransientParent(owner_->windowHandle());
}

void ShowCaptionedMessage(const QString &text, const QString &caption, QWidget *owner)
{
    OwnedMessageBox box(QMessageBox::NoIcon, caption, text, owner);
    box.exec();
}

void ShowMessage(const QString &text, QWidget *owner)
{
    ShowCaptionedMessage(text, ApplicationTitle(), owner);
}

} // namespace Toolkit

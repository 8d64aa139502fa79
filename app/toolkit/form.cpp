// SPDX-License-Identifier: GPL-3.0-or-later
#include "form.h"

#include "look.h"

#include <QApplication>
#include <QLayout>
#include <QWindow>

namespace Toolkit {

namespace {

// Gives a window shown with its title bar alone its size back once the desktop has placed that
// first frame, so that the window grows down from there, and then its minimum size.
class GrowAfterFirstFrame : public QObject {
public:
    GrowAfterFirstFrame(QWidget *form, QSize size, QSize minimum)
        : QObject(form)
        , form_(form)
        , size_(size)
        , minimum_(minimum)
    {
        // The window's handle exists once the widget is shown, before the desktop sees it.
        form->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == form_) {
            if (event->type() == QEvent::Show) {
                form_->removeEventFilter(this);
                form_->windowHandle()->installEventFilter(this);
            }
            return false;
        }
        // Qt delivers an update it is asked for once the desktop reports the last frame done,
        // that is, after every message the desktop sent before it.
        if (event->type() == QEvent::Expose && step_ == Step::Shown &&
            form_->windowHandle()->isExposed()) {
            // The exposed frame is drawn and handed to the desktop next, which places it.
            Next(Step::Placing);
        } else if (event->type() == QEvent::UpdateRequest && step_ == Step::Placing) {
            step_ = Step::Placed;
            ActivateThenGrow();
        } else if (event->type() == QEvent::UpdateRequest && step_ == Step::Activated) {
            // The desktop tells a window it became active with the size it had then: grown
            // before that message is handled, the window would be set back to its title bar.
            Later([this] {
                form_->resize(size_);
                Next(Step::Grown);
            });
        } else if (event->type() == QEvent::UpdateRequest && step_ == Step::Grown) {
            // The minimum only after the grown frame: with the title bar alone still on the
            // screen, the desktop would set the window to its minimum height instead.
            watched->removeEventFilter(this);
            Later([this] {
                form_->setMinimumSize(minimum_);
                deleteLater();
            });
        }
        return false;
    }

private:
    enum class Step { Shown, Placing, Placed, Activated, Grown };

    void ActivateThenGrow()
    {
        if (step_ != Step::Placed)
            return;
        if (!form_->windowHandle()->isActive()) {
            connect(form_->windowHandle(), &QWindow::activeChanged, this,
                    &GrowAfterFirstFrame::ActivateThenGrow, Qt::SingleShotConnection);
            return;
        }
        Next(Step::Activated);
    }

    void Next(Step step)
    {
        step_ = step;
        form_->windowHandle()->requestUpdate();
    }

    // After the event being filtered, and the frame it draws, are handled.
    template <typename Function> void Later(Function function)
    {
        QMetaObject::invokeMethod(this, function, Qt::QueuedConnection);
    }

    QWidget *form_;
    QSize size_;
    QSize minimum_;
    Step step_ = Step::Shown;
};

// Natively on Wayland the desktop, not the program, places each window where it is first drawn:
// GNOME's mutter 48 centres an owned window over its owner, mutter 43 puts it where it overlaps
// no other window. Placed at its full height, taller than the main window, the window would lie
// over the main window's title bar and toolbar, and stay above them. Placed while it is its
// title bar alone, it lands below the main window's toolbar on both, and grows down from there.
void ShowTitleBarFirst(QWidget *form)
{
    if (QLayout *layout = form->layout())
        layout->activate();
    const QSize size = form->size();
    const QSize minimum = form->minimumSize();
    form->setMinimumHeight(1);
    form->resize(size.width(), 1);
    // Not winId(): that makes every child of the owner a native window too, which Qt 6.8 draws
    // on Wayland from its window's buffer without the frame's offset, its title bar included.
    new GrowAfterFirstFrame(form, size, minimum);
    form->show();
}

} // namespace

bool DesktopPlacesWindows()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void SetUpForm(QWidget *form, const QString &caption, QPoint framePosition, QSize clientSize)
{
    form->setWindowTitle(caption);
    form->setWindowIcon(AppIcon());
    QPalette palette = form->palette();
    palette.setColor(QPalette::Window, FormColour);
    form->setPalette(palette);
    form->setAutoFillBackground(true);
    form->setFont(FormFont(11));
    form->resize(clientSize);
    form->move(framePosition);
}

void ShowForm(QWidget *form)
{
    if (form->isHidden() && form->parentWidget() && DesktopPlacesWindows())
        ShowTitleBarFirst(form);
    else
        form->show();
    form->raise();
    form->activateWindow();
}

} // namespace Toolkit

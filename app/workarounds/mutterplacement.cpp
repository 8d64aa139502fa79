// SPDX-License-Identifier: GPL-3.0-or-later
#include "mutterplacement.h"

#include <QGuiApplication>
#include <QLayout>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace Toolkit {

namespace {

// The client height of a window shown as its title bar alone.
constexpr int TitleBarOnlyHeight = 1;
// mutter makes a window it maps active within a frame or two, unless another window keeps the
// focus; a window not made active by then grows all the same.
constexpr int ActivationWaitMs = 300;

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
                form_->windowHandle()->installEventFilter(this);
            } else if (event->type() == QEvent::Hide) {
                // Closed before it has grown: its size back now, while no frame shows it, so
                // that the next showing starts from it.
                Finish();
            }
            return false;
        }
        if (step_ == Step::Done)
            return false;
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
            Later([this] { Grow(); });
        } else if (event->type() == QEvent::UpdateRequest && step_ == Step::Grown) {
            // A message the desktop sent before it saw the grown frame (its activation, when it
            // came late) sets the window back to its title bar: grown once more. The minimum
            // only after the grown frame: with the title bar alone still on the screen, the
            // desktop would set the window to its minimum height instead.
            if (form_->height() == TitleBarOnlyHeight)
                Later([this] { Grow(); });
            else
                Later([this] { Finish(); });
        }
        return false;
    }

private:
    enum class Step { Shown, Placing, Placed, Activated, Grown, Done };

    // The window itself: a window that belongs to another counts as active (isActive())
    // while its owner is.
    bool MadeActive() const { return QGuiApplication::focusWindow() == form_->windowHandle(); }

    void ActivateThenGrow()
    {
        if (MadeActive()) {
            Next(Step::Activated);
            return;
        }
        const auto grow = [this] {
            if (step_ == Step::Placed)
                Next(Step::Activated);
        };
        connect(qApp, &QGuiApplication::focusWindowChanged, this, [this, grow] {
            if (MadeActive())
                grow();
        });
        QTimer::singleShot(ActivationWaitMs, this, grow);
    }

    void Grow()
    {
        if (step_ == Step::Done)
            return;
        form_->resize(size_);
        Next(Step::Grown);
    }

    void Finish()
    {
        if (step_ == Step::Done)
            return;
        step_ = Step::Done;
        form_->removeEventFilter(this);
        if (QWindow *window = form_->windowHandle())
            window->removeEventFilter(this);
        if (form_->height() == TitleBarOnlyHeight)
            form_->resize(size_);
        form_->setMinimumSize(minimum_);
        deleteLater();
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

} // namespace

void ShowTitleBarFirst(QWidget *form)
{
    if (QLayout *layout = form->layout())
        layout->activate();
    const QSize size = form->size();
    const QSize minimum = form->minimumSize();
    form->setMinimumHeight(TitleBarOnlyHeight);
    form->resize(size.width(), TitleBarOnlyHeight);
    // Not winId(): that makes every child of the owner a native window too, which Qt 6.8 draws
    // on Wayland from its window's buffer without the frame's offset, its title bar included.
    new GrowAfterFirstFrame(form, size, minimum);
    form->show();
}

} // namespace Toolkit

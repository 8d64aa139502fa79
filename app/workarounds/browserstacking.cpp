// SPDX-License-Identifier: GPL-3.0-or-later
#include "browserstacking.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

#if CENTROID_QT_BROWSER_STACKS_OWNERS_ABOVE

namespace Toolkit {

namespace {

class OwnedWindowsAbove : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::WindowActivate:
            // Sent to the widgets of the window made active, the window's own widget among them.
            if (watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow())
                Activated(static_cast<QWidget *>(watched));
            break;
        case QEvent::MouseButtonPress:
        case QEvent::NonClientAreaMouseButtonPress:
            // The press reaches the window before its widgets, just after the browser raised it.
            if (watched->isWindowType())
                if (QWidget *form = FormOf(static_cast<QWindow *>(watched)))
                    RaiseOwnedAbove(form);
            break;
        default:
            break;
        }
        return false;
    }

private:
    void Activated(QWidget *form)
    {
        lastActive_.removeAll(form);
        lastActive_.removeAll(nullptr);
        lastActive_.append(form);
        RaiseOwnedAbove(form);
    }

    void RaiseOwnedAbove(QWidget *owner)
    {
        QList<QWidget *> owned;
        for (QWidget *form : QApplication::topLevelWidgets())
            if (form->isVisible() && form->parentWidget() &&
                form->parentWidget()->window() == owner)
                owned.append(form);
        // Those never active first, then the others in the order they were last active.
        std::stable_sort(owned.begin(), owned.end(), [this](QWidget *a, QWidget *b) {
            return lastActive_.indexOf(a) < lastActive_.indexOf(b);
        });
        for (QWidget *form : owned) {
            form->raise();
            RaiseOwnedAbove(form);
        }
    }

    static QWidget *FormOf(QWindow *window)
    {
        for (QWidget *form : QApplication::topLevelWidgets())
            if (form->windowHandle() == window)
                return form;
        return nullptr;
    }

    QList<QPointer<QWidget>> lastActive_;
};

} // namespace

void KeepOwnedWindowsAbove()
{
    qApp->installEventFilter(new OwnedWindowsAbove(qApp));
}

} // namespace Toolkit

#endif

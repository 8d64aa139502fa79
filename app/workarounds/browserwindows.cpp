// SPDX-License-Identifier: GPL-3.0-or-later
#include "browserwindows.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

#include <emscripten/val.h>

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

void OpenAccessibleMirror(QWidget *window)
{
    // The screen's windows are in the open shadow root of Qt's container; pressing one of the
    // buttons turns the mirror on for every window and removes them all.
    const emscripten::val document = emscripten::val::global("document");
    if (document.isUndefined())
        return;
    const emscripten::val container =
        document.call<emscripten::val>("getElementById", std::string("qt-shadow-container"));
    if (container.isNull() || container["shadowRoot"].isNull())
        return;
    const emscripten::val button = container["shadowRoot"].call<emscripten::val>(
        "querySelector", std::string("button.hidden-visually-read-by-screen-reader"));
    if (button.isNull())
        return;
    // The mirror is made from the root object down, which Qt sets (to the application) only as
    // the event loop starts: without one here the main window, shown before, would stay
    // unmirrored (its buttons and texts), and only the windows shown later would be mirrored. The
    // main window, not the application, which Qt cannot place in a window and warns about.
    QAccessible::setRootObject(window);
    button.call<void>("click");
}

} // namespace Toolkit

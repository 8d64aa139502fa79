// SPDX-License-Identifier: GPL-3.0-or-later
#include "browserwindows.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <utility>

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

void OpenAccessibleMirror()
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
    button.call<void>("click");
    // Qt 6.8 mirrors a widget when it is shown, and its start of the mirror mirrors none of the
    // widgets already shown: those are told again as shown, each window's in the order of its
    // widgets, which is the mirror's reading order.
    for (QWidget *form : QApplication::topLevelWidgets()) {
        if (!form->isVisible())
            continue;
        QList<QWidget *> widgets = form->findChildren<QWidget *>();
        widgets.prepend(form);
        for (QWidget *widget : std::as_const(widgets)) {
            if (!widget->isVisible())
                continue;
            QAccessibleEvent shown(widget, QAccessible::ObjectShow);
            QAccessible::updateAccessibility(&shown);
        }
    }
}

} // namespace Toolkit

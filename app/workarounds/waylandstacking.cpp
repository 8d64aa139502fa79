// SPDX-License-Identifier: GPL-3.0-or-later
#include "waylandstacking.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace Toolkit {

namespace {

// The count of activations when a window was last made active, kept on the window.
constexpr char ActivatedProperty[] = "centroidActivated";

// Gives 0 for a window with no handle yet or never made active; real counts start at 1, so such a
// window ranks below every activated one.
qulonglong LastActivated(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    return handle ? handle->property(ActivatedProperty).toULongLong() : 0;
}

} // namespace

void KeepActivationOrder()
{
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [](QWindow *window) {
        static qulonglong activations = 0;
        // A null window means that the focus left the program, which keeps the order as it was.
        if (window != nullptr)
            window->setProperty(ActivatedProperty, ++activations);
    });
}

QWidget *TopWindowAbove(QWidget *owner)
{
    if (owner == nullptr)
        return nullptr;
    QWidget *top = nullptr;
    // With shown dialogs counted 3, 7 and 0, the one with 7 wins; on a tie the first found stays.
    // Only direct children are looked at, not windows those own.
    for (QWidget *child : owner->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() && child->isVisible() && child->windowType() == Qt::Dialog &&
            (top == nullptr || LastActivated(child) > LastActivated(top)))
            top = child;
    }
    return top ? top : owner;
}

} // namespace Toolkit

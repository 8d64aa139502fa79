// SPDX-License-Identifier: GPL-3.0-or-later
#include "browsermirror.h"

#include <QAccessible>
#include <QWidget>

#include <emscripten/val.h>

#include <string>

#if CENTROID_QT_BROWSER_MIRROR_OPT_IN

namespace Toolkit {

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

#endif

// SPDX-License-Identifier: GPL-3.0-or-later
#include "browsermirror.h"

#include <emscripten/val.h>

#include <string>

#if CENTROID_QT_BROWSER_MIRROR_OPT_IN

namespace Toolkit {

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
    if (!button.isNull())
        button.call<void>("click");
}

} // namespace Toolkit

#endif

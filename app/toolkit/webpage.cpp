// SPDX-License-Identifier: GPL-3.0-or-later
#include "webpage.h"

#include <QGuiApplication>
#include <QRect>
#include <QString>

#include <emscripten/val.h>

namespace Toolkit {

namespace {

// Calls one of the page's functions; a page without them is left alone.
template <typename... Arguments> void CallPage(const char *function, const Arguments &...arguments)
{
    const emscripten::val page = emscripten::val::global("centroidPage");
    if (page.isUndefined() || page.isNull() || page[function].isUndefined())
        return;
    page.call<void>(function, arguments...);
}

} // namespace

void SayInPage(const QString &message)
{
    CallPage("announce", message.toStdString());
}

void MakeRoomInPage(const QRect &frame)
{
    CallPage("makeRoom", frame.right() + 1, frame.bottom() + 1);
}

void TellPageWhenProgramEnds()
{
    QObject::connect(qApp, &QGuiApplication::lastWindowClosed, qApp, [] { CallPage("ended"); });
}

} // namespace Toolkit

// SPDX-License-Identifier: GPL-3.0-or-later
// Whether this Qt's X11 plugin still takes a held key's release and press for new key strokes
// when the press is read after the release was handled, which the program's key-repeat marker
// works around up to a Qt version (see workarounds/x11keyrepeat.h): the bound must hold for the Qt
// the program is built with. Runs on an X server of its own, with the X11 platform and without
// the marker.
#include "support/x11keys.h"
#include "workarounds/x11keyrepeat.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>
#include <QtTest>

#include <xcb/xcb.h>

namespace {

// The key events a window is given: their type and whether Qt marked them as repeats.
class KeyWindow : public QWindow {
public:
    QList<std::pair<QEvent::Type, bool>> keys;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        keys.append({event->type(), event->isAutoRepeat()});
    }
    void keyReleaseEvent(QKeyEvent *event) override
    {
        keys.append({event->type(), event->isAutoRepeat()});
    }
};

// A key event as the X server sends a held key's repeat, to the window, through the server.
void SendKey(xcb_connection_t *connection, xcb_window_t window, uint8_t type, xcb_keycode_t code,
             xcb_timestamp_t time)
{
    TestSupport::SendX11Key(connection, window, type, code, time);
    xcb_flush(connection);
}

} // namespace

class tst_X11KeyRepeat : public QObject {
    Q_OBJECT
private slots:
    void workaroundIsBuiltWhileQtNeedsIt();
};

void tst_X11KeyRepeat::workaroundIsBuiltWhileQtNeedsIt()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    QVERIFY2(x11 && x11->connection(), "not on X11: run with QT_QPA_PLATFORM=xcb on an X server");
    xcb_connection_t *connection = x11->connection();
    KeyWindow window;
    window.resize(100, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto id = static_cast<xcb_window_t>(window.winId());
    // The key 'a' of the X server's keymap; one time stamp for both, as a repeat has.
    constexpr xcb_keycode_t Code = 38;
    constexpr xcb_timestamp_t Time = 12345;
    SendKey(connection, id, XCB_KEY_RELEASE, Code, Time);
    QVERIFY(QTest::qWaitFor([&] { return window.keys.size() == 1; }));
    // The press reaches Qt only once it has handled the release, as on busy cores.
    SendKey(connection, id, XCB_KEY_PRESS, Code, Time);
    QVERIFY(QTest::qWaitFor([&] { return window.keys.size() == 2; }));
    QCOMPARE(window.keys.at(0).first, QEvent::KeyRelease);
    QCOMPARE(window.keys.at(1).first, QEvent::KeyPress);
    const bool looksReal = !window.keys.at(0).second && !window.keys.at(1).second;
    if (CENTROID_QT_X11_REPEATS_LOOK_REAL)
        QVERIFY2(looksReal, "this Qt marks the repeat: lower the bound in x11keyrepeat.h");
    else
        QVERIFY2(!looksReal, "this Qt still takes the repeat for a new key stroke: raise the bound "
                             "in x11keyrepeat.h");
}

QTEST_MAIN(tst_X11KeyRepeat)
#include "tst_x11keyrepeat.moc"

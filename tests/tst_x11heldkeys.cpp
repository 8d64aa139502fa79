// SPDX-License-Identifier: GPL-3.0-or-later
// A held key in the program's windows on a real X server, as the X server sends it once the
// program has asked for repeats as presses alone: the press, each repeat as a press of its own,
// and one release. Runs on an X server of its own, with the X11 platform and the program's
// start-up, the key-repeat marker among it.
#include "support/testsupport.h"
#include "support/x11keys.h"

#include "points/tochki.h"

#include <QMouseEvent>
#include <QWindow>

#include <xcb/xcb.h>

using Tochki::Points;

namespace {

// Counts the clicks a control is given and the releases of Space it sees.
class ClickCounter : public QObject {
public:
    int presses = 0;
    int spaceReleases = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            ++presses;
        if (event->type() == QEvent::KeyRelease &&
            static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space)
            ++spaceReleases;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

class tst_X11HeldKeys : public QObject {
    Q_OBJECT
private slots:
    void init() { TestSupport::CreateWindows(); }
    void cleanup() { TestSupport::DestroyWindows(); }

    void heldSpaceInTheFirstWindowClicksOnce();
};

// The first window that has the keyboard, before the focus has ever moved between windows: a
// Space held on the drawing panel clicks at the crosshair once, as it does in any later window.
void tst_X11HeldKeys::heldSpaceInTheFirstWindowClicksOnce()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    QVERIFY2(x11 && x11->connection(), "not on X11: run with QT_QPA_PLATFORM=xcb on an X server");
    xcb_connection_t *connection = x11->connection();
    TestSupport::SetZText(QStringLiteral("10"));
    Points->show();
    QVERIFY(QTest::qWaitForWindowExposed(Points));
    TestSupport::TabTo(Points->Panel1);
    ClickCounter counter;
    Points->Panel1->installEventFilter(&counter);
    const auto id = static_cast<xcb_window_t>(Points->winId());
    // Space on the X server's keyboard; a press and three repeats, 40 ms apart, then the release.
    constexpr xcb_keycode_t Space = 65;
    constexpr xcb_timestamp_t Start = 10000;
    for (xcb_timestamp_t n = 0; n < 4; ++n)
        TestSupport::SendX11Key(connection, id, XCB_KEY_PRESS, Space, Start + 40 * n);
    TestSupport::SendX11Key(connection, id, XCB_KEY_RELEASE, Space, Start + 160);
    xcb_flush(connection);
    QVERIFY(QTest::qWaitFor([&] { return counter.spaceReleases == 1; }));
    QCOMPARE(counter.presses, 1);
    QCOMPARE(Tochki::PointCount, 1);
}

CENTROID_WIDGET_TEST_MAIN(tst_X11HeldKeys)
#include "tst_x11heldkeys.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The focused control told again, by name and value, in the window that becomes active after a
// key closed another of the program's windows, which some screen readers otherwise take as read
// unread (see toolkit/accessibility.cpp); only then, not once another program has had the keyboard
// in between, and only where Qt has announcements (6.8).
#include "support/testsupport.h"

#include "about/oproge.h"
#include "points/tochki.h"

#include <QAccessible>
#include <QWindow>

using Tochki::Points;

namespace {

QStringList Told;

void Record(QAccessibleEvent *event)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement)
        Told << static_cast<QAccessibleAnnouncementEvent *>(event)->message();
#else
    Q_UNUSED(event);
#endif
}

} // namespace

class tst_FocusRetold : public QObject {
    Q_OBJECT
    TestSupport::PointEntryFixture fixture_;
private slots:
    void initTestCase()
    {
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
        QSKIP("Qt has announcements since 6.8");
#endif
        QAccessible::installUpdateHandler(Record);
    }
    void init()
    {
        fixture_.Init(TestSupport::PointEntryFixture::Start::NotPressed);
    }
    void cleanup()
    {
        fixture_.Cleanup();
    }

    void aboutClosed_data();
    void aboutClosed();
};

void tst_FocusRetold::aboutClosed_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<bool>("elsewhereFirst");
    QTest::addColumn<QString>("z");
    QTest::addColumn<QStringList>("told");
    QTest::newRow("Esc, the Z box holds 10")
        << true << false << "10" << QStringList{QStringLiteral("Координата Z 10")};
    QTest::newRow("Esc, the Z box empty")
        << true << false << "" << QStringList{QStringLiteral("Координата Z")};
    // As its frame's close button does: the reader reads the activation in order then.
    QTest::newRow("closed without a key") << false << false << "10" << QStringList{};
    // The user then clicks back into the program, an activation the reader reads in order.
    QTest::newRow("Esc, then another program active first")
        << true << true << "10" << QStringList{};
}

void tst_FocusRetold::aboutClosed()
{
    QFETCH(bool, byKey);
    QFETCH(bool, elsewhereFirst);
    QFETCH(QString, z);
    QFETCH(QStringList, told);
    TestSupport::StartPointEntry();
    TestSupport::SetZText(z);
    TestSupport::KeyClick(Points, Qt::Key_A, Qt::AltModifier);
    QVERIFY(QTest::qWaitForWindowActive(OProge::Help));
    Told.clear();
    if (byKey)
        TestSupport::KeyClick(OProge::Help, Qt::Key_Escape);
    else
        OProge::Help->close();
    QVERIFY(!OProge::Help->isVisible());
    if (elsewhereFirst) {
        // A window that is none of the program's takes the keyboard, as another program's does.
        QWindow elsewhere;
        elsewhere.show();
        elsewhere.requestActivate();
        QVERIFY(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == &elsewhere; }));
        QCOMPARE(QApplication::activeWindow(), nullptr);
    }
    // The desktop activates the point entry window, whose Z box has kept the focus.
    TestSupport::Activate(Points);
    QCOMPARE(QApplication::focusWidget(), Points->Edit1);
    QCoreApplication::processEvents();
    QCOMPARE(Told, told);
}

CENTROID_WIDGET_TEST_MAIN(tst_FocusRetold)
#include "tst_focusretold.moc"

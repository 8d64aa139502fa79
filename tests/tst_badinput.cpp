// SPDX-License-Identifier: GPL-3.0-or-later
// Input that the program must not misread: presses of other buttons than the left one that begin
// off the drawing panel, and Z texts that look like markup or hold a null character in the error
// report.
#include "support/testsupport.h"

#include "points/tochki.h"
#include "variant9.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>

using Tochki::Points;

namespace {

// Closes each modal message box as it appears and notes whether it showed its text as written.
class LiteralTextWatcher : public QObject {
public:
    LiteralTextWatcher()
    {
        connect(&timer_, &QTimer::timeout, this, &LiteralTextWatcher::Check);
        timer_.start(10);
    }
    QStringList texts;
    QList<bool> literal;

private:
    void Check()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        texts << box->text();
        literal << (box->textFormat() == Qt::PlainText ||
                    (box->textFormat() == Qt::AutoText && !Qt::mightBeRichText(box->text())));
        box->buttons().constFirst()->click();
    }
    QTimer timer_;
};

} // namespace

class tst_BadInput : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void readoutAfterPressOffThePanel_data();
    void readoutAfterPressOffThePanel();
    void errorReportShowsTheTextAsTyped_data();
    void errorReportShowsTheTextAsTyped();
};

void tst_BadInput::init()
{
    TestSupport::CreateWindows();
    TestSupport::StartPointEntry();
}

void tst_BadInput::cleanup()
{
    TestSupport::DestroyWindows();
}

void tst_BadInput::readoutAfterPressOffThePanel_data()
{
    QTest::addColumn<QPoint>("pressAt"); // in drawing-panel coordinates; the panel is 432 high
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("follows");
    QTest::newRow("right press on the bottom panel") << QPoint(300, 480) << Qt::RightButton << true;
    QTest::newRow("middle press on the bottom panel")
        << QPoint(20, 470) << Qt::MiddleButton << true;
    QTest::newRow("middle press on the X read-out") << QPoint(12, 445) << Qt::MiddleButton << true;
    QTest::newRow("middle press in the entry box") << QPoint(90, 455) << Qt::MiddleButton << true;
    // A left press there captures the mouse: the panel sees nothing of the drag.
    QTest::newRow("left press on the bottom panel") << QPoint(300, 480) << Qt::LeftButton << false;
}

void tst_BadInput::readoutAfterPressOffThePanel()
{
    QFETCH(QPoint, pressAt);
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, follows);
    TestSupport::ClickOnPanel({100, 100});
    QCOMPARE(Tochki::PointCount, 1);
    TestSupport::MoveOnPanel({50, 60});
    TestSupport::PressOnPanel(pressAt, button);
    TestSupport::MoveOnPanel({200, 210});
    QCOMPARE(Points->Label2->text(), follows ? QStringLiteral("X=200") : QStringLiteral("X=50"));
    QCOMPARE(Points->Label3->text(), follows ? QStringLiteral("Y=210") : QStringLiteral("Y=60"));
    // Over a marker the read-out stands still.
    TestSupport::MoveOnPanel({105, 105});
    QCOMPARE(Points->Label2->text(), follows ? QStringLiteral("X=200") : QStringLiteral("X=50"));
    TestSupport::ReleaseOnPanel({105, 105}, button);
    QCOMPARE(Tochki::PointCount, 1);
}

void tst_BadInput::errorReportShowsTheTextAsTyped_data()
{
    QTest::addColumn<QString>("zText");
    QTest::newRow("bold markup") << "<b>7</b>";
    QTest::newRow("line break tag") << "1<br>2";
    QTest::newRow("unclosed tag") << "<i>12";
    QTest::newRow("plain letters") << "12ab";
    // A null character ended the message where the text held one.
    QTest::newRow("null character inside") << QString(QStringLiteral("12") + QChar(0) + "34");
}

void tst_BadInput::errorReportShowsTheTextAsTyped()
{
    QFETCH(QString, zText);
    LiteralTextWatcher watcher;
    TestSupport::SetZText(zText);
    TestSupport::ClickOnPanel({100, 100});
    QTRY_COMPARE(watcher.texts.size(), 1);
    QCOMPARE(watcher.texts.constFirst(),
             QStringLiteral("'%1' is not a valid integer value.").arg(zText));
    QVERIFY(watcher.literal.constFirst());
    QCOMPARE(Tochki::PointCount, 0);
}

CENTROID_WIDGET_TEST_MAIN(tst_BadInput)
#include "tst_badinput.moc"

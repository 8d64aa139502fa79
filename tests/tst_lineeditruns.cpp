// SPDX-License-Identifier: GPL-3.0-or-later
// Whether this Qt's own interface for a one-line entry box still gives every offset an empty run
// of text attributes, which the program's own interface for its entry boxes works around up to a
// Qt version (see workarounds/lineeditruns.h): the bound must hold for the Qt the program is built
// with.
#include "workarounds/lineeditruns.h"

#include <QAccessible>
#include <QLineEdit>
#include <QtTest>

class tst_LineEditRuns : public QObject {
    Q_OBJECT
private slots:
    void workaroundIsBuiltWhileQtNeedsIt_data();
    void workaroundIsBuiltWhileQtNeedsIt();
};

void tst_LineEditRuns::workaroundIsBuiltWhileQtNeedsIt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset");
    QTest::newRow("two digits, at the start") << "10" << 0;
    QTest::newRow("three digits, in the middle") << "120" << 1;
}

void tst_LineEditRuns::workaroundIsBuiltWhileQtNeedsIt()
{
    QFETCH(QString, text);
    QFETCH(int, offset);
    // Qt's own interface: no factory of the program is installed here.
    QLineEdit edit(text);
    QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(&edit);
    QVERIFY(interface && interface->textInterface());
    int start = -1;
    int end = -1;
    interface->textInterface()->attributes(offset, &start, &end);
    const bool runIsEmpty = start == end;
    if (CENTROID_QT_LINE_EDIT_RUNS_EMPTY) {
        QVERIFY2(runIsEmpty, "this Qt gives whole runs: lower the bound in lineeditruns.h");
    } else {
        QVERIFY2(!runIsEmpty, "this Qt still gives empty runs: raise the bound in lineeditruns.h");
        QVERIFY(start <= offset && offset < end);
    }
}

QTEST_MAIN(tst_LineEditRuns)
#include "tst_lineeditruns.moc"

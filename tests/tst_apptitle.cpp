// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/apptitle.h"
#include "toolkit/errorreport.h"

#include <QtTest>

// Pins two text functions by tables of input and expected output: ApplicationTitleFromPath, which
// makes a title from a program's path, and ErrorReportText, which completes a message with a full
// stop. The title is what follows the last slash or backslash, cut at the first dot, with its
// first character kept and the rest in lower case. Each _data method fills the rows, and QtTest
// runs the method of the matching name once per row.
class tst_AppTitle : public QObject {
    Q_OBJECT
private slots:
    void titleFromPath_data();
    void titleFromPath();
    void reportText_data();
    void reportText();
};

void tst_AppTitle::titleFromPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("plain name in a folder") << "/usr/bin/centroid"
                                            << "centroid";
    QTest::newRow("backslash folders") << "C:\\Program Files\\Variant9.exe"
                                       << "Variant9";
    QTest::newRow("mixed separators") << "/opt\\tools/app.bin"
                                      << "app";
    // Cutting at the last dot instead would leave My.Prog.v2 before the change to lower case.
    QTest::newRow("several dots keep the part before the first") << "/x/My.Prog.v2.exe"
                                                                 << "My";
    QTest::newRow("all capitals") << "/x/CENTROID.EXE"
                                  << "Centroid";
    // The first character is kept, not capitalised: t stays t, while the later P becomes p.
    QTest::newRow("first letter keeps lower case") << "/x/tst_Points"
                                                   << "tst_points";
    QTest::newRow("Cyrillic") << "/x/ЦЕНТР"
                              << "Центр";
    QTest::newRow("no folder") << "Name"
                               << "Name";
    // The first dot is at position 0 of the file name, so nothing stands before it.
    QTest::newRow("leading dot gives nothing") << "/x/.hidden"
                                               << "";
    QTest::newRow("trailing separator gives nothing") << "/x/"
                                                      << "";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_AppTitle::titleFromPath()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(Toolkit::ApplicationTitleFromPath(path), title);
}

void tst_AppTitle::reportText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("ends in a letter") << "bad value"
                                      << "bad value.";
    QTest::newRow("ends in a digit") << "'7a' is 1"
                                     << "'7a' is 1.";
    QTest::newRow("ends in a Cyrillic letter") << "ошибка"
                                               << "ошибка.";
    QTest::newRow("ends in a full stop") << "done."
                                         << "done.";
    QTest::newRow("ends in a quote") << "'x'"
                                     << "'x'";
    QTest::newRow("ends in a bracket") << "(x)"
                                       << "(x)";
    QTest::newRow("ends in a space") << "x "
                                     << "x ";
    QTest::newRow("ends in a comma") << "x,"
                                     << "x,";
    // A slash gets the full stop although a comma, quote, bracket or space does not.
    QTest::newRow("ends in a slash") << "x/"
                                     << "x/.";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_AppTitle::reportText()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(Toolkit::ErrorReportText(message), shown);
}

// No application object is made here, so both functions have to work without one.
QTEST_APPLESS_MAIN(tst_AppTitle)
#include "tst_apptitle.moc"

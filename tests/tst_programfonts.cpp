// SPDX-License-Identifier: GPL-3.0-or-later
// The fonts a build of the program carries: each is loaded or told as missing or unreadable,
// from the program's folder or from its Qt resources.
#include "support/testsupport.h"

#include "toolkit/look.h"

#include <QTemporaryDir>

namespace {

// Where a font lies for a row.
enum class Place { Resource, MissingResource, MissingFile, FileThatIsNoFont };

} // namespace

Q_DECLARE_METATYPE(Place)

class tst_ProgramFonts : public QObject {
    Q_OBJECT
private slots:
    void fontIsLoadedOrTold_data();
    void fontIsLoadedOrTold();
    void carriedFontsAreInTheProgramsFolder();
};

void tst_ProgramFonts::fontIsLoadedOrTold_data()
{
    QTest::addColumn<Place>("place");
    QTest::addColumn<QString>("told"); // the end of the line told; none for a font loaded
    QTest::newRow("a Qt resource") << Place::Resource << "";
    QTest::newRow("a missing Qt resource") << Place::MissingResource << ": no such file";
    QTest::newRow("a missing file") << Place::MissingFile << ": no such file";
    QTest::newRow("a file that is no font")
        << Place::FileThatIsNoFont << ": not a font it can read";
}

void tst_ProgramFonts::fontIsLoadedOrTold()
{
    QFETCH(Place, place);
    QFETCH(QString, told);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QString file;
    switch (place) {
    case Place::Resource:
        file = QStringLiteral(":/fonts/LiberationSans-Regular.ttf");
        break;
    case Place::MissingResource:
        file = QStringLiteral(":/fonts/Missing.ttf");
        break;
    case Place::MissingFile:
        file = folder.filePath(QStringLiteral("Missing.ttf"));
        break;
    case Place::FileThatIsNoFont: {
        file = folder.filePath(QStringLiteral("Broken.ttf"));
        QFile broken(file);
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a font, but named as one");
        break;
    }
    }
    const QStringList failures = Toolkit::AddFonts({file});
    if (told.isEmpty()) {
        QCOMPARE(failures, QStringList{});
    } else {
        QCOMPARE(failures.size(), 1);
        QCOMPARE(failures.first(), QStringLiteral("cannot load the font ") + file + told);
    }
}

// What this build carries lies in its folder (the Windows tests' folder has them as the packages
// do), and was loaded before the tests started, or they would not have run.
void tst_ProgramFonts::carriedFontsAreInTheProgramsFolder()
{
    if (Toolkit::CarriedFonts().isEmpty())
        QSKIP("this build carries no fonts: the system has the program's face");
    for (const QString &font : Toolkit::CarriedFonts()) {
        QVERIFY2(QFile::exists(font), qPrintable(font));
        QVERIFY(
            font.startsWith(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts/")));
    }
}

CENTROID_WIDGET_TEST_MAIN(tst_ProgramFonts)
#include "tst_programfonts.moc"

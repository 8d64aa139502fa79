// SPDX-License-Identifier: GPL-3.0-or-later
// The choice of the look tests' reference set from os-release, against the sets in tests/look/.
#include "lookreferences.h"

#include <QtTest>

class tst_LookReferences : public QObject {
    Q_OBJECT
private slots:
    void setForPlatform_data();
    void setForPlatform();
};

void tst_LookReferences::setForPlatform_data()
{
    // Input is the text of an os-release file, not a path, so the rows give the same result on
    // whichever system runs the test.
    QTest::addColumn<QString>("osRelease");
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("name");
    // This depends on the folders under tests/look: adding or removing a set there means changing
    // the rows that name it.
    QTest::addColumn<bool>("compared"); // the repository holds that set

    QTest::newRow("Debian 12") << "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"
                                  "NAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\n"
                                  "VERSION_CODENAME=bookworm\nID=debian\n"
                               << "debian-12"
                               << "Debian GNU/Linux 12 (bookworm)" << true;
    QTest::newRow("Debian 13") << "PRETTY_NAME=\"Debian GNU/Linux 13 (trixie)\"\n"
                                  "NAME=\"Debian GNU/Linux\"\nVERSION_ID=\"13\"\n"
                                  "VERSION_CODENAME=trixie\nDEBIAN_VERSION_FULL=13.8\nID=debian\n"
                               << "debian-13"
                               << "Debian GNU/Linux 13 (trixie)" << true;
    // Without VERSION_ID no set can be named, yet the system's readable name is still given for
    // the skip message.
    QTest::newRow("Debian testing, which has no VERSION_ID")
        << "PRETTY_NAME=\"Debian GNU/Linux forky/sid\"\nNAME=\"Debian GNU/Linux\"\n"
           "VERSION_CODENAME=forky\nID=debian\n"
        << ""
        << "Debian GNU/Linux forky/sid" << false;
    // A set name is formed from ID and VERSION_ID even when no such folder exists; ID_LIKE=debian
    // must not make it fall back to a Debian set.
    QTest::newRow("Ubuntu, a release with no set")
        << "PRETTY_NAME=\"Ubuntu 24.04.1 LTS\"\nNAME=\"Ubuntu\"\nVERSION_ID=\"24.04\"\n"
           "ID=ubuntu\nID_LIKE=debian\n"
        << "ubuntu-24.04"
        << "Ubuntu 24.04.1 LTS" << false;
    // With no PRETTY_NAME, the name is put together from ID and VERSION_ID: "debian 12".
    QTest::newRow("single quotes, a comment, no PRETTY_NAME")
        << "# made by hand\nID='debian'\nVERSION_ID='12'\n"
        << "debian-12"
        << "debian 12" << true;
    // The set becomes part of a path, so a value such as "../12" must give an empty set instead of
    // leading out of the folder.
    QTest::newRow("a field with a character no folder name may have")
        << "PRETTY_NAME=\"Odd\"\nID=debian\nVERSION_ID=\"../12\"\n"
        << ""
        << "Odd" << false;
    QTest::newRow("no os-release file") << ""
                                        << ""
                                        << "a system without os-release" << false;
}

void tst_LookReferences::setForPlatform()
{
    QFETCH(QString, osRelease);
    QFETCH(QString, set);
    QFETCH(QString, name);
    QFETCH(bool, compared);

    const LookReferences::Platform platform = LookReferences::PlatformOf(osRelease);
    QCOMPARE(platform.set, set);
    QCOMPARE(platform.name, name);
    // An empty answer means the references are there; otherwise it is the text the look test skips
    // with, which has to name the system.
    const QString missing = LookReferences::MissingReferences(
        platform, QStringLiteral(CENTROID_SOURCE_DIR "/tests/look"));
    QCOMPARE(missing.isEmpty(), compared);
    if (!compared)
        QVERIFY2(missing.contains(name), qPrintable(missing));
}

QTEST_APPLESS_MAIN(tst_LookReferences)
#include "tst_lookreferences.moc"

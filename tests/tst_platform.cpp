// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/platform.h"

#include <QtTest>

// Checks which Qt platform is chosen by default and that the choice reaches the process
// environment. The table-driven test hands four values straight to Toolkit::DefaultPlatform and
// compares the answer, without setting any variable. The other two tests set the real variables
// through ScopedEnvironment, call Toolkit::ChooseDefaultPlatform and read QT_QPA_PLATFORM back.
// The scoped object has to be built before that call and outlive the comparison, because its
// destructor restores the old values.
class tst_Platform : public QObject {
    Q_OBJECT
private slots:
    void defaultPlatform_data();
    void defaultPlatform();
    void environmentIsSet();
    void userChoiceKept();
};

void tst_Platform::defaultPlatform_data()
{
    QTest::addColumn<QByteArray>("qpa");
    QTest::addColumn<QByteArray>("wayland");
    QTest::addColumn<QByteArray>("session");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("platform");
    const auto row = [](const char *name, QByteArray qpa, QByteArray wayland, QByteArray session,
                        QByteArray display, QByteArray platform) {
        QTest::newRow(name) << qpa << wayland << session << display << platform;
    };
    // A null array stands for an unset variable in the inputs and for "no choice made" in the
    // expected result. QCOMPARE treats null and empty byte arrays as equal, so the rows do not
    // tell the two apart.
    const QByteArray none;
    const QByteArray x11First = "xcb;wayland";
    row("Wayland session with XWayland", none, "wayland-0", "wayland", ":0", x11First);
    row("Wayland display without a session type", none, "wayland-0", none, ":1", x11First);
    row("Wayland session type without a display name", none, none, "wayland", ":0", x11First);
    row("Wayland without an X server: Qt's choice", none, "wayland-0", "wayland", none, none);
    row("X11 session: Qt's choice", none, none, "x11", ":0", none);
    row("nothing known: Qt's choice", none, none, none, none, none);
    row("user asks for Wayland", "wayland", "wayland-0", "wayland", ":0", none);
    row("user asks for X11", "xcb", "wayland-0", "wayland", ":0", none);
    row("user asks for offscreen", "offscreen", "wayland-0", "wayland", ":0", none);
}

void tst_Platform::defaultPlatform()
{
    QFETCH(QByteArray, qpa);
    QFETCH(QByteArray, wayland);
    QFETCH(QByteArray, session);
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, platform);
    QCOMPARE(Toolkit::DefaultPlatform({qpa, wayland, session, display}), platform);
}

namespace {

// Sets the display variables for one test and puts the old values back afterwards.
class ScopedEnvironment {
public:
    ScopedEnvironment(std::initializer_list<std::pair<const char *, QByteArray>> values)
    {
        for (const auto &[name, value] : values) {
            // An unset variable and an empty one both read back as an empty array, so the flag is
            // kept beside the value. Only the pointer to the name is stored: it must stay valid
            // until the destructor runs, as string literals do.
            saved_.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
            // Null removes the variable, while an empty but non-null value would set it to the
            // empty string.
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
        }
    }
    ~ScopedEnvironment()
    {
        for (const Saved &s : saved_) {
            if (s.wasSet)
                qputenv(s.name, s.value);
            else
                qunsetenv(s.name);
        }
    }
    // A copy would restore the same variables a second time, possibly after another test had
    // changed them.
    ScopedEnvironment(const ScopedEnvironment &) = delete;
    ScopedEnvironment &operator=(const ScopedEnvironment &) = delete;

private:
    struct Saved {
        const char *name;
        QByteArray value;
        bool wasSet;
    };
    std::vector<Saved> saved_;
};

} // namespace

void tst_Platform::environmentIsSet()
{
    const ScopedEnvironment environment{{"QT_QPA_PLATFORM", QByteArray()},
                                        {"WAYLAND_DISPLAY", "wayland-7"},
                                        {"XDG_SESSION_TYPE", "wayland"},
                                        {"DISPLAY", ":7"}};
    Toolkit::ChooseDefaultPlatform();
    QCOMPARE(qgetenv("QT_QPA_PLATFORM"), QByteArray("xcb;wayland"));
}

void tst_Platform::userChoiceKept()
{
    const ScopedEnvironment environment{{"QT_QPA_PLATFORM", "wayland"},
                                        {"WAYLAND_DISPLAY", "wayland-7"},
                                        {"XDG_SESSION_TYPE", "wayland"},
                                        {"DISPLAY", ":7"}};
    Toolkit::ChooseDefaultPlatform();
    QCOMPARE(qgetenv("QT_QPA_PLATFORM"), QByteArray("wayland"));
}

// No application object is created, so the tests can change QT_QPA_PLATFORM without Qt loading a
// platform plugin.
QTEST_APPLESS_MAIN(tst_Platform)
#include "tst_platform.moc"

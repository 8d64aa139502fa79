// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPoint>
#include <QString>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <memory>
#include <vector>

namespace TestSupport {

// What a modal message box showed before it was closed.
struct BoxSeen {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
};

// Watches for modal message boxes while it lives; records each one and closes it by clicking
// its first button, as a user would.
class ModalBoxCloser : public QObject {
    Q_OBJECT
public:
    ModalBoxCloser();
    std::vector<BoxSeen> seen;

private:
    void CloseActiveBox();
    QTimer timer_;
};

// A test's windows with the point entry window open, watched for modal boxes from before they
// exist, so that an unexpected box is closed (and reported) instead of hanging the test.
class PointEntryFixture {
public:
    // Call from init(): the box watch, the three windows, Start.
    void Init();
    // Call from cleanup(): destroys the windows and fails the test for every box not taken.
    void Cleanup();
    // The boxes seen since the last call.
    std::vector<BoxSeen> TakeBoxes();

private:
    std::unique_ptr<ModalBoxCloser> boxes_;
};

// The program's three windows, made afresh for each test and destroyed after it.
void CreateWindows();
void DestroyWindows();

// A real mouse event routed through the point entry window as Qt routes a user's: `at` is in
// drawing-panel coordinates.
void PressOnPanel(QPoint at, Qt::MouseButton button = Qt::LeftButton);
void ReleaseOnPanel(QPoint at, Qt::MouseButton button = Qt::LeftButton);
void MoveOnPanel(QPoint at);
void ClickOnPanel(QPoint at, Qt::MouseButton button = Qt::LeftButton);

// The toolbar button that shows a command.
QToolButton *CommandButton(QAction *command);

// Start pressed, the point entry window shown and exposed.
void StartPointEntry();
// Replaces the Z box's text as a paste would (no key filter involved).
void SetZText(const QString &text);
// Pastes a Z, then clicks on the bare panel.
void PlacePoint(QPoint at, const QString &z = QStringLiteral("10"));

// Runs the program's code with an application object set up as the program sets it up,
// offscreen unless a platform is chosen.
int RunWidgetTest(QObject *test, int argc, char **argv);

} // namespace TestSupport

#define CENTROID_WIDGET_TEST_MAIN(TestClass)                                                       \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        TestClass test;                                                                            \
        return TestSupport::RunWidgetTest(&test, argc, argv);                                      \
    }

// SPDX-License-Identifier: GPL-3.0-or-later
#include "testsupport.h"

#include "points/tochki.h"
#include "toolkit/form.h"
#include "variant9.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QToolTip>

namespace TestSupport {

ModalBoxCloser::ModalBoxCloser()
{
    connect(&timer_, &QTimer::timeout, this, &ModalBoxCloser::CloseActiveBox);
    timer_.start(20);
}

void ModalBoxCloser::CloseActiveBox()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    BoxSeen record{box->windowTitle(), box->text(), box->icon(), {}};
    for (QAbstractButton *button : box->buttons())
        record.buttons << button->text();
    seen.push_back(record);
    QTest::mouseClick(box->buttons().constFirst(), Qt::LeftButton);
}

void PointEntryFixture::Init()
{
    boxes_ = std::make_unique<ModalBoxCloser>();
    CreateWindows();
    StartPointEntry();
}

void PointEntryFixture::Cleanup()
{
    QToolTip::hideText();
    DestroyWindows();
    const auto unexpected = TakeBoxes();
    boxes_.reset();
    for (const auto &box : unexpected)
        QFAIL(qPrintable(QStringLiteral("unexpected message box: ") + box.text));
}

std::vector<BoxSeen> PointEntryFixture::TakeBoxes()
{
    return std::exchange(boxes_->seen, {});
}

void CreateWindows()
{
    Variant9::CreateForms();
}

void DestroyWindows()
{
    Variant9::DestroyForms();
}

namespace {

QWindow *PointsWindow()
{
    return Tochki::Points->windowHandle();
}

QPoint ToWindow(QPoint panelPoint)
{
    return Tochki::Points->Panel1->mapTo(Tochki::Points, panelPoint);
}

} // namespace

void PressOnPanel(QPoint at, Qt::MouseButton button)
{
    QTest::mousePress(PointsWindow(), button, {}, ToWindow(at));
}

void ReleaseOnPanel(QPoint at, Qt::MouseButton button)
{
    QTest::mouseRelease(PointsWindow(), button, {}, ToWindow(at));
}

void MoveOnPanel(QPoint at)
{
    QTest::mouseMove(PointsWindow(), ToWindow(at));
}

void ClickOnPanel(QPoint at, Qt::MouseButton button)
{
    PressOnPanel(at, button);
    ReleaseOnPanel(at, button);
}

QToolButton *CommandButton(QAction *command)
{
    for (auto *button : Variant9::MainF->ToolBar1->findChildren<QToolButton *>()) {
        if (button->defaultAction() == command)
            return button;
    }
    QTest::qFail("no toolbar button shows the command", __FILE__, __LINE__);
    return nullptr;
}

void StartPointEntry()
{
    Variant9::MainF->show();
    Variant9::MainF->Start->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(Tochki::Points));
}

void SetZText(const QString &text)
{
    Tochki::Points->Edit1->setText(text);
}

void PlacePoint(QPoint at, const QString &z)
{
    SetZText(z);
    ClickOnPanel(at);
}

int RunWidgetTest(QObject *test, int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    Toolkit::SetUpApplication();
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(test, argc, argv);
}

} // namespace TestSupport

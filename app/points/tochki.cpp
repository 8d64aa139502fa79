// SPDX-License-Identifier: GPL-3.0-or-later
#include "tochki.h"

#include "toolkit/errorreport.h"
#include "toolkit/form.h"
#include "toolkit/leftcapture.h"
#include "toolkit/messages.h"
#include "toolkit/strtoint.h"
#include "variant9.h"

#include <QCloseEvent>
#include <QFrame>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace Tochki {

NumberedTable<TMaterialPoint> PointCoords;
NumberedTable<Toolkit::CircleShape *> PointMarkers;
std::int32_t PointCount = 0;
Toolkit::CircleShape *CentreMarker = nullptr;
bool CentreMarkerShown = false;
TPoints *Points = nullptr;

namespace {

const QString ErrorCaption = QStringLiteral("Ошибка");

void ShowMarker(Toolkit::CircleShape *marker, const TMaterialPoint &p, int n)
{
    const int d = MarkerSize(p.Z);
    marker->setGeometry(p.X, p.Y, d, d);
    marker->Tag = n;
    marker->SetFill(Qt::white);
    marker->setToolTip(PointHintText(p, n));
    marker->setAccessibleName(QStringLiteral("Точка %1").arg(n));
}

} // namespace

void AddPoint(std::int32_t X, std::int32_t Y, std::int32_t Z)
{
    if (PointCount >= MaxPoints)
        throw std::logic_error("the point table is full");
    ++PointCount;
    const int n = PointCount;
    auto *marker = new Toolkit::CircleShape(Points->Panel1);
    marker->setObjectName(QStringLiteral("btn%1").arg(n));
    marker->OnMouseDown = [](Toolkit::CircleShape *sender, Qt::MouseButton button) {
        Points->Shape1MouseDown(sender, button);
    };
    PointMarkers[n] = marker;
    PointCoords[n] = {X, Y, Z};
    ShowMarker(marker, PointCoords[n], n);
    marker->show();
}

void SetPointZ(int n, std::int32_t Z)
{
    // The press that asks for this is still being delivered to the marker, so the marker is
    // re-made in place rather than destroyed: the same control, new size, white, on top.
    Toolkit::CircleShape *marker = PointMarkers[n];
    PointCoords[n].Z = Z;
    ShowMarker(marker, PointCoords[n], n);
    marker->raise();
}

TPoints::TPoints(QWidget *parent)
    : QWidget(parent)
{
    Toolkit::SetUpForm(this, QStringLiteral("Points"), {422, 22}, {442, 488});
    // Closing this window only hides it; the program ends with the main window alone.
    setAttribute(Qt::WA_QuitOnClose, false);
    // The markers' tooltips show also while the main window is active, as after Find.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    CreateDrawingPanel();
    CreateBottomPanel();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1, 1);
    layout->addWidget(Panel2);
    setFocusProxy(Edit1);
    Edit1->setFocus();
    FormCreate();
}

void TPoints::CreateDrawingPanel()
{
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(1);
    Panel1->setAccessibleName(QStringLiteral("Поле для точек"));
    Panel1->setMouseTracking(true);
    Panel1->installEventFilter(this);
    // Watches the panel before this window does: only a left press captures the mouse.
    new Toolkit::LeftCapture(Panel1);
    Shape1 = new Toolkit::CircleShape(Panel1);
    Shape1->setGeometry(168, 184, 65, 65);
    Shape1->hide();
}

void TPoints::CreateBottomPanel()
{
    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel2->setLineWidth(1);
    Panel2->setFixedHeight(56);
    Toolkit::UseButtonFace(Panel2);
    Panel2->installEventFilter(this);
    const auto makeLabel = [this](const QString &caption, QPoint position) {
        auto *label = new QLabel(caption, Panel2);
        label->setFont(Toolkit::FormFont(13));
        label->move(position);
        return label;
    };
    Label2 = makeLabel(QStringLiteral("X=1"), {8, 8});
    Label3 = makeLabel(QStringLiteral("Y=1"), {8, 32});
    Label1 = makeLabel(QStringLiteral("Z="), {64, 16});
    Edit1 = new QLineEdit(QStringLiteral("10"), Panel2);
    Edit1->setGeometry(80, 16, 41, 21);
    Edit1->setAccessibleName(QStringLiteral("Координата Z"));
    Edit1->installEventFilter(this);
    Otvet = new QLabel(Panel2);
    Otvet->setGeometry(152, 8, 281, 41);
    Otvet->setWordWrap(true);
    Otvet->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Otvet->setTextFormat(Qt::PlainText);
}

void TPoints::FormCreate()
{
    CentreMarkerShown = false;
    PointCount = 0;
}

void TPoints::FormClose()
{
    Variant9::MainF->Start->setEnabled(true);
    Variant9::MainF->Find->setEnabled(false);
    Variant9::MainF->Clear->setEnabled(false);
    Panel1->unsetCursor();
}

void TPoints::showEvent(QShowEvent *event)
{
    // The labels take their text's size when the window shows, not at start-up, where measuring
    // them would load a font that no visible window uses yet.
    for (QLabel *label : {Label1, Label2, Label3})
        label->adjustSize();
    QWidget::showEvent(event);
}

void TPoints::closeEvent(QCloseEvent *event)
{
    Toolkit::Guarded([this] { FormClose(); });
    event->accept();
}

QChar TPoints::Edit1KeyPress(QChar key)
{
    if ((key >= u'0' && key <= u'9') || key == u'\b')
        return key;
    return QChar(u'\0');
}

bool TPoints::FilterTypedText(const QString &text)
{
    for (QChar c : text) {
        if (Edit1KeyPress(c).isNull())
            return true;
    }
    return false;
}

void TPoints::Panel1MouseMove(Qt::MouseButtons buttons, int X, int Y)
{
    // Only a left press captures the mouse; other moves count only over the bare panel.
    if (!buttons.testFlag(Qt::LeftButton) && !IsBarePanelAt({X, Y}))
        return;
    Label2->setText(QStringLiteral("X=%1").arg(X));
    Label2->adjustSize();
    Label3->setText(QStringLiteral("Y=%1").arg(Y));
    Label3->adjustSize();
}

bool TPoints::IsBarePanelAt(QPoint position) const
{
    return Panel1->rect().contains(position) && Panel1->childAt(position) == nullptr;
}

void TPoints::Panel1MouseUp(Qt::MouseButton button, int X, int Y)
{
    if (button != Qt::LeftButton)
        return;
    Variant9::MainF->Clear->setEnabled(true);
    Otvet->clear();
    const std::int32_t Z = ReadZ();
    if (Z <= 0) {
        Toolkit::MessageBox(QStringLiteral("Z должно быть больше 0"), ErrorCaption);
        return;
    }
    if (PointCount >= MaxPoints) {
        Toolkit::MessageBox(QStringLiteral("Можно задать не более 100 точек"), ErrorCaption);
        return;
    }
    AddPoint(X, Y, Z);
}

void TPoints::Shape1MouseDown(Toolkit::CircleShape *sender, Qt::MouseButton button)
{
    if (button != Qt::LeftButton)
        return;
    const int n = sender->Tag;
    const std::int32_t Z = ReadZ();
    if (Z <= 0) {
        Toolkit::MessageBox(QStringLiteral("Z должно быть больше 0"), ErrorCaption);
        return;
    }
    SetPointZ(n, Z);
}

std::int32_t TPoints::ReadZ() const
{
    return Toolkit::StrToInt(Edit1->text());
}

bool TPoints::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Panel1 && event->type() == QEvent::MouseMove) {
        const auto *move = static_cast<QMouseEvent *>(event);
        const QPoint at = move->position().toPoint();
        Toolkit::Guarded([&] { Panel1MouseMove(move->buttons(), at.x(), at.y()); });
    } else if (watched == Panel1 && event->type() == QEvent::MouseButtonRelease) {
        const auto *release = static_cast<QMouseEvent *>(event);
        const QPoint at = release->position().toPoint();
        Toolkit::Guarded([&] { Panel1MouseUp(release->button(), at.x(), at.y()); });
        return true;
    } else if ((watched == Panel2 || watched == Edit1) && event->type() == QEvent::MouseMove) {
        // Qt grabs the mouse for a press of any button, but only a left press captures it: a
        // move that reaches the bottom panel because another button went down there belongs to
        // the drawing panel when it lies over the panel.
        const auto *move = static_cast<QMouseEvent *>(event);
        if (!move->buttons().testFlag(Qt::LeftButton)) {
            const auto *receiver = static_cast<QWidget *>(watched);
            const QPoint at =
                Panel1->mapFrom(this, receiver->mapTo(this, move->position().toPoint()));
            Toolkit::Guarded([&] { Panel1MouseMove(move->buttons(), at.x(), at.y()); });
        }
    } else if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Editing commands (Ctrl+V, Delete, arrows...) are not typed characters.
        if (key->modifiers().testFlag(Qt::ControlModifier) || key->key() == Qt::Key_Delete)
            return false;
        return FilterTypedText(key->text());
    } else if (watched == Edit1 && event->type() == QEvent::InputMethod) {
        return FilterTypedText(static_cast<QInputMethodEvent *>(event)->commitString());
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace Tochki

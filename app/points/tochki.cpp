// SPDX-License-Identifier: GPL-3.0-or-later
#include "tochki.h"

#include "layout.h"
#include "toolkit/accessibility.h"
#include "toolkit/errorreport.h"
#include "toolkit/form.h"
#include "toolkit/geometry.h"
#include "toolkit/look.h"
#include "toolkit/messages.h"
#include "toolkit/zconversion.h"
#include "variant9.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace Tochki {

using namespace Mechanics;

NumberedTable<TMaterialPoint, MaxPoints> PointCoords;
NumberedTable<Toolkit::CircleShape *, MaxPoints> PointMarkers;
std::int32_t PointCount = 0;
Toolkit::CircleShape *CentreMarker = nullptr;
bool CentreMarkerShown = false;
TPoints *Points = nullptr;

namespace {

const QString ErrorCaption = QStringLiteral("Ошибка");

// Gives a marker the square of p, top-left corner (p.X, p.Y) and side MarkerSize(p.Z), and its
// look.
void ShowMarker(Toolkit::CircleShape *marker, const TMaterialPoint &p, const MarkerLook &look)
{
    const int d = MarkerSize(p.Z);
    marker->setGeometry(p.X, p.Y, d, d);
    marker->SetFill(look.Fill);
    marker->setToolTip(look.Hint);
    marker->setAccessibleName(look.Name);
}

MarkerLook PointLook(int n, Nearness nearness = Nearness::Other)
{
    const bool nearest = nearness == Nearness::Nearest;
    return {nearest ? NearestRed : MarkerWhite, PointHintText(PointCoords[n], n),
            nearest ? NearestPointName(n) : PointName(n)};
}

} // namespace

Toolkit::CircleShape *MakeMarker(const TMaterialPoint &p, const MarkerLook &look)
{
    auto *marker = new Toolkit::CircleShape(Points->Panel1);
    ShowMarker(marker, p, look);
    marker->show();
    return marker;
}

void AddPoint(std::int32_t X, std::int32_t Y, std::int32_t Z)
{
    if (PointCount >= MaxPoints)
        throw std::logic_error("the point table is full");
    ++PointCount;
    const int n = PointCount;
    PointCoords[n] = {X, Y, Z};
    Toolkit::CircleShape *marker = MakeMarker(PointCoords[n], PointLook(n));
    marker->setObjectName(QStringLiteral("btn%1").arg(n));
    marker->Tag = n;
    QObject::connect(marker, &Toolkit::CircleShape::pressed, Points, [marker] {
        Toolkit::Guarded(Points, [&] { Points->Shape1MouseDown(marker, Qt::LeftButton); });
    });
    PointMarkers[n] = marker;
}

void SetPointZ(int n, std::int32_t Z)
{
    // The press that asks for this is still being delivered to the marker, so the marker is
    // re-made in place rather than destroyed: the same control, new size, white, on top.
    Toolkit::CircleShape *marker = PointMarkers[n];
    PointCoords[n].Z = Z;
    ShowMarker(marker, PointCoords[n], PointLook(n));
    marker->raise();
}

void SetPointNearness(int n, Nearness nearness)
{
    // The place, size and tooltip stay: the look differs in its fill and name alone.
    const MarkerLook look = PointLook(n, nearness);
    Toolkit::CircleShape *marker = PointMarkers[n];
    marker->SetFill(look.Fill);
    marker->setAccessibleName(look.Name);
}

TPoints::TPoints(QWidget *parent)
    : QWidget(parent, Toolkit::SecondaryFormFlags)
{
    Toolkit::SetUpForm(this, QStringLiteral("Points"), Toolkit::ToQt(Layout::PointsPlace),
                       Toolkit::ToQt(Layout::PointsSize));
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
    Panel1 = new DrawingPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAccessibleName(QStringLiteral("Поле для точек"));
    connect(Panel1, &DrawingPanel::PointerMoved, this, [this](Qt::MouseButtons buttons, QPoint at) {
        Toolkit::Guarded(this, [&] { Panel1MouseMove(buttons, at.x(), at.y()); });
    });
    connect(Panel1, &DrawingPanel::Released, this, [this](Qt::MouseButton button, QPoint at) {
        Toolkit::Guarded(this, [&] { Panel1MouseUp(button, at.x(), at.y()); });
    });
    connect(Panel1, &DrawingPanel::KeyboardPointerUsed, this,
            [this](QPoint at) { ShowPointerPosition(at.x(), at.y()); });
    Shape1 = new Toolkit::CircleShape(Panel1);
    Shape1->setGeometry(Toolkit::ToQt(Layout::HiddenCircle));
    Shape1->hide();
}

void TPoints::CreateBottomPanel()
{
    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel2->setLineWidth(1);
    Panel2->setFixedHeight(Layout::BottomPanelHeight);
    Toolkit::UseButtonFace(Panel2);
    const auto makeLabel = [this](const QString &caption, QPoint position) {
        auto *label = new QLabel(caption, Panel2);
        label->setFont(Toolkit::FormFont(13));
        label->move(position);
        return label;
    };
    Label2 = makeLabel(QStringLiteral("X=1"), Toolkit::ToQt(Layout::XLabelPlace));
    Label3 = makeLabel(QStringLiteral("Y=1"), Toolkit::ToQt(Layout::YLabelPlace));
    Label1 = makeLabel(QStringLiteral("Z="), Toolkit::ToQt(Layout::ZLabelPlace));
    Edit1 = new QLineEdit(QString::number(FirstZ), Panel2);
    Edit1->setGeometry(Toolkit::ToQt(Layout::ZBox));
    Edit1->setAccessibleName(QStringLiteral("Координата Z"));
    Edit1->installEventFilter(this);
    // A press of another button than the left one on the bottom panel captures nothing: the
    // moves Qt gives the panel or the box for it reach the drawing panel when they lie over it.
    Panel1->SeeMovesThrough(Panel2);
    Panel1->SeeMovesThrough(Edit1);
    Otvet = new QLabel(Panel2);
    Otvet->setGeometry(Toolkit::ToQt(Layout::Answer));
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
    // Opening the window puts the focus in the Z box, also when it was closed with the drawing
    // panel focused.
    if (!event->spontaneous())
        Edit1->setFocus();
    QWidget::showEvent(event);
}

void TPoints::closeEvent(QCloseEvent *event)
{
    Toolkit::Guarded(this, [this] { FormClose(); });
    event->accept();
}

QChar TPoints::Edit1KeyPress(QChar key)
{
    if ((key >= u'0' && key <= u'9') || key == u'\b')
        return key;
    return QChar(u'\0');
}

bool TPoints::Edit1Takes(const QString &text)
{
    for (QChar c : text) {
        if (Edit1KeyPress(c).isNull())
            return false;
    }
    return true;
}

void TPoints::Panel1MouseMove(Qt::MouseButtons buttons, int X, int Y)
{
    // Only a left press captures the mouse; other moves count only over the bare panel.
    if (!buttons.testFlag(Qt::LeftButton) &&
        Panel1->HitAt({X, Y}).Where != DrawingPanel::Hit::Place::Bare)
        return;
    ShowPointerPosition(X, Y);
}

void TPoints::ShowPointerPosition(int X, int Y)
{
    Label2->setText(QStringLiteral("X=%1").arg(X));
    Label2->adjustSize();
    Label3->setText(QStringLiteral("Y=%1").arg(Y));
    Label3->adjustSize();
}

void TPoints::Panel1MouseUp(Qt::MouseButton button, int X, int Y)
{
    if (button != Qt::LeftButton)
        return;
    Variant9::MainF->Clear->setEnabled(true);
    Otvet->clear();
    const std::optional<std::int32_t> Z = ReadZ();
    if (!Z)
        return;
    if (PointCount >= MaxPoints) {
        Toolkit::ShowCaptionedMessage(QStringLiteral("Можно задать не более 100 точек"),
                                      ErrorCaption, this);
        return;
    }
    AddPoint(X, Y, *Z);
    Toolkit::Announce(PointAnnouncement(PointCoords[PointCount], PointCount));
}

void TPoints::Shape1MouseDown(Toolkit::CircleShape *sender, Qt::MouseButton button)
{
    if (button != Qt::LeftButton)
        return;
    const int n = sender->Tag;
    const std::optional<std::int32_t> Z = ReadZ();
    if (!Z)
        return;
    SetPointZ(n, *Z);
    Toolkit::Announce(PointAnnouncement(PointCoords[n], n));
}

void TPoints::AnnounceAnswer()
{
    // Clear runs Find and then empties the answer: an answer nobody sees is not said.
    QTimer::singleShot(0, Otvet, [this] {
        if (!Otvet->text().isEmpty())
            Toolkit::Announce(Otvet->text());
    });
}

std::optional<std::int32_t> TPoints::ReadZ()
{
    const std::int32_t Z = Toolkit::ConvertZ(Edit1->text());
    if (Z <= 0) {
        Toolkit::ShowCaptionedMessage(QStringLiteral("Z должно быть больше 0"), ErrorCaption, this);
        return std::nullopt;
    }
    return Z;
}

void TPoints::keyPressEvent(QKeyEvent *event)
{
    // Text typed on the drawing panel that the Z box takes (digits, Backspace) goes there, with
    // the focus; the box's own filter sees the key too. With Ctrl or Alt a key is a command.
    // Qt's browser platform (up to 6.8 at least) gives Backspace no text, as it does every key
    // whose name is longer than one character: there it is taken as the desktops give it.
    const QString text = event->key() == Qt::Key_Backspace && event->text().isEmpty()
                             ? QStringLiteral("\b")
                             : event->text();
    const bool isText =
        (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == Qt::NoModifier &&
        !text.isEmpty();
    if (focusWidget() == Panel1 && isText && Edit1Takes(text)) {
        Edit1->setFocus(Qt::OtherFocusReason);
        const std::unique_ptr<QKeyEvent> copy(event->clone());
        QCoreApplication::sendEvent(Edit1, copy.get());
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TPoints::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Edit1)
        return Edit1Event(event);
    return QWidget::eventFilter(watched, event);
}

bool TPoints::Edit1Event(QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Tab and Shift+Tab move the focus: they are not characters for the key filter to drop.
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        // Editing commands (Ctrl+V, Delete, arrows...) are not typed characters.
        if (key->modifiers().testFlag(Qt::ControlModifier) || key->key() == Qt::Key_Delete)
            return false;
        return !Edit1Takes(key->text());
    }
    if (event->type() == QEvent::InputMethod)
        return !Edit1Takes(static_cast<QInputMethodEvent *>(event)->commitString());
    return false;
}

} // namespace Tochki

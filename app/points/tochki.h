// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drawingpanel.h"
#include "numberedtable.h"
#include "pointrules.h"
#include "toolkit/circleshape.h"

#include <QWidget>

#include <cstdint>
#include <optional>

class QFrame;
class QLabel;
class QLineEdit;

namespace Tochki {

// The point table holds 100 points.
inline constexpr int MaxPoints = 100;
// The Z box's value when the point entry window first opens.
inline constexpr std::int32_t FirstZ = 10;

// The point set. Points 1 to PointCount exist; point n has its coordinates in PointCoords[n]
// and its marker, numbered n by its Tag, in PointMarkers[n]. Both windows change it, by design:
// the point entry window places and re-sizes points, the main window's Find marks the nearest
// and its Clear empties the set.
extern NumberedTable<Mechanics::TMaterialPoint, MaxPoints> PointCoords;
extern NumberedTable<Toolkit::CircleShape *, MaxPoints> PointMarkers;
extern std::int32_t PointCount;
// The green centre marker of the last search; CentreMarkerShown tells whether it exists.
extern Toolkit::CircleShape *CentreMarker;
extern bool CentreMarkerShown;

// Appends a point with the next number and a white marker whose top-left corner is (X, Y).
// Requires PointCount < MaxPoints and Z >= 1.
void AddPoint(std::int32_t X, std::int32_t Y, std::int32_t Z);
// Gives point n a new Z; its marker takes the matching size, turns white and comes to the top.
// Requires 1 <= n <= PointCount and Z >= 1.
void SetPointZ(int n, std::int32_t Z);

// Whether a point is the one nearest to the centre of the last search.
enum class Nearness { Other, Nearest };

// Paints point n's marker red while it is the point nearest to the centre, else white, and
// names it to match, so that the nearest point is not told by colour alone.
void SetPointNearness(int n, Nearness nearness);

// What tells a marker apart besides its place and size: its fill, its tooltip and the name a
// screen reader gives it.
struct MarkerLook {
    QColor Fill;
    QString Hint;
    QString Name;
};

// Makes a marker on the drawing panel, above every other: the circle of diameter MarkerSize(p.Z)
// whose top-left corner is (p.X, p.Y). Point markers and the centre marker are both made here.
Toolkit::CircleShape *MakeMarker(const Mechanics::TMaterialPoint &p, const MarkerLook &look);

// The point entry window: the drawing panel on which points are placed and re-sized, the Z
// entry box, the pointer read-out and the answer label.
class TPoints : public QWidget {
    Q_OBJECT
public:
    explicit TPoints(QWidget *parent = nullptr);

    DrawingPanel *Panel1;         // the drawing panel, on which points are placed and re-sized
    QFrame *Panel2;               // the bottom panel under it
    QLabel *Label1;               // "Z=", the Z box's label
    QLabel *Label2;               // the pointer read-out's X
    QLabel *Label3;               // the pointer read-out's Y
    QLineEdit *Edit1;             // the Z box
    QLabel *Otvet;                // the answer that Find writes
    Toolkit::CircleShape *Shape1; // hidden, never shown: the markers share its press handler

    void FormCreate();
    void FormClose();
    // Returns the character to pass on; a null character drops it.
    QChar Edit1KeyPress(QChar key);
    // Whether Edit1KeyPress passes every character of a typed text.
    bool Edit1Takes(const QString &text);
    void Panel1MouseMove(Qt::MouseButtons buttons, int X, int Y);
    // The X= and Y= read-out shows a spot of the drawing panel.
    void ShowPointerPosition(int X, int Y);
    void Panel1MouseUp(Qt::MouseButton button, int X, int Y);
    void Shape1MouseDown(Toolkit::CircleShape *sender, Qt::MouseButton button);
    // Has a screen reader say the answer once the command that wrote it is over, if the answer
    // label still shows one then.
    void AnnounceAnswer();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreateDrawingPanel();
    void CreateBottomPanel();
    bool Edit1Event(QEvent *event);
    // Z from the entry box; a Z of 0 or less is refused with the message box and gives nothing.
    // A text that is no whole number throws.
    std::optional<std::int32_t> ReadZ();
};

extern TPoints *Points;

} // namespace Tochki

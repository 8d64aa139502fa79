// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pointrules.h"
#include "toolkit/circleshape.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>

class QFrame;
class QLabel;
class QLineEdit;

namespace Tochki {

// The point table holds 100 points.
inline constexpr int MaxPoints = 100;

// A table numbered 1 to MaxPoints; an index outside that range throws instead of touching memory.
template <typename T> class NumberedTable {
public:
    T &operator[](int n) { return items_.at(Slot(n)); }
    const T &operator[](int n) const { return items_.at(Slot(n)); }
    // Entries 1 to count, in order.
    std::span<const T> First(int count) const
    {
        if (count < 0 || count > MaxPoints)
            throw std::out_of_range("point count outside the table");
        return std::span<const T>(items_).first(static_cast<std::size_t>(count));
    }

private:
    static std::size_t Slot(int n)
    {
        if (n < 1 || n > MaxPoints)
            throw std::out_of_range("point number outside the table");
        return static_cast<std::size_t>(n - 1);
    }
    std::array<T, MaxPoints> items_{};
};

// The point set. Points 1 to PointCount exist; point n has its coordinates in PointCoords[n]
// and its marker, numbered n by its Tag, in PointMarkers[n].
extern NumberedTable<TMaterialPoint> PointCoords;
extern NumberedTable<Toolkit::CircleShape *> PointMarkers;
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

// The point entry window: the drawing panel on which points are placed and re-sized, the Z
// entry box, the pointer read-out and the answer label.
class TPoints : public QWidget {
    Q_OBJECT
public:
    explicit TPoints(QWidget *parent = nullptr);

    QFrame *Panel1;
    QFrame *Panel2;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QLineEdit *Edit1;
    QLabel *Otvet;
    Toolkit::CircleShape *Shape1;

    void FormCreate();
    void FormClose();
    // Returns the character to pass on; a null character drops it.
    QChar Edit1KeyPress(QChar key);
    void Panel1MouseMove(Qt::MouseButtons buttons, int X, int Y);
    void Panel1MouseUp(Qt::MouseButton button, int X, int Y);
    void Shape1MouseDown(Toolkit::CircleShape *sender, Qt::MouseButton button);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreateDrawingPanel();
    void CreateBottomPanel();
    bool FilterTypedText(const QString &text);
    std::int32_t ReadZ() const;
    bool IsBarePanelAt(QPoint position) const;
};

extern TPoints *Points;

} // namespace Tochki

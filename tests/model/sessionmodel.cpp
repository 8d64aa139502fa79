// SPDX-License-Identifier: GPL-3.0-or-later
#include "sessionmodel.h"

#include "wholenumber.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Reference {
namespace {

constexpr std::size_t TableSize = 100;

std::u16string Decimal(std::int64_t value)
{
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// The diameter table: 15 pixels for Z up to 14, one pixel less for each further 15, never below 4.
std::int64_t DiameterFor(std::int64_t z)
{
    std::int64_t diameter = 15;
    for (std::int64_t threshold = 15; threshold <= z && diameter > 4; threshold += 15)
        --diameter;
    return diameter;
}

std::u16string CoordinateLines(const Session::Point &p)
{
    return u"x=" + Decimal(p.x) + u"\ny=" + Decimal(p.y) + u"\nz=" + Decimal(p.z);
}

std::u16string AnswerCoordinates(const Session::Point &p)
{
    return u"X=" + Decimal(p.x) + u"  Y=" + Decimal(p.y) + u"  Z=" + Decimal(p.z);
}

// The mean, by a double division rounded to nearest with ties to even (the default rounding).
std::int64_t Mean(std::int64_t sum, std::size_t count)
{
    return static_cast<std::int64_t>(
        std::nearbyint(static_cast<double>(sum) / static_cast<double>(count)));
}

// The squares summed exactly over magnitudes (each below 2^31, so the sum stays below 2^64),
// then one square root in double precision.
double Distance(const Session::Point &a, const Session::Point &b)
{
    std::uint64_t sum = 0;
    for (const auto &[from, to] : {std::pair{a.x, b.x}, {a.y, b.y}, {a.z, b.z}}) {
        const std::uint64_t magnitude = static_cast<std::uint64_t>(std::abs(to - from));
        sum += magnitude * magnitude;
    }
    return std::sqrt(static_cast<double>(sum));
}

bool InSquare(const Session::Marker &m, Session::Spot at)
{
    return at.x >= m.left && at.x < m.left + m.diameter && at.y >= m.top &&
           at.y < m.top + m.diameter;
}

} // namespace

Session::Session(std::u16string applicationTitle)
    : title_(std::move(applicationTitle))
{
}

// A modal box takes the mouse from the control that a held button's press gave it to: the rest
// of that hold, its moves and its release, reaches no control.
void Session::ShowBox(Box box)
{
    boxes_.push_back(std::move(box));
    if (held_)
        holdLost_ = true;
}

std::vector<Session::Box> Session::TakeBoxes()
{
    std::vector<Box> taken;
    taken.swap(boxes_);
    return taken;
}

// A click on a toolbar button does what its shortcut does, with the pointer left on the button.
void Session::ClickStart(Spot onMainWindow)
{
    PointAtMainWindow(onMainWindow);
    StartShortcut();
}

void Session::ClickFind(Spot onMainWindow)
{
    PointAtMainWindow(onMainWindow);
    FindShortcut();
}

void Session::ClickClear(Spot onMainWindow)
{
    PointAtMainWindow(onMainWindow);
    ClearShortcut();
}

void Session::ClickAbout(Spot onMainWindow)
{
    PointAtMainWindow(onMainWindow);
    AboutShortcut();
}

void Session::PointAtMainWindow(Spot onMainWindow)
{
    pointer_ = Spot{onMainWindow.x + MainWindowOffset.x, onMainWindow.y + MainWindowOffset.y};
}

void Session::StartShortcut()
{
    if (!startEnabled)
        return;
    // Opening the window puts the focus in the box.
    panelFocused = false;
    pointEntryShown = true;
    handPointer = true;
    findEnabled = true;
    startEnabled = false;
}

void Session::FindShortcut()
{
    if (findEnabled)
        Find();
}

void Session::ClearShortcut()
{
    if (clearEnabled)
        Clear();
}

void Session::AboutShortcut()
{
    aboutShown = true;
}

void Session::ClosePointEntry()
{
    startEnabled = true;
    findEnabled = false;
    clearEnabled = false;
    handPointer = false;
    pointEntryShown = false;
    // Qt drops a box's selection a moment after its window is activated if the box lacks the
    // focus by then; a window closed straight after showing leaves that to timing.
    if (zSelected_)
        zSelectionUnknown = true;
}

void Session::CloseAbout()
{
    aboutShown = false;
}

Session::Hit Session::HitAt(Spot at) const
{
    const bool onPanel = at.x >= 0 && at.x < WindowWidth && at.y >= 0 && at.y < PanelHeight;
    if (onPanel) {
        for (auto m = markers.rbegin(); m != markers.rend(); ++m) {
            if (InSquare(*m, at))
                return {Place::Marker, m->point};
        }
        return {Place::BarePanel, 0};
    }
    if (at.x >= 0 && at.x < WindowWidth && at.y >= PanelHeight && at.y < WindowHeight)
        return {Place::BottomPanel, 0};
    return {Place::Outside, 0};
}

const Session::Marker *Session::CentreMarker() const
{
    for (const Marker &m : markers) {
        if (m.point == 0)
            return &m;
    }
    return nullptr;
}

// The pointer arrives at a spot: a move is seen first when it was elsewhere.
void Session::PointerTo(Spot at)
{
    if (pointer_ == at)
        return;
    Move(at);
}

void Session::ShowReadout(Spot at)
{
    readoutX = u"X=" + Decimal(at.x);
    readoutY = u"Y=" + Decimal(at.y);
}

// Every mouse event on the point entry window shows where the mouse is.
void Session::SeeMouse(Spot at)
{
    if (at.x >= 0 && at.x < WindowWidth && at.y >= 0 && at.y < PanelHeight)
        mouseSeen_ = at;
}

Session::Spot Session::KeyboardPointer() const
{
    return keyboardPointer_.value_or(mouseSeen_.value_or(Spot{WindowWidth / 2, PanelHeight / 2}));
}

void Session::Move(Spot to)
{
    // Qt drops a move to where the pointer already is.
    if (pointer_ == to)
        return;
    pointer_ = to;
    SeeMouse(to);
    if (holdLost_)
        return;
    // A left press holds the mouse for the control that took it; otherwise only the bare panel
    // under the pointer follows it.
    if (held_ == Button::Left) {
        if (grab_.place == Place::BarePanel)
            ShowReadout(to);
        return;
    }
    if (HitAt(to).place == Place::BarePanel)
        ShowReadout(to);
}

void Session::Press(Button button, Spot at)
{
    PointerTo(at);
    SeeMouse(at);
    held_ = button;
    grab_ = HitAt(at);
    if (button == Button::Left && grab_.place == Place::Marker && grab_.point != 0)
        GiveNewZ(grab_.point);
}

void Session::Release(Button button, Spot at)
{
    PointerTo(at);
    SeeMouse(at);
    // Only the left button was holding the mouse; the panel ignores other releases.
    const bool placing = button == Button::Left && grab_.place == Place::BarePanel && !holdLost_;
    holdLost_ = false;
    held_.reset();
    grab_ = {};
    if (placing)
        PlacePoint(at);
}

std::optional<std::int64_t> Session::ReadZ()
{
    const auto z = WholeNumber(zText);
    if (!z) {
        ShowBox({title_, u"'" + zText + u"' is not a valid integer value.", true});
        return std::nullopt;
    }
    if (*z < 1) {
        ShowBox({u"Ошибка", u"Z должно быть больше 0", false});
        return std::nullopt;
    }
    return *z;
}

Session::Marker Session::PointMarker(int point) const
{
    const Point &p = points[static_cast<std::size_t>(point - 1)];
    return {point, p.x,
            p.y,   DiameterFor(p.z),
            White, CoordinateLines(p) + u"\n№ точки=" + Decimal(point)};
}

Session::Marker *Session::MarkerOfPoint(int point)
{
    for (Marker &m : markers) {
        if (m.point == point)
            return &m;
    }
    return nullptr;
}

void Session::PlacePoint(Spot at)
{
    clearEnabled = true;
    answer.clear();
    const auto z = ReadZ();
    if (!z)
        return;
    if (points.size() == TableSize) {
        ShowBox({u"Ошибка", u"Можно задать не более 100 точек", false});
        return;
    }
    points.push_back({at.x, at.y, *z});
    markers.push_back(PointMarker(static_cast<int>(points.size())));
}

void Session::GiveNewZ(int point)
{
    const auto z = ReadZ();
    if (!z)
        return;
    points[static_cast<std::size_t>(point - 1)].z = *z;
    std::erase_if(markers, [point](const Marker &m) { return m.point == point; });
    markers.push_back(PointMarker(point));
}

void Session::Find()
{
    if (points.size() < 3) {
        ShowBox({title_, u"Множество не задано, минимум надо 3 точки", false});
        return;
    }
    for (Marker &m : markers) {
        if (m.point != 0)
            m.fill = White;
    }
    std::int64_t sumX = 0;
    std::int64_t sumY = 0;
    std::int64_t sumZ = 0;
    for (const Point &p : points) {
        sumX += p.x;
        sumY += p.y;
        sumZ += p.z;
    }
    const Point centre{Mean(sumX, points.size()), Mean(sumY, points.size()),
                       Mean(sumZ, points.size())};
    std::size_t best = 0;
    double nearest = Distance(centre, points[0]);
    for (std::size_t i = 1; i < points.size(); ++i) {
        const double d = Distance(centre, points[i]);
        if (!(d > nearest)) {
            nearest = d;
            best = i;
        }
    }
    std::erase_if(markers, [](const Marker &m) { return m.point == 0; });
    markers.push_back(
        {0, centre.x, centre.y, DiameterFor(centre.z), Green, CoordinateLines(centre)});
    answer = u"Координаты центра тяжести: " + AnswerCoordinates(centre) +
             u"\n\nИскомая точка с координатами: " + AnswerCoordinates(points[best]);
    MarkerOfPoint(static_cast<int>(best) + 1)->fill = Red;
}

void Session::Clear()
{
    Find();
    markers.clear();
    points.clear();
    answer.clear();
}

void Session::Tab()
{
    panelFocused = !panelFocused;
    // Tab onto the panel puts the keyboard pointer in its place.
    if (panelFocused)
        keyboardPointer_ = KeyboardPointer();
    // The box selects its whole text when Tab brings the focus to it, and drops the selection
    // when Tab takes the focus away.
    zSelected_ = !panelFocused && !zText.empty();
    zSelectionUnknown = false;
    if (zSelected_)
        zCursor = zText.size();
}

bool Session::DropSelection()
{
    if (!zSelected_)
        return false;
    zSelected_ = false;
    zText.clear();
    zCursor = 0;
    return true;
}

void Session::ArrowOnPanel(Arrow arrow, bool shift)
{
    if (!panelFocused)
        return;
    Spot at = KeyboardPointer();
    const int step = shift ? 10 : 1;
    switch (arrow) {
    case Arrow::Left:
        at.x = std::max(at.x - step, 0);
        break;
    case Arrow::Right:
        at.x = std::min(at.x + step, WindowWidth - 1);
        break;
    case Arrow::Up:
        at.y = std::max(at.y - step, 0);
        break;
    case Arrow::Down:
        at.y = std::min(at.y + step, PanelHeight - 1);
        break;
    }
    keyboardPointer_ = at;
    ShowReadout(at);
}

// A left press at the keyboard pointer, and on the bare panel its release there too.
void Session::ClickAtKeyboardPointer()
{
    const Spot at = KeyboardPointer();
    keyboardPointer_ = at;
    ShowReadout(at);
    const Hit hit = HitAt(at);
    if (hit.place == Place::Marker && hit.point != 0)
        GiveNewZ(hit.point);
    else if (hit.place == Place::BarePanel)
        PlacePoint(at);
}

void Session::Type(char16_t character)
{
    const bool digit = character >= u'0' && character <= u'9';
    if (panelFocused && !digit) {
        if (character == u' ' || character == u'\r')
            ClickAtKeyboardPointer();
        return;
    }
    if (!digit)
        return;
    // A digit typed on the panel goes to the box, with the focus.
    panelFocused = false;
    DropSelection();
    if (zText.size() >= BoxLimit)
        return;
    zText.insert(zCursor, 1, character);
    ++zCursor;
}

void Session::Backspace()
{
    // The box's filter takes Backspace: typed on the panel, it goes to the box as a digit does.
    panelFocused = false;
    if (DropSelection() || zCursor == 0)
        return;
    --zCursor;
    zText.erase(zCursor, 1);
}

void Session::Delete()
{
    if (panelFocused || DropSelection())
        return;
    if (zCursor < zText.size())
        zText.erase(zCursor, 1);
}

void Session::CursorLeft()
{
    if (panelFocused) {
        ArrowOnPanel(Arrow::Left, false);
        return;
    }
    zSelected_ = false;
    if (zCursor > 0)
        --zCursor;
}

void Session::CursorRight()
{
    if (panelFocused) {
        ArrowOnPanel(Arrow::Right, false);
        return;
    }
    zSelected_ = false;
    zCursor = std::min(zCursor + 1, zText.size());
}

void Session::CursorHome()
{
    if (panelFocused)
        return;
    zSelected_ = false;
    zCursor = 0;
}

void Session::CursorEnd()
{
    if (panelFocused)
        return;
    zSelected_ = false;
    zSelectionUnknown = false;
    zCursor = zText.size();
}

void Session::PasteOver(const std::u16string &text)
{
    if (panelFocused)
        return;
    zSelected_ = false;
    zSelectionUnknown = false;
    zText = text.substr(0, BoxLimit);
    zCursor = zText.size();
}

std::optional<Session::Colour> Session::PixelAt(Spot at) const
{
    if (at.x <= 0 || at.y <= 0 || at.x >= WindowWidth - 1 || at.y >= PanelHeight - 1)
        return std::nullopt;
    const double px = at.x + 0.5;
    const double py = at.y + 0.5;
    for (auto m = markers.rbegin(); m != markers.rend(); ++m) {
        if (!InSquare(*m, at))
            continue;
        const double radius = static_cast<double>(m->diameter) / 2;
        const double distance = std::hypot(px - (static_cast<double>(m->left) + radius),
                                           py - (static_cast<double>(m->top) + radius));
        if (distance < radius - 1.5)
            return m->fill;
        if (distance <= radius + 0.5)
            return std::nullopt;
        // A corner of the square outside the circle shows what lies beneath.
    }
    return Background;
}

} // namespace Reference

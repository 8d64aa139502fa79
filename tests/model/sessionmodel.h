// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Reference {

// What the program's windows must show during a session of user actions, worked out from the
// behaviour alone: no code of the program is used. Positions are in the point entry window's
// client coordinates, which are also the drawing panel's (the panel lies at the window's corner).
class Session {
public:
    enum class Button { Left, Right, Middle };

    struct Spot {
        int x = 0;
        int y = 0;
        friend bool operator==(const Spot &, const Spot &) = default;
    };

    struct Colour {
        int red = 0;
        int green = 0;
        int blue = 0;
        friend bool operator==(const Colour &, const Colour &) = default;
    };
    static constexpr Colour White{255, 255, 255};
    static constexpr Colour Green{0, 128, 0};
    static constexpr Colour Red{255, 0, 0};
    static constexpr Colour Background{0xA5, 0xA8, 0xDE};

    struct Point {
        std::int64_t x = 0;
        std::int64_t y = 0;
        std::int64_t z = 0;
    };

    // A marker on the drawing panel; `point` is its point's number, 0 for the centre marker.
    struct Marker {
        int point = 0;
        std::int64_t left = 0;
        std::int64_t top = 0;
        std::int64_t diameter = 0;
        Colour fill;
        std::u16string tooltip;
    };

    struct Box {
        std::u16string caption;
        std::u16string text;
        bool stopIcon = false;
    };

    // Where things lie in the point entry window, as designed.
    static constexpr int WindowWidth = 442;
    static constexpr int WindowHeight = 488;
    static constexpr int PanelHeight = 432;
    // The main window's client corner less the point entry window's, on the screen.
    static constexpr Spot MainWindowOffset{96 - 422, 21 - 22};
    static constexpr std::size_t BoxLimit = 32767;

    explicit Session(std::u16string applicationTitle);

    // The main window's toolbar, clicked by the user at a spot of the main window.
    void ClickStart(Spot onMainWindow);
    void ClickFind(Spot onMainWindow);
    void ClickClear(Spot onMainWindow);
    void ClickAbout(Spot onMainWindow);
    // The commands' shortcuts, pressed while one of the program's windows is active.
    void StartShortcut();
    void FindShortcut();
    void ClearShortcut();
    void AboutShortcut();
    // The user closes a window through the desktop.
    void ClosePointEntry();
    void CloseAbout();

    // The mouse over the point entry window; one button at a time.
    void Press(Button button, Spot at);
    void Move(Spot to);
    void Release(Button button, Spot at);

    // The keyboard in the point entry window; each key goes to the control with the focus,
    // the entry box or the drawing panel. Tab and Shift+Tab move the focus between them.
    void Tab();
    // A typed character: into the box through its filter, or on the panel Space and Enter
    // ('\r') as a left click at the keyboard pointer. A digit typed on the panel goes to the
    // box, and the focus with it.
    void Type(char16_t character);
    // Editing keys; on the panel the left and right arrows move the keyboard pointer instead,
    // and Backspace, which the box's filter takes, goes to the box as a digit does.
    void Backspace();
    void Delete();
    void CursorLeft();
    void CursorRight();
    void CursorHome();
    void CursorEnd();
    // Select all, then paste.
    void PasteOver(const std::u16string &text);
    // An arrow key (Shift for a large step): moves the keyboard pointer on the focused panel.
    enum class Arrow { Left, Right, Up, Down };
    void ArrowOnPanel(Arrow arrow, bool shift);

    // What must be seen now.
    bool pointEntryShown = false;
    bool aboutShown = false;
    bool startEnabled = true;
    bool findEnabled = false;
    bool clearEnabled = false;
    bool handPointer = false;
    std::u16string zText = u"10";
    std::size_t zCursor = 2;
    std::u16string readoutX = u"X=1";
    std::u16string readoutY = u"Y=1";
    std::u16string answer;
    std::vector<Point> points;
    bool panelFocused = false;
    // The box's whole text may or may not be selected (End, Tab or a paste settles it).
    bool zSelectionUnknown = false;
    // Where the keyboard pointer is: its own place once used (Tab onto the panel, an arrow,
    // Space or Enter there), before that where the mouse was last seen on the panel, else the
    // panel's centre.
    Spot KeyboardPointer() const;
    // Bottom to top.
    std::vector<Marker> markers;
    // The boxes shown since the last call, in order.
    std::vector<Box> TakeBoxes();

    // Where a press at the spot lands, by the drawing panel's rules.
    enum class Place { BarePanel, Marker, BottomPanel, Outside };
    struct Hit {
        Place place = Place::Outside;
        int point = 0; // for a marker: its point's number, 0 for the centre marker
        friend bool operator==(const Hit &, const Hit &) = default;
    };
    Hit HitAt(Spot at) const;
    const Marker *CentreMarker() const;
    bool ButtonHeld() const { return held_.has_value(); }

    // The expected colour of a pixel of the drawing panel, or nothing where the outline, the
    // frame or the edge of a circle makes it uncertain.
    std::optional<Colour> PixelAt(Spot at) const;

private:
    void PointerTo(Spot at);
    // Where a click on a toolbar button, given in main-window coordinates, leaves the pointer.
    void PointAtMainWindow(Spot onMainWindow);
    void SeeMouse(Spot at);
    void ShowBox(Box box);
    // Removes the box's selected text, if any; tells whether there was one.
    bool DropSelection();
    void ClickAtKeyboardPointer();
    void ShowReadout(Spot at);
    void PlacePoint(Spot at);
    void GiveNewZ(int point);
    std::optional<std::int64_t> ReadZ();
    void Find();
    void Clear();
    Marker *MarkerOfPoint(int point);
    Marker PointMarker(int point) const;

    std::u16string title_;
    std::vector<Box> boxes_;
    std::optional<Spot> pointer_;
    std::optional<Spot> mouseSeen_;
    std::optional<Spot> keyboardPointer_;
    bool zSelected_ = false;
    std::optional<Button> held_;
    Hit grab_;
    bool holdLost_ = false;
};

} // namespace Reference

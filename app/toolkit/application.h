// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>

#include <optional>

namespace Toolkit {

// The program's application object, made and set up in the order Qt needs: the platform is
// chosen before the object exists, since Qt reads it while making it; Qt's messages are held
// meanwhile, so that a missing display is told in one line (DisplayCheck); then the object gets
// the program's style, accessible interfaces, font, icon and desktop entry (SetUpApplication).
class Application {
public:
    // Beyond --help and --version the program takes no arguments: Qt is given the program's
    // path alone, not the command line to read options from.
    explicit Application(char **argv);
    Application(const Application &) = delete;
    Application &operator=(const Application &) = delete;

private:
    // Qt keeps a reference to the argument count for the object's whole life.
    int argc_ = 1;
    std::optional<QApplication> application_;
};

// Gives the application object the program's style, accessible interfaces, font, icon and
// desktop entry, has it keep the order in which windows were activated and, on X11, mark a held
// key's repeats (MarkKeyRepeats); call once it exists. The tests and benchmarks, which make their
// own application object, call it too. False, told on stderr, where a font the program carries
// could not be loaded or the windows' face is not installed: the program goes on, its texts in
// another face; the tests fail.
bool SetUpApplication();

} // namespace Toolkit

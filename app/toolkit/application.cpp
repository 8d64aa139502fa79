// SPDX-License-Identifier: GPL-3.0-or-later
#include "application.h"

#include "accessibility.h"
#include "appstyle.h"
#include "displaycheck.h"
#include "look.h"
#include "platform.h"
#include "webpage.h"
#include "workarounds/browserstacking.h"
#include "workarounds/waylandstacking.h"
#include "workarounds/x11keyrepeat.h"

#include <QAccessible>

namespace Toolkit {

Application::Application(char **argv)
{
    // In this order: Qt reads the platform while it makes the object, and finds there that no
    // display opens.
    ChooseDefaultPlatform();
    DisplayCheck displayCheck(argv[0]);
    application_.emplace(argc_, argv);
    displayCheck.Release();
    // Without its fonts the program still works; what is missing has been told.
    static_cast<void>(SetUpApplication());
}

bool SetUpApplication()
{
    const bool fontsLoaded = AddProgramFonts();
    QApplication::setStyle(new AppStyle);
    QAccessible::installFactory(AccessibleFactory);
    RetellFocusAfterKeyClosedWindows();
    // Message boxes and tooltips in the windows' font, so that every text of the program looks
    // alike; it also spares laying text out in a font no window uses.
    QApplication::setFont(FormFont(11));
    QApplication::setWindowIcon(AppIcon());
    // Lets the desktop match the windows to the installed entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(CENTROID_APP_ID));
    KeepActivationOrder();
    MarkKeyRepeats();
    KeepOwnedWindowsAbove();
    TellPageWhenProgramEnds();
    return fontsLoaded && FormFaceInstalled();
}

} // namespace Toolkit

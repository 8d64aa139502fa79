// SPDX-License-Identifier: GPL-3.0-or-later
#include "startingconsole.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>

#include <cstdio>
#endif

namespace Toolkit {

bool UseStartingConsole()
{
#ifdef Q_OS_WIN
    // Windows forces this: a program of the windowed subsystem (no console window of its own)
    // starts with no standard output unless its caller redirected it; it then has to attach
    // to the console of the command prompt or PowerShell that started it.
    const auto leadsNowhere = [](DWORD stream) {
        return GetFileType(GetStdHandle(stream)) == FILE_TYPE_UNKNOWN;
    };
    const bool noOutput = leadsNowhere(STD_OUTPUT_HANDLE);
    const bool noErrors = leadsNowhere(STD_ERROR_HANDLE);
    if (!noOutput && !noErrors)
        return true;
    // Access is denied when the program already has that console (as Wine gives it one).
    if (!AttachConsole(ATTACH_PARENT_PROCESS) && GetLastError() != ERROR_ACCESS_DENIED)
        return !noOutput;
    // A stream that could not be reopened is closed; errors then have nowhere to go.
    if (noErrors)
        std::freopen("CONOUT$", "w", stderr);
    return !noOutput || std::freopen("CONOUT$", "w", stdout) != nullptr;
#else
    return true;
#endif
}

} // namespace Toolkit

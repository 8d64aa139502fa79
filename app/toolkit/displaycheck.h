// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

namespace Toolkit {

// Made just before the application object and released once it exists. Meanwhile Qt's messages
// are held back: when Qt finds no display it could open, the program prints one line saying so
// and ends with exit code 1, in place of Qt's plugin notes and its abort; when a platform failed
// for another reason (a library it needs is missing), Qt's held notes and its explanation are
// printed as Qt prints them, with exit code 1 too. A successful start passes every held message
// on, as Qt would have printed it, and gives Qt's later messages back to the handler installed
// before. Any other fatal message keeps Qt's own handling.
class DisplayCheck {
public:
    explicit DisplayCheck(const char *programPath);
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck &) = delete;
    DisplayCheck &operator=(const DisplayCheck &) = delete;

    void Release();

private:
    QtMessageHandler previousHandler;
    bool released = false;
};

} // namespace Toolkit

// SPDX-License-Identifier: GPL-3.0-or-later
#include "presskey.h"

#include <QKeyEvent>

namespace Toolkit {

bool IsPressKey(const QKeyEvent &key)
{
    // The keypad's Enter carries the keypad flag; it is the same key to the user.
    return (key.key() == Qt::Key_Space || key.key() == Qt::Key_Return ||
            key.key() == Qt::Key_Enter) &&
           (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace Toolkit

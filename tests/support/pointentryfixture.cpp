// SPDX-License-Identifier: GPL-3.0-or-later
#include "pointentryfixture.h"

#include "testsupport.h"

#include <QToolTip>

namespace TestSupport {

void PointEntryFixture::Init(Start start)
{
    boxes_ = std::make_unique<BoxWatcher>();
    CreateWindows();
    if (start == Start::Pressed)
        StartPointEntry();
}

void PointEntryFixture::Cleanup()
{
    QToolTip::hideText();
    DestroyWindows();
    // The boxes are taken after the windows are gone, so that one shown during their destruction
    // counts too, and before the watcher that stores them is reset. QFAIL returns at the first
    // box.
    const auto unexpected = TakeBoxes();
    boxes_.reset();
    for (const auto &box : unexpected)
        QFAIL(qPrintable(QStringLiteral("unexpected message box: ") + box.text));
}

std::vector<BoxSeen> PointEntryFixture::TakeBoxes()
{
    return boxes_->Take();
}

} // namespace TestSupport

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

class QAccessibleInterface;
class QLineEdit;

// Qt's own interface for a one-line entry box (QAccessibleLineEdit, in Qt's
// src/widgets/accessible/simplewidgets.cpp) gives every offset a run of text attributes of its own
// that is empty: the run starts and ends at the offset itself. Orca 43 (Debian 12) reads an entry
// box's line only as far as the runs it is given go, so it reads the first character alone: "1"
// for "10". Orca 48 (Debian 13) reads the line whole either way. The fault is in every Qt read so
// far (6.4.2, 6.8.2 and 6.11.2), so up to the Qt below the program gives its entry boxes an
// interface of its own, Qt's but with the whole text as one run. Whether a Qt still has the fault
// is what tst_lineeditruns checks: it fails when a Qt within the bound gives whole runs (lower the
// bound) or one past it still gives empty runs (raise it). To hear it, take the interface out and
// run the screen-reader test on Debian 12: Orca says "1" for the Z box's 10.
#define CENTROID_QT_LINE_EDIT_RUNS_EMPTY (QT_VERSION < QT_VERSION_CHECK(6, 12, 0))

#if CENTROID_QT_LINE_EDIT_RUNS_EMPTY
namespace Toolkit {

// The entry box's interface with its text as one run of (no) attributes, for the factory.
QAccessibleInterface *NewLineEditWholeRunInterface(QLineEdit *edit);

} // namespace Toolkit
#endif

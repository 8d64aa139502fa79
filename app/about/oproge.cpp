// SPDX-License-Identifier: GPL-3.0-or-later
#include "oproge.h"

#include "layout.h"
#include "toolkit/accessibility.h"
#include "toolkit/form.h"
#include "toolkit/geometry.h"
#include "toolkit/look.h"

#include <QFrame>
#include <QLabel>
#include <QShortcut>

namespace OProge {

THelp *Help = nullptr;

THelp::THelp(QWidget *parent)
    : QWidget(parent, Toolkit::SecondaryFormFlags)
{
    Toolkit::SetUpForm(this, QStringLiteral("О программе"), Toolkit::ToQt(Layout::AboutPlace),
                       Toolkit::ToQt(Layout::AboutSize));
    // Closing this window only hides it; the program ends with the main window alone.
    setAttribute(Qt::WA_QuitOnClose, false);
    // Esc closes it, as it closes a dialog.
    new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close);
    Label2 = new QLabel(
        QStringLiteral("Найденный центр тяжести обозначается зеленой точкой. Затем определяются "
                       "расстояния от каждой точки множества до центра тяжести и красной точкой "
                       "обозначается та материальная точка, которая наиболее близко расположена "
                       "к центру тяжести заданного множества."),
        this);
    Label2->setFont(Toolkit::FormFont(16));
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2->setGeometry(Toolkit::ToQt(Layout::AboutText));
    Bevel1 = Toolkit::MakeBevel(this, Toolkit::ToQt(Layout::AboutBevel));
    // The explanation is the window's only content: a screen reader reads it as the window opens.
    Toolkit::AnnounceWhenActive(
        this, [this] { return Label2->text(); }, Toolkit::ShowingsTold::Every);
}

} // namespace OProge

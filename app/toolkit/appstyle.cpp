// SPDX-License-Identifier: GPL-3.0-or-later
#include "appstyle.h"

#include <QStyleFactory>

namespace Toolkit {

// The proxy takes ownership of the Fusion style made here and passes it each request that is not
// overridden, so only the tooltip delay differs.
AppStyle::AppStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
}

int AppStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                        QStyleHintReturn *returnData) const
{
    if (hint == SH_ToolTip_WakeUpDelay)
        return TooltipDelay;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

} // namespace Toolkit

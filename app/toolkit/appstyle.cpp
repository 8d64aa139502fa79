#include "appstyle.h"

#include <QApplication>
#include <QStyleFactory>

namespace Toolkit {

AppStyle::AppStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

int AppStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                        QStyleHintReturn *returnData) const {
    if (hint == SH_ToolTip_WakeUpDelay)
        return TooltipDelay;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

int AppStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                          const QWidget *widget) const {
    switch (metric) {
    case PM_ToolBarSeparatorExtent:
        return ToolbarSeparator;
    case PM_ToolBarItemSpacing:
    case PM_ToolBarItemMargin:
    case PM_ToolBarFrameWidth:
        return 0;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

void AppStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                             QPainter *painter, const QWidget *widget) const {
    if (element == PE_IndicatorToolBarSeparator)
        return;
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void InstallAppStyle() {
    QApplication::setStyle(new AppStyle);
}

} // namespace Toolkit

#pragma once

#include <QProxyStyle>

namespace Toolkit {

// The program's look on top of Fusion: tooltips after 500 ms, and toolbars whose items sit
// edge to edge with separators that are empty 8-pixel gaps.
class AppStyle : public QProxyStyle {
    Q_OBJECT
public:
    static constexpr int TooltipDelay = 500;
    static constexpr int ToolbarSeparator = 8;

    AppStyle();

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;
};

// Makes AppStyle the application's style; call once the application object exists.
void InstallAppStyle();

} // namespace Toolkit

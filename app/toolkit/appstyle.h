// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

namespace Toolkit {

// The program's look: Fusion, with tooltips shown after the pointer rests for 500 ms.
class AppStyle : public QProxyStyle {
    Q_OBJECT
public:
    static constexpr int TooltipDelay = 500;

    AppStyle();

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override;
};

} // namespace Toolkit

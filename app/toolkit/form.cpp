#include "form.h"

#include <QApplication>
#include <QFrame>
#include <QPainter>

namespace Toolkit {

QFont FormFont(int pixelHeight) {
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
    font.setPixelSize(pixelHeight);
    return font;
}

void SetUpForm(QWidget *form, const QString &caption, QPoint framePosition, QSize clientSize) {
    form->setWindowTitle(caption);
    QPalette palette = form->palette();
    palette.setColor(QPalette::Window, FormColour);
    form->setPalette(palette);
    form->setAutoFillBackground(true);
    form->setFont(FormFont(11));
    form->resize(clientSize);
    form->move(framePosition);
}

void ShowForm(QWidget *form) {
    form->show();
    form->raise();
    form->activateWindow();
}

QFrame *MakeBevel(QWidget *parent, const QRect &bounds) {
    auto *bevel = new QFrame(parent);
    bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    bevel->setGeometry(bounds);
    return bevel;
}

void UseButtonFace(QWidget *control) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
    control->setPalette(palette);
    control->setAutoFillBackground(true);
}

void ToolBar::paintEvent(QPaintEvent *event) {
    QToolBar::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(0, 0, width() - 1, 0);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(0, 1, width() - 1, 1);
}

} // namespace Toolkit

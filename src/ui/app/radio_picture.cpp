/*
 * Paints the program's radio picture with QPainter instead of loading image files. PaintRadio
 * places the antenna, body, grille, display and keypad as fractions of the target rectangle, so
 * the same drawing serves a small square icon and the tall figure on the splash. DrawRadioIcon
 * paints it onto a transparent square pixmap. DrawSplashPicture adds a gradient sky, waves, the
 * title, a wrapped subtitle and a grey panel that the splash window's labels cover.
 */
#include "ui/app/radio_picture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace nvc::ui {
namespace {

// Draws the radio into the rectangle (x, y, w, h) measured in units of the body width.
void PaintRadio(QPainter& painter, const QRectF& area) {
    const qreal w = area.width();
    const qreal h = area.height();
    // The body takes the middle 56% of the width and starts 22% down, leaving room above for the
    // antenna: in a 100 x 100 area it spans x 22..78 and y 22..96.
    const QRectF body(area.left() + w * 0.22, area.top() + h * 0.22, w * 0.56, h * 0.74);
    // Antenna and its knob.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 40, 40));
    // The antenna runs from 2% to 26% of the height, past the body top at 22%, so its lower end is
    // hidden under the body drawn next.
    painter.drawRoundedRect(
        QRectF(body.left() + body.width() * 0.12, area.top() + h * 0.02, w * 0.09, h * 0.24), w * 0.03,
        w * 0.03);
    painter.drawRect(QRectF(body.right() - body.width() * 0.28, body.top() - h * 0.06, w * 0.1, h * 0.07));
    // Body.
    QLinearGradient shade(body.topLeft(), body.topRight());
    shade.setColorAt(0, QColor(70, 78, 90));
    shade.setColorAt(1, QColor(30, 34, 42));
    painter.setBrush(shade);
    painter.drawRoundedRect(body, w * 0.07, w * 0.07);
    // Speaker grille.
    painter.setPen(QPen(QColor(150, 155, 165), qMax<qreal>(1.0, w * 0.015)));
    for (int i = 0; i < 3; ++i) {
        // The three grille lines lie at 12%, 18% and 24% of the body height.
        const qreal y = body.top() + body.height() * (0.12 + 0.06 * i);
        painter.drawLine(QPointF(body.left() + body.width() * 0.2, y),
                         QPointF(body.right() - body.width() * 0.2, y));
    }
    // Display.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(150, 210, 120));
    painter.drawRect(QRectF(body.left() + body.width() * 0.15, body.top() + body.height() * 0.34,
                            body.width() * 0.7, body.height() * 0.18));
    // Keypad.
    painter.setBrush(QColor(200, 200, 205));
    const qreal key = body.width() * 0.16;
    // The 3 x 3 keys start at 18%, 43% and 68% of the body width; each key is 16% of the body wide
    // and 60% as tall as it is wide.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            painter.drawRect(QRectF(body.left() + body.width() * (0.18 + 0.25 * column),
                                    body.top() + body.height() * (0.6 + 0.12 * row), key, key * 0.6));
}

}  // namespace

QPixmap DrawRadioIcon(int size) {
    QPixmap pixmap(size, size);
    // Starting transparent means only the radio covers the square.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    PaintRadio(painter, QRectF(0, 0, size, size));
    return pixmap;
}

QPixmap DrawSplashPicture(const QString& subtitle) {
    // The pixmap is not filled, because the sky gradient below covers all of it.
    QPixmap pixmap(600, 450);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 450);
    sky.setColorAt(0, QColor(24, 60, 110));
    sky.setColorAt(1, QColor(208, 208, 208));
    painter.fillRect(pixmap.rect(), sky);
    // Radio waves from the antenna tip.
    painter.setPen(QPen(QColor(255, 255, 255, 150), 4));
    painter.setBrush(Qt::NoBrush);
    for (int i = 1; i <= 3; ++i)
        painter.drawArc(QRectF(106 - 20 * i, 70 - 20 * i, 40 * i, 40 * i), 30 * 16, 120 * 16);
    // The radio occupies x 40..240 and y 40..420, and the text starts at x 280, to its right.
    PaintRadio(painter, QRectF(40, 40, 200, 380));
    painter.setPen(Qt::white);
    QFont title("DejaVu Sans", 40, QFont::Bold);
    title.setStyleHint(QFont::SansSerif);
    painter.setFont(title);
    painter.drawText(QRectF(280, 90, 300, 70), Qt::AlignLeft | Qt::AlignVCenter, "nvc11");
    QFont subtitleFont("DejaVu Sans", 14);
    subtitleFont.setStyleHint(QFont::SansSerif);
    painter.setFont(subtitleFont);
    painter.drawText(QRectF(280, 160, 300, 60), Qt::AlignLeft | Qt::TextWordWrap, subtitle);
    // The panel behind the model and owner lines.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(208, 208, 208));
    // This is the same grey that CSplashWnd gives its model and owner labels at y 373 and 396, so
    // their backgrounds merge with the panel.
    painter.drawRect(QRect(296, 369, 248, 49));
    return pixmap;
}

}  // namespace nvc::ui

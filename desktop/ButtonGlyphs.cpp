/*
 * Draws the button pictures in code, so that no image files are needed. ButtonGlyph starts from a
 * transparent square and lets the helpers paint on it in turn, while DisabledGlyph works on the
 * pixels of a finished picture. The helpers share one painter, and each sets the pen and brush it
 * needs, so none depends on what was drawn before.
 */
#include "desktop/ButtonGlyphs.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {

constexpr int GlyphSize = 16;

// A receiver: a rounded case with a screen, on the right half of the glyph.
void DrawReceiver(QPainter& painter) {
    painter.setPen(QPen(QColor(40, 40, 40), 1));
    painter.setBrush(QColor(90, 90, 90));
    painter.drawRoundedRect(QRectF(9.5, 1.5, 6, 13), 1.5, 1.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(150, 220, 150));
    painter.drawRect(QRectF(10.5, 3, 4, 5));
}

// A fat arrow along the left half, pointing right (towards the receiver) or, mirrored, left.
void DrawArrow(QPainter& painter, bool towardsReceiver, const QColor& color) {
    static const QPointF rightwards[] = {{0.5, 6}, {4.5, 6}, {4.5, 3}, {8.5, 8}, {4.5, 13}, {4.5, 10}, {0.5, 10}};
    QPolygonF outline;
    // Mirroring with 9 - x keeps the arrow within the same 0.5 to 8.5: the tip moves from 8.5 to
    // 0.5 and the tail from 0.5 to 8.5.
    for (const QPointF& point : rightwards) outline << (towardsReceiver ? point : QPointF(9 - point.x(), point.y()));
    QPainterPath arrow;
    arrow.addPolygon(outline);
    // Joins the last point to the first, so that the tail's edge gets an outline too.
    arrow.closeSubpath();
    painter.setPen(QPen(color.darker(160), 1));
    painter.setBrush(color);
    painter.drawPath(arrow);
}

void DrawGlobe(QPainter& painter) {
    painter.setPen(QPen(QColor(20, 60, 130), 1));
    painter.setBrush(QColor(90, 150, 230));
    painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(5, 1.5, 6, 13));
    painter.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
    // At 3.5 above the centre the circle reaches from about 2.5 to 13.5, so a line from 3 to 13
    // ends just inside it.
    painter.drawLine(QPointF(3, 4.5), QPointF(13, 4.5));
    painter.drawLine(QPointF(3, 11.5), QPointF(13, 11.5));
}

void DrawCross(QPainter& painter) {
    painter.setPen(QPen(QColor(190, 30, 30), 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
    painter.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
}

}  // namespace

QPixmap ButtonGlyph(TButtonGlyph kind) {
    QPixmap glyph(GlyphSize, GlyphSize);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (kind) {
        case TButtonGlyph::Upload:
            DrawReceiver(painter);
            DrawArrow(painter, true, QColor(40, 170, 60));
            break;
        case TButtonGlyph::Download:
            DrawReceiver(painter);
            DrawArrow(painter, false, QColor(40, 110, 210));
            break;
        case TButtonGlyph::WebSite: DrawGlobe(painter); break;
        case TButtonGlyph::Close: DrawCross(painter); break;
    }
    return glyph;
}

// Grey and faded, as a disabled glyph looks next to a greyed caption.
QPixmap DisabledGlyph(const QPixmap& glyph) {
    // In this format a pixel is one QRgb whose colour is not multiplied by its alpha, so the loop
    // can change both independently.
    QImage image = glyph.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Lifts and flattens the brightness: black becomes 128 and white 213. Halving the
            // alpha turns 255 into 127 and leaves the transparent background at 0.
            const int grey = 128 + qGray(line[x]) / 3;
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) / 2);
        }
    }
    return QPixmap::fromImage(image);
}

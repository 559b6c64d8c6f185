#include "desktop/WindowFont.h"

#include <QFontMetricsF>
#include <QStringList>

namespace {

// The text "Com Anschluß", the label the layout was made for, is 68 px wide in its font.
constexpr qreal LayoutLabelWidth = 68.0;

}  // namespace

QFont WindowFont() {
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(11);
    const qreal width = QFontMetricsF(font).horizontalAdvance(QStringLiteral("Com Anschluß"));
    if (width > LayoutLabelWidth) font.setStretch(qRound(100.0 * LayoutLabelWidth / width));
    return font;
}

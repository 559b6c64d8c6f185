/*
 * Lets the style draw the bare button, then places glyph and caption by hand from the left edge.
 * SetGlyph stores both pictures and asks for a repaint, and paintEvent picks one by the enabled
 * state. Return and Enter go through click(), so they reach the same clicked signal as the mouse.
 */
#include "desktop/GlyphButton.h"

#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

constexpr int Margin = 4;

}  // namespace

TGlyphButton::TGlyphButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

void TGlyphButton::SetGlyph(const QPixmap& enabled, const QPixmap& disabled) {
    EnabledGlyph = enabled;
    DisabledGlyphImage = disabled;
    update();
}

void TGlyphButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Text and icon are emptied first, or the style would draw the caption a second time in its
    // own place.
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButton, option);

    const int shift = isDown() ? 1 : 0;
    const QPixmap& glyph = isEnabled() ? EnabledGlyph : DisabledGlyphImage;
    const QSize glyphSize = glyph.deviceIndependentSize().toSize();
    const int glyphTop = (height() - glyphSize.height()) / 2 + shift;
    painter.drawPixmap(Margin + shift, glyphTop, glyph);

    // A glyph 16 wide with Spacing 4 puts the caption at 4 + 16 + 4 = 24, or 25 while pressed.
    const int textLeft = Margin + glyphSize.width() + Spacing + shift;
    const QRect textRect(textLeft, shift, width() - textLeft - Margin, height());
    style()->drawItemText(&painter, textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, palette(),
                          isEnabled(), text(), QPalette::ButtonText);
}

// Outside a dialog a push button takes only Space.
void TGlyphButton::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) return QPushButton::keyPressEvent(event);
    click();
}

#pragma once

#include <QPixmap>
#include <QPushButton>

// A push button with its glyph and caption at the left edge, a set space between the two,
// and a glyph of its own for the disabled state. Enter presses it as Space does.
class TGlyphButton : public QPushButton {
    Q_OBJECT

public:
    TGlyphButton(const QString& caption, QWidget* parent);

    void SetGlyph(const QPixmap& enabled, const QPixmap& disabled);
    void SetSpacing(int spacing) { Spacing = spacing; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPixmap EnabledGlyph;
    QPixmap DisabledGlyphImage;
    int Spacing = 4;
};

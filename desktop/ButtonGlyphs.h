#pragma once

#include <QPixmap>

// The pictures of the main window's four buttons, each with its disabled form.
enum class TButtonGlyph { Upload, Download, WebSite, Close };

QPixmap ButtonGlyph(TButtonGlyph kind);
QPixmap DisabledGlyph(const QPixmap& glyph);

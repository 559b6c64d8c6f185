#pragma once

#include <QSpinBox>

// An integer edit without limits; a text that is no whole number (a lone "-") counts as 0.
class TRouteSpinEdit : public QSpinBox {
    Q_OBJECT

public:
    explicit TRouteSpinEdit(QWidget* parent = nullptr);

protected:
    void fixup(QString& input) const override;
};

/*
 * Declares a modal dialog that is used by setting RouteNumber, calling Execute and reading
 * RouteNumber back.
 */
#pragma once

#include <QDialog>
#include <cstdint>

class QFrame;
class QLabel;
class QPushButton;
class TRouteSpinEdit;

// Asks for the number of the route about to be uploaded.
class TRouteNumberDialog : public QDialog {
    Q_OBJECT

public:
    explicit TRouteNumberDialog(QWidget* parent = nullptr);

    // Blocks until the dialog closes; true only when it was accepted.
    bool Execute();

    std::int32_t RouteNumber = 0;

    // The controls are children of the dialog, which deletes them.
    QFrame* NumberFrame;
    QLabel* NumberLabel;
    TRouteSpinEdit* RouteSpinEdit;
    QPushButton* OKButton;
    QPushButton* CancelButton;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ApplyTexts();
    void ShowRouteNumber();
    void TakeRouteNumber();
};

#pragma once

#include <QPointer>

#include "garmin/TransferUi.h"
#include "garmin/ui/GarminXStat.h"

// The engine's user interface in the desktop program: Qt dialogs and message boxes.
class TDesktopGarminUi : public TGarminUi {
public:
    std::unique_ptr<TXferStatus> CreateStatusDialog() override;
    bool AskRouteNumber(std::int32_t& routeNumber) override;
    bool AskInitTimeout(const std::string& text) override;
    void ReportError(const std::string& message) override;

    // Ends the running transfer as its Cancel button would (the port is gone, the file failed).
    void CancelTransfer();

private:
    QPointer<TXferStatDlg> FStatusDialog;
};

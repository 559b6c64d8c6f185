#pragma once

#include <QPointer>

#include "desktop/XferStatDlg.h"
#include "garmin/GarminUi.h"

// The engine's user interface in the desktop program: Qt dialogs and message boxes.
class TDesktopGarminUi : public TGarminUi {
public:
    std::unique_ptr<TXferStatus> CreateStatusDialog() override;
    bool AskRouteNumber(std::int32_t& routeNumber) override;
    bool AskInitTimeout() override;
    void ReportError(const std::string& message) override;

private:
    QPointer<TXferStatDlg> StatusDialog;
};

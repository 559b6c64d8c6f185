/*
 * Implements the engine's TXferStatus by passing the calls on to a window held by value, which
 * therefore lives exactly as long as the adapter. EndModalOk and EndModalCancel close that window
 * with an accepted or a rejected result.
 */
#pragma once

#include "desktop/XferStatDlg.h"
#include "garmin/XferStatus.h"

// The status dialog as the engine sees it.
class TXferStatAdapter : public TXferStatus {
public:
    TXferStatAdapter() = default;

    void Reset() override { Window.Reset(); }
    int GetMax() const override { return Window.GetMax(); }
    int GetPosition() const override { return Window.GetPosition(); }
    void SetMessage(const std::string& text) override;
    void SetMax(int max) override { Window.SetMax(max); }
    void SetProgress(int position) override { Window.SetProgress(position); }
    bool Execute() override { return Window.Execute(); }
    void EndModalOk() override { Window.done(QDialog::Accepted); }
    void EndModalCancel() override { Window.reject(); }
    bool IsShowing() const override { return Window.isVisible(); }

    // The reference must not be used after the adapter is gone.
    TXferStatDlg& Dialog() { return Window; }

private:
    TXferStatDlg Window;
};

/*
 * Wraps the status dialog, which it owns by value, behind the TXferStatus interface, so that its
 * caller needs no Qt types. Most calls pass straight through, and Dialog gives direct access to
 * the window.
 */
#pragma once

#include "garmin/TransferUi.h"
#include "garmin/ui/GarminXStat.h"

// The status dialog as the engine sees it.
class TXferStatAdapter : public TXferStatus {
public:
    TXferStatAdapter() = default;

    void Reset() override { FDialog.Reset(); }
    int GetMax() const override { return FDialog.GetMax(); }
    int GetPosition() const override { return FDialog.GetPosition(); }
    void SetMessage(const std::string& text) override;
    void SetMax(int max) override { FDialog.SetMax(max); }
    void SetProgress(int position) override { FDialog.SetProgress(position); }
    bool Execute() override { return FDialog.Execute(); }
    // Ends the exec loop inside Execute, which then returns true.
    void EndModalOk() override { FDialog.done(QDialog::Accepted); }
    bool IsShowing() const override { return FDialog.isVisible(); }

    TXferStatDlg& Dialog() { return FDialog; }

private:
    TXferStatDlg FDialog;
};

#pragma once

#include <string>

// The transfer status dialog as the engine sees it. The host owns the real dialog:
// a Qt dialog in the desktop program, a terminal display in the CLI, a script in tests.
class TXferStatus {
public:
    virtual ~TXferStatus() = default;

    virtual void Reset() = 0;  // position 0, maximum 100, message cleared
    virtual int GetMax() const = 0;
    virtual int GetPosition() const = 0;
    virtual void SetMessage(const std::string& text) = 0;  // Windows-1252 bytes; shown up to a zero byte
    virtual void SetMax(int max) = 0;
    virtual void SetProgress(int position) = 0;
    virtual bool Execute() = 0;  // the modal wait; true when ended with OK
    virtual void EndModalOk() = 0;
    // Ends the modal wait as the dialog's Cancel button does.
    virtual void EndModalCancel() = 0;
    virtual bool IsShowing() const = 0;
};

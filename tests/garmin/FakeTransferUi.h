#pragma once

// Scripted host for engine tests: the status dialog's modal wait runs the test's own loop
// (feed receiver bytes, tick the timer) until the engine ends it or the script gives up.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "garmin/GarminUi.h"

// What one status dialog went through; kept by the UI after the dialog is destroyed.
struct TStatusLog {
    std::vector<std::string> Messages;
    std::vector<int> Maxima;
    std::vector<int> Progress;
    int Resets = 0;
    int EndOkCalls = 0;
    int EndCancelCalls = 0;
    bool Executed = false;
    bool ExecuteResult = false;
};

class TFakeUi;

class TFakeStatus : public TXferStatus {
public:
    TFakeStatus(TFakeUi& ui, TStatusLog& log) : Ui(ui), Log(log) {}
    ~TFakeStatus() override;

    void Reset() override {
        Position = 0;
        Max = 100;
        Message.clear();
        ++Log.Resets;
    }
    int GetMax() const override { return Max; }
    int GetPosition() const override { return Position; }
    void SetMessage(const std::string& text) override {
        Message = text;
        Log.Messages.push_back(text);
    }
    void SetMax(int max) override {
        Max = max;
        Log.Maxima.push_back(max);
    }
    void SetProgress(int position) override {
        Position = position;
        Log.Progress.push_back(position);
    }
    bool Execute() override;
    void EndModalOk() override {
        EndedOk = true;
        ++Log.EndOkCalls;
    }
    void EndModalCancel() override {
        EndedCancel = true;
        ++Log.EndCancelCalls;
    }
    bool IsShowing() const override { return Showing; }

private:
    TFakeUi& Ui;
    TStatusLog& Log;
    int Max = 100;
    int Position = 0;
    std::string Message;
    bool Showing = false;
    bool EndedOk = false;
    bool EndedCancel = false;
};

class TFakeUi : public TGarminUi {
public:
    // One step of the modal wait; the test wires it to its receiver.
    std::function<void()> Step;
    // The user's cancel: the wait gives up after this many steps without an OK end.
    int StepsBeforeCancel = 1000;
    // Answers to the two questions; an empty route answer is Cancel.
    std::optional<std::int32_t> RouteAnswer = 0;
    bool InitTimeoutAnswer = true;
    // Runs while a question is open, as the host's nested loop would.
    std::function<void()> WhileAsking;

    std::deque<TStatusLog> Dialogs;  // a deque: a live dialog's log never moves
    int LiveDialogs = 0;
    int RouteQuestions = 0;
    int InitTimeoutQuestions = 0;
    std::vector<std::string> Errors;

    std::unique_ptr<TXferStatus> CreateStatusDialog() override {
        Dialogs.emplace_back();
        ++LiveDialogs;
        return std::make_unique<TFakeStatus>(*this, Dialogs.back());
    }
    bool AskRouteNumber(std::int32_t& routeNumber) override {
        ++RouteQuestions;
        if (WhileAsking) WhileAsking();
        if (!RouteAnswer) return false;
        routeNumber = *RouteAnswer;
        return true;
    }
    bool AskInitTimeout() override {
        ++InitTimeoutQuestions;
        if (WhileAsking) WhileAsking();
        return InitTimeoutAnswer;
    }
    void ReportError(const std::string& message) override { Errors.push_back(message); }

    const TStatusLog& LastDialog() const { return Dialogs.back(); }
};

inline TFakeStatus::~TFakeStatus() { --Ui.LiveDialogs; }

inline bool TFakeStatus::Execute() {
    Log.Executed = true;
    Showing = true;
    for (int step = 0; !EndedOk && !EndedCancel && step < Ui.StepsBeforeCancel && Ui.Step; ++step) Ui.Step();
    Showing = false;
    Log.ExecuteResult = EndedOk;
    return EndedOk;
}

#pragma once

// A scripted user for engine tests: it logs what each transfer showed and answers questions
// from the script, at once or when the test says so.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "garmin/Operation.h"

// What one transfer showed of its progress.
struct TProgressLog {
    std::vector<std::string> Messages;
    std::vector<int> Maxima;
    std::vector<int> Progress;
};

class TFakeOperation : public TOperation {
public:
    // One step of the host's waiting; the test wires it to its receiver.
    std::function<void()> Step;
    // The user's cancel: the host gives up waiting after this many steps.
    int StepsBeforeCancel = 1000;
    // Answers to the two questions; an empty route answer is Cancel.
    std::optional<std::int32_t> RouteAnswer = 0;
    bool KeepTryingAnswer = true;
    // Runs while a question is open, before it is answered, as the host's loop would.
    std::function<void()> WhileAsking;
    // Questions wait in Pending until the test answers them, instead of being answered at once.
    bool AnswerLater = false;
    std::deque<std::function<void()>> Pending;

    std::deque<TProgressLog> Transfers;  // a deque: a running transfer's log never moves
    int RouteQuestions = 0;
    int KeepTryingQuestions = 0;
    std::vector<std::string> Errors;

    void BeginProgress() override { Transfers.emplace_back(); }
    void SetText(const std::string& text) override { Transfers.back().Messages.push_back(text); }
    void SetProgressRange(std::int32_t max) override { Transfers.back().Maxima.push_back(max); }
    void SetProgressPosition(std::int32_t position) override { Transfers.back().Progress.push_back(position); }
    void ReportError(const std::string& message) override { Errors.push_back(message); }
    void AskRouteNumber(const TRouteNumberAnswer& answer) override {
        ++RouteQuestions;
        Ask([this, answer] { answer(RouteAnswer); });
    }
    void AskKeepTrying(const TKeepTryingAnswer& answer) override {
        ++KeepTryingQuestions;
        Ask([this, answer] { answer(KeepTryingAnswer); });
    }
    void AnswerPending() {
        while (!Pending.empty()) {
            const std::function<void()> answer = std::move(Pending.front());
            Pending.pop_front();
            answer();
        }
    }

    const TProgressLog& LastProgress() const { return Transfers.back(); }

private:
    void Ask(const std::function<void()>& answer) {
        if (WhileAsking) WhileAsking();
        if (AnswerLater)
            Pending.push_back(answer);
        else
            answer();
    }
};

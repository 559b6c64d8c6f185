#pragma once

#include <functional>
#include <ostream>
#include <string>

// What the user sees of the transfers, on standard error: a title per transfer, the status
// dialog's message, and the progress as a bar redrawn in place on a terminal, as wide as the
// terminal is at that moment, or as plain lines (one per 10 % and one at the end) when the output
// goes to a file or a pipe.
class TProgressDisplay {
public:
    // terminalColumns tells the terminal's width; without it the output is no terminal.
    explicit TProgressDisplay(std::ostream& out, std::function<int()> terminalColumns = {})
        : Out(out), TerminalColumns(std::move(terminalColumns)) {}

    void BeginTransfer(const std::string& title);
    // Text of the engine or the receiver: Windows-1252, lines ended by CR LF.
    void ShowMessage(const std::string& text);
    void ShowProgress(int position, int max);
    void EndTransfer();
    // A line of what a run did, after its transfers.
    void ShowResult(const std::string& line);

private:
    void EndBarLine();

    std::ostream& Out;
    std::function<int()> TerminalColumns;
    bool BarDrawn = false;
    int LastStep = -1;
};

// "[#####-----] 3/6" with a bar of `width` cells; the fill is clipped to 0..max.
std::string ProgressBar(int position, int max, int width);
// "  [###---] 3/6" exactly columns - 1 wide, so that it never wraps and covers what was drawn
// before; on a terminal too narrow for a bar, the count alone.
std::string ProgressLine(int position, int max, int columns);

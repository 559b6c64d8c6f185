/*
 * Shows titles, messages and progress on one stream. A terminal bar is left without a line end so
 * that the next one can overwrite it; BarDrawn remembers this, and other output closes that line
 * first.
 */
#include "cli/ProgressDisplay.h"

#include <algorithm>

#include "host/Windows1252.h"

namespace {

// Used when the terminal does not tell its width.
constexpr int DefaultColumns = 80;
constexpr int MinBarWidth = 5;
constexpr int BarFrame = 5;  // "  [" before the bar, "] " after it
// A log gets a line each time the transfer is this many percent further, and one at its end.
constexpr int LogStepPercent = 10;
// 11, one above the highest step a percentage can give, so the end gets its line even after a step
// of 10.
constexpr int LogFinalStep = 100 / LogStepPercent + 1;

// Multiplies in 64 bits, as 100 times a large position would overflow int. A max of 0 or less
// counts as done.
int Percent(int position, int max) {
    if (max <= 0) return 100;
    return static_cast<int>(std::clamp<long long>(100LL * position / max, 0, 100));
}

}  // namespace

// `width` must not be negative. Position 3 of 6 with width 10 fills 5 cells; the count is printed
// unclipped.
std::string ProgressBar(int position, int max, int width) {
    const int filled =
        max <= 0 ? width
                 : static_cast<int>(std::clamp<long long>(static_cast<long long>(width) * position / max, 0, width));
    return "[" + std::string(static_cast<std::size_t>(filled), '#') +
           std::string(static_cast<std::size_t>(width - filled), '-') + "] " + std::to_string(position) + "/" +
           std::to_string(max);
}

std::string ProgressLine(int position, int max, int columns) {
    const std::string count = std::to_string(position) + "/" + std::to_string(max);
    const int room = std::max(columns - 1, 0);
    // With 80 columns and "3/6", room is 79 and the bar gets 79 - 5 - 3 = 71 cells. At 13 columns
    // only 4 would remain, so the count stands alone, padded with blanks.
    const int barWidth = room - BarFrame - static_cast<int>(count.size());
    std::string line = "  " + (barWidth >= MinBarWidth ? ProgressBar(position, max, barWidth) : count);
    line.resize(static_cast<std::size_t>(room), ' ');
    return line;
}

void TProgressDisplay::BeginTransfer(const std::string& title) {
    EndBarLine();
    LastStep = -1;
    Out << title << '\n' << std::flush;
}

void TProgressDisplay::ShowMessage(const std::string& text) {
    EndBarLine();
    QString shown = FromWindows1252(text);
    // CR goes first, or it would send the cursor back to the line's start; each further line is
    // then indented like the first.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Out << "  " << shown.replace(QLatin1Char('\n'), QStringLiteral("\n  ")).toStdString() << '\n' << std::flush;
}

void TProgressDisplay::ShowProgress(int position, int max) {
    if (TerminalColumns) {
        const int columns = TerminalColumns();
        Out << '\r' << ProgressLine(position, max, columns > 0 ? columns : DefaultColumns) << std::flush;
        BarDrawn = true;
        return;
    }
    const int step = position == max ? LogFinalStep : Percent(position, max) / LogStepPercent;
    // Of 0/50, 4/50 and 5/50, the second prints nothing: 8 % is still step 0. LastStep starts at
    // -1, so a transfer's first position is printed.
    if (step == LastStep) return;
    LastStep = step;
    Out << "  " << position << "/" << max << '\n' << std::flush;
}

void TProgressDisplay::EndTransfer() { EndBarLine(); }

void TProgressDisplay::ShowResult(const std::string& line) {
    EndBarLine();
    Out << line << '\n' << std::flush;
}

void TProgressDisplay::EndBarLine() {
    if (!BarDrawn) return;
    Out << '\n' << std::flush;
    BarDrawn = false;
}

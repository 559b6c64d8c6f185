// The progress of quillon-cli on a terminal: one line redrawn in place, never wider than the
// terminal is at that moment; elsewhere a line every 10 %.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/ProgressDisplay.h"

namespace {

// Each redraw begins with '\r', so splitting there gives one entry per drawn line. The empty piece
// before the first '\r' is dropped; a '\n' stays inside its entry.
std::vector<std::string> Redraws(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line, '\r');)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

TEST(CliProgressLine, FillsTheTerminalButItsLastColumn) {
    const struct {
        int Columns;
        std::string Line;
    } cases[] = {
        {30, "  [##########-----------] 3/6"},
        {20, "  [#####------] 3/6"},
        {12, "  3/6      "},  // too narrow for a bar
        {4, "  3"},
        {0, ""},
    };
    for (const auto& c : cases) {
        // At 30 columns the line takes 29 characters, which leaves 21 cells for the bar; 3 of 6
        // fills 10.5 of them, rounded down to 10.
        EXPECT_EQ(ProgressLine(3, 6, c.Columns), c.Line) << c.Columns;
        // Without the max, 0 columns would give -1, which turns into a huge value as std::size_t.
        EXPECT_EQ(ProgressLine(3, 6, c.Columns).size(), std::size_t(std::max(c.Columns - 1, 0))) << c.Columns;
    }
}

TEST(CliProgressDisplay, RedrawsInPlaceAtTheWidthOfTheMoment) {
    std::ostringstream out;
    int columns = 40;
    TProgressDisplay display(out, [&] { return columns; });
    display.BeginTransfer("Downloading waypoints");
    display.ShowProgress(1, 100);
    // The display holds a lambda that reads this variable by reference, so the next call sees 25
    // columns and draws 24 characters.
    columns = 25;  // the window was made narrower
    display.ShowProgress(2, 100);
    display.EndTransfer();
    const std::string text = out.str();
    ASSERT_EQ(text.rfind("Downloading waypoints\n", 0), 0u) << text;
    const std::vector<std::string> lines = Redraws(text.substr(text.find('\n') + 1));
    ASSERT_EQ(lines.size(), 2u) << text;
    EXPECT_EQ(lines[0].size(), 39u);
    // The '\n' comes from EndTransfer. Two of 100 would fill 0.28 of the 14 cells, so none is
    // marked.
    EXPECT_EQ(lines[1], "  [--------------] 2/100\n");
}

TEST(CliProgressDisplay, WithoutATerminalALineEveryTenPercentAndAtTheEnd) {
    const struct {
        std::vector<int> Positions;
        int Max;
        std::string Lines;
    } cases[] = {
        {{0, 50, 99, 100, 101, 250, 260, 999, 1000},
         1000,
         "  0/1000\n  100/1000\n  250/1000\n  999/1000\n  1000/1000\n"},
        {{0, 1, 2, 3}, 3, "  0/3\n  1/3\n  2/3\n  3/3\n"},
        {{1, 2, 2, 2}, 2, "  1/2\n  2/2\n"},  // the end told once
        {{0, 0}, 0, "  0/0\n"},
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        TProgressDisplay display(out);
        // With a maximum of 1000 a step is 100: 50 and 99 stay silent after 0, and 260 lies in the
        // same tenth as 250.
        for (int position : c.Positions) display.ShowProgress(position, c.Max);
        EXPECT_EQ(out.str(), c.Lines) << c.Max;
    }
}

TEST(CliProgressDisplay, WithoutATerminalEachTransferStartsItsStepsAgain) {
    std::ostringstream out;
    TProgressDisplay display(out);
    display.BeginTransfer("Downloading waypoints");
    display.ShowProgress(5, 100);  // stopped early
    display.BeginTransfer("Downloading routes");
    display.ShowProgress(0, 40);
    // 0/40 is told although 5/100 came before it, because BeginTransfer forgets the last step.
    EXPECT_EQ(out.str(), "Downloading waypoints\n  5/100\nDownloading routes\n  0/40\n");
}

}  // namespace

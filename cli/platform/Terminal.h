#pragma once

// Whether standard error is a terminal (a console on Windows).
bool StandardErrorIsTerminal();
// The width of that terminal now, in columns; 0 when it cannot be told.
int StandardErrorColumns();

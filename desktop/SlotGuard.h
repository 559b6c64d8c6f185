#pragma once

#include <functional>

class QWidget;

// Runs one handler that Qt called; a failure ends that handler in the application's error box
// and the program goes on. No exception may unwind through Qt's event loop.
void RunGuarded(QWidget* parent, const std::function<void()>& handler);

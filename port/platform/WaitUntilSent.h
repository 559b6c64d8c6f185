#pragma once

#include <QSerialPort>

// Returns once the driver has put every byte written to the open port on the line.
void WaitUntilSent(QSerialPort& port);

/*
 * Blocks in FlushFileBuffers until the port's handle has written its output.
 */
#include "port/platform/WaitUntilSent.h"

#include <windows.h>

void WaitUntilSent(QSerialPort& port) { FlushFileBuffers(port.handle()); }

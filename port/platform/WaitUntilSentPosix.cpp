/*
 * Blocks in tcdrain until the port's descriptor has drained its output.
 */
#include "port/platform/WaitUntilSent.h"

#include <termios.h>

void WaitUntilSent(QSerialPort& port) { tcdrain(port.handle()); }

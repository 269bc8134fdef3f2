#pragma once

// Sets a serial line to a speed without a termios constant (28800), through the
// kernel's termios2; false when the line does not take it.
bool setSerialSpeed(int fd, int baudRate);

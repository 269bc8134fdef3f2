// Kept apart: <asm/termbits.h> cannot share a unit with <termios.h>.
#include "drivers/devices/serial_speed.h"

#include <asm/termbits.h>
#include <sys/ioctl.h>

bool setSerialSpeed(int fd, int baudRate)
{
    struct termios2 tio {};
    if (::ioctl(fd, TCGETS2, &tio) != 0)
        return false;
    tio.c_cflag &= ~CBAUD;
    tio.c_cflag |= BOTHER;
    tio.c_ispeed = speed_t(baudRate);
    tio.c_ospeed = speed_t(baudRate);
    return ::ioctl(fd, TCSETS2, &tio) == 0;
}

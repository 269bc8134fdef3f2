#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The line protocol both device libraries speak to a terminal (see
// drivers/simulator/README.md), over TCP or a serial device. Any fault closes the
// link, so nothing (a clear above all) can follow a broken exchange.
class TerminalLink {
public:
    enum class Opened { Ok, BadParameter, SocketError, Failed };

    TerminalLink() = default;
    TerminalLink(const TerminalLink&) = delete;
    TerminalLink& operator=(const TerminalLink&) = delete;
    ~TerminalLink();

    // "a.b.c.d" or "a.b.c.d:port".
    Opened openTcp(const std::string& address, int defaultPort);
    // COM n is /dev/ttyS<n-1> unless the environment variable TULVANEX_COM<n> names another device.
    Opened openSerial(int comPort, int baudRate);
    bool isOpen() const { return m_fd >= 0; }
    bool isTcp() const { return m_tcp; }

    // Sends one line and reads the first line of the answer.
    bool request(const std::string& line, std::string& reply);
    bool readLine(std::string& line);
    // Says goodbye and closes.
    void close();
    // Closes at once, without a goodbye.
    void drop() noexcept;

private:
    bool sendLine(const std::string& line);
    bool readLine(std::string& line, int timeoutMs);

    int m_fd = -1;
    bool m_tcp = false;
    std::string m_buffer;
};

// One attendance record as the terminal sends it.
struct PunchLine {
    int32_t terminal = 0;
    int32_t inOut = 0;
    int32_t verify = 0;
    int32_t workCode = 0;
    int32_t year = 0;
    int32_t month = 0;
    int32_t day = 0;
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
    std::string enrolNumber;
};

enum class Hello { Ok, WrongParameter, Refused, NoAnswer };
// Opens the session with terminal number n (0 = whichever terminal answers).
Hello sayHello(TerminalLink& link, int32_t terminal);
// "OPEN": starts a read of the log from its first record; the number of records, or -1 on a fault.
int32_t openLog(TerminalLink& link);
// "NEXT": one batch. more: 0 = no further batch, 1 = the last batch, 2 = more to come.
bool nextBatch(TerminalLink& link, std::vector<PunchLine>& batch, int& more);
// "COUNT": users, fingerprints and records; false on a fault.
bool counts(TerminalLink& link, int32_t& users, int32_t& fingerprints, int32_t& records);
// "CLEAR": true when the terminal deleted its attendance records.
bool clearLog(TerminalLink& link);

#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A terminal of our own for the device libraries to talk to: it holds attendance
// records and answers the line protocol of README.md on loopback TCP and, if asked,
// on a pseudo-terminal standing in for a serial line. It serves from a thread of its
// own, so a driver may call the libraries synchronously in the same process.
class TerminalSimulator {
public:
    struct Punch {
        int32_t terminal = 1;
        std::string enrolNumber;
        int32_t inOut = 0;
        int32_t verify = 1;
        int32_t workCode = 0;
        int32_t year = 2015;
        int32_t month = 1;
        int32_t day = 1;
        int32_t hour = 0;
        int32_t minute = 0;
        int32_t second = 0;
    };
    // How the terminal meets a new session: accept it, refuse it ("ERR BUSY") or,
    // over TCP, drop the connection unanswered.
    enum class Greeting { Accept, Refuse, Drop };

    TerminalSimulator();
    TerminalSimulator(const TerminalSimulator&) = delete;
    TerminalSimulator& operator=(const TerminalSimulator&) = delete;
    ~TerminalSimulator();

    // Listens on an IPv4 address (loopback by default) at a port, 0 letting the system
    // choose. On failure errno says why.
    bool listen(const std::string& address = "127.0.0.1", uint16_t port = 0);
    uint16_t port() const { return m_port; }
    // "<address>:<port>".
    std::string address() const;
    // Opens a pseudo-terminal; the path its driver side opens, empty on failure.
    std::string openSerial();

    void setTerminalNumber(int32_t number);
    void setPunches(std::vector<Punch> punches);
    std::vector<Punch> punches() const;
    void setBatchSize(int size);
    void setGreeting(Greeting greeting);
    // After this many batches of a read, every further batch is empty with more to
    // come, as from a terminal that hangs. -1 = never.
    void setStall(int afterBatches);
    void setClearFails(bool fails);
    // After this many batches of a read, the request for the next one is not answered:
    // a TCP connection is closed, a serial line stays silent. -1 = never.
    void setCut(int afterBatches);
    // Every line received, in order.
    std::vector<std::string> requests() const;
    // Called from the serving thread with each request and its answer (empty when the
    // terminal stays silent or cuts the line); it must not call back into the terminal.
    void setObserver(std::function<void(const std::string& request, const std::string& answer)> observer);

private:
    struct Session {
        int fd = -1;
        bool socket = true;
        std::string buffer;
        bool greeted = false;
        size_t cursor = 0;
        int batches = 0;
    };

    void start();
    void run();
    void serve(Session& session);
    // The answer to one request; cut is set when the line is to be cut instead.
    std::string answer(const std::string& line, Session& session, bool& cut);
    void reply(Session& session, const std::string& text);
    static void closeSession(Session& session);

    mutable std::mutex m_mutex;
    std::thread m_thread;
    int m_wake[2] = {-1, -1};
    bool m_stop = false;
    int m_listener = -1;
    std::string m_address = "127.0.0.1";
    uint16_t m_port = 0;
    int m_master = -1;
    int m_slave = -1;
    Session m_client;
    Session m_serial;

    int32_t m_terminalNumber = 1;
    std::vector<Punch> m_punches;
    int m_batchSize = 100;
    Greeting m_greeting = Greeting::Accept;
    int m_stallAfter = -1;
    bool m_clearFails = false;
    int m_cutAfter = -1;
    std::vector<std::string> m_requests;
    std::function<void(const std::string&, const std::string&)> m_observer;
};

/*
 * Plays an attendance terminal on a TCP port, a pseudo-terminal or both, answering a line protocol
 * from a list of punches. One worker thread polls the open descriptors, cuts the incoming bytes
 * into lines and answers each in turn. The setters are called from outside that thread and share
 * its state under m_mutex; since the punches and faults are read anew for each request, a change
 * takes effect during a running session. A pipe wakes the thread from its endless poll when a
 * descriptor is added or the object is destroyed.
 */
#include "drivers/simulator/terminal_simulator.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sstream>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

TerminalSimulator::TerminalSimulator()
{
    // Both ends are non-blocking: run() reads until the pipe is empty and must not hang there, and
    // a wake-up must not block its sender. On failure the ends are -1, which poll() ignores and
    // the writes check for.
    if (::pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0)
        m_wake[0] = m_wake[1] = -1;
}

TerminalSimulator::~TerminalSimulator()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    // The worker polls without a timeout, so without this byte the join below could wait forever.
    if (m_wake[1] >= 0)
        (void)::write(m_wake[1], "x", 1);
    if (m_thread.joinable())
        m_thread.join();
    // Descriptors are closed only after the join, when no thread polls them any more. The serial
    // session shares its descriptor with m_master, so it is closed through the list alone and not
    // a second time here.
    closeSession(m_client);
    for (int fd : {m_listener, m_master, m_slave, m_wake[0], m_wake[1]})
        if (fd >= 0)
            ::close(fd);
}

bool TerminalSimulator::listen(const std::string& address, uint16_t port)
{
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(port);
    if (::inet_pton(AF_INET, address.c_str(), &at.sin_addr) != 1) {
        // inet_pton() reports a malformed address by returning 0 and leaves errno alone, so the
        // reason is set here for the caller.
        errno = EINVAL;
        return false;
    }
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    // getsockname() overwrites the address with the bound one. With port 0 this is how the port
    // chosen by the system gets into m_port and address().
    socklen_t size = sizeof at;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 || ::listen(fd, 4) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&at), &size) != 0) {
        // close() may change errno, so the cause of the failure is kept across it.
        const int error = errno;
        ::close(fd);
        errno = error;
        return false;
    }
    {
        std::lock_guard lock(m_mutex);
        m_listener = fd;
        m_address = address;
        m_port = ntohs(at.sin_port);
    }
    start();
    return true;
}

std::string TerminalSimulator::address() const
{
    return m_address + ':' + std::to_string(m_port);
}

std::string TerminalSimulator::openSerial()
{
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0)
        return {};
    // ptsname() returns a buffer that a later call may overwrite, hence the copy into a string.
    const char* name = ::grantpt(master) == 0 && ::unlockpt(master) == 0 ? ::ptsname(master) : nullptr;
    const std::string path = name ? name : "";
    // Holding the line open keeps the pseudo-terminal alive between driver sessions;
    // raw from the start, so nothing is echoed back.
    const int slave = path.empty() ? -1 : ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios tio{};
    if (slave < 0 || ::tcgetattr(slave, &tio) != 0) {
        if (slave >= 0)
            ::close(slave);
        ::close(master);
        return {};
    }
    ::cfmakeraw(&tio);
    ::tcsetattr(slave, TCSANOW, &tio);
    {
        std::lock_guard lock(m_mutex);
        m_master = master;
        m_slave = slave;
        // The simulator talks on the master side while a driver opens the returned path. With
        // socket false, closeSession() leaves this session alone, so it outlasts the drivers that
        // come and go.
        m_serial.fd = master;
        m_serial.socket = false;
    }
    start();
    return path;
}

void TerminalSimulator::setTerminalNumber(int32_t number)
{
    std::lock_guard lock(m_mutex);
    m_terminalNumber = number;
}

void TerminalSimulator::setPunches(std::vector<Punch> punches)
{
    std::lock_guard lock(m_mutex);
    m_punches = std::move(punches);
}

std::vector<TerminalSimulator::Punch> TerminalSimulator::punches() const
{
    std::lock_guard lock(m_mutex);
    return m_punches;
}

void TerminalSimulator::setBatchSize(int size)
{
    std::lock_guard lock(m_mutex);
    // A size of 0 would make NEXT answer "BATCH 0 0", the reply of an exhausted list, while
    // punches are still left.
    m_batchSize = size < 1 ? 1 : size;
}

void TerminalSimulator::setGreeting(Greeting greeting)
{
    std::lock_guard lock(m_mutex);
    m_greeting = greeting;
}

void TerminalSimulator::setStall(int afterBatches)
{
    std::lock_guard lock(m_mutex);
    // Compared with the batches a session has sent since HELLO or OPEN: 0 strikes at the first
    // NEXT, a negative value never.
    m_stallAfter = afterBatches;
}

void TerminalSimulator::setClearFails(bool fails)
{
    std::lock_guard lock(m_mutex);
    m_clearFails = fails;
}

void TerminalSimulator::setCut(int afterBatches)
{
    std::lock_guard lock(m_mutex);
    m_cutAfter = afterBatches;
}

void TerminalSimulator::setObserver(std::function<void(const std::string&, const std::string&)> observer)
{
    std::lock_guard lock(m_mutex);
    m_observer = std::move(observer);
}

std::vector<std::string> TerminalSimulator::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

void TerminalSimulator::start()
{
    // The new descriptor is stored before this call. A thread already waiting in poll() returns on
    // the byte and builds its list again; on the first call the byte just makes the first poll()
    // return at once.
    if (m_wake[1] >= 0)
        (void)::write(m_wake[1], "x", 1);
    if (!m_thread.joinable())
        m_thread = std::thread([this] { run(); });
}

void TerminalSimulator::run()
{
    for (;;) {
        // Rebuilt each round, because sessions open and close between polls and a descriptor may
        // have been added from another thread.
        std::vector<pollfd> fds{{m_wake[0], POLLIN, 0}};
        int listener = -1;
        int client = -1;
        int serial = -1;
        {
            std::lock_guard lock(m_mutex);
            if (m_stop)
                return;
            listener = m_listener;
            client = m_client.fd;
            serial = m_serial.fd;
        }
        // One TCP session at a time; the next waits in the backlog.
        if (client >= 0)
            fds.push_back({client, POLLIN, 0});
        else if (listener >= 0)
            fds.push_back({listener, POLLIN, 0});
        if (serial >= 0)
            fds.push_back({serial, POLLIN, 0});
        // After an interrupted poll() each revents is still 0, so the loop below does nothing and
        // the next round starts.
        if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR)
            return;
        for (const pollfd& p : fds) {
            if (!p.revents)
                continue;
            if (p.fd == m_wake[0]) {
                char drain[16];
                while (::read(m_wake[0], drain, sizeof drain) > 0) {
                }
            } else if (p.fd == listener) {
                const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
                if (fd < 0)
                    continue;
                std::lock_guard lock(m_mutex);
                // The connection is accepted first and then closed, so the driver sees it open and
                // end without an answer.
                if (m_greeting == Greeting::Drop) {
                    ::close(fd);
                    continue;
                }
                m_client = Session{};
                m_client.fd = fd;
            } else if (p.fd == client) {
                serve(m_client);
            } else if (p.fd == serial) {
                serve(m_serial);
            }
        }
    }
}

void TerminalSimulator::serve(Session& session)
{
    char chunk[1024];
    // One read per poll: the accepted socket is blocking, and a second read without new data would
    // hold up the whole thread.
    const ssize_t n = ::read(session.fd, chunk, sizeof chunk);
    if (n <= 0) {
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            return;
        // The end of a TCP stream frees the place for the next connection. The serial line stays
        // open for a later driver.
        if (session.socket) {
            std::lock_guard lock(m_mutex);
            closeSession(session);
        }
        return;
    }
    session.buffer.append(chunk, size_t(n));
    // A read may bring several lines or a part of one: after "NEXT\nNE" one request is answered
    // and "NE" waits in the buffer for the rest.
    for (size_t end; (end = session.buffer.find('\n')) != std::string::npos;) {
        std::string line = session.buffer.substr(0, end);
        session.buffer.erase(0, end + 1);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        bool cut = false;
        const std::string text = answer(line, session, cut);
        std::function<void(const std::string&, const std::string&)> observer;
        {
            // The observer is copied so that it runs without the lock held here; it can then call
            // methods such as punches() that take the lock themselves.
            std::lock_guard lock(m_mutex);
            observer = m_observer;
        }
        if (observer)
            observer(line, text);
        if (cut) {
            // A serial line has nothing to close: it just stays silent.
            if (session.socket) {
                std::lock_guard lock(m_mutex);
                closeSession(session);
                return;
            }
            continue;
        }
        if (!text.empty())
            reply(session, text);
        // The connection closes only after the reply to BYE has been sent.
        if (line == "BYE" && session.socket) {
            std::lock_guard lock(m_mutex);
            closeSession(session);
            return;
        }
    }
}

std::string TerminalSimulator::answer(const std::string& line, Session& session, bool& cut)
{
    std::lock_guard lock(m_mutex);
    m_requests.push_back(line);
    std::istringstream in(line);
    std::string verb;
    in >> verb;
    if (verb == "HELLO") {
        long number = -1;
        in >> number;
        // Cleared before the checks, so a refused HELLO also ends an earlier greeting, and later
        // requests get ERR STATE until one succeeds.
        session.greeted = false;
        session.cursor = 0;
        session.batches = 0;
        if (m_greeting == Greeting::Drop)
            return {}; // a serial line has nothing to drop: it just stays silent
        if (m_greeting == Greeting::Refuse)
            return "ERR BUSY\n";
        // Number 0 is accepted whatever the terminal's own number is.
        if (number != 0 && number != m_terminalNumber)
            return "ERR PARAM\n";
        session.greeted = true;
        return "OK\n";
    }
    if (verb == "BYE") {
        session.greeted = false;
        return "OK\n";
    }
    if (!session.greeted)
        return "ERR STATE\n";
    if (verb == "COUNT")
        return "OK 0 0 " + std::to_string(m_punches.size()) + '\n';
    if (verb == "OPEN") {
        session.cursor = 0;
        session.batches = 0;
        return "OK " + std::to_string(m_punches.size()) + '\n';
    }
    if (verb == "CLEAR") {
        if (m_clearFails)
            return "ERR FAILED\n";
        m_punches.clear();
        session.cursor = 0;
        return "OK\n";
    }
    if (verb != "NEXT")
        return "ERR SYNTAX\n";
    // Cut is tested before stall and wins when both are due. With a cut after 1, the first NEXT
    // gets its batch and the second ends the connection.
    if (m_cutAfter >= 0 && session.batches >= m_cutAfter) {
        cut = true;
        return {};
    }
    // Announces more records but sends none. The batch count does not rise, so each further NEXT
    // gets the same reply.
    if (m_stallAfter >= 0 && session.batches >= m_stallAfter)
        return "BATCH 2 0\n";
    // The cursor can lie past the end when the list was replaced or cleared through another
    // session; without the test the unsigned subtraction would wrap.
    const size_t left = session.cursor < m_punches.size() ? m_punches.size() - session.cursor : 0;
    const size_t count = std::min(left, size_t(m_batchSize));
    std::ostringstream out;
    // The first figure is 0 for nothing left, 1 for the last records and 2 when more follow. 250
    // punches in batches of 100 give "2 100", "2 100", "1 50" and then "0 0".
    out << "BATCH " << (count == 0 ? 0 : count == left ? 1 : 2) << ' ' << count << '\n';
    for (size_t i = session.cursor; i < session.cursor + count; ++i) {
        const Punch& p = m_punches[i];
        out << "REC " << p.terminal << ' ' << p.inOut << ' ' << p.verify << ' ' << p.workCode << ' ' << p.year
            << ' ' << p.month << ' ' << p.day << ' ' << p.hour << ' ' << p.minute << ' ' << p.second << ' '
            << p.enrolNumber << '\n';
    }
    session.cursor += count;
    ++session.batches;
    return out.str();
}

void TerminalSimulator::reply(Session& session, const std::string& text)
{
    size_t sent = 0;
    while (sent < text.size() && session.fd >= 0) {
        // Either call may take only part of the text, hence the loop. MSG_NOSIGNAL keeps a driver
        // that has hung up from ending the process with SIGPIPE; other errors drop the rest of the
        // reply.
        const ssize_t n = session.socket
                              ? ::send(session.fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL)
                              : ::write(session.fd, text.data() + sent, text.size() - sent);
        if (n > 0)
            sent += size_t(n);
        else if (n < 0 && errno == EINTR)
            continue;
        else
            break;
    }
}

void TerminalSimulator::closeSession(Session& session)
{
    // Does nothing for a serial session. For a socket, the reset also discards buffered input, the
    // greeting and the cursor. Callers in the worker hold m_mutex, since this function does not
    // lock.
    if (session.socket && session.fd >= 0)
        ::close(session.fd);
    if (session.socket)
        session = Session{};
}

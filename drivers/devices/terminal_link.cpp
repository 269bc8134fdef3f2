/*
 * Carries text lines to and from a terminal over a non-blocking descriptor, with poll supplying
 * the timeouts. The open functions set up a TCP socket or a raw serial device, and after that
 * sending and reading are nearly the same for both. Bytes that arrive beyond the current line wait
 * in m_buffer for the next read. The free functions at the end build the session commands on
 * request and check each reply strictly. Replies are matched to requests by order alone, so every
 * line of an answer must be read before the next request goes out.
 */
#include "drivers/devices/terminal_link.h"

#include <arpa/inet.h>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include "drivers/devices/serial_speed.h"

namespace {

constexpr int ConnectTimeoutMs = 3000;
// Applies to each wait, not to the whole answer, so an answer that arrives in pieces may take
// longer in total.
constexpr int AnswerTimeoutMs = 5000;
constexpr int GoodbyeTimeoutMs = 1000;
// Checked before each read of up to 1024 bytes, so the buffer can reach 4096 + 1024 = 5120 bytes
// before a line without an end is given up.
constexpr size_t MaxLine = 4096;

// Splits at spaces and yields no empty words: " OK  12 " gives "OK" and "12".
std::vector<std::string> words(const std::string& line)
{
    std::vector<std::string> out;
    size_t pos = 0;
    while (pos < line.size()) {
        const size_t start = line.find_first_not_of(' ', pos);
        if (start == std::string::npos)
            break;
        const size_t end = line.find(' ', start);
        out.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
        pos = end == std::string::npos ? line.size() : end;
    }
    return out;
}

// Accepts only a complete decimal int32_t: "-5" passes, while "", "+5", "12x" and "3000000000"
// fail. After a failure value may still have changed, as "12x" leaves 12 in it.
bool toInt(const std::string& text, int32_t& value)
{
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(first, last, value);
    return ec == std::errc() && end == last && first != last;
}

// B0 for a speed without a constant of its own.
speed_t speedFor(int baudRate)
{
    switch (baudRate) {
    case 9600:
        return B9600;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 57600:
        return B57600;
    case 115200:
        return B115200;
    default:
        return B0;
    }
}

// True also when the descriptor reports an error or a hang-up; the send or read that follows then
// finds the fault. A signal restarts the full timeout.
bool waitFor(int fd, short events, int timeoutMs)
{
    pollfd p{fd, events, 0};
    int rc;
    do {
        rc = ::poll(&p, 1, timeoutMs);
    } while (rc < 0 && errno == EINTR);
    return rc > 0;
}

} // namespace

TerminalLink::~TerminalLink()
{
    drop();
}

TerminalLink::Opened TerminalLink::openTcp(const std::string& address, int defaultPort)
{
    drop();
    std::string host = address;
    int32_t port = defaultPort;
    if (const size_t colon = address.find(':'); colon != std::string::npos) {
        host = address.substr(0, colon);
        if (!toInt(address.substr(colon + 1), port))
            return Opened::BadParameter;
    }
    sockaddr_in to{};
    to.sin_family = AF_INET;
    // inet_pton takes numeric addresses only, so no name lookup can block here. The range is
    // checked before the cast to 16 bits, which would turn 70000 into 4464.
    if (port < 1 || port > 65535 || ::inet_pton(AF_INET, host.c_str(), &to.sin_addr) != 1)
        return Opened::BadParameter;
    to.sin_port = htons(uint16_t(port));

    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return Opened::SocketError;
    int rc = ::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    // The non-blocking connect goes on in the background. The socket turns writable on success and
    // on failure alike, so SO_ERROR decides; on a timeout rc stays -1.
    if (rc < 0 && errno == EINPROGRESS && waitFor(fd, POLLOUT, ConnectTimeoutMs)) {
        int error = 0;
        socklen_t size = sizeof error;
        rc = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0 ? 0 : -1;
    }
    if (rc < 0) {
        ::close(fd);
        return Opened::SocketError;
    }
    // Requests are short lines that each wait for an answer, so they are sent at once instead of
    // being held back to be joined with later data.
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    m_fd = fd;
    m_tcp = true;
    return Opened::Ok;
}

TerminalLink::Opened TerminalLink::openSerial(int comPort, int baudRate)
{
    drop();
    if (comPort < 1 || baudRate < 1)
        return Opened::BadParameter;
    const std::string variable = "TULVANEX_COM" + std::to_string(comPort);
    const char* named = std::getenv(variable.c_str());
    // A variable that is set but empty counts as unset.
    const std::string device = named && *named ? named : "/dev/ttyS" + std::to_string(comPort - 1);

    // O_NOCTTY keeps the line from becoming the controlling terminal of the process, and
    // O_NONBLOCK keeps the open from waiting for a carrier.
    const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return Opened::Failed;
    termios tio{};
    if (::tcgetattr(fd, &tio) != 0) {
        ::close(fd);
        return Opened::Failed;
    }
    ::cfmakeraw(&tio);
    // B0 would mean hang up, so a speed such as 28800 first gets B38400 as a placeholder.
    // setSerialSpeed must come after tcsetattr, which would otherwise put the placeholder back.
    const speed_t speed = speedFor(baudRate);
    ::cfsetispeed(&tio, speed == B0 ? B38400 : speed);
    ::cfsetospeed(&tio, speed == B0 ? B38400 : speed);
    // CLOCAL ignores the modem control lines and CREAD enables the receiver.
    tio.c_cflag |= CLOCAL | CREAD;
    if (::tcsetattr(fd, TCSANOW, &tio) != 0 || (speed == B0 && !setSerialSpeed(fd, baudRate))) {
        ::close(fd);
        return Opened::Failed;
    }
    // Whatever an earlier session left unread is not ours.
    ::tcflush(fd, TCIOFLUSH);
    m_fd = fd;
    m_tcp = false;
    return Opened::Ok;
}

// Sends the whole line or drops the link, since the terminal could join a half-sent line to the
// next one.
bool TerminalLink::sendLine(const std::string& line)
{
    if (m_fd < 0)
        return false;
    const std::string out = line + '\n';
    size_t sent = 0;
    while (sent < out.size()) {
        // MSG_NOSIGNAL turns a connection closed by the peer into an error instead of a SIGPIPE
        // that could end the host process. send works only on sockets, hence write for serial.
        const ssize_t n = m_tcp ? ::send(m_fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL)
                                : ::write(m_fd, out.data() + sent, out.size() - sent);
        if (n > 0) {
            sent += size_t(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            if (!waitFor(m_fd, POLLOUT, AnswerTimeoutMs)) {
                drop();
                return false;
            }
        } else {
            drop();
            return false;
        }
    }
    return true;
}

bool TerminalLink::readLine(std::string& line)
{
    return readLine(line, AnswerTimeoutMs);
}

bool TerminalLink::readLine(std::string& line, int timeoutMs)
{
    while (m_fd >= 0) {
        // A complete line already in the buffer is returned without waiting, so many records can
        // come from one read.
        if (const size_t end = m_buffer.find('\n'); end != std::string::npos) {
            line = m_buffer.substr(0, end);
            m_buffer.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            return true;
        }
        if (m_buffer.size() > MaxLine || !waitFor(m_fd, POLLIN, timeoutMs))
            break;
        char chunk[1024];
        const ssize_t n = ::read(m_fd, chunk, sizeof chunk);
        if (n > 0)
            m_buffer.append(chunk, size_t(n));
        else if (n < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        else
            break;
    }
    // Reached on a timeout, an overlong line, a read error or the peer's close. A partial line is
    // discarded with the link.
    drop();
    return false;
}

bool TerminalLink::request(const std::string& line, std::string& reply)
{
    return sendLine(line) && readLine(reply);
}

void TerminalLink::close()
{
    // The answer is awaited, briefly, so the terminal has ended the session before the next one.
    std::string answer;
    if (sendLine("BYE"))
        readLine(answer, GoodbyeTimeoutMs);
    drop();
}

// May be called repeatedly. Clearing the buffer keeps bytes of this session from being taken as
// answers in the next one.
void TerminalLink::drop() noexcept
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_buffer.clear();
}

Hello sayHello(TerminalLink& link, int32_t terminal)
{
    std::string reply;
    // After a failed request the link is already dropped, so only the replies below need a close.
    if (!link.request("HELLO " + std::to_string(terminal), reply))
        return Hello::NoAnswer;
    if (reply == "OK")
        return Hello::Ok;
    link.close();
    return reply == "ERR PARAM" ? Hello::WrongParameter : Hello::Refused;
}

int32_t openLog(TerminalLink& link)
{
    std::string reply;
    if (!link.request("OPEN", reply))
        return -1;
    const auto w = words(reply);
    int32_t records = 0;
    // "OK 0" is a valid empty log, while "OK" alone or "OK -1" is a fault that ends the session.
    if (w.size() == 2 && w[0] == "OK" && toInt(w[1], records) && records >= 0)
        return records;
    link.close();
    return -1;
}

// On false, batch may hold the records read before the fault and more is unchanged, so the caller
// must use neither.
bool nextBatch(TerminalLink& link, std::vector<PunchLine>& batch, int& more)
{
    batch.clear();
    std::string reply;
    if (!link.request("NEXT", reply))
        return false;
    auto w = words(reply);
    int32_t flag = 0;
    int32_t count = 0;
    // "BATCH 2 50" announces 50 record lines with more batches to follow. "BATCH 1 0" is a valid
    // empty last batch, but flag 0 must come with count 0.
    if (w.size() != 3 || w[0] != "BATCH" || !toInt(w[1], flag) || !toInt(w[2], count) || flag < 0 ||
        flag > 2 || count < 0 || (flag == 0 && count != 0)) {
        link.close();
        return false;
    }
    for (int32_t i = 0; i < count; ++i) {
        std::string line;
        if (!link.readLine(line))
            return false;
        w = words(line);
        PunchLine p;
        // "REC 1 0 1 0 2024 3 5 7 8 9 42" has the 12 words needed: terminal 1, inOut 0, verify 1,
        // workCode 0, then date, time and number 42. Only the number format of the date and time
        // is checked, not their ranges.
        if (w.size() != 12 || w[0] != "REC" || !toInt(w[1], p.terminal) || !toInt(w[2], p.inOut) ||
            !toInt(w[3], p.verify) || !toInt(w[4], p.workCode) || !toInt(w[5], p.year) ||
            !toInt(w[6], p.month) || !toInt(w[7], p.day) || !toInt(w[8], p.hour) || !toInt(w[9], p.minute) ||
            !toInt(w[10], p.second)) {
            link.close();
            return false;
        }
        // Kept as text so leading zeros survive; the tc400 library converts it in cardNumber.
        p.enrolNumber = w[11];
        batch.push_back(std::move(p));
    }
    more = flag;
    return true;
}

bool counts(TerminalLink& link, int32_t& users, int32_t& fingerprints, int32_t& records)
{
    std::string reply;
    if (!link.request("COUNT", reply))
        return false;
    const auto w = words(reply);
    if (w.size() == 4 && w[0] == "OK" && toInt(w[1], users) && toInt(w[2], fingerprints) &&
        toInt(w[3], records))
        return true;
    link.close();
    return false;
}

bool clearLog(TerminalLink& link)
{
    std::string reply;
    // False also covers a lost answer, so it does not prove that the records are still on the
    // terminal.
    return link.request("CLEAR", reply) && reply == "OK";
}

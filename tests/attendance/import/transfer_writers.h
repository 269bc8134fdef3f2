#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <vector>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

// Terminal programs writing a transfer file from processes of their own. Each child only makes
// system calls: it is forked from a process with threads.

// A terminal program in a process of its own that opens the file once for appending and holds
// it open, writing the lines it is told to, each in one write, until it is let go. Told so, it
// cuts the file it holds to nothing and goes on writing from its start.
class HeldOpenWriter {
public:
    HeldOpenWriter(const QString& path, const QList<QByteArray>& lines)
    {
        for (const QByteArray& l : lines) {
            m_ends.push_back(m_bytes.size() + l.size());
            m_bytes += l;
        }
        const QByteArray name = QFile::encodeName(path);
        if (::pipe(m_orders) != 0 || ::pipe(m_done) != 0)
            return;
        m_child = ::fork();
        if (m_child == 0)
            serve(name.constData());
        ::close(m_orders[0]);
        ::close(m_done[1]);
    }
    ~HeldOpenWriter() { letGo(); }

    // Writes the next lines and returns once they are in the file.
    void write(int count)
    {
        char done = 0;
        ASSERT_EQ(::write(m_orders[1], &count, sizeof count), ssize_t(sizeof count));
        ASSERT_EQ(::read(m_done[0], &done, 1), 1);
    }
    // Cuts the file it holds to nothing and returns once it is cut.
    void cut() { write(kCut); }
    // Closes the file and ends.
    void letGo()
    {
        if (m_child <= 0)
            return;
        ::close(m_orders[1]);
        ::close(m_done[0]);
        ::waitpid(m_child, nullptr, 0);
        m_child = 0;
    }

private:
    [[noreturn]] void serve(const char* path)
    {
        ::close(m_orders[1]);
        ::close(m_done[0]);
        const int fd = ::open(path, O_WRONLY | O_APPEND | O_CREAT, 0644);
        size_t next = 0;
        int count = 0;
        while (fd >= 0 && ::read(m_orders[0], &count, sizeof count) == sizeof count) {
            if (count == kCut && ::ftruncate(fd, 0) != 0)
                ::_exit(1);
            for (; count > 0 && next < m_ends.size(); --count, ++next) {
                const qsizetype start = next == 0 ? 0 : m_ends[next - 1];
                if (::write(fd, m_bytes.constData() + start, size_t(m_ends[next] - start)) < 0)
                    ::_exit(1);
            }
            if (::write(m_done[1], "k", 1) != 1)
                ::_exit(1);
        }
        ::_exit(0);
    }

    static constexpr int kCut = -1;

    QByteArray m_bytes;
    std::vector<qsizetype> m_ends;
    int m_orders[2] = {-1, -1};
    int m_done[2] = {-1, -1};
    pid_t m_child = -1;
};

// A driver that appends one line after another as the shipped drivers do (open, append, close),
// a line every five milliseconds, until it is stopped; then it tells how many it wrote.
class AppendingWriter {
public:
    AppendingWriter(const QString& path, QList<QByteArray> lines) : m_lines(std::move(lines))
    {
        const QByteArray name = QFile::encodeName(path);
        if (::pipe(m_stop) != 0 || ::pipe(m_count) != 0)
            return;
        m_child = ::fork();
        if (m_child == 0)
            serve(name.constData());
        ::close(m_stop[0]);
        ::close(m_count[1]);
    }
    ~AppendingWriter() { stop(); }

    // Stops it; the number of lines it wrote, the first ones of its list.
    int stop()
    {
        if (m_child <= 0)
            return m_written;
        ::close(m_stop[1]);
        if (::read(m_count[0], &m_written, sizeof m_written) != sizeof m_written)
            m_written = -1;
        ::close(m_count[0]);
        ::waitpid(m_child, nullptr, 0);
        m_child = 0;
        return m_written;
    }

private:
    [[noreturn]] void serve(const char* path)
    {
        ::close(m_stop[1]);
        ::close(m_count[0]);
        int written = 0;
        pollfd stop{m_stop[0], POLLIN, 0};
        while (written < m_lines.size() && ::poll(&stop, 1, 5) == 0) {
            const int fd = ::open(path, O_WRONLY | O_APPEND | O_CREAT, 0644);
            const QByteArray& l = m_lines[written];
            if (fd < 0 || ::write(fd, l.constData(), size_t(l.size())) != l.size())
                ::_exit(1);
            ::close(fd);
            ++written;
        }
        if (::write(m_count[1], &written, sizeof written) != sizeof written)
            ::_exit(1);
        ::_exit(0);
    }

    QList<QByteArray> m_lines;
    int m_stop[2] = {-1, -1};
    int m_count[2] = {-1, -1};
    pid_t m_child = -1;
    int m_written = 0;
};

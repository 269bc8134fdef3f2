// Stands in for Firebird's guard in the tests of scripts/firebird_server.sh. As the guard
// does with "-daemon -forever -pidfile F", it forks itself away, starts a "server"
// process (here one that listens on 127.0.0.1 at the RemoteServicePort of
// $FIREBIRD/firebird.conf, as the server takes its port), writes the server's number into
// F, and on SIGTERM stops the server, removes F and ends.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

[[noreturn]] void serve(int port)
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    const int on = 1;
    ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(s, 16) != 0)
        ::_exit(1);
    for (;;) {
        const int c = ::accept(s, nullptr, nullptr);
        if (c >= 0)
            ::close(c);
    }
}

// RemoteServicePort of the Firebird root's firebird.conf; 0 when none is set.
int configuredPort()
{
    const char* root = std::getenv("FIREBIRD");
    if (!root)
        return 0;
    const std::string path = std::string(root) + "/firebird.conf";
    FILE* conf = std::fopen(path.c_str(), "r");
    if (!conf)
        return 0;
    int port = 0;
    char line[512];
    while (std::fgets(line, sizeof line, conf))
        std::sscanf(line, " RemoteServicePort = %d", &port);
    std::fclose(conf);
    return port;
}

} // namespace

int main(int argc, char** argv)
{
    const char* pidFile = nullptr;
    bool daemon = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-daemon") == 0)
            daemon = true;
        else if (std::strcmp(argv[i], "-pidfile") == 0 && i + 1 < argc)
            pidFile = argv[++i];
    }
    const int port = configuredPort();
    if (!pidFile || port <= 0)
        return 2;
    if (daemon && ::fork() != 0)
        return 0;
    ::setsid();

    sigset_t term;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    ::sigprocmask(SIG_BLOCK, &term, nullptr);
    const pid_t server = ::fork();
    if (server == 0) {
        ::sigprocmask(SIG_UNBLOCK, &term, nullptr);
        serve(port);
    }
    if (FILE* f = std::fopen(pidFile, "w")) {
        std::fprintf(f, "%d", int(server));
        std::fclose(f);
    }
    int received = 0;
    ::sigwait(&term, &received);
    ::kill(server, SIGTERM);
    ::waitpid(server, nullptr, 0);
    std::remove(pidFile);
    return 0;
}

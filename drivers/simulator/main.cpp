// Serves simulated attendance terminals to the drivers until SIGINT or SIGTERM: punches from a
// transfer file or made up for the persons of a database, faults on request. See --help.
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QTime>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "core/db/database.h"
#include "core/db/database_settings.h"
#include "core/db/db_error.h"
#include "core/db/firebird_client.h"
#include "core/platform/ini_file.h"
#include "core/platform/program_paths.h"
#include "core/platform/termination_signals.h"
#include "drivers/simulator/punch_file.h"
#include "drivers/simulator/punch_generator.h"
#include "drivers/simulator/roster.h"
#include "drivers/simulator/simulator_options.h"

namespace {

// Text and newline go out in one call, so with the line buffering set in main each message is
// passed on as soon as it is said.
void say(const QString& text)
{
    std::fputs(qPrintable(text + QLatin1Char('\n')), stdout);
}

// Hands the exit code back so that main can report and leave in one statement: 2 for wrong
// options, 1 for the other failures.
int fail(const QString& text, int code = 1)
{
    std::fprintf(stderr, "tulvanex-terminal-simulator: %s\n", qPrintable(text));
    return code;
}

// The persons of the database the options name (by default the installation's own).
std::vector<RosterPerson> rosterOf(const GenerationRequest& request)
{
    // The root serves the engine, the settings file and the administrator's password, and the
    // engine is prepared before the Database is constructed.
    const QString root = ProgramPaths::rootAboveProgram();
    FirebirdClient::prepareEmbeddedEngine(root);
    // Three cases: an empty name takes the connection from the installation's settings, a name
    // that exists as a file becomes an absolute path, and anything else is passed on unchanged as
    // a connection string.
    QString connection = request.database;
    if (connection.isEmpty()) {
        IniFile settings(ProgramPaths::below(root, QStringLiteral("Data/Settings.ini")));
        settings.load();
        connection = DatabaseSettings::loginConnectionString(settings, root);
    } else if (QFileInfo::exists(connection)) {
        connection = QFileInfo(connection).absoluteFilePath();
    }
    Database database(connection, ConnectOptions()
                                      .user(FirebirdClient::administratorUser())
                                      .password(FirebirdClient::administratorPassword(root)));
    // With a fixed shift the planned days are not needed, so the roster is read without the date
    // range.
    return request.fixedShift ? readRoster(database) : readPlannedRoster(database, request.from, request.to);
}

QString faultsOf(const SimulatedTerminal& t)
{
    // Yields an empty text when there is no fault, so main can append the result unconditionally.
    // For the two batch limits a negative number means off, while 0 is a real setting and reads
    // "after 0 batches".
    QStringList faults;
    if (t.greeting == TerminalSimulator::Greeting::Refuse)
        faults << QStringLiteral("refuses every session");
    if (t.greeting == TerminalSimulator::Greeting::Drop)
        faults << QStringLiteral("drops every connection");
    if (t.stallAfter >= 0)
        faults << QStringLiteral("hangs after %1 batches").arg(t.stallAfter);
    if (t.cutAfter >= 0)
        faults << QStringLiteral("cuts the connection after %1 batches").arg(t.cutAfter);
    if (t.clearFails)
        faults << QStringLiteral("fails to clear");
    return faults.isEmpty() ? QString()
                            : QStringLiteral("  Faults: ") + faults.join(QStringLiteral(", ")) + '.';
}

// What to type into the driver's window for a terminal.
QString driverSettings(const SimulatedTerminal& t, const QString& address, uint16_t port,
                       const QString& serial)
{
    const QString driver = familyName(t.family);
    const QString id = QStringLiteral("  In %1: \"Cihaz ID\" %2, \"Aktif\", ").arg(driver).arg(t.number);
    // A serial terminal is reached through the path of its pseudo-terminal, which the driver is
    // given in an environment variable; "n" is left for the user to choose, the same in the window
    // and in the variable's name.
    if (t.serial)
        return id + QStringLiteral("\"Bağlantı\" RS232, \"COM Port\" n, \"Kaydet\"; start %1 with "
                                   "TULVANEX_COM<n>=%2 in its environment.")
                        .arg(driver, serial);
    if (t.family == TerminalFamily::Pendrake)
        return id +
               QStringLiteral("\"Bağlantı\" TCP/IP, \"IP Adres\" %1:%2, \"Kaydet\".").arg(address).arg(port);
    return id + QStringLiteral("\"Bağlantı\" TCP/IP, \"IP Adres\" %1, \"TCP Port\" %2, \"Kaydet\".")
                    .arg(address)
                    .arg(port);
}

} // namespace

int main(int argc, char** argv)
{
    TerminationSignals::block();
    QCoreApplication app(argc, argv);
    // Line buffering also holds when the output goes to a pipe or file, where it would otherwise
    // appear in large blocks.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    const ParsedSimulatorOptions parsed = parseSimulatorOptions(app.arguments());
    if (parsed.help) {
        std::fputs(qPrintable(simulatorHelp()), stdout);
        return 0;
    }
    if (!parsed.error.isEmpty())
        return fail(parsed.error + QStringLiteral(" (see --help)"), 2);
    const SimulatorOptions& options = parsed.options;
    const size_t count = options.terminals.size();
    // Runs parallel to options.terminals: held[i] collects the punches for terminal i from the
    // file and from generation, until they are handed over below.
    std::vector<std::vector<TerminalSimulator::Punch>> held(count);

    if (!options.punchFile.isEmpty()) {
        const PunchFileContent file = readPunchFile(options.punchFile);
        if (!file.error.isEmpty())
            return fail(options.punchFile + QStringLiteral(": ") + file.error);
        for (const TerminalSimulator::Punch& p : file.punches) {
            // A punch whose terminal number matches none of the options goes to the first terminal
            // but keeps its own number. With terminals 1 and 2, a punch for 7 lands in held[0].
            // This relies on at least one terminal being configured.
            const auto own = std::find_if(options.terminals.begin(), options.terminals.end(),
                                          [&](const SimulatedTerminal& t) { return t.number == p.terminal; });
            held[own == options.terminals.end() ? 0 : size_t(own - options.terminals.begin())].push_back(p);
        }
    }

    if (options.generate) {
        const GenerationRequest& request = options.generation;
        std::vector<RosterPerson> persons;
        // Opening the database and reading the persons both happen inside the call, so a DbError
        // from either ends the program with code 1 before any terminal is started.
        try {
            persons = rosterOf(request);
        } catch (const DbError& e) {
            return fail(QStringLiteral("the persons cannot be read: ") + e.message());
        }
        const GeneratedPunches generated = generatePunches(persons, request);
        // Persons are shared out among the terminals in turn; each terminal holds its punches in time order.
        size_t total = 0;
        for (size_t i = 0; i < generated.byPerson.size(); ++i) {
            // Taken by copy, so the terminal number can be set without changing the generated
            // data. With 3 terminals, the persons at positions 0, 3 and 6 all go to the first,
            // which keeps all punches of one person on one terminal.
            for (TerminalSimulator::Punch p : generated.byPerson[i]) {
                p.terminal = options.terminals[i % count].number;
                held[i % count].push_back(p);
            }
            total += generated.byPerson[i].size();
        }
        // Covers punches from the file as well, which were added first; the stable sort leaves
        // them ahead of generated ones that compare equal. Without generation, the file's order is
        // kept.
        for (auto& punches : held)
            std::stable_sort(punches.begin(), punches.end(), punchEarlier);
        const QString format = QStringLiteral("dd.MM.yyyy");
        // Persons whose card was passed over are subtracted: 40 read and 2 skipped are reported as
        // 38.
        say(QStringLiteral(
                "Generated %1 punches for %2 persons from %3 to %4: %5 late days, %6 with overtime, "
                "%7 forgotten exits, %8 double taps, %9 night shifts.")
                .arg(total)
                .arg(persons.size() - size_t(generated.skippedCards.size()))
                .arg(request.from.toString(format), request.to.toString(format))
                .arg(generated.lateDays)
                .arg(generated.overtimeDays)
                .arg(generated.forgottenExits)
                .arg(generated.doubleTaps)
                .arg(generated.nightShifts));
        if (!generated.skippedCards.isEmpty())
            say(QStringLiteral("Passed over, a terminal cannot hold these card numbers: ") +
                generated.skippedCards.join(QStringLiteral(", ")));
        // Stays empty with a fixed shift, where no plan was read. Cards already named as passed
        // over are not listed a second time.
        QStringList unplanned;
        for (const RosterPerson& person : persons)
            if (!request.fixedShift && !person.plannedDays && !generated.skippedCards.contains(person.card))
                unplanned << person.card;
        if (!unplanned.isEmpty())
            say(QStringLiteral("No working-hour table is planned for these cards; they work Monday to Friday "
                               "08:00-17:00: ") +
                unplanned.join(QStringLiteral(", ")));
    }

    // Held by pointer, so a terminal stays at the same address while the vector grows, and kept
    // until the end of main, past the event loop.
    std::vector<std::unique_ptr<TerminalSimulator>> terminals;
    for (size_t i = 0; i < count; ++i) {
        const SimulatedTerminal& t = options.terminals[i];
        auto terminal = std::make_unique<TerminalSimulator>();
        terminal->setTerminalNumber(t.number);
        terminal->setGreeting(t.greeting);
        terminal->setBatchSize(t.batchSize);
        terminal->setStall(t.stallAfter);
        terminal->setCut(t.cutAfter);
        terminal->setClearFails(t.clearFails);
        // held[i] is still needed afterwards, for the count in the message below.
        terminal->setPunches(held[i]);
        const QString name = QStringLiteral("%1 %2").arg(familyName(t.family)).arg(t.number);
        // The name is captured by copy because the observer outlives this round of the loop. Of an
        // answer with several lines only the first is printed, which keeps each request to one
        // line of output.
        terminal->setObserver([name](const std::string& request, const std::string& answer) {
            const std::string first = answer.substr(0, answer.find('\n'));
            say(QStringLiteral("%1 %2: %3 -> %4")
                    .arg(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")), name,
                         QString::fromStdString(request),
                         first.empty() ? QStringLiteral("(no answer)") : QString::fromStdString(first)));
        });
        QString serial;
        if (t.serial) {
            // An empty path means that no pseudo-terminal could be opened. As with a failed
            // listen, one terminal that cannot start ends the whole program.
            serial = QString::fromStdString(terminal->openSerial());
            if (serial.isEmpty())
                return fail(QStringLiteral("no pseudo-terminal for %1: %2").arg(name, std::strerror(errno)));
        } else if (!terminal->listen(options.address.toStdString(), t.port)) {
            return fail(QStringLiteral("%1 cannot listen on %2:%3: %4")
                            .arg(name, options.address)
                            .arg(t.port)
                            .arg(std::strerror(errno)));
        }
        say(QStringLiteral("%1 terminal on %2 holds %3 punches.")
                .arg(name, t.serial ? serial : QString::fromStdString(terminal->address()))
                .arg(held[i].size()) +
            faultsOf(t));
        // The port is asked of the terminal once it listens, not taken from the options. For a
        // serial terminal the value goes unused, since driverSettings returns before reaching it.
        say(driverSettings(t, options.address, terminal->port(), serial));
        terminals.push_back(std::move(terminal));
    }
    say(QStringLiteral("Ctrl+C ends the simulator."));

    // Created once all terminals are up. Its signal quits the event loop instead of ending the
    // process, so the closing report below is still printed.
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::received, &app, &QCoreApplication::quit);
    app.exec();
    // Each failed start has already returned, so terminals[i] matches options.terminals[i] for
    // every i. The counts are read from the terminals themselves and can be compared with those
    // printed at the start.
    for (size_t i = 0; i < count; ++i)
        say(QStringLiteral("%1 %2 still holds %3 punches.")
                .arg(familyName(options.terminals[i].family))
                .arg(options.terminals[i].number)
                .arg(terminals[i]->punches().size()));
    return 0;
}

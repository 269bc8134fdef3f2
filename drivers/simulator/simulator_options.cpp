/*
 * Turns the program's command line into a checked set of options, or into one error text. The
 * parser library splits the arguments; the helpers here then check each value's form and range,
 * and the first failure ends the parsing. Terminals are read in the order given, because default
 * ports are handed out along the way. Early returns give back options that are only partly filled,
 * so a caller has to look at help and error before using them.
 */
#include "drivers/simulator/simulator_options.h"

#include <QCommandLineParser>
#include <QTime>

#include <arpa/inet.h>
#include <limits>
#include <map>
#include <optional>

namespace {

constexpr uint16_t kPendrakePort = 5005;
constexpr uint16_t kOrvicelPort = 5600;

// A whole number within limits, or nothing.
std::optional<qlonglong> wholeNumber(const QString& text, qlonglong low, qlonglong high)
{
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    // toLongLong() would accept a leading plus sign. A minus sign needs no test of its own, since
    // the callers pass a lower limit of 0 or 1.
    if (!ok || value < low || value > high || text.startsWith(QLatin1Char('+')))
        return std::nullopt;
    return value;
}

// FAMILY:NUMBER[:PORT|:serial][,FAULT...]; the port is left 0 when not given.
QString parseTerminal(const QString& text, SimulatedTerminal& terminal, bool& portGiven)
{
    // For "orvicel:2:5601,stall=1" the parts are "orvicel:2:5601" and "stall=1", and place holds
    // the family, the number and the port.
    const QStringList parts = text.split(QLatin1Char(','));
    const QStringList place = parts.first().split(QLatin1Char(':'));
    if (place.size() < 2 || place.size() > 3)
        return QStringLiteral("a terminal is FAMILY:NUMBER[:PORT|:serial], not \"%1\"").arg(text);
    const QString family = place[0].toLower();
    if (family == QLatin1String("pendrake"))
        terminal.family = TerminalFamily::Pendrake;
    else if (family == QLatin1String("orvicel"))
        terminal.family = TerminalFamily::Orvicel;
    else
        return QStringLiteral("unknown terminal family \"%1\" (pendrake or orvicel)").arg(place[0]);
    const auto number = wholeNumber(place[1], 1, std::numeric_limits<int32_t>::max());
    if (!number)
        return QStringLiteral("\"%1\" is not a terminal number").arg(place[1]);
    terminal.number = int32_t(*number);
    // Tells a port written as 0 from no port at all, as both leave terminal.port at 0. It is also
    // true for "serial", so a pseudo-terminal uses up none of the default ports.
    portGiven = place.size() == 3;
    if (portGiven && place[2].toLower() == QLatin1String("serial")) {
        terminal.serial = true;
    } else if (portGiven) {
        const auto port = wholeNumber(place[2], 0, 65535);
        if (!port)
            return QStringLiteral("\"%1\" is not a TCP port").arg(place[2]);
        terminal.port = uint16_t(*port);
    }
    // Faults are applied from left to right, so a later one replaces an earlier one of the same
    // setting: "refuse,drop" ends as Drop.
    for (const QString& fault : parts.mid(1)) {
        const QString name = fault.section(QLatin1Char('='), 0, 0).toLower();
        const bool counted = fault.contains(QLatin1Char('='));
        // Without an equals sign the section is empty and count holds nothing. The branches below
        // also test counted, so "stall" without a number and "refuse=1" both end as unknown
        // faults. A count of 0 is valid for stall and cut, where it strikes at the first batch,
        // but not for batch.
        const auto count = wholeNumber(fault.section(QLatin1Char('='), 1), 0, 1000000);
        if (!counted && name == QLatin1String("refuse"))
            terminal.greeting = TerminalSimulator::Greeting::Refuse;
        else if (!counted && name == QLatin1String("drop"))
            terminal.greeting = TerminalSimulator::Greeting::Drop;
        else if (!counted && name == QLatin1String("clear-fails"))
            terminal.clearFails = true;
        else if (counted && count && name == QLatin1String("stall"))
            terminal.stallAfter = int(*count);
        else if (counted && count && name == QLatin1String("cut"))
            terminal.cutAfter = int(*count);
        else if (counted && count && *count > 0 && name == QLatin1String("batch"))
            terminal.batchSize = int(*count);
        else
            return QStringLiteral("unknown fault \"%1\" (stall=N, cut=N, refuse, drop, clear-fails, batch=N)")
                .arg(fault);
    }
    return {};
}

// HH:MM-HH:MM into minutes after midnight.
bool parseShift(const QString& text, int& start, int& end)
{
    const QStringList ends = text.split(QLatin1Char('-'));
    if (ends.size() != 2)
        return false;
    const QTime from = QTime::fromString(ends[0], QStringLiteral("HH:mm"));
    const QTime to = QTime::fromString(ends[1], QStringLiteral("HH:mm"));
    // Equal times are refused here because generatePunches() takes an end that is not after the
    // start as the next day's, which would make "08:00-08:00" a shift of 24 hours.
    if (!from.isValid() || !to.isValid() || from == to)
        return false;
    // The outputs are written only once both times are valid. "22:00-06:00" gives 1320 and 360:
    // the end stays below the start here, and the generator adds the day.
    start = from.hour() * 60 + from.minute();
    end = to.hour() * 60 + to.minute();
    return true;
}

} // namespace

QString familyName(TerminalFamily family)
{
    // Any value other than Pendrake reads as Orvicel, so a further family needs its own case here
    // as well as in parseTerminal() and in the default ports.
    return family == TerminalFamily::Pendrake ? QStringLiteral("Pendrake") : QStringLiteral("Orvicel");
}

// The defaults in this text are written out by hand. A change to the port constants, or to the
// default address, batch size, shift or seed in the header, has to be repeated here.
QString simulatorHelp()
{
    return QStringLiteral(
        "Usage: tulvanex-terminal-simulator [--terminal SPEC]... [--punches FILE]\n"
        "                                   [--from DD.MM.YYYY --to DD.MM.YYYY [--database DB]]\n"
        "Serves simulated attendance terminals to Pendrake and Orvicel on the line protocol of\n"
        "drivers/simulator/README.md until Ctrl+C, and shows every request. A terminal deletes its\n"
        "records when a driver asks it to clear them.\n"
        "  --terminal FAMILY:NUMBER[:PORT|:serial][,FAULT...]\n"
        "        a terminal of family pendrake or orvicel with device number NUMBER (\"Cihaz ID\")\n"
        "        on TCP port PORT (default 5005 for pendrake, 5600 for orvicel, one more for each\n"
        "        further terminal of the family; 0: the system chooses) or on a pseudo-terminal.\n"
        "        Repeatable; default pendrake:1. FAULT: stall=N (hangs after N batches), cut=N\n"
        "        (cuts the connection after N batches), refuse (answers busy), drop (drops every\n"
        "        connection), clear-fails, batch=N (records per batch, default 100).\n"
        "  --address ADDR     IPv4 address to listen on (default 127.0.0.1: this computer only)\n"
        "  --punches FILE     punches in the drivers' line format (AccessFile.txt); a line goes to\n"
        "                     the terminal of its terminal code, else to the first terminal\n"
        "  --from DATE --to DATE\n"
        "                     punches generated for every person of the database, shared out\n"
        "                     among the terminals: each person works the days and the shift of\n"
        "                     his plan (the working-hour table of his own plan, else of his group's\n"
        "                     yearly plan for its first shift, on every day without a holiday),\n"
        "                     some days late, some with overtime, and per person one forgotten\n"
        "                     exit, one double tap and, for day shifts, one night shift (the day\n"
        "                     after it off). A person without a planned table works Monday to\n"
        "                     Friday 08:00-17:00\n"
        "  --database DB      the persons' database (default: the installation's, Data/Settings.ini)\n"
        "  --shift HH:MM-HH:MM   every person works this shift Monday to Friday, whatever his plan\n"
        "  --seed N           another seed, other generated punches (default 1)\n");
}

// Checks run in a fixed order: syntax, help, stray arguments, terminals, address, then the
// generation options. Only the first problem found is reported.
ParsedSimulatorOptions parseSimulatorOptions(const QStringList& arguments)
{
    ParsedSimulatorOptions parsed;
    SimulatorOptions& options = parsed.options;
    QCommandLineParser parser;
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, {});
    const QCommandLineOption terminal(QStringLiteral("terminal"), {}, QStringLiteral("terminal"));
    const QCommandLineOption address(QStringLiteral("address"), {}, QStringLiteral("address"));
    const QCommandLineOption punches(QStringLiteral("punches"), {}, QStringLiteral("file"));
    const QCommandLineOption from(QStringLiteral("from"), {}, QStringLiteral("date"));
    const QCommandLineOption to(QStringLiteral("to"), {}, QStringLiteral("date"));
    const QCommandLineOption database(QStringLiteral("database"), {}, QStringLiteral("database"));
    const QCommandLineOption shift(QStringLiteral("shift"), {}, QStringLiteral("shift"));
    const QCommandLineOption seed(QStringLiteral("seed"), {}, QStringLiteral("seed"));
    parser.addOptions({help, terminal, address, punches, from, to, database, shift, seed});
    if (!parser.parse(arguments)) {
        parsed.error = parser.errorText();
        return parsed;
    }
    // Help is answered before the values are looked at, so it also works beside a malformed
    // terminal or date; an unknown option has already failed above.
    if (parser.isSet(help)) {
        parsed.help = true;
        return parsed;
    }
    if (!parser.positionalArguments().isEmpty()) {
        parsed.error = QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().first());
        return parsed;
    }

    // Terminals of one family without a port of their own take the next default port.
    std::map<TerminalFamily, uint16_t> nextPort{{TerminalFamily::Pendrake, kPendrakePort},
                                                {TerminalFamily::Orvicel, kOrvicelPort}};
    QStringList terminalTexts = parser.values(terminal);
    // The default goes through the same parsing as a given text, so it too takes its port from
    // nextPort.
    if (terminalTexts.isEmpty())
        terminalTexts << QStringLiteral("pendrake:1");
    for (const QString& text : terminalTexts) {
        SimulatedTerminal t;
        bool portGiven = false;
        parsed.error = parseTerminal(text, t, portGiven);
        if (!parsed.error.isEmpty())
            return parsed;
        // Counts up per family: "pendrake:1", "orvicel:1" and "pendrake:2" get 5005, 5600 and
        // 5006. A port written out by the user does not move the counter.
        if (!portGiven)
            t.port = nextPort[t.family]++;
        options.terminals.push_back(t);
    }

    if (parser.isSet(address)) {
        options.address = parser.value(address);
        in_addr parsedAddress{};
        // inet_pton() takes only a dotted IPv4 address, so a host name such as "localhost" is
        // refused. TerminalSimulator::listen() converts the address with the same function.
        if (::inet_pton(AF_INET, options.address.toLatin1().constData(), &parsedAddress) != 1) {
            parsed.error = QStringLiteral("\"%1\" is not an IPv4 address").arg(options.address);
            return parsed;
        }
    }
    options.punchFile = parser.value(punches);

    // Either date switches generation on, so that a lone --from or --to is reported below and not
    // silently ignored.
    options.generate = parser.isSet(from) || parser.isSet(to);
    GenerationRequest& generation = options.generation;
    if (options.generate) {
        if (!parser.isSet(from) || !parser.isSet(to)) {
            parsed.error = QStringLiteral("--from and --to go together");
            return parsed;
        }
        const QString format = QStringLiteral("dd.MM.yyyy");
        generation.from = QDate::fromString(parser.value(from), format);
        generation.to = QDate::fromString(parser.value(to), format);
        if (!generation.from.isValid() || !generation.to.isValid()) {
            parsed.error = QStringLiteral("dates are written DD.MM.YYYY");
            return parsed;
        }
        // Equal dates pass and make a range of one day.
        if (generation.to < generation.from) {
            parsed.error = QStringLiteral("--to lies before --from");
            return parsed;
        }
    } else if (parser.isSet(database) || parser.isSet(shift) || parser.isSet(seed)) {
        // These three only shape generated punches. Refusing them without a range shows the user
        // that they would have had no effect.
        parsed.error = QStringLiteral("--database, --shift and --seed need --from and --to");
        return parsed;
    }
    generation.database = parser.value(database);
    generation.fixedShift = parser.isSet(shift);
    // Without --shift the request keeps its 480 to 1020, which the generator uses for persons
    // without a plan.
    if (parser.isSet(shift) && !parseShift(parser.value(shift), generation.shiftStart, generation.shiftEnd)) {
        parsed.error = QStringLiteral("a shift is written HH:MM-HH:MM, not \"%1\"").arg(parser.value(shift));
        return parsed;
    }
    if (parser.isSet(seed)) {
        // The upper limit is that of the 32-bit seed, so the cast below loses nothing; without
        // --seed the value stays 1.
        const auto value = wholeNumber(parser.value(seed), 0, std::numeric_limits<uint32_t>::max());
        if (!value) {
            parsed.error = QStringLiteral("\"%1\" is not a seed").arg(parser.value(seed));
            return parsed;
        }
        generation.seed = uint32_t(*value);
    }
    return parsed;
}

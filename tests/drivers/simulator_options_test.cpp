/*
 * Checks how the simulator's command line becomes its options: which terminals to serve and with
 * what faults, where to listen, and which punches to read or generate. Each test writes a line as
 * a user would type it, runs it through parse and looks at the options or the error. An empty
 * error means the line was accepted.
 */
#include "drivers/simulator/simulator_options.h"

#include <gtest/gtest.h>

namespace {

// Puts a program name first, as in a real argument list, and splits the rest at blanks. An empty
// line thus means no arguments, and a value that holds a blank cannot be written this way.
ParsedSimulatorOptions parse(const QString& line)
{
    return parseSimulatorOptions(QStringList{QStringLiteral("tulvanex-terminal-simulator")} +
                                 line.split(QLatin1Char(' '), Qt::SkipEmptyParts));
}

} // namespace

TEST(SimulatorOptions, TerminalsTakeTheirFamilysPortsInTurn)
{
    // After the family, in upper or lower case, comes the terminal's number and then, if wanted, a
    // port or the word serial.
    const auto parsed =
        parse(QStringLiteral("--terminal pendrake:1 --terminal Orvicel:2 --terminal pendrake:3 "
                             "--terminal orvicel:4:0 --terminal orvicel:5 --terminal pendrake:6:serial"));
    ASSERT_TRUE(parsed.error.isEmpty()) << parsed.error.toStdString();
    const auto& t = parsed.options.terminals;
    ASSERT_EQ(t.size(), 6u);
    // Each family counts its own ports, from 5005 and from 5600. A port given by hand uses none
    // up: terminal 4 asks for port 0, and terminal 5 still gets 5601, the next after terminal 2. A
    // serial terminal has port 0.
    const struct {
        TerminalFamily family;
        int32_t number;
        uint16_t port;
        bool serial;
    } expected[] = {
        {TerminalFamily::Pendrake, 1, 5005, false}, {TerminalFamily::Orvicel, 2, 5600, false},
        {TerminalFamily::Pendrake, 3, 5006, false}, {TerminalFamily::Orvicel, 4, 0, false},
        {TerminalFamily::Orvicel, 5, 5601, false},  {TerminalFamily::Pendrake, 6, 0, true},
    };
    for (size_t i = 0; i < t.size(); ++i) {
        EXPECT_EQ(t[i].family, expected[i].family) << i;
        EXPECT_EQ(t[i].number, expected[i].number) << i;
        EXPECT_EQ(t[i].port, expected[i].port) << i;
        EXPECT_EQ(t[i].serial, expected[i].serial) << i;
    }
    EXPECT_EQ(parsed.options.address, QStringLiteral("127.0.0.1"));
    EXPECT_FALSE(parsed.options.generate);
}

TEST(SimulatorOptions, WithoutATerminalOnePendrakeTerminalServesOnLoopback)
{
    const auto parsed = parse({});
    ASSERT_TRUE(parsed.error.isEmpty());
    ASSERT_EQ(parsed.options.terminals.size(), 1u);
    EXPECT_EQ(parsed.options.terminals[0].family, TerminalFamily::Pendrake);
    EXPECT_EQ(parsed.options.terminals[0].number, 1);
    EXPECT_EQ(parsed.options.terminals[0].port, 5005);
    EXPECT_EQ(parsed.options.address, QStringLiteral("127.0.0.1"));
}

TEST(SimulatorOptions, FaultsOfATerminal)
{
    // Faults follow the terminal after commas and hold for that terminal alone.
    const auto parsed = parse(
        QStringLiteral("--terminal pendrake:1,stall=2,clear-fails --terminal orvicel:2,cut=0,batch=7,refuse "
                       "--terminal orvicel:3,drop"));
    ASSERT_TRUE(parsed.error.isEmpty()) << parsed.error.toStdString();
    const auto& t = parsed.options.terminals;
    EXPECT_EQ(t[0].stallAfter, 2);
    // -1 stands for a fault that was not asked for, because 0 is a value of its own, as cut=0 on
    // the second terminal shows.
    EXPECT_EQ(t[0].cutAfter, -1);
    EXPECT_TRUE(t[0].clearFails);
    EXPECT_EQ(t[0].greeting, TerminalSimulator::Greeting::Accept);
    EXPECT_EQ(t[0].batchSize, 100);
    EXPECT_EQ(t[1].cutAfter, 0);
    EXPECT_EQ(t[1].stallAfter, -1);
    EXPECT_EQ(t[1].batchSize, 7);
    EXPECT_EQ(t[1].greeting, TerminalSimulator::Greeting::Refuse);
    EXPECT_FALSE(t[1].clearFails);
    EXPECT_EQ(t[2].greeting, TerminalSimulator::Greeting::Drop);
}

TEST(SimulatorOptions, GenerationOverARange)
{
    // The shift becomes minutes from midnight, 22 * 60 = 1320 and 6 * 60 = 360; an end below the
    // start is accepted.
    const auto parsed =
        parse(QStringLiteral("--from 01.03.2025 --to 31.03.2025 --database /x/T.gdb "
                             "--shift 22:00-06:00 --seed 42 --punches a.txt --address 0.0.0.0"));
    ASSERT_TRUE(parsed.error.isEmpty()) << parsed.error.toStdString();
    const SimulatorOptions& o = parsed.options;
    EXPECT_TRUE(o.generate);
    EXPECT_EQ(o.generation.from, QDate(2025, 3, 1));
    EXPECT_EQ(o.generation.to, QDate(2025, 3, 31));
    EXPECT_EQ(o.generation.database, QStringLiteral("/x/T.gdb"));
    EXPECT_TRUE(o.generation.fixedShift);
    EXPECT_EQ(o.generation.shiftStart, 1320);
    EXPECT_EQ(o.generation.shiftEnd, 360);
    EXPECT_EQ(o.generation.seed, 42u);
    EXPECT_EQ(o.punchFile, QStringLiteral("a.txt"));
    EXPECT_EQ(o.address, QStringLiteral("0.0.0.0"));

    // A range of a single day is valid. The shift falls back to 08:00 to 17:00, and fixedShift
    // tells this default from a shift that was typed in.
    const auto defaults = parse(QStringLiteral("--from 01.03.2025 --to 01.03.2025"));
    ASSERT_TRUE(defaults.error.isEmpty());
    EXPECT_TRUE(defaults.options.generation.database.isEmpty());
    EXPECT_FALSE(defaults.options.generation.fixedShift); // each person's plan
    EXPECT_EQ(defaults.options.generation.shiftStart, 480);
    EXPECT_EQ(defaults.options.generation.shiftEnd, 1020);
}

TEST(SimulatorOptions, HelpSaysWhatTheProgramDoes)
{
    EXPECT_TRUE(parse(QStringLiteral("--help")).help);
    EXPECT_TRUE(parse(QStringLiteral("-h")).help);
    for (const char* word : {"--terminal", "pendrake", "orvicel", "stall=N", "cut=N", "--punches", "--from",
                             "--database", "127.0.0.1", "clear"})
        EXPECT_TRUE(simulatorHelp().contains(QLatin1String(word))) << word;
}

TEST(SimulatorOptions, RefusesWhatItCannotServe)
{
    // Terminal numbers run from 1 to 2147483647 and ports from 0 to 65535. A fault that takes a
    // number needs one, and one that takes none refuses it. The address has to be a numeric IPv4
    // one. A range needs both ends, in order and as real dates, and the database and seed are
    // refused without it. A shift needs two valid times that differ.
    const char* refused[] = {
        "--terminal pendrake",
        "--terminal pendrake:1:2:3",
        "--terminal tc400:1",
        "--terminal pendrake:0",
        "--terminal pendrake:x",
        "--terminal pendrake:2147483648",
        "--terminal pendrake:1:65536",
        "--terminal pendrake:1:-1",
        "--terminal pendrake:1,stall",
        "--terminal pendrake:1,stall=-1",
        "--terminal pendrake:1,batch=0",
        "--terminal pendrake:1,refuse=1",
        "--terminal pendrake:1,slow",
        "--address localhost",
        "--address ::1",
        "--from 01.03.2025",
        "--to 01.03.2025",
        "--from 2025-03-01 --to 31.03.2025",
        "--from 31.03.2025 --to 01.03.2025",
        "--from 31.02.2025 --to 31.03.2025",
        "--database T.gdb",
        "--seed 3",
        "--from 01.03.2025 --to 31.03.2025 --shift 08:00",
        "--from 01.03.2025 --to 31.03.2025 --shift 08:00-08:00",
        "--from 01.03.2025 --to 31.03.2025 --shift 25:00-06:00",
        "--from 01.03.2025 --to 31.03.2025 --seed x",
        "--unknown",
        "extra",
    };
    for (const char* line : refused) {
        const auto parsed = parse(QString::fromLatin1(line));
        EXPECT_FALSE(parsed.error.isEmpty()) << line;
        // A mistake is reported as an error and does not turn into a request for help.
        EXPECT_FALSE(parsed.help) << line;
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"

#include <QtTest>

using Action = CommandLine::Action;

// Checks what the parser makes of an argument list and how the help text is laid out. QtTest runs
// parse() once for each row of parse_data(), while the help test compares helpText() with the
// entries of usage() from which its wording comes.
class CommandLineTest : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void helpKeepsEveryWordWithinATerminalsWidth();
};

// Each row streams its values in the order of the columns, and parse() fetches them by the names
// given here. Only rows that end in Refuse carry a message.
void CommandLineTest::parse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("refusal");
    // A full path, though the refusals below begin with the bare name: the directory must not show
    // up in them.
    const QString program = QStringLiteral("/usr/bin/Quillbeacon");
    QTest::newRow("none") << QStringList{program} << Action::Run << "";
    QTest::newRow("--help") << QStringList{program, "--help"} << Action::ShowHelp << "";
    QTest::newRow("-h") << QStringList{program, "-h"} << Action::ShowHelp << "";
    QTest::newRow("--version") << QStringList{program, "--version"} << Action::ShowVersion << "";
    // Mixes the accepted spellings: a value as the next word, a value after '=', two dashes
    // instead of one, and a flag between options that take values.
    QTest::newRow("Qt's, with values and flags")
        << QStringList{program,    "-platform", "offscreen",        "--style=fusion", "-reverse",
                       "-display", ":1",        "-qwindowgeometry", "100x100+0+0"}
        << Action::Run << "";
    // Each of Qt 6's own options as QApplication and its platforms take it out of the arguments.
    const QStringList qtWithValue{"-platform",      "-platformpluginpath",
                                  "-platformtheme", "-plugin",
                                  "-qmljsdebugger", "-qwindowgeometry",
                                  "-qwindowicon",   "-qwindowtitle",
                                  "-session",       "-style",
                                  "-stylesheet",    "-display",
                                  "-geometry",      "-name",
                                  "-title",         "-icon",
                                  "-visual"};
    // Two rows for each option: with a value it is accepted, and as the last word it is refused,
    // with the option quoted as it was typed.
    for (const QString &option : qtWithValue) {
        QTest::addRow("Qt's %s VALUE", qPrintable(option))
            << QStringList{program, option, "value"} << Action::Run << "";
        QTest::addRow("Qt's %s without its value", qPrintable(option))
            << QStringList{program, option} << Action::Refuse
            << "Quillbeacon: Missing value after '" + option + "'. Try 'Quillbeacon --help'.";
    }
    const QStringList qtFlags{"-reverse", "-widgetcount", "-testability",
                              "-sync",    "-nograb",      "-dograb"};
    // A flag must not swallow the word after it, so "value" is left over and refused as an
    // argument of its own.
    for (const QString &option : qtFlags) {
        QTest::addRow("Qt's %s", qPrintable(option))
            << QStringList{program, option} << Action::Run << "";
        QTest::addRow("Qt's %s takes no value", qPrintable(option))
            << QStringList{program, option, "value"} << Action::Refuse
            << "Quillbeacon: Unexpected argument 'value'. Try 'Quillbeacon --help'.";
    }
    // "xcb" belongs to -platform and is no stray argument, so --help still takes effect.
    QTest::newRow("Qt's beside --help")
        << QStringList{program, "-platform", "xcb", "--help"} << Action::ShowHelp << "";
    QTest::newRow("unknown option")
        << QStringList{program, "--verbose"} << Action::Refuse
        << "Quillbeacon: Unknown option 'verbose'. Try 'Quillbeacon --help'.";
    // A bad option wins over --help, even when it comes after it.
    QTest::newRow("unknown beside --help")
        << QStringList{program, "--help", "-x"} << Action::Refuse
        << "Quillbeacon: Unknown option 'x'. Try 'Quillbeacon --help'.";
    // Although -h is known, "-hv" is looked up whole as an option named "hv".
    QTest::newRow("single-dash letters are not split")
        << QStringList{program, "-hv"} << Action::Refuse
        << "Quillbeacon: Unknown option 'hv'. Try 'Quillbeacon --help'.";
    QTest::newRow("a file name")
        << QStringList{program, "notes.txt"} << Action::Refuse
        << "Quillbeacon: Unexpected argument 'notes.txt'. Try 'Quillbeacon --help'.";
    // Behind "--" even a known option is a plain argument, and plain arguments are refused.
    QTest::newRow("after --")
        << QStringList{program, "--", "--help"} << Action::Refuse
        << "Quillbeacon: Unexpected argument '--help'. Try 'Quillbeacon --help'.";
    QTest::newRow("Qt's option without its value")
        << QStringList{program, "-platform"} << Action::Refuse
        << "Quillbeacon: Missing value after '-platform'. Try 'Quillbeacon --help'.";
    QTest::newRow("a value for --help")
        << QStringList{program, "--help=all"} << Action::Refuse
        << "Quillbeacon: Unexpected value after '--help'. Try 'Quillbeacon --help'.";
}

// The refusal is compared in every row, so an accepted command line must also leave it empty.
void CommandLineTest::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(Action, action);
    QFETCH(QString, refusal);
    const CommandLine parsed = parseCommandLine(arguments);
    QCOMPARE(parsed.action, action);
    QCOMPARE(parsed.refusal, refusal);
}

// Short lines alone would not show that the wrapping kept the text, so the second half looks for
// each description, term and explanation in the joined help.
void CommandLineTest::helpKeepsEveryWordWithinATerminalsWidth()
{
    const QString help = helpText();
    for (const QString &line : help.split(u'\n'))
        QVERIFY2(line.size() <= 79, qPrintable(line));
    // simplified() turns each run of spaces and line breaks into one space, so "a\n    b" reads "a
    // b" and text matches wherever it was wrapped or indented. A word broken across lines would
    // not match.
    const QString flowing = help.simplified();
    const Usage &described = usage();
    QStringList texts = described.description;
    texts << described.qtOptions;
    for (const QList<UsageItem> &items :
         {described.options, described.environment, described.files})
        for (const UsageItem &item : items)
            texts << item.term + u' ' + item.text;
    for (const QString &text : texts)
        QVERIFY2(flowing.contains(text.simplified()), qPrintable(text));
}

QTEST_APPLESS_MAIN(CommandLineTest)
#include "CommandLineTest.moc"

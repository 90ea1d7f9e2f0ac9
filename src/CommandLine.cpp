// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"

#include "platform/text/Translations.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextBoundaryFinder>
#include <cstdio>

namespace {

// A bound for breaking between words only: a single word longer than this is kept whole and runs
// past it.
constexpr qsizetype HelpWidth = 79;
constexpr qsizetype TermWidth = 26; // the column where an item's text starts, after its term

// The options that QApplication and its platforms take for themselves, each as Qt reads it: with
// the word after it as its value, or alone. The X11 ones (-display to -sync) are Qt's too, and
// are taken whichever platform runs: what a platform does not use is left for it to ignore.
const QStringList QtOptionsWithValue{
    QStringLiteral("platform"),      QStringLiteral("platformpluginpath"),
    QStringLiteral("platformtheme"), QStringLiteral("plugin"),
    QStringLiteral("qmljsdebugger"), QStringLiteral("qwindowgeometry"),
    QStringLiteral("qwindowicon"),   QStringLiteral("qwindowtitle"),
    QStringLiteral("session"),       QStringLiteral("style"),
    QStringLiteral("stylesheet"),    QStringLiteral("display"),
    QStringLiteral("geometry"),      QStringLiteral("name"),
    QStringLiteral("title"),         QStringLiteral("icon"),
    QStringLiteral("visual"),
};
// Kept apart from the list above because a flag takes no word after it. Were "sync" declared with
// a value, "-sync --help" would swallow --help as that value and no help would appear.
const QStringList QtFlags{
    QStringLiteral("reverse"), QStringLiteral("widgetcount"), QStringLiteral("testability"),
    QStringLiteral("sync"),    QStringLiteral("nograb"),      QStringLiteral("dograb"),
};

// The columns that a terminal gives a text: two for each of the wide characters of Chinese,
// Japanese and Korean, one for any other.
qsizetype columnsOf(QStringView text)
{
    qsizetype columns = 0;
    for (const char32_t c : text.toUcs4()) {
        const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
                          (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                          (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                          (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
        columns += wide ? 2 : 1;
    }
    return columns;
}

// The pieces of a word between which a line may break: the word itself where it is written with
// spaces between words, the places that Unicode's line breaking allows in Chinese and Japanese.
QStringList piecesOf(const QString &word)
{
    if (columnsOf(word) == word.size())
        return {word};
    QStringList pieces;
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, word);
    qsizetype start = 0;
    for (qsizetype end = breaks.toNextBoundary(); end > 0; end = breaks.toNextBoundary()) {
        pieces << word.sliced(start, end - start);
        start = end;
    }
    if (start < word.size())
        pieces << word.sliced(start);
    return pieces;
}

// Appends text in lines of at most HelpWidth columns, each starting with `indent` spaces but the
// first, which continues `out` from where it is.
void appendWrapped(QString &out, const QString &text, qsizetype indent)
{
    qsizetype column = columnsOf(QStringView(out).sliced(out.lastIndexOf(u'\n') + 1));
    bool lineHasWord = column > indent;
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
        bool spaced = true; // before the word's first piece, not between its pieces
        for (const QString &piece : piecesOf(word)) {
            const qsizetype width = columnsOf(piece);
            if (lineHasWord && column + (spaced ? 1 : 0) + width > HelpWidth) {
                out += u'\n' + QString(indent, u' ');
                column = indent;
                lineHasWord = false;
            }
            if (lineHasWord && spaced) {
                out += u' ';
                ++column;
            } else if (column < indent) {
                out += QString(indent - column, u' ');
                column = indent;
            }
            out += piece;
            column += width;
            lineHasWord = true;
            spaced = false;
        }
    }
    out += u'\n';
}

// Terms stand two spaces in and their texts line up at TermWidth. "LC_ALL, LC_CTYPE, LANG" has 22
// characters: 2 + 22 + 2 is 26, so its text follows on the same line. "DBUS_SESSION_BUS_ADDRESS"
// has 24, which makes 28, so its text starts on the next line, padded from column 0.
void appendItems(QString &out, const QString &heading, const QList<UsageItem> &items)
{
    out += u'\n' + heading + QStringLiteral(":\n");
    for (const UsageItem &item : items) {
        out += QStringLiteral("  ") + item.term;
        if (2 + item.term.size() + 2 > TermWidth) // two spaces at least before the text
            out += u'\n';
        appendWrapped(out, item.text, TermWidth);
    }
}

} // namespace

Usage usage()
{
    return {
        QStringLiteral("Quillbeacon"),
        QCoreApplication::translate("CommandLine",
                                    "send short messages to the computers of a local network"),
        QStringLiteral("[-h | --help | --version] [Qt's options]"),
        {
            QCoreApplication::translate(
                "CommandLine",
                "Quillbeacon sends short text messages between the computers of one local "
                "network and shows those that arrive, in a window that lives in the tray. A "
                "message goes to one computer or, through 255.255.255.255, to all at once."),
            QCoreApplication::translate(
                "CommandLine",
                "Every running copy listens on UDP port 7 and answers each message with an "
                "exact copy of it, so that the sender learns that it arrived. Ports below 1024 "
                "are privileged: the program file needs the capability cap_net_bind_service, "
                "which the package gives it, as does the command sudo setcap "
                "cap_net_bind_service=+ep PROGRAM-FILE. Copying, rebuilding or chown drops it. "
                "Without it the program "
                "sends but does not receive, and its caption says so."),
        },
        {
            {QStringLiteral("-h, --help"),
             QCoreApplication::translate("CommandLine", "print a short usage and exit")},
            {QStringLiteral("--version"),
             QCoreApplication::translate("CommandLine", "print the version and exit")},
        },
        QCoreApplication::translate(
            "CommandLine", "Qt's own options, such as -platform NAME, -display DISPLAY or -style "
                           "STYLE, go to Qt. Any other argument is refused."),
        {
            {QStringLiteral("LC_ALL, LC_CTYPE, LANG"),
             QCoreApplication::translate("CommandLine",
                                         "the character set in which messages are sent and read")},
            {QStringLiteral("LANGUAGE, LC_ALL, LC_MESSAGES, LANG"),
             QCoreApplication::translate("CommandLine",
                                         "the language of the texts, the first of them that is "
                                         "set; English where the program has no catalog for it")},
            {QStringLiteral("DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM"),
             QCoreApplication::translate("CommandLine", "the desktop that shows the window")},
            {QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
             QCoreApplication::translate(
                 "CommandLine", "the session's bus: the desktop's notification service, which "
                                "tells of messages that arrive while the window is not looked at, "
                                "and the tray of some desktops")},
            {QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"),
             QCoreApplication::translate(
                 "CommandLine",
                 "the system bus, where the Avahi daemon answers: the computers of "
                 "the picker's \"local\" domain, and the announcement of this copy")},
            {QStringLiteral("HOME"),
             QCoreApplication::translate(
                 "CommandLine", "where the SMB client reads ~/.smb/smb.conf for the picker's "
                                "workgroups")},
            {QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"),
             QCoreApplication::translate(
                 "CommandLine", "1: screen readers can read the window even when the desktop has "
                                "not asked for it")},
        },
        {
            {QStringLiteral("iphist.dat"),
             QCoreApplication::translate(
                 "CommandLine", "written in the current directory when the program ends: the "
                                "addresses this computer had during the run, one a line. Nothing "
                                "else is kept.")},
            {QStringLiteral("~/.smb/smb.conf, /etc/samba/smb.conf"),
             QCoreApplication::translate(
                 "CommandLine", "read by the SMB client when the picker lists the workgroups")},
        },
    };
}

QString helpText()
{
    const Usage described = usage();
    //: The first line of --help; %1 is the program's name and its options.
    QString out = QCoreApplication::translate("CommandLine", "Usage: %1")
                      .arg(described.name + u' ' + described.synopsis) +
                  u'\n' +
                  //: The second line of --help: the program's name and what it does.
                  QCoreApplication::translate("CommandLine", "%1: %2.")
                      .arg(described.name, described.summary) +
                  u'\n';
    for (const QString &paragraph : described.description) {
        out += u'\n';
        appendWrapped(out, paragraph, 0);
    }
    appendItems(out, QCoreApplication::translate("CommandLine", "Options"), described.options);
    appendWrapped(out, described.qtOptions, 0);
    appendItems(out, QCoreApplication::translate("CommandLine", "Environment"),
                described.environment);
    appendItems(out, QCoreApplication::translate("CommandLine", "Files"), described.files);
    return out;
}

QString versionText()
{
    // The macro has to expand to a string literal, since it is joined with its neighbours at
    // compile time.
    return usage().name + QStringLiteral(" " QUILLBEACON_VERSION "\n");
}

CommandLine parseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    // -platform is one option, as Qt reads it, not -p -l -a ...
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    parser.addOptions({help, version});
    for (const QString &name : QtOptionsWithValue)
        parser.addOption(QCommandLineOption(name, QString(), QStringLiteral("value")));
    for (const QString &name : QtFlags)
        parser.addOption(QCommandLineOption(name));

    //: A refused command line: %1 is the program's name, %2 the reason.
    const QString refused =
        QCoreApplication::translate("CommandLine", "%1: %2 Try '%1 --help'.").arg(usage().name);
    if (!parser.parse(arguments))
        return {CommandLine::Action::Refuse, refused.arg(parser.errorText())};
    if (const QStringList positional = parser.positionalArguments(); !positional.isEmpty())
        return {CommandLine::Action::Refuse,
                refused.arg(QCoreApplication::translate("CommandLine", "Unexpected argument '%1'.")
                                .arg(positional.front()))};
    if (parser.isSet(help))
        return {CommandLine::Action::ShowHelp, {}};
    if (parser.isSet(version))
        return {CommandLine::Action::ShowVersion, {}};
    return {};
}

std::optional<int> answerCommandLine(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (parseCommandLine(arguments).action == CommandLine::Action::Run)
        return std::nullopt;
    // The answer is in the user's language; no display is needed for it.
    QCoreApplication application(argc, argv);
    installTranslations();
    const CommandLine commandLine = parseCommandLine(arguments);
    switch (commandLine.action) {
    case CommandLine::Action::Run:
        return std::nullopt;
    case CommandLine::Action::ShowHelp:
        std::fputs(helpText().toLocal8Bit().constData(), stdout);
        return 0;
    case CommandLine::Action::ShowVersion:
        std::fputs(versionText().toLocal8Bit().constData(), stdout);
        return 0;
    case CommandLine::Action::Refuse:
        break;
    }
    // An argument may hold anything, line breaks too: the message stays one line.
    QString line = commandLine.refusal;
    for (QChar &c : line)
        if (c.category() == QChar::Other_Control)
            c = u'?';
    std::fputs((line + u'\n').toLocal8Bit().constData(), stderr);
    return 2;
}

QString whereItRunsText(bool inTray)
{
    return inTray ? QCoreApplication::translate(
                        "CommandLine", "Quillbeacon runs in the tray: click its icon to show its "
                                       "window. To end it, close the window or press Ctrl+C here.")
                  : QCoreApplication::translate("CommandLine",
                                                "Quillbeacon runs in its window. To end it, close "
                                                "the window or press Ctrl+C here.");
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// What the program says about itself, kept in one place: `--help` prints it, and help2man makes
// the manual page from that when the program is installed.
struct UsageItem {
    QString term; // an option, an environment variable or a file
    QString text;
};

struct Usage {
    QString name;    // the program file's name
    QString summary; // what it does, in a few words
    QString synopsis;
    QStringList description; // paragraphs
    QList<UsageItem> options;
    QString qtOptions; // a paragraph on the options that are Qt's
    QList<UsageItem> environment;
    QList<UsageItem> files; // what it reads and writes while it runs
};

// In the user's language, as the installed catalogs have it.
Usage usage();

// The usage for a terminal, as `--help` prints it.
QString helpText();
QString versionText();

struct CommandLine {
    enum class Action { Run, ShowHelp, ShowVersion, Refuse };
    Action action = Action::Run;
    QString refusal; // one line for standard error, when refused
};

// Reads the arguments (the program's name first). Qt's own options are accepted and left in
// place for the application object, which takes them out.
CommandLine parseCommandLine(const QStringList &arguments);

// Answers --help and --version and refuses what is not an option of the program or of Qt. Gives
// the exit status when the program is to end at once, nothing when it is to run.
std::optional<int> answerCommandLine(int argc, char **argv);

// Said in the terminal that started the program, once it runs: where it went, and how to end it.
QString whereItRunsText(bool inTray);

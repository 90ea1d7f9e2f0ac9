// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/NotReceiving.h"

#include <QtTest>
#include <cerrno>

// Checks what the user is told when the program cannot receive on its port: a short tip with the
// system's reason, a caption, and a longer remedy with commands to copy. The remedy depends on the
// error number, and the program's path is quoted before it goes into a command. The last test
// hands quoted words to a real shell to show that they come through unchanged.
class NotReceivingTest : public QObject {
    Q_OBJECT
private slots:
    void tipNamesThePortAndTheReason_data();
    void tipNamesThePortAndTheReason();
    void remedy_data();
    void remedy();
    void quotedWordsReachTheShellUnchanged_data();
    void quotedWordsReachTheShellUnchanged();
};

void NotReceivingTest::tipNamesThePortAndTheReason_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("tip");
    QTest::newRow("held") << EADDRINUSE
                          << "Quillbeacon: not receiving (port 7: Address already in use)";
    QTest::newRow("not permitted")
        << EACCES << "Quillbeacon: not receiving (port 7: Permission denied)";
    // For a number without a text of its own the bare number is shown, not a phrase such as
    // "Unknown error".
    QTest::newRow("unknown to the C library")
        << 100000 << "Quillbeacon: not receiving (port 7: 100000)";
}

void NotReceivingTest::tipNamesThePortAndTheReason()
{
    QFETCH(int, error);
    QFETCH(QString, tip);
    const QString shown = notReceivingTip(QStringLiteral("Quillbeacon"), 7, error);
    QCOMPARE(shown, tip);
    // The longest row, for the held port, takes 59 characters, so a port of five digits would just
    // reach 63. Longer wording would not fit.
    QVERIFY(shown.size() <= 63); // what a tray's tip holds
    QCOMPARE(notReceivingCaption(QStringLiteral("Quillbeacon")), "Quillbeacon (not receiving)");
}

void NotReceivingTest::remedy_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("programFile");
    QTest::addColumn<QStringList>("told");
    // The line break in front, and the one that ends each expected command, require the command to
    // stand on a line of its own, ready to copy.
    const QString setcap = QStringLiteral("\r\nsudo setcap cap_net_bind_service=+ep ");
    // Once the port is the program's, the firewall is what stands in the way.
    const QStringList firewalls{"\r\nsudo ufw allow Quillbeacon\r\n",
                                "\r\nsudo firewall-cmd --permanent --add-service=quillbeacon\r\n"
                                "sudo firewall-cmd --reload"};
    QTest::newRow("not permitted")
        << EACCES << "/home/ann/build/Quillbeacon"
        << QStringList{setcap + "/home/ann/build/Quillbeacon\r\n", "quillbeacon package"} +
               firewalls;
    // EPERM is answered in the same way as EACCES.
    QTest::newRow("not permitted, as EPERM")
        << EPERM << "/usr/bin/Quillbeacon"
        << QStringList{setcap + "/usr/bin/Quillbeacon\r\n", "quillbeacon package"};
    // A single quote cannot stand inside single quotes, so the quoting closes, adds an escaped
    // quote and opens again: it's becomes 'it'\''s'.
    QTest::newRow("not permitted, a path with a space and a quote")
        << EACCES << "/home/ann/My Programs/it's/Quillbeacon"
        << QStringList{setcap + "'/home/ann/My Programs/it'\\''s/Quillbeacon'\r\n"};
    QTest::newRow("held") << EADDRINUSE << "/usr/bin/Quillbeacon"
                          << QStringList{"Another program", "holds UDP port 7",
                                         "sudo ss -ulpn 'sport = :7'"};
    // An empty list means that no remedy at all is expected.
    QTest::newRow("nothing a user can mend") << ENOMEM << "/usr/bin/Quillbeacon" << QStringList{};
}

void NotReceivingTest::remedy()
{
    QFETCH(int, error);
    QFETCH(QString, programFile);
    QFETCH(QStringList, told);
    const QString remedy = notReceivingRemedy(7, error, programFile);
    // Checked in both directions: with an empty list the loop below compares nothing, so any text
    // would pass without this.
    QCOMPARE(remedy.isEmpty(), told.isEmpty());
    for (const QString &part : told)
        QVERIFY2(remedy.contains(part), qPrintable(remedy));
}

void NotReceivingTest::quotedWordsReachTheShellUnchanged_data()
{
    QTest::addColumn<QString>("word");
    QTest::newRow("plain") << "/usr/bin/Quillbeacon";
    QTest::newRow("space") << "/opt/my programs/Quillbeacon";
    QTest::newRow("quotes") << "/tmp/it's \"here\"";
    // Quoting alone keeps the shell from running the commands and expanding the variable, the
    // tilde and the star.
    QTest::newRow("expansions") << "/tmp/$(rm -rf ~)/`id`/$HOME/*";
    QTest::newRow("line break") << "/tmp/a\nb";
    QTest::newRow("empty") << "";
}

void NotReceivingTest::quotedWordsReachTheShellUnchanged()
{
    QFETCH(QString, word);
    QProcess shell;
    // printf %s adds no line break, so the output is the word exactly. It also repeats its format
    // for further arguments: a path split at its space would come out joined, without the space.
    shell.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"), QStringLiteral("printf %s ") + shellQuoted(word)});
    QVERIFY(shell.waitForFinished(5000));
    QCOMPARE(QString::fromUtf8(shell.readAllStandardOutput()), word);
}

// There is no application object here; waitForFinished blocks until the shell is done, so no event
// loop is needed.
QTEST_APPLESS_MAIN(NotReceivingTest)
#include "NotReceivingTest.moc"

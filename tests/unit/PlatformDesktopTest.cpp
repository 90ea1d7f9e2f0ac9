// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/Dialogs.h"

#include <QtTest>

// Checks two small text rules for dialogs: how a program's file name becomes a title, and when an
// error message gets a closing full stop. Both functions take a string and return one, so no
// window is opened.
class PlatformDesktopTest : public QObject {
    Q_OBJECT
private slots:
    void applicationTitle_data();
    void applicationTitle();
    void errorBoxText_data();
    void errorBoxText();
};

void PlatformDesktopTest::applicationTitle_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("title");
    QTest::newRow("plain") << "Quillbeacon"
                           << "Quillbeacon";
    // The first letter keeps its case and the rest come out in lower case.
    QTest::newRow("upper case") << "QUILLBEACON.BIN"
                                << "Quillbeacon";
    // The cut is at the first stop, not the last, which would leave "quill.beacon".
    QTest::newRow("first stop") << "quill.beacon.x"
                                << "quill";
}

void PlatformDesktopTest::applicationTitle()
{
    QFETCH(QString, file);
    QFETCH(QString, title);
    QCOMPARE(::applicationTitle(file), title);
}

void PlatformDesktopTest::errorBoxText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "in use"
                            << "in use.";
    QTest::newRow("full stop") << "in use."
                               << "in use.";
    QTest::newRow("below the stop") << "in use!"
                                    << "in use!";
    // A Chinese character counts as a letter here, and the stop added is the ASCII one.
    QTest::newRow("Chinese") << QString::fromUtf8("啟動失敗") << QString::fromUtf8("啟動失敗.");
    QTest::newRow("translated, with its own full stop")
        << QString::fromUtf8("ポートは既に使用中です。")
        << QString::fromUtf8("ポートは既に使用中です。");
    // The full-width question mark is a different character from the ASCII one and must be
    // recognized as an ending too.
    QTest::newRow("translated, with its own question mark")
        << QString::fromUtf8("找不到？") << QString::fromUtf8("找不到？");
    // An empty message stays empty; there is no last character to look at, and a lone stop would
    // be wrong.
    QTest::newRow("empty") << ""
                           << "";
}

void PlatformDesktopTest::errorBoxText()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(::errorBoxText(message), shown);
}

QTEST_GUILESS_MAIN(PlatformDesktopTest)
#include "PlatformDesktopTest.moc"

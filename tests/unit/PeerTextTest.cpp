// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/PeerText.h"

#include "platform/text/LocaleCodec.h"

#include <QtTest>

// What the screen shows of a peer's bytes: characters that would reorder or hide the text around
// them are marks, everything else is as written.
class PeerTextTest : public QObject {
    Q_OBJECT
private slots:
    void shown_data();
    void shown();
};

// Each row gives a character set, the raw body bytes in it and the text to be shown. Sizes are
// passed only where a zero byte would otherwise end the literal.
void PeerTextTest::shown_data()
{
    QTest::addColumn<QByteArray>("charset");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("text");
    const QByteArray utf8("UTF-8");
    // Left in place, the override would display "gpj.exe" backwards as "exe.jpg", so a program
    // would look like a picture.
    QTest::newRow("a file name reversed by an override")
        << utf8 << QByteArray("user \u202Egpj.exe\u202C")
        << QStringLiteral("user <U+202E>gpj.exe<U+202C>");
    QTest::newRow("every embedding, override and isolate")
        << utf8 << QByteArray("\u202A\u202B\u202C\u202D\u202E|\u2066\u2067\u2068\u2069")
        << QStringLiteral("<U+202A><U+202B><U+202C><U+202D><U+202E>|<U+2066><U+2067><U+2068>"
                          "<U+2069>");
    QTest::newRow("a terminal's escape and bell") << utf8 << QByteArray("\x1b[2J\x1b]0;x\x07ok")
                                                  << QStringLiteral("\u241B[2J\u241B]0;x\u2407ok");
    // The picture is at U+2400 plus the code, so 0x0b becomes U+240B. DEL does not follow that sum
    // and has U+2421.
    QTest::newRow("C0 controls, DEL") << utf8 << QByteArray("\x01\x08\x0b\x0c\x1f\x7f")
                                      << QStringLiteral("\u2401\u2408\u240B\u240C\u241F\u2421");
    QTest::newRow("line breaks and tab stay")
        << utf8 << QByteArray("a\tb\r\nc\rd\ne") << QStringLiteral("a\tb\r\nc\rd\ne");
    // These have no pictures and are spelled out by number. The literal is split before "1m"
    // because the hex escape would otherwise take the 1 as another digit.
    QTest::newRow("C1 controls in UTF-8") << utf8
                                          << QByteArray("\xc2\x80\xc2\x85\xc2\x9b"
                                                        "1m\xc2\x9f")
                                          << QStringLiteral("<U+0080><U+0085><U+009B>1m<U+009F>");
    // The check works on decoded characters: a byte that BIG5 leaves as U+0080 is marked just like
    // the two-byte form in UTF-8.
    QTest::newRow("a stray 0x80 under BIG5") << QByteArray("BIG5")
                                             << QByteArray("a\x80"
                                                           "b")
                                             << QStringLiteral("a<U+0080>b");
    // The right-to-left mark U+200F stays, unlike the embeddings and overrides.
    QTest::newRow("right-to-left letters and marks read as they are")
        << utf8 << QByteArray("\u05e9\u05dc\u05d5\u05dd \u0645\u0631\u062d\u0628\u0627\u200f 12")
        << QStringLiteral("\u05e9\u05dc\u05d5\u05dd \u0645\u0631\u062d\u0628\u0627\u200f 12");
    // A peer may type the marks itself and they are not escaped, so a mark on the screen does not
    // prove that a control character was sent.
    QTest::newRow("the marks themselves are text")
        << utf8 << QByteArray("\u2421 <U+202E>") << QStringLiteral("\u2421 <U+202E>");
    // Everything after the zero is dropped, so the override there leaves no mark either.
    QTest::newRow("a zero byte still ends the body")
        << utf8 << QByteArray("a\x1b", 2) + QByteArray("\0\u202E", 4) << QStringLiteral("a\u241B");
}

void PeerTextTest::shown()
{
    QFETCH(QByteArray, charset);
    QFETCH(QByteArray, body);
    QFETCH(QString, text);
    LocaleCodec codec(charset.constData());
    // peerText takes a whole datagram, so a priority digit is put in front. Both digits must give
    // the same text, and neither may show up in it.
    QCOMPARE(peerText(codec, "1" + body), text);
    QCOMPARE(peerText(codec, "0" + body), text);
}

QTEST_APPLESS_MAIN(PeerTextTest)
#include "PeerTextTest.moc"

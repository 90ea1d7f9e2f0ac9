// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text/LocaleCodec.h"

#include <QtTest>

// Checks text conversion between a locale's character set and Qt strings, in both directions. Each
// _data method fills a table, and the method it is named after runs once for each row with a fresh
// LocaleCodec, so no state passes between rows. Decoding always yields text, with replacement
// characters for what cannot be read; encoding yields either the bytes or the code points that
// prevented it.
class PlatformTextTest : public QObject {
    Q_OBJECT
private slots:
    void localeText_data();
    void localeText();
    void localeBytes_data();
    void localeBytes();
};

void PlatformTextTest::localeText_data()
{
    QTest::addColumn<QByteArray>("charset");
    QTest::addColumn<QByteArray>("fallback"); // empty: none
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    const QString replacement(QChar::ReplacementCharacter);
    const QByteArray none;
    QTest::newRow("UTF-8") << QByteArray("UTF-8") << none << QByteArray("h\xc3\xa9 \xe4\xb8\xad")
                           << QString::fromUtf8("hé 中");
    // The literal is split because a hex escape takes every hex digit that follows: "\xffb" would
    // be one escape.
    QTest::newRow("UTF-8, invalid byte inside") << QByteArray("UTF-8") << none
                                                << QByteArray("a\xff"
                                                              "b")
                                                << "a" + replacement + "b";
    // The two bytes left of a three-byte character give one replacement each, not one for the
    // pair.
    QTest::newRow("UTF-8, sequence cut at the end")
        << QByteArray("UTF-8") << none << QByteArray("a\xe4\xb8")
        << "a" + replacement + replacement;
    QTest::newRow("UTF-8, beyond the BMP")
        << QByteArray("UTF-8") << none << QByteArray("\xf0\x9f\x98\x80") << QString::fromUtf8("😀");
    QTest::newRow("Big5") << QByteArray("BIG5") << none << QByteArray("\xa4\xa4")
                          << QString::fromUtf8("中");
    QTest::newRow("Latin-1") << QByteArray("ISO-8859-1") << none << QByteArray("\xe9") << "é";
    QTest::newRow("ASCII, high bytes") << QByteArray("ANSI_X3.4-1968") << none
                                       << QByteArray("\x80\xff") << replacement + replacement;
    QTest::newRow("empty") << QByteArray("UTF-8") << none << QByteArray() << QString();
    // What is not valid in the locale's set is read in the fallback, if it is valid there.
    QTest::newRow("UTF-8 locale, Big5 body")
        << QByteArray("UTF-8") << QByteArray("CP950") << QByteArray("\xa4\xa4\xa4\xe5")
        << QString::fromUtf8("中文");
    // The same two bytes are 矇 in the Big5 locale row below: the locale's own set wins whenever
    // the bytes are valid in it.
    QTest::newRow("UTF-8 locale, valid UTF-8 that Big5 would read too")
        << QByteArray("UTF-8") << QByteArray("CP950") << QByteArray("\xc3\xa9") << "é";
    // 0x81 is unassigned in CP1252, so the fallback is refused for the whole text; the valid c3 a9
    // stays "é" and does not become "Ã©".
    QTest::newRow("UTF-8 locale, invalid in both: replaced as UTF-8")
        << QByteArray("UTF-8") << QByteArray("CP1252") << QByteArray("\xc3\xa9\x81")
        << "é" + replacement;
    QTest::newRow("Big5 locale, UTF-8 body")
        << QByteArray("BIG5") << QByteArray("UTF-8") << QByteArray("\xe8\xac\x9d\xe4\xbd\xa0")
        << QString::fromUtf8("謝你");
    QTest::newRow("Big5 locale, valid Big5 that UTF-8 would read too")
        << QByteArray("BIG5") << QByteArray("UTF-8") << QByteArray("\xc3\xa9")
        << QString::fromUtf8("矇");
    QTest::newRow("Big5 locale, invalid in both: replaced as Big5")
        << QByteArray("BIG5") << QByteArray("UTF-8") << QByteArray("\xa4\xa4\xff")
        << QString::fromUtf8("中") + replacement;
}

void PlatformTextTest::localeText()
{
    QFETCH(QByteArray, charset);
    QFETCH(QByteArray, fallback);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    // An empty array's constData() points to an empty string, not null, so a row without a
    // fallback has to be turned into nullptr here.
    LocaleCodec codec(charset.constData(), fallback.isEmpty() ? nullptr : fallback.constData());
    QCOMPARE(codec.toText(bytes), text);
}

// A row expects bytes or unsendable code points, never both: one character that cannot be encoded
// leaves no bytes at all.
void PlatformTextTest::localeBytes_data()
{
    QTest::addColumn<QByteArray>("charset");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // Holds whole code points, not UTF-16 units, so 😀 is one item though it takes two QChars.
    QTest::addColumn<QList<char32_t>>("unsendable");
    QTest::newRow("UTF-8") << QByteArray("UTF-8") << QString::fromUtf8("a中😀")
                           << QByteArray("a\xe4\xb8\xad\xf0\x9f\x98\x80") << QList<char32_t>();
    QTest::newRow("Big5") << QByteArray("BIG5") << QString::fromUtf8("中x")
                          << QByteArray("\xa4\xa4x") << QList<char32_t>();
    QTest::newRow("GB18030 carries everything")
        << QByteArray("GB18030") << QString::fromUtf8("这😀é")
        << QByteArray("\xd5\xe2\x94\x39\xfc\x36\xa8\xa6") << QList<char32_t>();
    // "é" and "." would fit, yet bytes stay empty; 中 occurs twice but is listed once, where it
    // first appeared.
    QTest::newRow("not in Latin-1, each once")
        << QByteArray("ISO-8859-1") << QString::fromUtf8("é中😀.中") << QByteArray()
        << QList<char32_t>{U'中', U'😀'};
    // Dropped silently, the character would leave a plausible "x"; the row demands that the loss
    // is reported.
    QTest::newRow("a tag character, which iconv drops")
        << QByteArray("ISO-8859-1") << "x" + QString::fromUcs4(U"\U000E0041") << QByteArray()
        << QList<char32_t>{U'\U000E0041'};
    // The low surrogate comes first and "x" stands between, so the two cannot combine into a valid
    // pair.
    QTest::newRow("lone surrogates")
        << QByteArray("UTF-8") << QString(QChar(0xdc00)) + "x" + QChar(0xd800) << QByteArray()
        << QList<char32_t>{0xdc00, 0xd800};
}

void PlatformTextTest::localeBytes()
{
    QFETCH(QByteArray, charset);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(QList<char32_t>, unsendable);
    LocaleCodec codec(charset.constData());
    const LocaleCodec::Encoded encoded = codec.toBytes(text);
    QCOMPARE(encoded.unsendable, unsendable);
    QCOMPARE(encoded.bytes, bytes);
}

QTEST_GUILESS_MAIN(PlatformTextTest)
#include "PlatformTextTest.moc"

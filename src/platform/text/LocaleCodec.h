// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>
#include <iconv.h>

// The code page in which older computers of a language's users write text, as iconv names it,
// or nullptr where that language has none. localeName: language[_territory][.charset][@modifier].
const char *legacyCodePage(QByteArrayView localeName);

// Converts between text and the bytes of the locale's character set (LC_CTYPE). Peers send
// bytes; they are only ever converted for display, never on the wire.
class LocaleCodec {
public:
    // The current locale's character set. What is not valid in it is read in a fallback: the
    // language's legacy code page in a UTF-8 locale, UTF-8 in any other.
    LocaleCodec();
    explicit LocaleCodec(const char *charset, const char *fallback = nullptr);
    ~LocaleCodec();
    LocaleCodec(const LocaleCodec &) = delete;
    LocaleCodec &operator=(const LocaleCodec &) = delete;

    // The character set's name as the C library gives it ("ASCII" for the C locale's).
    const QString &charsetName() const { return charsetName_; }

    // Bytes valid in the character set are read in it and in nothing else. Otherwise, if they
    // are valid in the fallback, they are read in that; if not, in the character set with U+FFFD
    // for each byte that is invalid there.
    QString toText(QByteArrayView bytes);

    struct Encoded {
        QByteArray bytes;
        // The characters that the set cannot carry, each once, in order of first appearance;
        // when there are any, `bytes` is empty.
        QList<char32_t> unsendable;
    };
    Encoded toBytes(QStringView text);

private:
    QList<char32_t> lostInRoundTrip(QStringView text);

    iconv_t toText_;
    iconv_t fallbackToText_;
    iconv_t toBytes_;
    QString charsetName_;
};

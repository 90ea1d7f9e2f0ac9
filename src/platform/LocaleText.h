#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <iconv.h>

// Converts between text and the bytes of the locale's character set (LC_CTYPE). Peers send
// bytes; they are only ever converted for display, never on the wire.
class LocaleCodec {
public:
    LocaleCodec(); // the current locale's character set
    explicit LocaleCodec(const char *charset);
    ~LocaleCodec();
    LocaleCodec(const LocaleCodec &) = delete;
    LocaleCodec &operator=(const LocaleCodec &) = delete;

    // A sequence that is invalid in the character set becomes U+FFFD, one per byte.
    QString toText(QByteArrayView bytes);
    // A character the character set cannot hold becomes '?'.
    QByteArray toBytes(QStringView text);

private:
    iconv_t toText_;
    iconv_t toBytes_;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#include "DnsName.h"

#include <QByteArray>

namespace {

// Undoes DNS escapes byte by byte and decodes UTF-8 only at the end, since one character may be
// spread over several escapes; both public functions share this pass and differ in whether escaped
// dots and backslashes stay escaped.
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

QString unescaped(QByteArrayView escaped, bool keepSeparators)
{
    QByteArray bytes;
    bytes.reserve(escaped.size());
    for (qsizetype i = 0; i < escaped.size(); ++i) {
        const char c = escaped[i];
        // A lone backslash at the very end has nothing to escape and is kept as it is.
        if (c != '\\' || i + 1 == escaped.size()) {
            bytes += c;
            continue;
        }
        if (i + 3 < escaped.size() && isDigit(escaped[i + 1]) && isDigit(escaped[i + 2]) &&
            isDigit(escaped[i + 3])) {
            const int value =
                (escaped[i + 1] - '0') * 100 + (escaped[i + 2] - '0') * 10 + (escaped[i + 3] - '0');
            // A larger number is no byte: "\300" falls through to the single-character case and
            // gives "300".
            if (value <= 255) {
                const char byte = char(value);
                // The numeric form counts too: "\046" becomes "\." here, not a bare dot.
                if (keepSeparators && (byte == '.' || byte == '\\'))
                    bytes += '\\';
                bytes += byte;
                i += 3;
                continue;
            }
        }
        const char next = escaped[i + 1];
        if (keepSeparators && (next == '.' || next == '\\'))
            bytes += '\\';
        bytes += next;
        ++i;
    }
    return QString::fromUtf8(bytes);
}

} // namespace

QString unescapedDnsName(QByteArrayView escaped)
{
    return unescaped(escaped, true);
}

QString unescapedDnsLabel(QByteArrayView escaped)
{
    return unescaped(escaped, false);
}

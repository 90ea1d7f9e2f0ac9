// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>

// Avahi gives host and domain names in the escaped form of DNS labels: a byte that is not
// printable ASCII as "\DDD" (decimal), a dot or backslash inside a label as "\." or "\\". A
// computer called "Büro-Rechner" arrives as "B\195\188ro-Rechner". This is the name as its user
// reads it: the escapes undone and the bytes read as UTF-8. Within a name the escapes of a dot
// and of a backslash stay, so that the text still says where each label ends, and Avahi, given
// it back, finds the same name; `label` undoes those too, for one label alone (an instance name).
QString unescapedDnsName(QByteArrayView escaped);
QString unescapedDnsLabel(QByteArrayView escaped);

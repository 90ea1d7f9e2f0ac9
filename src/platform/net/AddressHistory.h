// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The addresses this machine used during the run: the one in use whenever it went off line, and
// the one in use at the end.
class AddressHistory {
public:
    static constexpr int MaxEntries = 25;

    // Called with the current address at every refresh ("" or loopback when off line).
    void observe(const QString &current);
    // The history as it is written at exit, oldest first.
    QStringList entriesAtExit() const;

    static bool isOnline(const QString &address);

private:
    static void record(QStringList &entries, const QString &address);

    QStringList entries_;
    QString previous_;
};

// The text of the history file: one address a line, each ended by CR LF.
QByteArray historyFileText(const QStringList &entries);

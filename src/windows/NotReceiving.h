// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QString>
#include <cstdint>

// What the program shows while its listener could not bind its port, or stopped: nothing binds
// it again, so this lasts until the program ends. `error` is the errno value of the failure.

// "Quillbeacon" becomes "Quillbeacon (not receiving)".
QString notReceivingCaption(const QString &caption);
// "Quillbeacon" becomes "Quillbeacon: not receiving (port 7: Permission denied)".
QString notReceivingTip(const QString &tip, std::uint16_t port, int error);
// The window's own line: "Not receiving: port 7: Permission denied".
QString notReceivingLine(std::uint16_t port, int error);
// The error box's text when the listener stopped after it had started: "Stopped receiving on port
// 7: Invalid argument. ..."
QString stoppedReceivingText(std::uint16_t port, int error);
// The icon with a mark that says it does not receive, drawn into each of its sizes: a red disc
// with a white bar in its lower right quarter, where trays and taskbars leave the picture whole.
QIcon notReceivingIcon(const QIcon &icon);

// The error box's second paragraph: how to mend it, for the failures a user can mend; empty for
// the others. `programFile` is the running program's file, as the system resolved it.
QString notReceivingRemedy(std::uint16_t port, int error, const QString &programFile);

// What to do when messages from other computers do not arrive although the port is taken, or a
// send gets no acknowledgement: a firewall, on this computer or the other, drops them. The
// package installs a description of the port for ufw and for firewalld; each is allowed with one
// command, which this names.
QString firewallRemedy();

// A word as a POSIX shell reads it back: quoted unless it is plain.
QString shellQuoted(const QString &word);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>

// The program's diagnostics, a category for each room of platform/ (the windows and the model
// log into the room they rest on). Their debug lines are off unless asked for, as in
// QT_LOGGING_RULES="quillbeacon.*.debug=true"; their warnings are the lines the program writes
// to standard error for the user, and are on.
Q_DECLARE_LOGGING_CATEGORY(lcNet)
Q_DECLARE_LOGGING_CATEGORY(lcLan)
Q_DECLARE_LOGGING_CATEGORY(lcBus)
Q_DECLARE_LOGGING_CATEGORY(lcDesktop)

// Writes the program's warnings as the plain lines they always were, without their category;
// its debug lines and Qt's own messages keep theirs, in Qt's format (QT_MESSAGE_PATTERN).
void writeLogMessage(QtMsgType type, const QMessageLogContext &context, const QString &message);

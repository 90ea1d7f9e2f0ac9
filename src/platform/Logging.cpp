// SPDX-License-Identifier: GPL-3.0-or-later
#include "Logging.h"

#include <cstdio>
#include <string_view>

// Sets up four log categories that stay quiet below warning level unless rules enable more, and
// formats each message passed in as a line on standard error.
Q_LOGGING_CATEGORY(lcNet, "quillbeacon.net", QtWarningMsg)
Q_LOGGING_CATEGORY(lcLan, "quillbeacon.lan", QtWarningMsg)
Q_LOGGING_CATEGORY(lcBus, "quillbeacon.bus", QtWarningMsg)
Q_LOGGING_CATEGORY(lcDesktop, "quillbeacon.desktop", QtWarningMsg)

void writeLogMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The null test must come first, since a string_view cannot be built from a null pointer.
    const bool ownWarning = type == QtWarningMsg && context.category &&
                            std::string_view(context.category).starts_with("quillbeacon.");
    // Qt leaves out the category named "default".
    const QMessageLogContext shown(context.file, context.line, context.function,
                                   ownWarning ? "default" : context.category);
    std::fprintf(stderr, "%s\n", qFormatLogMessage(type, shown, message).toLocal8Bit().constData());
    // Qt aborts once a handler returns from a fatal message, so the line must be out by then.
    std::fflush(stderr);
}

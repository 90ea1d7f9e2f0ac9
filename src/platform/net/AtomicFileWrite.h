// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/SystemError.h"

#include <QByteArray>
#include <QString>

// Writes a temporary file beside `path` and renames it over `path`, so that a symbolic link there
// is replaced rather than followed and a failed write leaves the old file whole. The new contents
// are synced to the disk before the rename, and the directory after it.
SystemError writeFileReplacing(const QString &path, const QByteArray &contents);

// SPDX-License-Identifier: GPL-3.0-or-later
#include "AtomicFileWrite.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

bool writeAll(int fd, const QByteArray &contents)
{
    qsizetype written = 0;
    while (written < contents.size()) {
        const ssize_t n = ::write(fd, contents.constData() + written,
                                  static_cast<std::size_t>(contents.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        written += n;
    }
    return true;
}

// The rename itself lasts once the directory is on the disk. Best effort: the file is whole
// either way, and only a power loss right now could bring back the old one.
void syncDirectory(const QByteArray &directory)
{
    const int fd = ::open(directory.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

SystemError writeFileReplacing(const QString &path, const QByteArray &contents)
{
    const auto failure = [&path](int error) -> SystemError {
        return {error, QStringLiteral("Could not write ") + path + QStringLiteral(". ") +
                           SystemError::systemText(error) + u'.'};
    };
    const QFileInfo target(path);
    const QByteArray finalPath = QFile::encodeName(target.filePath());
    const QByteArray stem = QFile::encodeName(target.path()) + '/' +
                            QFile::encodeName(target.fileName()) + '.' +
                            QByteArray::number(::getpid()) + '.';

    QByteArray temporaryPath;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        temporaryPath = stem + QByteArray::number(attempt);
        // A new file of our own: never written through a link or into a file already there.
        fd = ::open(temporaryPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    0666);
        if (fd < 0 && (errno != EEXIST || attempt == 99))
            return failure(errno);
    }

    // On the disk before the rename: otherwise a power loss soon after may leave the new name
    // on an empty file, and the old contents gone. A file system that cannot sync says EINVAL.
    bool complete = writeAll(fd, contents) && (::fsync(fd) == 0 || errno == EINVAL);
    int error = complete ? 0 : errno;
    if (::close(fd) != 0 && complete) {
        complete = false;
        error = errno;
    }
    if (complete && ::rename(temporaryPath.constData(), finalPath.constData()) == 0) {
        syncDirectory(QFile::encodeName(target.path()));
        return {};
    }
    if (complete)
        error = errno;
    ::unlink(temporaryPath.constData());
    return failure(error);
}

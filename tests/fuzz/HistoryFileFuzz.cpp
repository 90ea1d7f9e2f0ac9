// SPDX-License-Identifier: GPL-3.0-or-later
// The address history and the file it is written to at exit.
//
// Input: the first byte says what stands at the file's path before writing; each byte after it
// is one refresh of the current address (see `nextAddress`).

#include "FuzzCheck.h"
#include "platform/net/AddressHistory.h"
#include "platform/net/AtomicFileWrite.h"

#include <QByteArray>
#include <QDir>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class AtPath { Nothing, OldFile, LinkToOtherFile, DanglingLink, Directory, Count };

const QByteArray OtherContents = "not ours\r\n";

// One refresh from one byte: its top three bits pick off line, 127.0.0.1, other loopback, one of a
// few addresses (so that the same one comes back) or text of any shape; the low five bits give
// the address's number or the length of the text, which the next bytes hold.
QString nextAddress(const std::uint8_t *&data, const std::uint8_t *end)
{
    const unsigned kind = *data >> 5, low = *data & 31u;
    ++data;
    switch (kind) {
    case 0:
        return QString();
    case 1:
        return QStringLiteral("127.0.0.1");
    case 2:
        return QStringLiteral("127.%1.0.1").arg(low);
    case 3:
    case 4:
    case 5:
        return QStringLiteral("10.0.0.%1").arg(low);
    case 6:
        return QStringLiteral("192.168.%1.1").arg(low);
    default: {
        const auto length = std::min<std::ptrdiff_t>(low, end - data);
        const QString text = QString::fromLatin1(reinterpret_cast<const char *>(data), length);
        data += length;
        return text;
    }
    }
}

QByteArray readFile(const QByteArray &path)
{
    QByteArray contents;
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    FUZZ_CHECK(fd >= 0);
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
        FUZZ_CHECK(n > 0 || errno == EINTR);
        if (n > 0)
            contents.append(buffer, n);
    }
    ::close(fd);
    return contents;
}

void writeNew(const QByteArray &path, const QByteArray &contents)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    FUZZ_CHECK(fd >= 0);
    FUZZ_CHECK(::write(fd, contents.constData(), std::size_t(contents.size())) == contents.size());
    ::close(fd);
}

// A directory of our own for the whole run, removed at exit.
struct ScratchDirectory {
    QByteArray path;
    QByteArray file;  // the history file
    QByteArray other; // a file that a link at `file` points to

    ScratchDirectory()
    {
        const QByteArray tmp = qEnvironmentVariableIsEmpty("TMPDIR") ? "/tmp" : qgetenv("TMPDIR");
        path = tmp + "/history-fuzz.XXXXXX";
        FUZZ_CHECK(::mkdtemp(path.data()));
        file = path + "/iphist.dat";
        other = path + "/other";
    }
    ~ScratchDirectory()
    {
        clear();
        ::unlink(other.constData());
        ::rmdir(path.constData());
    }
    void clear() const
    {
        ::unlink(file.constData());
        ::rmdir(file.constData());
    }
};

void checkWrite(AtPath atPath, const QByteArray &contents)
{
    static const ScratchDirectory scratch;
    const QString directory = QFile::decodeName(scratch.path);
    const QString path = QFile::decodeName(scratch.file);
    const QByteArray &file = scratch.file, &other = scratch.other;

    scratch.clear();
    writeNew(other, OtherContents);
    switch (atPath) {
    case AtPath::OldFile:
        writeNew(file, "10.9.9.9\r\n10.9.9.8\r\n10.9.9.7\r\n");
        break;
    case AtPath::LinkToOtherFile:
        FUZZ_CHECK(::symlink("other", file.constData()) == 0);
        break;
    case AtPath::DanglingLink:
        FUZZ_CHECK(::symlink("nowhere", file.constData()) == 0);
        break;
    case AtPath::Directory:
        FUZZ_CHECK(::mkdir(file.constData(), 0777) == 0);
        break;
    case AtPath::Nothing:
    case AtPath::Count:
        break;
    }

    const QString error = writeFileReplacing(path, contents).text();
    struct stat status {};
    FUZZ_CHECK(::lstat(file.constData(), &status) == 0);
    if (atPath == AtPath::Directory) {
        // Nothing can replace a directory; the write says so.
        FUZZ_CHECK(!error.isEmpty());
        FUZZ_CHECK(S_ISDIR(status.st_mode));
    } else {
        FUZZ_CHECK(error.isEmpty());
        FUZZ_CHECK(S_ISREG(status.st_mode)); // a link is replaced, not followed
        FUZZ_CHECK(readFile(file) == contents);
    }
    FUZZ_CHECK(readFile(other) == OtherContents);
    // No temporary file is left behind, whether the write worked or not.
    const QSet<QString> expected{QStringLiteral("iphist.dat"), QStringLiteral("other")};
    const QStringList names = QDir(directory).entryList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                        QDir::Hidden | QDir::System);
    FUZZ_CHECK(QSet<QString>(names.begin(), names.end()) == expected);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const auto atPath = AtPath(data[0] % unsigned(AtPath::Count));
    const std::uint8_t *const end = data + size;
    const std::uint8_t *next = data + 1;

    AddressHistory history;
    QSet<QString> observed;
    QString last;
    QStringList entries;
    while (next < end) {
        last = nextAddress(next, end);
        observed.insert(last);
        history.observe(last);

        entries = history.entriesAtExit();
        FUZZ_CHECK(entries.size() <= AddressHistory::MaxEntries);
        for (qsizetype i = 0; i < entries.size(); ++i) {
            FUZZ_CHECK(!entries[i].isEmpty() && entries[i] != QLatin1String("127.0.0.1"));
            FUZZ_CHECK(AddressHistory::isOnline(entries[i]));
            FUZZ_CHECK(observed.contains(entries[i]));
            FUZZ_CHECK(i == 0 || entries[i] != entries[i - 1]);
        }
        // The address in use at the end is always written.
        if (AddressHistory::isOnline(last))
            FUZZ_CHECK(entries.last() == last);
    }

    const QByteArray text = historyFileText(entries);
    FUZZ_CHECK(text == (entries.isEmpty()
                            ? QByteArray()
                            : entries.join(QStringLiteral("\r\n")).toLatin1() + "\r\n"));
    checkWrite(atPath, text);
    return 0;
}

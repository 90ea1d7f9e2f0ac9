// SPDX-License-Identifier: GPL-3.0-or-later
// Build-time tool: writes the program icon at each size that the hicolor theme asks for, so that
// the installed icons always come from the one committed picture.
// Usage: scale-icon SOURCE OUTPUT-DIRECTORY NAME SIZE...
//   writes OUTPUT-DIRECTORY/SIZExSIZE/apps/NAME.png for each SIZE.

#include <QDir>
#include <QImage>
#include <QString>
#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: scale-icon SOURCE OUTPUT-DIRECTORY NAME SIZE...\n");
        return 2;
    }
    const QImage source(QString::fromLocal8Bit(argv[1]));
    if (source.isNull()) {
        std::fprintf(stderr, "scale-icon: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString output = QString::fromLocal8Bit(argv[2]);
    const QString name = QString::fromLocal8Bit(argv[3]);
    for (int i = 4; i < argc; ++i) {
        bool ok = false;
        const int size = QString::fromLocal8Bit(argv[i]).toInt(&ok);
        if (!ok || size <= 0 || size > source.width()) {
            std::fprintf(stderr, "scale-icon: bad size %s\n", argv[i]);
            return 2;
        }
        const QString directory = QStringLiteral("%1/%2x%2/apps").arg(output).arg(size);
        const QString path = QStringLiteral("%1/%2.png").arg(directory, name);
        // Smooth scaling averages the pixels each small one covers: lines stay visible at 16 px.
        const QImage scaled =
            size == source.width()
                ? source
                : source.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (!QDir().mkpath(directory) || !scaled.save(path, "PNG")) {
            std::fprintf(stderr, "scale-icon: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}

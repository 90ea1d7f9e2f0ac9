// SPDX-License-Identifier: GPL-3.0-or-later
#include "NotReceiving.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <cstring>

QString notReceivingCaption(const QString &caption)
{
    //: The window's title while the program cannot receive; %1 is the title.
    return QCoreApplication::translate("NotReceiving", "%1 (not receiving)").arg(caption);
}

namespace {

// The C library's own English words, whatever the locale, as the bind messages are English.
QString reasonOf(int error)
{
    // Null for a number the C library does not know, in which case the bare number is shown.
    const char *reason = strerrordesc_np(error);
    return reason ? QString::fromUtf8(reason) : QString::number(error);
}

// A notice's lines end in CR LF, as every text of the program's does; a catalog writes LF.
QString inLines(QString text)
{
    text.replace(u'\n', QLatin1String("\r\n"));
    return text;
}

// The mark fills the lower right quarter of a square pixmap. At 48 by 48 the disc is 24 across
// from (24, 24), with an outline 2 wide and a bar 14.4 by 4.8; at 16 by 16 the outline would be
// thinner than a pixel and is held at 1.
void drawMark(QPixmap &pixmap)
{
    const QSizeF size = pixmap.deviceIndependentSize();
    const qreal diameter = std::max(size.width(), size.height()) * 0.5;
    const QRectF disc(size.width() - diameter, size.height() - diameter, diameter, diameter);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, std::max(1.0, diameter / 12)));
    painter.setBrush(QColor(0xd0, 0x10, 0x10));
    painter.drawEllipse(disc.adjusted(0.5, 0.5, -0.5, -0.5));
    const qreal barHeight = std::max(1.0, diameter / 5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(disc.left() + diameter / 5, disc.center().y() - barHeight / 2,
                            diameter * 3 / 5, barHeight));
}

} // namespace

QString notReceivingTip(const QString &tip, std::uint16_t port, int error)
{
    //: The tray icon's tip: %1 the program's name, %2 the port, %3 the system's reason (English).
    return QCoreApplication::translate("NotReceiving", "%1: not receiving (port %2: %3)")
        .arg(tip, QString::number(port), reasonOf(error));
}

QString notReceivingLine(std::uint16_t port, int error)
{
    //: The window's last line: %1 the port, %2 the system's reason (English).
    return QCoreApplication::translate("NotReceiving", "Not receiving: port %1: %2")
        .arg(QString::number(port), reasonOf(error));
}

QString stoppedReceivingText(std::uint16_t port, int error)
{
    //: %1 is a port number, %2 the system's reason in English
    return QCoreApplication::translate("NotReceiving",
                                       "Stopped receiving on port %1: %2. Messages sent to this "
                                       "computer are no longer acknowledged; start the program "
                                       "again to receive them.")
        .arg(port)
        .arg(reasonOf(error));
}

QIcon notReceivingIcon(const QIcon &icon)
{
    QIcon marked;
    // An icon that reports no sizes gives an empty icon back.
    for (const QSize &size : icon.availableSizes()) {
        QPixmap pixmap = icon.pixmap(size, 1.0); // each size as drawn, whatever the screen
        drawMark(pixmap);
        marked.addPixmap(pixmap);
    }
    return marked;
}

QString notReceivingRemedy(std::uint16_t port, int error, const QString &programFile)
{
    switch (error) {
    case EACCES:
    case EPERM:
        //: %1 is a command to copy as it is, on a line of its own.
        return inLines(QCoreApplication::translate(
                           "NotReceiving", "Ports below 1024 need the capability "
                                           "cap_net_bind_service. Give it to this program file "
                                           "with\n%1\nor install the quillbeacon package, "
                                           "which gives it to the program it installs."))
                   .arg(QStringLiteral("sudo setcap cap_net_bind_service=+ep ") +
                        shellQuoted(programFile)) +
               QStringLiteral("\r\n") + firewallRemedy();
    case EADDRINUSE:
        //: %1 is the port number; %2 a command on a line of its own, copied as it is.
        return inLines(QCoreApplication::translate("NotReceiving",
                                                   "Another program on this computer holds UDP "
                                                   "port %1, perhaps another copy of this one or "
                                                   "an echo service. End it and start this "
                                                   "program again. This shows which it is:\n%2"))
            .arg(QString::number(port), QStringLiteral("sudo ss -ulpn 'sport = :%1'").arg(port));
    default:
        return {};
    }
}

QString firewallRemedy()
{
    //: %1 and %2 are commands, each on a line of its own: keep them so.
    return inLines(QCoreApplication::translate("NotReceiving",
                                               "A firewall may drop the messages of other "
                                               "computers. To let them through, with "
                                               "ufw:\n%1\nwith firewalld:\n%2"))
        .arg(QStringLiteral("sudo ufw allow Quillbeacon"),
             QStringLiteral("sudo firewall-cmd --permanent --add-service=quillbeacon\r\n"
                            "sudo firewall-cmd --reload"));
}

QString shellQuoted(const QString &word)
{
    // \z matches at the very end only, whereas $ would also let a trailing newline through
    // unquoted. An empty word does not match either and becomes '', which keeps it an argument.
    static const QRegularExpression plain(QStringLiteral("\\A[A-Za-z0-9_@%+=:,./-]+\\z"));
    if (plain.match(word).hasMatch())
        return word;
    QString quoted = word;
    // Nothing can be escaped inside single quotes, so each quote closes the string, adds an
    // escaped quote and opens it again: it's becomes 'it'\''s'.
    quoted.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + quoted + u'\'';
}

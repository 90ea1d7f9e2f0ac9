#include "NotReceiving.h"

#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <cstring>

QString notReceivingCaption(const QString &caption)
{
    return caption + QStringLiteral(" (not receiving)");
}

namespace {

// The C library's own English words, whatever the locale, as the bind messages are English.
QString reasonOf(int error)
{
    const char *reason = strerrordesc_np(error);
    return reason ? QString::fromUtf8(reason) : QString::number(error);
}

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
    return tip + QStringLiteral(": not receiving (port %1: %2)").arg(port).arg(reasonOf(error));
}

QString notReceivingLine(std::uint16_t port, int error)
{
    return QStringLiteral("Not receiving: port %1: %2").arg(port).arg(reasonOf(error));
}

QIcon notReceivingIcon(const QIcon &icon)
{
    QIcon marked;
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
        return QStringLiteral("Ports below 1024 need the capability cap_net_bind_service. Give it "
                              "to this program file with\r\n"
                              "sudo setcap cap_net_bind_service=+ep ") +
               shellQuoted(programFile) +
               QStringLiteral("\r\nor install the quillbeacon package, which gives it to the "
                              "program it installs.\r\n") +
               firewallRemedy();
    case EADDRINUSE:
        return QStringLiteral("Another program on this computer holds UDP port %1, perhaps "
                              "another copy of this one or an echo service. End it and start "
                              "this program again. This shows which it is:\r\n"
                              "sudo ss -ulpn 'sport = :%1'")
            .arg(port);
    default:
        return {};
    }
}

QString firewallRemedy()
{
    return QStringLiteral(
        "A firewall may drop the messages of other computers. To let them through, with ufw:\r\n"
        "sudo ufw allow Quillbeacon\r\n"
        "with firewalld:\r\n"
        "sudo firewall-cmd --permanent --add-service=quillbeacon\r\n"
        "sudo firewall-cmd --reload");
}

QString shellQuoted(const QString &word)
{
    static const QRegularExpression plain(QStringLiteral("\\A[A-Za-z0-9_@%+=:,./-]+\\z"));
    if (plain.match(word).hasMatch())
        return word;
    QString quoted = word;
    quoted.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + quoted + u'\'';
}

#include "NotReceiving.h"

#include <QRegularExpression>
#include <cerrno>
#include <cstring>

QString notReceivingCaption(const QString &caption)
{
    return caption + QStringLiteral(" (not receiving)");
}

QString notReceivingTip(const QString &tip, std::uint16_t port, int error)
{
    // The C library's own English words, whatever the locale, as the bind messages are English.
    const char *reason = strerrordesc_np(error);
    return tip + QStringLiteral(": not receiving (port %1: %2)")
                     .arg(port)
                     .arg(reason ? QString::fromUtf8(reason) : QString::number(error));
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
                              "this program again; sudo ss -ulpn 'sport = :%1' shows which it is.")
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
        "sudo firewall-cmd --permanent --add-service=quillbeacon && sudo firewall-cmd --reload");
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

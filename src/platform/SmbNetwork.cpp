#include "SmbNetwork.h"

#include <QUrl>
#include <libsmbclient.h>
#include <mutex>

namespace {
using Clock = std::chrono::steady_clock;

void anonymous(SMBCCTX *, const char *, const char *, char *, int, char *user, int userLength,
               char *password, int passwordLength)
{
    if (userLength > 0)
        user[0] = '\0';
    if (passwordLength > 0)
        password[0] = '\0';
}

// libsmbclient keeps process-wide state: one listing at a time. A listing abandoned by a
// caller that stopped waiting still holds this until it ends.
std::timed_mutex listing;

// The names of the entries of `type` under `url`, in the order the browse list gives them.
QStringList listEntries(const QByteArray &url, unsigned int type, NetworkDeadline deadline)
{
    std::unique_lock lock(listing, std::defer_lock);
    if (!lock.try_lock_until(deadline))
        return {};
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0)
        return {};

    SMBCCTX *context = smbc_new_context();
    if (!context)
        return {};
    smbc_setDebug(context, 0);
    smbc_setOptionProtocols(context, "NT1", "NT1");
    smbc_setOptionUseKerberos(context, false);
    smbc_setFunctionAuthDataWithContext(context, anonymous);
    smbc_setTimeout(context, int(left));
    QStringList names;
    if (smbc_init_context(context)) {
        if (SMBCFILE *directory = smbc_getFunctionOpendir(context)(context, url.constData())) {
            while (const smbc_dirent *entry =
                       smbc_getFunctionReaddir(context)(context, directory)) {
                // `name` is declared as a one-character array: read it as a C string.
                const char *name = entry->name;
                if (entry->smbc_type == type)
                    names << QString::fromUtf8(name);
                if (Clock::now() >= deadline)
                    break;
            }
            smbc_getFunctionClosedir(context)(context, directory);
        }
    }
    smbc_free_context(context, 1);
    return names;
}
} // namespace

QStringList SmbNetwork::domains(NetworkDeadline deadline)
{
    return listEntries("smb://", SMBC_WORKGROUP, deadline);
}

NetworkComputers SmbNetwork::computers(const QString &domain, NetworkDeadline deadline)
{
    if (domain.isEmpty())
        return {};
    // Escaped, so that a name can only ever be a workgroup, never a server, share or option.
    return computersNamed(
        listEntries("smb://" + QUrl::toPercentEncoding(domain), SMBC_SERVER, deadline));
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "SmbNetwork.h"

#include "NetbiosNames.h"

#include <QUrl>
#include <algorithm>
#include <dlfcn.h>
#include <libsmbclient.h>
#include <memory>
#include <mutex>

namespace {
void anonymous(SMBCCTX *, const char *, const char *, char *, int, char *user, int userLength,
               char *password, int passwordLength)
{
    if (userLength > 0)
        user[0] = '\0';
    if (passwordLength > 0)
        password[0] = '\0';
}

template <typename Function> bool resolve(void *handle, const char *name, Function &function)
{
    function = reinterpret_cast<Function>(::dlsym(handle, name));
    return function != nullptr;
}

// The functions of libsmbclient that the listing calls, looked up once it is loaded. The library
// is never unloaded: it keeps process-wide state of its own.
struct Library {
    decltype(&smbc_new_context) newContext = nullptr;
    decltype(&smbc_free_context) freeContext = nullptr;
    decltype(&smbc_setDebug) setDebug = nullptr;
    decltype(&smbc_setOptionProtocols) setOptionProtocols = nullptr;
    decltype(&smbc_setOptionUseKerberos) setOptionUseKerberos = nullptr;
    decltype(&smbc_setFunctionAuthDataWithContext) setFunctionAuthDataWithContext = nullptr;
    decltype(&smbc_setTimeout) setTimeout = nullptr;
    decltype(&smbc_init_context) initContext = nullptr;
    decltype(&smbc_getFunctionOpendir) getFunctionOpendir = nullptr;
    decltype(&smbc_getFunctionReaddir) getFunctionReaddir = nullptr;
    decltype(&smbc_getFunctionClosedir) getFunctionClosedir = nullptr;

    static std::unique_ptr<Library> load()
    {
        void *handle = ::dlopen("libsmbclient.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            return nullptr;
        auto library = std::make_unique<Library>();
        const bool complete =
            resolve(handle, "smbc_new_context", library->newContext) &&
            resolve(handle, "smbc_free_context", library->freeContext) &&
            resolve(handle, "smbc_setDebug", library->setDebug) &&
            resolve(handle, "smbc_setOptionProtocols", library->setOptionProtocols) &&
            resolve(handle, "smbc_setOptionUseKerberos", library->setOptionUseKerberos) &&
            resolve(handle, "smbc_setFunctionAuthDataWithContext",
                    library->setFunctionAuthDataWithContext) &&
            resolve(handle, "smbc_setTimeout", library->setTimeout) &&
            resolve(handle, "smbc_init_context", library->initContext) &&
            resolve(handle, "smbc_getFunctionOpendir", library->getFunctionOpendir) &&
            resolve(handle, "smbc_getFunctionReaddir", library->getFunctionReaddir) &&
            resolve(handle, "smbc_getFunctionClosedir", library->getFunctionClosedir);
        return complete ? std::move(library) : nullptr;
    }
};

// libsmbclient keeps process-wide state: one listing at a time. A listing abandoned by a
// caller that stopped waiting still holds this until it ends, on a thread that may outlive
// main(): like the library, it is never destroyed, so that the end of the program cannot
// destroy it under that thread.
std::timed_mutex &listing()
{
    static std::timed_mutex *const only = new std::timed_mutex;
    return *only;
}

// The library, loaded by the first listing; null when it cannot be.
const Library *library()
{
    static const Library *const loaded = Library::load().release();
    return loaded;
}

// The names of the entries of `type` under `url`, in the order the browse list gives them.
QStringList listEntries(const QByteArray &url, unsigned int type, Deadline deadline)
{
    std::unique_lock lock(listing(), std::defer_lock);
    if (!lock.try_lock_until(deadline.at()))
        return {};
    const Library *loaded = library();
    const std::chrono::milliseconds left = deadline.left();
    if (!loaded || left.count() == 0)
        return {};
    const Library &smb = *loaded;

    SMBCCTX *context = smb.newContext();
    if (!context)
        return {};
    smb.setDebug(context, 0);
    smb.setOptionProtocols(context, "NT1", "NT1");
    smb.setOptionUseKerberos(context, false);
    smb.setFunctionAuthDataWithContext(context, anonymous);
    smb.setTimeout(context, int(left.count()));
    QStringList names;
    if (smb.initContext(context)) {
        if (SMBCFILE *directory = smb.getFunctionOpendir(context)(context, url.constData())) {
            while (const smbc_dirent *entry = smb.getFunctionReaddir(context)(context, directory)) {
                // `name` is declared as a one-character array: read it as a C string.
                const char *name = entry->name;
                if (entry->smbc_type == type)
                    names << QString::fromUtf8(name);
                if (deadline.passed())
                    break;
            }
            smb.getFunctionClosedir(context)(context, directory);
        }
    }
    smb.freeContext(context, 1);
    return names;
}
} // namespace

QStringList SmbNetwork::domains(Deadline deadline)
{
    return listEntries("smb://", SMBC_WORKGROUP, deadline);
}

NetworkComputers SmbNetwork::computers(const QString &domain, Deadline deadline)
{
    if (domain.isEmpty())
        return {};
    // Escaped, so that a name can only ever be a workgroup, never a server, share or option.
    const QStringList names =
        listEntries("smb://" + QUrl::toPercentEncoding(domain), SMBC_SERVER, deadline);
    // A browse list's names are NetBIOS names, which the system's resolver rarely knows: a pick
    // gives the address the segment answers for each, where one answers in time.
    const Deadline resolveBy = std::min(deadline.at(), Deadline::in(NameResolutionBound).at());
    const std::vector<std::optional<std::uint32_t>> addresses =
        netbios::resolveNames(names, resolveBy);
    NetworkComputers computers = computersNamed(names);
    for (qsizetype i = 0; i < computers.size(); ++i)
        if (const std::optional<std::uint32_t> &address = addresses[std::size_t(i)])
            computers[i].host = dottedAddress(*address);
    return computers;
}

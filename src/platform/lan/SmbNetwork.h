// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "NetworkProvider.h"

// The SMB browse list through libsmbclient, anonymously: the workgroups and domains under
// smb://, the servers under smb://WORKGROUP. Browse lists exist in SMB1 only, so this
// context speaks nothing else; the user's and the system's smb.conf apply otherwise.
//
// libsmbclient and the many libraries it brings take tens of milliseconds to load and megabytes
// of memory: it is loaded the first time the SMB network is asked for, not at start-up. Without
// it the SMB network is empty.
//
// A server's name is resolved as the segment answers for it (NetBIOS), within
// NameResolutionBound and the caller's deadline: picked, it gives that address.
class SmbNetwork : public NetworkProvider {
public:
    static constexpr std::chrono::milliseconds NameResolutionBound{800};

    QStringList domains(Deadline deadline) override;
    NetworkComputers computers(const QString &domain, Deadline deadline) override;
    const char *name() const override { return "SMB"; }
};

#pragma once

#include "NetworkProvider.h"

// The SMB browse list through libsmbclient, anonymously: the workgroups and domains under
// smb://, the servers under smb://WORKGROUP. Browse lists exist in SMB1 only, so this
// context speaks nothing else; the user's and the system's smb.conf apply otherwise.
class SmbNetwork : public NetworkProvider {
public:
    QStringList domains(NetworkDeadline deadline) override;
    NetworkComputers computers(const QString &domain, NetworkDeadline deadline) override;
};

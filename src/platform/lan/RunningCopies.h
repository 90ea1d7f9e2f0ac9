// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "NetworkProvider.h"

#include <memory>

class AvahiConnection;

// The computers that announce this program's service, `_quillbeacon._udp`, in every domain that
// the Avahi daemon browses ("local" and its browse domains), each once, in the order of the
// domains and then as found; this computer among them when its copy announces itself. The
// domains are asked at once, each by the deadline. It has no domains of its own: `computers`
// ignores the domain it is given.
class RunningCopies : public NetworkProvider {
public:
    explicit RunningCopies(std::shared_ptr<AvahiConnection> connection);

    const char *name() const override { return "the running copies (Avahi)"; }
    QStringList domains(Deadline deadline) override;
    NetworkComputers computers(const QString &domain, Deadline deadline) override;

private:
    const std::shared_ptr<AvahiConnection> connection_;
};

#pragma once

#include "windows/UDPDemo.h"

// The main window for a test: its sockets on 127.0.0.1 and ephemeral ports, its history file at
// `historyPath`, and 10.9.8.7 as this machine's address (nothing is asked of the real machine).
// Its picker has no network unless the test gives it one: the system's providers would send on
// the machine's own network (SMB and WS-Discovery multicast).
inline TForm1Settings loopbackSettings(const QString &historyPath)
{
    TForm1Settings settings;
    settings.serverBinding = {LoopbackIpv4Address, 0};
    settings.clientBinding = {LoopbackIpv4Address, 0};
    settings.historyPath = historyPath;
    settings.addressSource = [] {
        return QStringLiteral("10.9.8.7");
    };
    settings.networkProviders = [] {
        return NetworkProviders{};
    };
    return settings;
}

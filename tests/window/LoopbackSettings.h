// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windows/UDPDemo.h"

#include <QPointer>

// The main window for a test: its sockets on 127.0.0.1 and ephemeral ports, its history file at
// `historyPath`, 10.9.8.7 as this machine's address, and a desktop without a tray (nothing is
// asked of the real machine). Its picker has no network unless the test gives it one: the
// system's providers would send on the machine's own network (SMB and WS-Discovery multicast).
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
    settings.runningCopies = [] {
        return std::shared_ptr<NetworkProvider>();
    };
    settings.trayPresence = [] {
        return std::make_unique<TrayPresence>();
    };
    return settings;
}

// A desktop whose tray the test brings and takes away: `tray` points at the window's presence
// once the window has made it. With `present`, a StatusNotifierItem host is there from the start.
inline std::shared_ptr<QPointer<TrayPresence>> testTray(TForm1Settings &settings, bool present)
{
    auto tray = std::make_shared<QPointer<TrayPresence>>();
    settings.trayPresence = [tray, present] {
        auto presence = std::make_unique<TrayPresence>();
        presence->setPresent(TrayPresence::Kind::StatusNotifier, present);
        *tray = presence.get();
        return presence;
    };
    return tray;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "TrayPresence.h"

#include "XEmbedTrayWatch.h"
#include "platform/Logging.h"
#include "platform/bus/StatusNotifierWatch.h"

#include <QDBusConnection>
#include <QGuiApplication>
#include <utility>

// Gathers what two watchers report about the desktop's trays into one object that emits changed().
// systemTrayPresence() connects the watchers to that object and marks a kind as awaited while its
// watcher has no answer yet; from then on setPresent() takes in each report.
void TrayPresence::await(Kind kind)
{
    (kind == Kind::StatusNotifier ? awaitingStatusNotifier_ : awaitingXEmbed_) = true;
}

void TrayPresence::setPresent(Kind kind, bool present)
{
    bool &told = kind == Kind::StatusNotifier ? statusNotifier_ : xembed_;
    // The first report ends the wait and counts even if it matches the stored value: a first "not
    // there" leaves false as false, yet must emit changed() because known() may have just turned
    // true.
    const bool awaited = std::exchange(
        kind == Kind::StatusNotifier ? awaitingStatusNotifier_ : awaitingXEmbed_, false);
    if (told == present && !awaited)
        return;
    qCDebug(lcDesktop) << (kind == Kind::StatusNotifier ? "A StatusNotifierItem host (D-Bus)"
                                                        : "The X screen's XEmbed tray")
                       << (present ? "is there" : "is not there");
    told = present;
    emit changed();
}

std::unique_ptr<TrayPresence> systemTrayPresence()
{
    auto presence = std::make_unique<TrayPresence>();
    // The lambdas need a pointer that stays valid once the unique_ptr has moved to the caller. As
    // the connections' context object, it also ends them when it is destroyed.
    TrayPresence *target = presence.get();
    // The session bus is the one the program's start found answering, or none at all.
    auto *statusNotifier = new StatusNotifierWatch(QDBusConnection::sessionBus(), target);
    QObject::connect(statusNotifier, &StatusNotifierWatch::hostRegisteredChanged, target,
                     [target](bool registered) {
                         target->setPresent(TrayPresence::Kind::StatusNotifier, registered);
                     });
    if (!statusNotifier->known())
        presence->await(TrayPresence::Kind::StatusNotifier);
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        auto *xembed = new XEmbedTrayWatch({}, target);
        QObject::connect(xembed, &XEmbedTrayWatch::ownedChanged, target, [target](bool owned) {
            target->setPresent(TrayPresence::Kind::XEmbed, owned);
        });
        if (!xembed->known())
            presence->await(TrayPresence::Kind::XEmbed);
    }
    return presence;
}

/*
 * Merges two signs of a system tray, a StatusNotifier host and an XEmbed owner, into one object
 * that signals when either changes. The watches report through setPresent(), which drops repeats.
 */
#include "TrayPresence.h"

#include "StatusNotifierWatch.h"
#include "XEmbedTrayWatch.h"

#include <QDBusConnection>
#include <QGuiApplication>

void TrayPresence::setPresent(Kind kind, bool present)
{
    bool &known = kind == Kind::StatusNotifier ? statusNotifier_ : xembed_;
    if (known == present)
        return;
    // Stored before the signal, so that a slot which reads the state sees the new value.
    known = present;
    emit changed();
}

std::unique_ptr<TrayPresence> systemTrayPresence()
{
    auto presence = std::make_unique<TrayPresence>();
    // The plain pointer stays good for the lambdas: returning the unique_ptr moves ownership, not
    // the object.
    TrayPresence *target = presence.get();
    // The session bus is the one the program's start found answering, or none at all.
    auto *statusNotifier = new StatusNotifierWatch(QDBusConnection::sessionBus(), target);
    QObject::connect(statusNotifier, &StatusNotifierWatch::hostRegisteredChanged, target,
                     [target](bool registered) {
                         target->setPresent(TrayPresence::Kind::StatusNotifier, registered);
                     });
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        auto *xembed = new XEmbedTrayWatch({}, target);
        QObject::connect(xembed, &XEmbedTrayWatch::ownedChanged, target, [target](bool owned) {
            target->setPresent(TrayPresence::Kind::XEmbed, owned);
        });
    }
    return presence;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <memory>

// Whether a tray is there to show an icon, of each kind the desktop may have, as the desktop
// tells it. Knowing this costs nothing: asking Qt instead opens new connections to the session
// bus each time, and Qt decides only once for the whole run whether a tray over D-Bus exists,
// so an icon made before the desktop's tray came up would never be shown.
class TrayPresence : public QObject {
    Q_OBJECT
public:
    enum class Kind {
        StatusNotifier, // a StatusNotifierItem host, registered with the watcher on the session bus
        XEmbed,         // an X screen's system tray selection has an owner
    };

    using QObject::QObject;

    bool present(Kind kind) const
    {
        return kind == Kind::StatusNotifier ? statusNotifier_ : xembed_;
    }
    bool any() const { return statusNotifier_ || xembed_; }
    // Whether every kind that was awaited has been told of at least once: until then, that no
    // tray is present means nothing yet.
    bool known() const { return !awaitingStatusNotifier_ && !awaitingXEmbed_; }
    // A kind that the desktop has yet to tell of.
    void await(Kind kind);
    // What the desktop said; `changed` follows each change, and the moment all is known.
    void setPresent(Kind kind, bool present);

signals:
    void changed();

private:
    bool statusNotifier_ = false;
    bool xembed_ = false;
    bool awaitingStatusNotifier_ = false;
    bool awaitingXEmbed_ = false;
};

// The desktop's trays as they come and go: the StatusNotifierItem watcher on the session bus
// (unless the bus was found not to answer at start), and under X11 the screen's XEmbed tray.
// Nothing is present until the desktop has said so.
std::unique_ptr<TrayPresence> systemTrayPresence();

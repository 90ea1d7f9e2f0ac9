// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/KnownAnswer.h"

#include <QObject>
#include <QSocketNotifier>
#include <cstdint>
#include <memory>

struct xcb_connection_t;

// Whether an XEmbed tray holds the system tray selection of the X screen (_NET_SYSTEM_TRAY_Sn),
// followed on a connection of its own to the X server: a tray that comes announces itself with
// a MANAGER message on the root window, and one that goes destroys the window that held the
// selection. Every question is sent without waiting for its answer, which the connection's
// socket brings; between such events nothing runs.
class XEmbedTrayWatch : public QObject {
    Q_OBJECT
public:
    // `display`: an X display name; empty, the DISPLAY environment variable's. Without a display
    // the tray is never owned.
    explicit XEmbedTrayWatch(const QByteArray &display = {}, QObject *parent = nullptr);
    ~XEmbedTrayWatch() override;

    bool owned() const { return owned_.value(); }
    // Whether the X server has answered the first question; until then owned() is a guess.
    bool known() const { return owned_.known(); }

signals:
    // Also once when the first answer makes it known, whatever it is.
    void ownedChanged(bool owned);

private:
    struct Connection;
    void readable();
    void handle(const void *event);
    bool takeReplies(); // whether an answer came
    void askOwner();
    void set(bool owned);

    std::unique_ptr<Connection> x_;
    std::unique_ptr<QSocketNotifier> notifier_;
    KnownAnswer owned_{true}; // known until a question is on its way
};

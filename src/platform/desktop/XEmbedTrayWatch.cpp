// SPDX-License-Identifier: GPL-3.0-or-later
#include "XEmbedTrayWatch.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <xcb/xcb.h>
#include <xcb/xcbext.h> // xcb_poll_for_reply

struct XEmbedTrayWatch::Connection {
    xcb_connection_t *connection = nullptr;
    xcb_window_t root = XCB_NONE;
    std::optional<unsigned> selectionCookie, managerCookie, ownerCookie;
    xcb_atom_t selection = XCB_NONE;
    xcb_atom_t manager = XCB_NONE;
    xcb_window_t watched = XCB_NONE; // the owner whose end is selected for
    bool askAgain = false;           // something happened while the owner's answer was on its way

    ~Connection()
    {
        if (connection)
            xcb_disconnect(connection);
    }
    // A question's answer if it has come (an error counts as none), or nothing yet.
    template <typename Reply> std::optional<Reply> take(std::optional<unsigned> &cookie)
    {
        void *reply = nullptr;
        xcb_generic_error_t *error = nullptr;
        if (!cookie || !xcb_poll_for_reply(connection, *cookie, &reply, &error))
            return std::nullopt;
        cookie.reset();
        std::free(error);
        Reply answer{};
        if (reply)
            answer = *static_cast<const Reply *>(reply);
        std::free(reply);
        return answer;
    }
};

XEmbedTrayWatch::XEmbedTrayWatch(const QByteArray &display, QObject *parent)
    : QObject(parent), x_(std::make_unique<Connection>())
{
    int screenNumber = 0;
    x_->connection = xcb_connect(display.isEmpty() ? nullptr : display.constData(), &screenNumber);
    if (xcb_connection_has_error(x_->connection))
        return;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(x_->connection));
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (!screens.rem)
        return;
    x_->root = screens.data->root;
    // A tray that takes the selection tells every client that listens to the root window.
    const std::uint32_t structure = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(x_->connection, x_->root, XCB_CW_EVENT_MASK, &structure);
    const std::string selection = "_NET_SYSTEM_TRAY_S" + std::to_string(screenNumber);
    x_->selectionCookie =
        xcb_intern_atom(x_->connection, 0, std::uint16_t(selection.size()), selection.c_str())
            .sequence;
    x_->managerCookie = xcb_intern_atom(x_->connection, 0, 7, "MANAGER").sequence;
    owned_.setKnown(false);
    xcb_flush(x_->connection);
    notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(x_->connection),
                                                  QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &XEmbedTrayWatch::readable);
}

XEmbedTrayWatch::~XEmbedTrayWatch() = default;

void XEmbedTrayWatch::readable()
{
    // Taking events reads the socket, and so does looking for an answer: whatever either read
    // is handled before the socket is left to say that more has come.
    for (;;) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(x_->connection)) {
            handle(event);
            std::free(event);
        }
        if (takeReplies())
            continue;
        xcb_generic_event_t *event = xcb_poll_for_queued_event(x_->connection);
        if (!event)
            break;
        handle(event);
        std::free(event);
    }
    if (xcb_connection_has_error(x_->connection)) {
        notifier_.reset(); // the X server went: nothing more will come
        set(false);
        return;
    }
    xcb_flush(x_->connection);
}

void XEmbedTrayWatch::handle(const void *generic)
{
    const auto *event = static_cast<const xcb_generic_event_t *>(generic);
    switch (event->response_type & ~0x80) {
    case XCB_CLIENT_MESSAGE: {
        const auto *message = static_cast<const xcb_client_message_event_t *>(generic);
        if (message->type == x_->manager && message->format == 32 &&
            message->data.data32[1] == x_->selection && x_->selection != XCB_NONE)
            askOwner();
        break;
    }
    case XCB_DESTROY_NOTIFY:
        if (static_cast<const xcb_destroy_notify_event_t *>(generic)->window == x_->watched)
            askOwner();
        break;
    case 0: // an error: the owner asked about went before its end could be selected for
        if (x_->watched != XCB_NONE)
            askOwner();
        break;
    default:
        break;
    }
}

bool XEmbedTrayWatch::takeReplies()
{
    bool took = false;
    if (x_->selectionCookie || x_->managerCookie) {
        if (auto atom = x_->take<xcb_intern_atom_reply_t>(x_->selectionCookie)) {
            x_->selection = atom->atom;
            took = true;
        }
        if (auto atom = x_->take<xcb_intern_atom_reply_t>(x_->managerCookie)) {
            x_->manager = atom->atom;
            took = true;
        }
        if (took && !x_->selectionCookie && !x_->managerCookie) {
            if (x_->selection != XCB_NONE)
                askOwner();
            else
                set(false);
        }
    }
    const std::optional<xcb_get_selection_owner_reply_t> reply =
        x_->take<xcb_get_selection_owner_reply_t>(x_->ownerCookie);
    if (!reply)
        return took;
    if (std::exchange(x_->askAgain, false)) {
        askOwner();
        return true;
    }
    if (reply->owner == x_->watched) {
        set(reply->owner != XCB_NONE);
        return true;
    }
    // A new owner: its end is selected for first, and the selection asked about again, so that
    // an owner that went in between is not taken for present.
    x_->watched = reply->owner;
    if (reply->owner == XCB_NONE) {
        set(false);
        return true;
    }
    const std::uint32_t structure = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(x_->connection, reply->owner, XCB_CW_EVENT_MASK, &structure);
    askOwner();
    return true;
}

void XEmbedTrayWatch::askOwner()
{
    if (x_->ownerCookie) {
        x_->askAgain = true; // the answer on its way may tell of the time before
        return;
    }
    x_->ownerCookie = xcb_get_selection_owner(x_->connection, x_->selection).sequence;
    xcb_flush(x_->connection);
}

void XEmbedTrayWatch::set(bool owned)
{
    if (owned_.take(owned))
        emit ownedChanged(owned);
}

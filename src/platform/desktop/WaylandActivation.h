// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

class QWindow;

// Under Wayland a window may come forward only with a token that the compositor issued for it,
// the one a launcher or a notification's click hands over (xdg-activation). Qt's Wayland plugin
// reads it from the environment variable XDG_ACTIVATION_TOKEN at the next activation and then
// clears it: a write to the environment on the main thread, while other threads (name lookups,
// the picker's listings, the Avahi connection) may be reading it, and a race that can crash.
// So the program never puts a token there: it takes the start's token out of the environment
// before any other thread runs, and hands each token to the compositor itself, on Qt's own
// connection, for the window's surface.

// The start's token, removed from the environment; empty when there was none. Call it in main()
// before any thread starts.
QByteArray takeStartActivationToken();

// Asks the compositor to bring `window` forward with `token`. False (and nothing asked) where
// the windows are not on Wayland, the compositor has no xdg-activation, or the window has no
// surface yet (it has never been shown).
bool activateWithToken(QWindow &window, const QByteArray &token);

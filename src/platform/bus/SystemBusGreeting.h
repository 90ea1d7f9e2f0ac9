// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whether the system bus answers a new connection's greeting in time (5 s), asked on a
// connection of its own (probeBus, SessionBusProbe.h). The Avahi client connects through libdbus's
// lookup of the bus, which holds a process-wide lock until the bus has answered the greeting:
// behind a bus that accepts and never answers, every other connection to any bus in the program
// (Qt's to the session bus among them) would wait as well. Blocks for as long as the bus takes, up
// to the bound: call it off the main thread.
bool systemBusAnswers();

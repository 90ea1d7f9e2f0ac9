// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Lets a screen reader read the log list as a list whose items are its entries, each named by its
// caption, and follow the selection. Called by every log list; installs itself once.
void installLogListAccessibility();

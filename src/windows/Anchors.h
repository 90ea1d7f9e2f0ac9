// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// Places the children of `panel`, which the window definition draws at fixed places, as the
// language and the panel's width want them:
// - each child whose text needs more room than it was drawn with (a longer translation) widens,
//   and what stands to its right in its row moves over by as much (children drawn at one left
//   edge keep sharing one); the panel's minimum width grows with them;
// - a child whose "anchors" property says "right" moves with the right edge, one that says
//   "left right" stretches with it; below the width they were drawn at, children keep their
//   places;
// - in a right-to-left language the whole panel is mirrored, as Qt mirrors its layouts.
// Call once the definition is set up, before the panel is laid out.
void anchorToRightEdge(QWidget *panel, int drawnWidth);

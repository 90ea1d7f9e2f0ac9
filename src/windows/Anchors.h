#pragma once

#include <QWidget>

// Keeps the children of `panel` that the window definition anchors to the right edge where they
// were drawn relative to it: a child whose "anchors" property says "right" moves with that edge,
// one that says "left right" stretches with it. Below the width they were drawn at, the children
// keep their drawn places. Call once the definition is set up, before the panel is laid out.
void anchorToRightEdge(QWidget *panel, int drawnWidth);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

class LocaleCodec;

// A peer's text as every part of the window shows it. Characters that would change how the text
// around them is laid out are shown, not obeyed: the bidi overrides, embeddings and isolates
// (U+202A-U+202E, U+2066-U+2069) and the control characters but line breaks and tab.

// Whether a character is one that is shown as a mark instead of being obeyed.
bool isLayoutControl(char16_t c);

// Each such character as a visible mark: a C0 control or DEL as its Control Picture (ESC as
// U+241B), which takes one place as the control did; a C1 control or a bidi control, for which
// there is no picture, as its code in angle brackets ("<U+202E>"). Everything else, right-to-left
// letters included, is left as it is.
QString withLayoutControlsShown(QStringView text);

// A received datagram's body as text: read in the locale's character set, then its layout controls
// shown. The one way from a peer's bytes to the screen.
QString peerText(LocaleCodec &codec, QByteArrayView datagram);

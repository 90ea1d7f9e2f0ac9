// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/desktop/Dialogs.h"

#include <QtTest>
#include <QtWidgets>
#include <functional>

// The text of the notice that `notices` shows within `waitMs`, which is then closed with OK as a
// user closes it; "(no notice)" when none comes. `meanwhile` runs at each look: a test that
// answers for its peers does so there.
inline QString takeNotice(Notices &notices, int waitMs, const std::function<void()> &meanwhile = {})
{
    if (!QTest::qWaitFor(
            [&] {
                if (meanwhile)
                    meanwhile();
                return notices.shown() != nullptr;
            },
            waitMs))
        return QStringLiteral("(no notice)");
    QMessageBox *box = notices.shown();
    const QString text = box->text();
    box->button(QMessageBox::Ok)->click();
    QTest::qWait(0);
    return text;
}

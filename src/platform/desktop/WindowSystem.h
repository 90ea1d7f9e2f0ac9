// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGuiApplication>
#include <QLatin1StringView>

// Whether the windows go to a Wayland compositor; Qt names its Wayland plugins "wayland",
// "wayland-egl" and so on.
inline bool isWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1StringView("wayland"));
}

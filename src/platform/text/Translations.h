// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Installs on the application object the catalogs of the language the user asked for (see
// UiLanguage.h): the program's own, embedded in it, and Qt's, for its standard buttons and
// dialogs, from Qt's translations folder where the system has them. Gives the chosen catalog's
// name (empty for the texts as written). The application object owns what it installs.
QString installTranslations();

// The same for one catalog of the program, by name (a window test's language).
void installTranslations(const QString &catalog);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The languages that the user asked for, most wanted first, read as gettext reads them: the
// colon-separated list in LANGUAGE, then the messages locale (LC_ALL, else LC_MESSAGES, else
// LANG). LANGUAGE is not read where the messages locale is C or POSIX, whose texts are English.
// Each is given as the variable holds it ("de_DE.UTF-8", "pt_BR", "sr@latin").
QStringList requestedLanguages(const std::function<QString(const char *)> &variable);

// The program's catalogs (besides the texts it is written in), by name ("de", "pt_BR"), as they
// are embedded in it.
QStringList catalogLanguages();

// Which catalog shows the first requested language that the program has: a name from
// catalogLanguages(), or an empty string for the texts as written, which are Traditional
// Chinese's (zh_TW, zh_HK, zh_MO, zh_Hant). English where none of them is had.
QString chosenCatalog(const QStringList &requested, const QStringList &catalogs);

// The name of Qt's own catalog (qtbase_NAME) that goes with a chosen catalog of the program;
// empty where Qt's texts as written, English, are the ones to show.
QString qtCatalogFor(const QString &chosen);

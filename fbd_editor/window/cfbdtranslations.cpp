#include "window/cfbdtranslations.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qtranslator.h>

#include <memory>

namespace {

int users = 0;
// Held by the users; the application only points at it.
QTranslator *translator = nullptr;
// The last locale for which we ship nothing: each later window in it is
// spared the search of the resources for files that are not there.
QLocale *unshipped = nullptr;

// Loads the file of the first of the user's languages that we ship. English,
// the source language, has no file and ends the search: a user who puts
// English before German reads English.
bool loadFirstShipped(QTranslator *into, const QLocale &locale)
{
    const QStringList languages = locale.uiLanguages();
    for (const QString &name : languages) {
        const QLocale language(name);
        if (language.language() == QLocale::English)
            return false;
        if (into->load(language, QStringLiteral("fbdeditor"), QStringLiteral("_"),
                       QStringLiteral(":/fbd_editor/translations")))
            return true;
    }
    return false;
}

} // namespace

CFBDTranslations::CFBDTranslations(const QLocale &locale)
{
    if (!QCoreApplication::instance())
        return;
    // Counted only once nothing can throw: a window that fails to build
    // must leave the count as it found it.
    if (users == 0 && !(unshipped && *unshipped == locale)) {
        auto loaded = std::make_unique<QTranslator>();
        if (loadFirstShipped(loaded.get(), locale)) {
            QCoreApplication::installTranslator(loaded.get());
            translator = loaded.release();
        } else {
            static QLocale last;
            last = locale;
            unshipped = &last;
        }
    }
    ++users;
    m_counted = true;
}

CFBDTranslations::~CFBDTranslations()
{
    if (!m_counted || --users > 0)
        return;
    if (translator && QCoreApplication::instance())
        QCoreApplication::removeTranslator(translator);
    delete translator;
    translator = nullptr;
}

const QTranslator *CFBDTranslations::installed()
{
    return translator;
}

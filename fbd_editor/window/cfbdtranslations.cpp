#include "window/cfbdtranslations.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qtranslator.h>

#include <memory>

namespace {

int users = 0;
// Held by the users; the application only points at it.
QTranslator *translator = nullptr;

} // namespace

CFBDTranslations::CFBDTranslations(const QLocale &locale)
{
    if (!QCoreApplication::instance())
        return;
    // Counted only once nothing can throw: a window that fails to build
    // must leave the count as it found it.
    if (users == 0) {
        auto loaded = std::make_unique<QTranslator>();
        // English is the source language: no file, and no translator.
        if (loaded->load(locale, QStringLiteral("fbdeditor"), QStringLiteral("_"),
                         QStringLiteral(":/fbd_editor/translations"))) {
            QCoreApplication::installTranslator(loaded.get());
            translator = loaded.release();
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

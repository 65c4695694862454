#ifndef CFBDTRANSLATIONS_H
#define CFBDTRANSLATIONS_H

#include "fbd_editor_global.h"

#include <QtCore/qlocale.h>

class QTranslator;

// The editor is embedded in a host's application and speaks the host's
// language. Its texts are compiled into this library, so an editor window
// holds one of these while it lives: the first installs a translator for the
// given locale on the application, the last takes it away again. The host's
// translators stay installed as they are and still answer for their own
// contexts; ours holds only the editor's. The translator reads its data from
// this library's resources: left installed, it would outlive the library
// when a host unloads the module.
class FBD_EDITOR_EXPORT CFBDTranslations
{
public:
    explicit CFBDTranslations(const QLocale &locale = QLocale());
    ~CFBDTranslations();
    CFBDTranslations(const CFBDTranslations &) = delete;
    CFBDTranslations &operator=(const CFBDTranslations &) = delete;

    // The translator installed now, or null: none is open, the locale is one
    // we do not ship, or English.
    static const QTranslator *installed();

private:
    bool m_counted = false;
};

#endif // CFBDTRANSLATIONS_H

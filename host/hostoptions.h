#ifndef HOSTOPTIONS_H
#define HOSTOPTIONS_H

#include "hostcommand.h"

#include <QtCore/qsize.h>
#include <QtCore/qstring.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qvector.h>

// The host's command line. The widget commands are kept in the order given,
// which is the order in which they are applied.
class HostOptions
{
public:
    // arguments excludes the program name. Relative paths are made absolute
    // against currentDir. Returns false, with errorMessage() set, on an
    // unknown option, a missing value or a bad value.
    bool parse(const QStringList &arguments, const QString &currentDir);

    QString errorMessage() const { return m_errorMessage; }
    bool helpRequested() const { return m_help; }
    bool versionRequested() const { return m_version; }

    // Absolute path given with --plugin; empty for the default lookup.
    QString pluginPath() const { return m_pluginPath; }
    bool editMode() const { return m_editMode; }
    QVector<HostCommand> commands() const { return m_commands; }
    // Absolute path given with --screenshot; empty for an interactive run.
    QString screenshotPath() const { return m_screenshotPath; }
    QSize windowSize() const { return m_windowSize; }
    // "light" or "dark" given with --palette; empty for the desktop's own.
    QString palette() const { return m_palette; }

    static QString usage();
    // Where the host looks for the module when no --plugin is given, in
    // order: beside the executable, then in the installed plug-in folder.
    static QStringList defaultModulePaths(const QString &applicationDir);

private:
    bool fail(const QString &message);

    QString m_errorMessage;
    bool m_help = false;
    bool m_version = false;
    QString m_pluginPath;
    bool m_editMode = false;
    QVector<HostCommand> m_commands;
    QString m_screenshotPath;
    QSize m_windowSize = QSize(1280, 800);
    QString m_palette;
};

#endif // HOSTOPTIONS_H

#include "hostoptions.h"
#include "hostpalette.h"

#include <QtCore/qdir.h>
#include <QtCore/qregularexpression.h>

namespace {

const int maximumSide = 16384;

// "on" and "off", and the usual spellings of the same.
bool parseSwitch(const QString &text, bool *value)
{
    const QString lower = text.toLower();
    if (lower == QLatin1String("on") || lower == QLatin1String("true")
        || lower == QLatin1String("1")) {
        *value = true;
        return true;
    }
    if (lower == QLatin1String("off") || lower == QLatin1String("false")
        || lower == QLatin1String("0")) {
        *value = false;
        return true;
    }
    return false;
}

bool parseSize(const QString &text, QSize *size)
{
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,5})[xX]([0-9]{1,5})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    const int width = match.captured(1).toInt();
    const int height = match.captured(2).toInt();
    if (width < 1 || height < 1 || width > maximumSide || height > maximumSide)
        return false;
    *size = QSize(width, height);
    return true;
}

bool looksLikeOption(const QString &argument)
{
    return argument.startsWith(QLatin1String("--"));
}

} // namespace

bool HostOptions::fail(const QString &message)
{
    m_errorMessage = message;
    return false;
}

bool HostOptions::parse(const QStringList &arguments, const QString &currentDir)
{
    const QDir current(currentDir);
    bool modeGiven = false;

    for (int i = 0; i < arguments.size(); ++i) {
        const QString argument = arguments.at(i);
        QString name = argument;
        QString inlineValue;
        bool hasInlineValue = false;
        const int equals = argument.indexOf(QLatin1Char('='));
        if (looksLikeOption(argument) && equals > 2) {
            name = argument.left(equals);
            inlineValue = argument.mid(equals + 1);
            hasInlineValue = true;
        }

        // The value of an option: after '=', or the next argument.
        const auto takeValue = [&](QString *value) {
            if (hasInlineValue) {
                *value = inlineValue;
                return true;
            }
            if (i + 1 < arguments.size() && !looksLikeOption(arguments.at(i + 1))) {
                *value = arguments.at(++i);
                return true;
            }
            return false;
        };
        const auto missingValue = [&](const QString &what) {
            return fail(QStringLiteral("option %1 needs %2").arg(name, what));
        };
        const auto noValue = [&]() {
            return !hasInlineValue || fail(QStringLiteral("option %1 takes no value").arg(name));
        };

        if (name == QLatin1String("-h") || name == QLatin1String("--help")) {
            if (!noValue())
                return false;
            m_help = true;
        } else if (name == QLatin1String("--version")) {
            if (!noValue())
                return false;
            m_version = true;
        } else if (name == QLatin1String("--plugin")) {
            QString path;
            if (!takeValue(&path) || path.isEmpty())
                return missingValue(QStringLiteral("a file path"));
            m_pluginPath = QDir::cleanPath(current.absoluteFilePath(path));
        } else if (name == QLatin1String("--edit") || name == QLatin1String("--run")) {
            if (!noValue())
                return false;
            const bool edit = name == QLatin1String("--edit");
            if (modeGiven && edit != m_editMode)
                return fail(QStringLiteral("options --edit and --run exclude each other"));
            modeGiven = true;
            m_editMode = edit;
        } else if (name == QLatin1String("--hide-menu") || name == QLatin1String("--show-menu")) {
            if (!noValue())
                return false;
            m_commands.append(HostCommand::hideMenu(name == QLatin1String("--hide-menu")));
        } else if (name == QLatin1String("--init")) {
            QString businessType;
            if (!takeValue(&businessType))
                return missingValue(QStringLiteral("a business type name"));
            QString defaultDiagram;
            if (!hasInlineValue && i + 1 < arguments.size()
                && !looksLikeOption(arguments.at(i + 1)))
                defaultDiagram = arguments.at(++i);
            m_commands.append(HostCommand::init(businessType, defaultDiagram));
        } else if (name == QLatin1String("--edit-permission")) {
            QString text;
            if (!takeValue(&text))
                return missingValue(QStringLiteral("on or off"));
            bool enable = false;
            if (!parseSwitch(text, &enable))
                return fail(
                        QStringLiteral("option %1: '%2' is neither on nor off").arg(name, text));
            m_commands.append(HostCommand::setEditPermission(enable));
        } else if (name == QLatin1String("--screenshot")) {
            QString path;
            if (!takeValue(&path) || path.isEmpty())
                return missingValue(QStringLiteral("a file path"));
            m_screenshotPath = QDir::cleanPath(current.absoluteFilePath(path));
        } else if (name == QLatin1String("--size")) {
            QString text;
            if (!takeValue(&text))
                return missingValue(QStringLiteral("a size WIDTHxHEIGHT"));
            if (!parseSize(text, &m_windowSize))
                return fail(QStringLiteral("option %1: '%2' is not a size WIDTHxHEIGHT from 1x1 to "
                                           "%3x%3")
                                    .arg(name, text)
                                    .arg(maximumSide));
        } else if (name == QLatin1String("--palette")) {
            QString text;
            if (!takeValue(&text))
                return missingValue(QStringLiteral("light or dark"));
            if (!HostPalette::isKnown(text))
                return fail(QStringLiteral("option %1: '%2' is neither light nor dark")
                                    .arg(name, text));
            m_palette = text;
        } else if (argument.startsWith(QLatin1Char('-'))) {
            return fail(QStringLiteral("unknown option %1").arg(name));
        } else {
            return fail(QStringLiteral("unexpected argument '%1'").arg(argument));
        }
    }
    return true;
}

QString HostOptions::usage()
{
    return QStringLiteral(
                   "Usage: fbd-host [--plugin PATH] [--run | --edit] [COMMAND...]\n"
                   "                [--size WxH] [--palette light|dark] [--screenshot FILE]\n"
                   "\n"
                   "Loads the FBD editor widget module, embeds its widget in a window and drives\n"
                   "it with the commands given, in the order given.\n"
                   "\n"
                   "Options:\n"
                   "  --plugin PATH         the module to load (relative to the current folder);\n"
                   "                        by default %1 beside this program,\n"
                   "                        then in %2/\n"
                   "  --run                 run mode: the live editor (the default)\n"
                   "  --edit                edit mode: a still picture of the editor\n"
                   "  --size WxH            the window's size in pixels (default 1280x800)\n"
                   "  --palette light|dark  the Fusion style with a light or a dark palette\n"
                   "                        (default: the desktop's style and palette)\n"
                   "  --screenshot FILE     apply the commands, write the window as a PNG and\n"
                   "                        quit; without a display the offscreen platform is "
                   "used\n"
                   "  -h, --help            show this text\n"
                   "  --version             show the version\n"
                   "\n"
                   "Commands, sent to the widget by name in the order given:\n"
                   "  --hide-menu           slotHideMenu(true)\n"
                   "  --show-menu           slotHideMenu(false)\n"
                   "  --init TYPE [DIAGRAM] slotInit(TYPE, DIAGRAM); an empty DIAGRAM calls\n"
                   "                        slotInit(TYPE), an empty TYPE as well slotInit()\n"
                   "  --edit-permission on|off\n"
                   "                        slotSetEditPermission(true or false)\n"
                   "\n"
                   "Exit status: 0 on success, 1 when the module cannot be used, 2 on a bad\n"
                   "command line.\n")
            .arg(QStringLiteral(FBD_HOST_MODULE_FILE_NAME),
                 QStringLiteral(FBD_HOST_MODULE_INSTALL_RELDIR));
}

QStringList HostOptions::defaultModulePaths(const QString &applicationDir)
{
    const QDir dir(applicationDir);
    const QString fileName = QStringLiteral(FBD_HOST_MODULE_FILE_NAME);
    return {QDir::cleanPath(dir.absoluteFilePath(fileName)),
            QDir::cleanPath(dir.absoluteFilePath(QStringLiteral(FBD_HOST_MODULE_INSTALL_RELDIR)
                                                 + QLatin1Char('/') + fileName))};
}

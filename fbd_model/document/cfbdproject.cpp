#include "document/cfbdproject.h"

#include "document/cfbdprojectdata.h"

#include <QtCore/qcoreapplication.h>

#include <utility>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("CFBDProject", text);
}

} // namespace

CFBDProject::CFBDProject() = default;
CFBDProject::CFBDProject(const CFBDProject &other) = default;
CFBDProject &CFBDProject::operator=(const CFBDProject &other) = default;
CFBDProject::~CFBDProject() = default;

CFBDProject::CFBDProject(QSharedPointer<const Data> data) : d(std::move(data)) { }

CFBDProject CFBDProject::of(const CFBDDiagram &diagram)
{
    return diagram.project ? *diagram.project : CFBDProject();
}

bool CFBDProject::isNull() const
{
    return !d;
}

QString CFBDProject::name() const
{
    return d ? d->name : QString();
}

QString CFBDProject::businessType() const
{
    return d ? d->businessType : QString();
}

QVector<CFBDProject::Pou> CFBDProject::pous() const
{
    if (!d)
        return {};
    QVector<Pou> pous = d->pous;
    for (auto it = m_pouNames.cbegin(); it != m_pouNames.cend(); ++it)
        pous[it.key()].name = it.value();
    return pous;
}

QVector<CFBDConfiguration> CFBDProject::configurations() const
{
    if (!d)
        return {};
    QVector<CFBDConfiguration> configurations = d->configurations;
    for (CFBDConfiguration &configuration : configurations) {
        for (CFBDVariable &global : configuration.globals)
            global.name = m_globalNames.value(global.name.toUpper(), global.name);
        for (CFBDConfiguration::Program &program : configuration.programs) {
            for (auto it = m_pouNames.cbegin(); it != m_pouNames.cend(); ++it) {
                if (program.typeName.compare(d->pous.at(it.key()).name, Qt::CaseInsensitive) == 0)
                    program.typeName = it.value();
            }
        }
    }
    return configurations;
}

QStringList CFBDProject::dataTypes() const
{
    return d ? d->dataTypes : QStringList();
}

QVector<CFBDProject::Body> CFBDProject::bodies() const
{
    return d ? d->bodies : QVector<Body>();
}

QString CFBDProject::bodyTitle(int body) const
{
    if (!d || body < 0 || body >= d->bodies.size())
        return QString();
    const Body &entry = d->bodies.at(body);
    QString pou = m_pouNames.value(entry.pou, d->pous.at(entry.pou).name);
    switch (entry.owner) {
    case Body::PouBody:
        break;
    case Body::ActionBody:
        return tr("%1.%2 (action)").arg(pou, entry.ownerName);
    case Body::TransitionBody:
        return tr("%1.%2 (transition)").arg(pou, entry.ownerName);
    }
    return pou;
}

int CFBDProject::firstFbdBody() const
{
    if (!d)
        return -1;
    int any = -1;
    for (int i = 0; i < d->bodies.size(); ++i) {
        if (d->bodies.at(i).language != QLatin1String("FBD"))
            continue;
        if (d->bodies.at(i).owner == Body::PouBody)
            return i;
        if (any < 0)
            any = i;
    }
    return any;
}

bool CFBDProject::isFbd(int body) const
{
    return d && body >= 0 && body < d->bodies.size()
            && d->bodies.at(body).language == QLatin1String("FBD");
}

bool CFBDProject::isKeptOnly(int body) const
{
    if (!d || body < 0 || body >= d->bodies.size())
        return false;
    const QString &language = d->bodies.at(body).language;
    return language == QLatin1String("LD") || language == QLatin1String("SFC");
}

QString CFBDProject::bodyText(int body) const
{
    if (!d || body < 0 || body >= d->bodies.size())
        return QString();
    return m_texts.value(body, d->bodyTexts.at(body));
}

void CFBDProject::setBodyText(int body, const QString &text)
{
    if (d && body >= 0 && body < d->bodies.size() && !isFbd(body) && !isKeptOnly(body))
        m_texts.insert(body, text);
}

QVector<CFBDVariable> CFBDProject::pouVariables(int pou) const
{
    if (!d || pou < 0 || pou >= d->pous.size())
        return {};
    for (const CFBDDiagram &edited : m_edited) {
        if (d->bodies.at(edited.body).pou == pou)
            return edited.variables;
    }
    return m_interfaces.value(pou, d->pouVariables.at(pou));
}

void CFBDProject::setPouVariables(int pou, const QVector<CFBDVariable> &variables)
{
    if (d && pou >= 0 && pou < d->pous.size())
        m_interfaces.insert(pou, variables);
}

QVector<CFBDVariable> CFBDProject::globals() const
{
    if (!d)
        return {};
    QVector<CFBDVariable> globals = d->globals;
    for (CFBDVariable &global : globals)
        global.name = m_globalNames.value(global.name.toUpper(), global.name);
    return globals;
}

void CFBDProject::renameGlobal(const QString &from, const QString &to)
{
    if (!d)
        return;
    for (const CFBDVariable &global : d->globals) {
        const QString original = global.name.toUpper();
        if (m_globalNames.value(original, global.name).compare(from, Qt::CaseInsensitive) == 0)
            m_globalNames.insert(original, to);
    }
}

QVector<CFBDBlockType> CFBDProject::blockTypes() const
{
    if (!d)
        return {};
    QVector<CFBDBlockType> types = d->userTypes;
    for (CFBDBlockType &type : types)
        type = m_types.value(type.typeName, type);
    return types;
}

QString CFBDProject::fileTypeName(const QString &name) const
{
    for (auto it = m_pouNames.cbegin(); it != m_pouNames.cend(); ++it) {
        if (it.value() == name)
            return d->pous.at(it.key()).name;
    }
    for (auto it = m_pouNames.cbegin(); it != m_pouNames.cend(); ++it) {
        // Renamed: the file's name is no longer the type's.
        if (d->pous.at(it.key()).name == name)
            return QString();
    }
    return name;
}

const CFBDBlockType *CFBDProject::blockType(const QString &name) const
{
    if (!d)
        return nullptr;
    const QString original = fileTypeName(name);
    const auto changed = m_types.constFind(original);
    if (changed != m_types.constEnd())
        return &*changed;
    const auto found = d->userTypeIndex.constFind(original);
    return found == d->userTypeIndex.constEnd() ? nullptr : &d->userTypes.at(*found);
}

void CFBDProject::setBlockType(const CFBDBlockType &type)
{
    const QString original = d ? fileTypeName(type.typeName) : QString();
    if (d && d->userTypeIndex.contains(original))
        m_types.insert(original, type);
}

void CFBDProject::renamePou(int pou, const QString &name)
{
    if (!d || pou < 0 || pou >= d->pous.size())
        return;
    const CFBDBlockType *type = blockType(pous().at(pou).name);
    const CFBDBlockType was = type ? *type : CFBDBlockType();
    m_pouNames.insert(pou, name);
    if (type) {
        CFBDBlockType renamed = was;
        renamed.typeName = name;
        m_types.insert(d->pous.at(pou).name, renamed);
    }
}

int CFBDProject::runnableBody(const QString &pouName) const
{
    if (!d)
        return -1;
    for (int i = 0; i < d->bodies.size(); ++i) {
        const Body &entry = d->bodies.at(i);
        if (entry.owner != Body::PouBody)
            continue;
        const Pou pou = pous().at(entry.pou);
        const bool wanted = pouName.isEmpty() ? pou.pouType == QLatin1String("program")
                                              : pou.name.compare(pouName, Qt::CaseInsensitive) == 0;
        if (wanted && (isFbd(i) || !pouName.isEmpty()))
            return i;
    }
    return -1;
}

bool CFBDProject::setDiagram(const CFBDDiagram &diagram, QString *error)
{
    if (!d || !diagram.project || diagram.project->d != d || !isFbd(diagram.body)) {
        if (error)
            *error = tr("the diagram is not one of this project's bodies");
        return false;
    }
    m_edited.insert(diagram.body, diagram);
    return true;
}

#include "tc6/cfbdprojectindex.h"

#include "types/cfbdstringtype.h"

void CFBDProjectIndex::addBody(pugi::xml_node body, int pou, CFBDProject::Body::Owner owner,
                               const QString &ownerName, std::vector<pugi::xml_node> *nodes,
                               QVector<CFBDProject::Body> *list, QStringList *langs) const
{
    for (pugi::xml_node item = body.first_child(); item; item = item.next_sibling()) {
        const char *name = local(item);
        if (!name)
            continue;
        for (const char *language : {"FBD", "ST", "IL", "LD", "SFC"}) {
            if (std::strcmp(name, language) != 0)
                continue;
            CFBDProject::Body entry;
            entry.pou = pou;
            entry.owner = owner;
            entry.ownerName = ownerName;
            entry.language = QString::fromUtf8(language);
            entry.line = line(item);
            if (nodes)
                nodes->push_back(item);
            if (list)
                list->append(entry);
            if (langs && owner == CFBDProject::Body::PouBody)
                langs->append(entry.language);
            return;
        }
    }
}

QVector<CFBDVariable> CFBDProjectIndex::readInterface(pugi::xml_node interface,
                                                      const char *only) const
{
    static const struct
    {
        const char *name;
        CFBDVariable::Section section;
    } sections[] = {{"inputVars", CFBDVariable::Input},       {"outputVars", CFBDVariable::Output},
                    {"inOutVars", CFBDVariable::InOut},       {"localVars", CFBDVariable::Local},
                    {"externalVars", CFBDVariable::External}, {"tempVars", CFBDVariable::Temp},
                    {"globalVars", CFBDVariable::Global}};
    // A configuration's or resource's globals are its plain declarations;
    // only a POU's interface keeps them as a section of their own.
    const bool pouInterface = is(interface, "interface");
    QVector<CFBDVariable> variables;
    for (pugi::xml_node list = interface.first_child(); list; list = list.next_sibling()) {
        const char *name = local(list);
        if (!name)
            continue;
        for (const auto &section : sections) {
            if (only ? std::strcmp(name, only) != 0 || section.section != CFBDVariable::Local
                     : std::strcmp(name, section.name) != 0)
                continue;
            const bool constant = list.attribute("constant").as_bool();
            const bool retain = list.attribute("retain").as_bool();
            for (pugi::xml_node item = list.first_child(); item; item = item.next_sibling()) {
                if (!is(item, "variable"))
                    continue;
                CFBDVariable variable;
                variable.name = QString::fromUtf8(item.attribute("name").value());
                variable.section = section.section == CFBDVariable::Global && !pouInterface
                        ? CFBDVariable::Local
                        : section.section;
                variable.type = typeText(child(item, "type"));
                variable.location = QString::fromUtf8(item.attribute("address").value());
                pugi::xml_node simple = child(child(item, "initialValue"), "simpleValue");
                variable.initialValue = QString::fromUtf8(simple.attribute("value").value());
                // An array's values, in the form the engine reads: "[1, 2, 3]".
                const pugi::xml_node array = child(child(item, "initialValue"), "arrayValue");
                if (array) {
                    QStringList values;
                    for (pugi::xml_node v = array.first_child(); v; v = v.next_sibling()) {
                        if (!is(v, "value"))
                            continue;
                        const QString text = QString::fromUtf8(
                                child(v, "simpleValue").attribute("value").value());
                        const int repeat
                                = std::clamp(v.attribute("repetitionValue").as_int(1), 1, 100000);
                        for (int k = 0; k < repeat; ++k)
                            values.append(text);
                    }
                    variable.initialValue
                            = QStringLiteral("[%1]").arg(values.join(QLatin1String(", ")));
                }
                variable.comment = allText(child(item, "documentation")).trimmed();
                variable.constant = constant;
                variable.retain = retain;
                variables.append(variable);
            }
            break;
        }
    }
    return variables;
}

QString CFBDProjectIndex::typeText(pugi::xml_node type) const
{
    for (pugi::xml_node item = type.first_child(); item; item = item.next_sibling()) {
        const char *name = local(item);
        if (!name)
            continue;
        if (std::strcmp(name, "derived") == 0)
            return QString::fromUtf8(item.attribute("name").value());
        if (std::strcmp(name, "string") == 0 || std::strcmp(name, "wstring") == 0) {
            // A declared length is written as STRING[10], which the
            // engine cuts to; a length it cannot take is left out.
            const QString base
                    = name[0] == 'w' ? QStringLiteral("WSTRING") : QStringLiteral("STRING");
            const QString sized = QStringLiteral("%1[%2]").arg(
                    base, QString::fromUtf8(item.attribute("length").value()).trimmed());
            CFBDPinType::Type type = CFBDPinType::Any;
            int length = 0;
            return CFBDStringType::parse(sized, &type, &length) ? sized : base;
        }
        // The standard's own forms: INT (0..100), (Red, Green), STRUCT.
        if (std::strcmp(name, "subrangeSigned") == 0
            || std::strcmp(name, "subrangeUnsigned") == 0) {
            const pugi::xml_node range = child(item, "range");
            return QStringLiteral("%1 (%2..%3)")
                    .arg(typeText(child(item, "baseType")),
                         QString::fromUtf8(range.attribute("lower").value()).trimmed(),
                         QString::fromUtf8(range.attribute("upper").value()).trimmed());
        }
        if (std::strcmp(name, "enum") == 0) {
            QStringList values;
            for (pugi::xml_node v = child(item, "values").first_child(); v; v = v.next_sibling()) {
                if (is(v, "value"))
                    values.append(QString::fromUtf8(v.attribute("name").value()).trimmed());
            }
            return QStringLiteral("(%1)").arg(values.join(QLatin1String(", ")));
        }
        if (std::strcmp(name, "struct") == 0)
            return QStringLiteral("STRUCT");
        if (std::strcmp(name, "array") == 0) {
            QStringList ranges;
            for (pugi::xml_node d = item.first_child(); d; d = d.next_sibling()) {
                if (is(d, "dimension"))
                    ranges.append(QStringLiteral("%1..%2").arg(
                            QString::fromUtf8(d.attribute("lower").value()).trimmed(),
                            QString::fromUtf8(d.attribute("upper").value()).trimmed()));
            }
            return QStringLiteral("ARRAY [%1] OF %2")
                    .arg(ranges.join(QLatin1String(", ")), typeText(child(item, "baseType")));
        }
        return QString::fromUtf8(name);
    }
    return QString();
}

void CFBDProjectIndex::collectDataTypes(pugi::xml_node root, QHash<QString, QString> *texts,
                                        QHash<QString, QVector<CFBDVariable>> *members) const
{
    for (pugi::xml_node type = child(child(root, "types"), "dataTypes").first_child(); type;
         type = type.next_sibling()) {
        if (!is(type, "dataType"))
            continue;
        const QString name = QString::fromUtf8(type.attribute("name").value()).trimmed();
        const pugi::xml_node base = child(type, "baseType");
        QString text = typeText(base);
        if (text.startsWith(QLatin1Char('(')))
            text = name + QLatin1Char(' ') + text;
        texts->insert(name.toUpper(), text);
        if (text == QLatin1String("STRUCT"))
            members->insert(name.toUpper(), readInterface(base, "struct"));
    }
}

QVector<CFBDConfiguration> CFBDProjectIndex::configurations(pugi::xml_node root) const
{
    QVector<CFBDConfiguration> list;
    const pugi::xml_node configurations = child(child(root, "instances"), "configurations");
    for (pugi::xml_node node = configurations.first_child(); node; node = node.next_sibling()) {
        if (!is(node, "configuration"))
            continue;
        CFBDConfiguration configuration;
        configuration.name = QString::fromUtf8(node.attribute("name").value()).trimmed();
        configuration.globals = readInterface(node);
        auto program = [](pugi::xml_node item, const QString &task) {
            CFBDConfiguration::Program p;
            p.name = QString::fromUtf8(item.attribute("name").value()).trimmed();
            p.typeName = QString::fromUtf8(item.attribute("typeName").value()).trimmed();
            p.task = task;
            return p;
        };
        for (pugi::xml_node resource = node.first_child(); resource;
             resource = resource.next_sibling()) {
            if (!is(resource, "resource"))
                continue;
            configuration.globals += readInterface(resource);
            for (pugi::xml_node item = resource.first_child(); item; item = item.next_sibling()) {
                if (is(item, "pouInstance"))
                    configuration.programs.append(program(item, QString()));
                if (!is(item, "task"))
                    continue;
                CFBDConfiguration::Task task;
                task.name = QString::fromUtf8(item.attribute("name").value()).trimmed();
                task.interval = QString::fromUtf8(item.attribute("interval").value()).trimmed();
                task.single = QString::fromUtf8(item.attribute("single").value()).trimmed();
                task.priority = item.attribute("priority").as_int();
                configuration.tasks.append(task);
                for (pugi::xml_node p = item.first_child(); p; p = p.next_sibling()) {
                    if (is(p, "pouInstance"))
                        configuration.programs.append(program(p, task.name));
                }
            }
        }
        list.append(configuration);
    }
    return list;
}

QString CFBDProjectIndex::allText(pugi::xml_node node)
{
    QString text;
    // The depth is bounded when the file is read.
    for (pugi::xml_node item = node.first_child(); item; item = item.next_sibling()) {
        if (item.type() == pugi::node_pcdata || item.type() == pugi::node_cdata)
            text += QString::fromUtf8(item.value());
        else if (item.type() == pugi::node_element)
            text += allText(item);
    }
    return text;
}

void CFBDProjectIndex::collectBodies(pugi::xml_node root, std::vector<pugi::xml_node> *nodes,
                                     QVector<CFBDProject::Body> *list,
                                     QVector<CFBDProject::Pou> *pouList,
                                     QVector<QVector<CFBDVariable>> *variables) const
{
    using Body = CFBDProject::Body;
    pugi::xml_node pousNode = child(child(root, "types"), "pous");
    int index = 0;
    for (pugi::xml_node pou = pousNode.first_child(); pou; pou = pou.next_sibling()) {
        if (!is(pou, "pou"))
            continue;
        CFBDProject::Pou entry;
        entry.name = QString::fromUtf8(pou.attribute("name").value());
        entry.pouType = QString::fromUtf8(pou.attribute("pouType").value());
        for (pugi::xml_node body = pou.first_child(); body; body = body.next_sibling()) {
            if (is(body, "body"))
                addBody(body, index, Body::PouBody, QString(), nodes, list, &entry.languages);
        }
        for (const char *group : {"actions", "transitions"}) {
            const bool action = group[0] == 'a';
            for (pugi::xml_node item = child(pou, group).first_child(); item;
                 item = item.next_sibling()) {
                if (!is(item, action ? "action" : "transition"))
                    continue;
                addBody(child(item, "body"), index,
                        action ? Body::ActionBody : Body::TransitionBody,
                        QString::fromUtf8(item.attribute("name").value()), nodes, list, nullptr);
            }
        }
        if (pouList)
            pouList->append(entry);
        if (variables)
            variables->append(readInterface(child(pou, "interface")));
        ++index;
    }
}

#include "export/cfbdstconfigurationwriter.h"

#include "export/cfbdstwriter.h"
#include "tc6/cfbdprojectindex.h"

namespace {

QString qs(const char *text)
{
    return QString::fromUtf8(text);
}

void globals(const CFBDProjectIndex &index, pugi::xml_node owner, const QString &indent,
             QStringList *lines)
{
    for (const QString &line :
         CFBDStWriter::declarationLines(index.readInterface(owner), QStringLiteral("VAR_GLOBAL")))
        *lines << indent + line;
}

// PROGRAM lines for the pouInstances directly under node, run by task
// (none: the resource's default).
void instances(const CFBDProjectIndex &index, pugi::xml_node node, const QString &task,
               QStringList *lines)
{
    for (pugi::xml_node item = node.first_child(); item; item = item.next_sibling()) {
        if (!index.is(item, "pouInstance"))
            continue;
        const QString with = task.isEmpty() ? QString() : QStringLiteral(" WITH ") + task;
        *lines << QStringLiteral("        PROGRAM %1%2 : %3;")
                          .arg(qs(item.attribute("name").value()), with,
                               qs(item.attribute("typeName").value()));
    }
}

} // namespace

QString CFBDStConfigurationWriter::write(const CFBDProject &project)
{
    const CFBDProject::Data *data = project.data();
    if (!data || !data->tree)
        return QString();
    const CFBDProjectIndex index(*data->tree);
    const pugi::xml_node root = data->tree->doc.document_element();
    QStringList lines;
    const pugi::xml_node all = index.child(index.child(root, "instances"), "configurations");
    for (pugi::xml_node c = all.first_child(); c; c = c.next_sibling()) {
        if (!index.is(c, "configuration"))
            continue;
        lines << QStringLiteral("CONFIGURATION %1").arg(qs(c.attribute("name").value()));
        globals(index, c, QStringLiteral("    "), &lines);
        for (pugi::xml_node r = c.first_child(); r; r = r.next_sibling()) {
            if (!index.is(r, "resource"))
                continue;
            lines << QStringLiteral("    RESOURCE %1 ON PLC").arg(qs(r.attribute("name").value()));
            globals(index, r, QStringLiteral("        "), &lines);
            QStringList programs;
            for (pugi::xml_node t = r.first_child(); t; t = t.next_sibling()) {
                if (!index.is(t, "task"))
                    continue;
                const QString name = qs(t.attribute("name").value());
                QStringList settings;
                if (const char *single = t.attribute("single").value(); *single)
                    settings << QStringLiteral("SINGLE := ") + qs(single);
                if (const char *interval = t.attribute("interval").value(); *interval)
                    settings << QStringLiteral("INTERVAL := ") + qs(interval);
                settings << QStringLiteral("PRIORITY := %1")
                                    .arg(qs(t.attribute("priority").as_string("0")));
                lines << QStringLiteral("        TASK %1(%2);")
                                 .arg(name, settings.join(QStringLiteral(", ")));
                instances(index, t, name, &programs);
            }
            instances(index, r, QString(), &programs);
            lines << programs << QStringLiteral("    END_RESOURCE");
        }
        lines << QStringLiteral("END_CONFIGURATION");
    }
    return lines.isEmpty() ? QString() : lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

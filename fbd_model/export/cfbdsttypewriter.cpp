#include "export/cfbdsttypewriter.h"

#include "tc6/cfbdprojectindex.h"

#include <QtCore/qcoreapplication.h>

namespace {

QString qs(const char *text)
{
    return QString::fromUtf8(text);
}

QString initialOf(const CFBDProjectIndex &index, pugi::xml_node owner)
{
    const QString value = qs(index.child(index.child(owner, "initialValue"), "simpleValue")
                                     .attribute("value")
                                     .value())
                                  .trimmed();
    return value.isEmpty() ? QString() : QStringLiteral(" := ") + value;
}

// The ST form of a <baseType>'s one child; empty for one this does not
// know.
QString definition(const CFBDProjectIndex &index, pugi::xml_node base)
{
    for (pugi::xml_node kind = base.first_child(); kind; kind = kind.next_sibling()) {
        const char *name = index.local(kind);
        if (!name)
            continue;
        if (std::strcmp(name, "enum") == 0) {
            QStringList values;
            for (pugi::xml_node v = index.child(kind, "values").first_child(); v;
                 v = v.next_sibling()) {
                if (index.is(v, "value"))
                    values << qs(v.attribute("name").value());
            }
            return QStringLiteral("(%1)").arg(values.join(QStringLiteral(", ")));
        }
        if (std::strcmp(name, "struct") == 0) {
            QStringList lines {QStringLiteral("STRUCT")};
            for (pugi::xml_node v = kind.first_child(); v; v = v.next_sibling()) {
                if (index.is(v, "variable"))
                    lines << QStringLiteral("        %1 : %2%3;")
                                     .arg(qs(v.attribute("name").value()),
                                          index.typeText(index.child(v, "type")),
                                          initialOf(index, v));
            }
            lines << QStringLiteral("    END_STRUCT");
            return lines.join(QLatin1Char('\n'));
        }
        if (std::strcmp(name, "subrangeSigned") == 0
            || std::strcmp(name, "subrangeUnsigned") == 0) {
            const pugi::xml_node range = index.child(kind, "range");
            return QStringLiteral("%1 (%2..%3)")
                    .arg(index.typeText(index.child(kind, "baseType")),
                         qs(range.attribute("lower").value()).trimmed(),
                         qs(range.attribute("upper").value()).trimmed());
        }
        return index.typeText(base);
    }
    return QString();
}

} // namespace

bool CFBDStTypeWriter::write(const CFBDProject &project, QString *text, QString *error)
{
    text->clear();
    const CFBDProject::Data *data = project.data();
    if (!data || !data->tree)
        return true;
    const CFBDProjectIndex index(*data->tree);
    const pugi::xml_node root = data->tree->doc.document_element();
    QStringList lines;
    for (pugi::xml_node type = index.child(index.child(root, "types"), "dataTypes").first_child();
         type; type = type.next_sibling()) {
        if (!index.is(type, "dataType"))
            continue;
        const QString name = qs(type.attribute("name").value());
        const QString body = definition(index, index.child(type, "baseType"));
        if (body.isEmpty()) {
            *error = QCoreApplication::translate("CFBDStWriter", "data type %1 cannot be exported")
                             .arg(name);
            return false;
        }
        lines << QStringLiteral("    %1 : %2%3;").arg(name, body, initialOf(index, type));
    }
    if (!lines.isEmpty())
        *text = QStringLiteral("TYPE\n%1\nEND_TYPE\n").arg(lines.join(QLatin1Char('\n')));
    return true;
}

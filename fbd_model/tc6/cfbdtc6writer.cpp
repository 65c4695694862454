#include "tc6/cfbdtc6writer.h"

#include "document/cfbddiagram.h"
#include "document/cfbdprojectdata.h"
#include "rules/cfbdidentifier.h"
#include "tc6/cfbdbodybaseline.h"
#include "tc6/cfbdbodychanges.h"
#include "tc6/cfbdbodypatcher.h"
#include "tc6/cfbdinterfacepatcher.h"
#include "tc6/cfbdlastsave.h"
#include "tc6/cfbdprojectindex.h"
#include "tc6/cfbdprojecttree.h"
#include "tc6/cfbdtc6reader.h"
#include "tc6/cfbdtc6text.h"
#include "tc6/cfbdtreeprinter.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qdatetime.h>
#include <QtCore/qiodevice.h>

#include <pugixml.hpp>

#include <algorithm>
#include <vector>

using CFBDTc6Text::editorNamespaceText;
using CFBDTc6Text::safe8;
using CFBDTc6Text::sameText;
using CFBDTc6Text::tc6Namespace;
using CFBDTc6Text::utf8;
using CFBDTc6Text::xhtmlNamespace;

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("CFBDTc6Writer", text);
}

// Collects what pugixml writes, with the carriage returns of texts as
// references, so that they are read back as they were.
class ByteWriter : public pugi::xml_writer
{
public:
    void write(const void *data, size_t size) override
    {
        CFBDTc6Text::appendEscapingCarriageReturns(&bytes, static_cast<const char *>(data), size);
    }
    QByteArray bytes;
};

// What a project-wide rename left outside the edited diagrams: ST and IL
// texts, the declarations of POUs with no edited body, globals' names.
void writeProjectEdits(const CFBDProjectIndex &index, const CFBDProject &project,
                       pugi::xml_node root, const std::vector<pugi::xml_node> &bodyNodes)
{
    const CFBDProject::Data *d = project.data();
    const QMap<int, QString> texts = project.editedTexts();
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        pugi::xml_node body = bodyNodes.at(size_t(it.key()));
        pugi::xml_node paragraph
                = body.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; });
        if (!paragraph) {
            paragraph = body.append_child("xhtml:p");
            paragraph.append_attribute("xmlns:xhtml").set_value(xhtmlNamespace);
        }
        while (paragraph.first_child())
            paragraph.remove_child(paragraph.first_child());
        paragraph.append_child(pugi::node_pcdata).set_value(safe8(it.value()).c_str());
    }
    const QMap<int, QVector<CFBDVariable>> interfaces = project.editedInterfaces();
    for (auto it = interfaces.cbegin(); it != interfaces.cend(); ++it) {
        for (int body = 0; body < d->bodies.size(); ++body) {
            if (d->bodies.at(body).pou != it.key())
                continue;
            pugi::xml_node pou = bodyNodes.at(size_t(body));
            while (pou && !index.is(pou, "pou"))
                pou = pou.parent();
            if (pou)
                CFBDInterfacePatcher(index).apply(pou, d->pouVariables.at(it.key()), it.value());
            break;
        }
    }
    const QMap<int, QString> pouNames = project.pouRenames();
    QHash<QString, QString> typeNames;
    for (auto it = pouNames.cbegin(); it != pouNames.cend(); ++it) {
        typeNames.insert(d->pous.at(it.key()).name.toUpper(), it.value());
        for (int body = 0; body < d->bodies.size(); ++body) {
            pugi::xml_node pou = bodyNodes.at(size_t(body));
            while (pou && !index.is(pou, "pou"))
                pou = pou.parent();
            if (d->bodies.at(body).pou == it.key() && pou) {
                pou.attribute("name").set_value(safe8(it.value()).c_str());
                break;
            }
        }
    }
    const QHash<QString, QString> renames = project.globalRenames();
    if (renames.isEmpty() && typeNames.isEmpty())
        return;
    // Program instances of a renamed program, in a resource or its tasks.
    const auto retype = [&index, &typeNames](pugi::xml_node owner) {
        for (pugi::xml_node item = owner.first_child(); item; item = item.next_sibling()) {
            const auto found = typeNames.constFind(
                    QString::fromUtf8(item.attribute("typeName").value()).trimmed().toUpper());
            if (index.is(item, "pouInstance") && found != typeNames.cend())
                item.attribute("typeName").set_value(safe8(*found).c_str());
        }
    };
    const auto renameIn = [&index, &renames](pugi::xml_node owner) {
        for (pugi::xml_node list = owner.first_child(); list; list = list.next_sibling()) {
            if (!index.is(list, "globalVars"))
                continue;
            for (pugi::xml_node item = list.first_child(); item; item = item.next_sibling()) {
                const QString name = QString::fromUtf8(item.attribute("name").value()).trimmed();
                const auto found = renames.constFind(name.toUpper());
                if (index.is(item, "variable") && found != renames.cend())
                    item.attribute("name").set_value(safe8(*found).c_str());
            }
        }
    };
    const pugi::xml_node configurations
            = index.child(index.child(root, "instances"), "configurations");
    for (pugi::xml_node node = configurations.first_child(); node; node = node.next_sibling()) {
        if (!index.is(node, "configuration"))
            continue;
        renameIn(node);
        for (pugi::xml_node resource = node.first_child(); resource;
             resource = resource.next_sibling()) {
            if (!index.is(resource, "resource"))
                continue;
            renameIn(resource);
            retype(resource);
            for (pugi::xml_node task = resource.first_child(); task; task = task.next_sibling()) {
                if (index.is(task, "task"))
                    retype(task);
            }
        }
    }
}

// The file header names this editor; the content header's date is the
// save's.
void updateHeaders(pugi::xml_node header, pugi::xml_node content)
{
    const QString now = QDateTime::currentDateTime().toString(Qt::ISODate);
    for (const auto &attribute :
         {std::make_pair("productName", "FBD editor"), std::make_pair("productVersion", "1.0")}) {
        if (!header.attribute(attribute.first))
            header.append_attribute(attribute.first);
        header.attribute(attribute.first).set_value(attribute.second);
    }
    if (!header.attribute("companyName"))
        header.append_attribute("companyName").set_value("");
    if (!header.attribute("creationDateTime"))
        header.append_attribute("creationDateTime").set_value(utf8(now).c_str());
    if (content) {
        if (!content.attribute("modificationDateTime"))
            content.append_attribute("modificationDateTime");
        // The project keeps its own name: a diagram's name is the file's.
        content.attribute("modificationDateTime").set_value(utf8(now).c_str());
    }
}

// Whether what a save writes can be kept for the next save to write into
// (CFBDLastSave): one body edited and nothing else of the project, in a file
// whose style the writer gives back as pugixml writes it (the bytes kept
// are those written).
bool keepsLastSave(const CFBDProject &project, const CFBDDiagram *names)
{
    const CFBDProject::Data::Tree &tree = *project.data()->tree;
    return !names && !tree.fresh && !tree.style.rewrites() && project.editedTexts().isEmpty()
            && project.editedInterfaces().isEmpty() && project.pouRenames().isEmpty()
            && project.globalRenames().isEmpty() && project.editedDiagrams().size() == 1;
}

// The everyday save: the edited diagrams change elements only in place, and
// nothing else of the project changed but the headers. The touched elements
// and the headers are copied out and patched, and the tree as read is
// written with them in their places (CFBDTreePrinter): the same bytes as a
// patched copy of the whole tree, without the copy. False when the save
// asks for more; the caller then patches a copy.
bool writeInPlaceEdits(const CFBDProject &project, const CFBDDiagram *names, QByteArray *bytes)
{
    const CFBDProject::Data *d = project.data();
    const CFBDProject::Data::Tree &tree = *d->tree;
    if (tree.fresh || !project.editedTexts().isEmpty() || !project.editedInterfaces().isEmpty()
        || !project.pouRenames().isEmpty() || !project.globalRenames().isEmpty()
        || (names && names->businessType != d->businessType))
        return false;
    const CFBDProjectIndex index(tree);
    const pugi::xml_node root = tree.doc.document_element();
    const pugi::xml_node header = index.child(root, "fileHeader");
    if (!header)
        return false;
    pugi::xml_document scratch;
    CFBDTreePrinter printer(tree.style.saveFlags(pugi::format_raw | pugi::format_no_declaration));
    const QVector<CFBDDiagram> edited = project.editedDiagrams();
    for (const CFBDDiagram &diagram : edited) {
        if (diagram.businessType != d->businessType
            || diagram.variables != d->pouVariables.at(d->bodies.at(diagram.body).pou))
            return false;
        QString why;
        const auto baseline = CFBDBodyBaseline::of(index, project, diagram.body, &why);
        if (!baseline)
            return false;
        std::vector<std::pair<pugi::xml_node, pugi::xml_node>> replaced;
        CFBDBodyPatcher patcher(index, project);
        if (!patcher.patchApart(&scratch, tree.bodyNodes.at(size_t(diagram.body)), diagram,
                                *baseline, &replaced))
            return false;
        for (const auto &pair : replaced)
            printer.replace(pair.first, pair.second);
    }
    const pugi::xml_node content = index.child(root, "contentHeader");
    const pugi::xml_node headerCopy = scratch.append_copy(header);
    const pugi::xml_node contentCopy = content ? scratch.append_copy(content) : pugi::xml_node();
    updateHeaders(headerCopy, contentCopy);
    printer.replace(header, headerCopy);
    if (content)
        printer.replace(content, contentCopy);
    const bool keep = keepsLastSave(project, names);
    if (keep) {
        printer.watch(tree.bodyNodes.at(size_t(edited.first().body)));
        printer.watch(root);
    }
    QByteArray out;
    out.reserve(tree.source.size() + tree.source.size() / 16 + 4096);
    if (!printer.print(tree.doc.root(), &out))
        return false;
    *bytes = tree.style.written(out);
    if (keep)
        tree.pendingSave
                = CFBDLastSave::of(edited.first().body, edited.first(), *bytes, printer.ranges(),
                                   index, tree.bodyNodes.at(size_t(edited.first().body)), root);
    return true;
}

// A save of the body the last save wrote, whose edit since changes elements
// only in place: those elements patched apart as against the file as read,
// and written with the headers into the bytes of the last save.
bool writeSinceLastSave(const CFBDProject &project, const CFBDDiagram *names, QByteArray *bytes)
{
    const CFBDProject::Data *d = project.data();
    const CFBDProject::Data::Tree &tree = *d->tree;
    const std::shared_ptr<const CFBDLastSave> last = tree.lastSave;
    if (!last || !keepsLastSave(project, names))
        return false;
    const CFBDDiagram diagram = project.editedDiagrams().first();
    if (diagram.body != last->body() || diagram.variables != last->diagram().variables
        || diagram.businessType != last->diagram().businessType)
        return false;
    const CFBDProjectIndex index(tree);
    QString why;
    const auto baseline = CFBDBodyBaseline::of(index, project, diagram.body, &why);
    if (!baseline)
        return false;
    const CFBDBodyChanges changes(last->diagram(), diagram);
    if (changes.all())
        return false;
    std::vector<qint64> ids(changes.touched().cbegin(), changes.touched().cend());
    std::sort(ids.begin(), ids.end());
    for (const qint64 id : ids) {
        const CFBDElement *saved = last->diagram().element(id);
        const CFBDElement *now = diagram.element(id);
        if (!saved || !now || saved->kind != now->kind || !last->hasElement(id))
            return false;
    }
    if (!CFBDBodyPatcher::canPatchApart(ids, diagram, *baseline))
        return false;
    const pugi::xml_node root = tree.doc.document_element();
    const pugi::xml_node header = index.child(root, "fileHeader");
    if (!header)
        return false;
    pugi::xml_document scratch;
    std::vector<std::pair<pugi::xml_node, pugi::xml_node>> replaced;
    CFBDBodyPatcher(index, project)
            .patchCopies(&scratch, tree.bodyNodes.at(size_t(diagram.body)), diagram, *baseline, ids,
                         &replaced);
    const unsigned flags = tree.style.saveFlags(pugi::format_raw | pugi::format_no_declaration);
    std::vector<CFBDLastSave::Piece> pieces(ids.size());
    for (size_t i = 0; i < ids.size(); ++i) {
        pieces.at(i).id = ids.at(i);
        CFBDTreePrinter::printWhole(replaced.at(i).second, flags, &pieces.at(i).bytes);
    }
    const pugi::xml_node content = index.child(root, "contentHeader");
    const pugi::xml_node headerCopy = scratch.append_copy(header);
    const pugi::xml_node contentCopy = content ? scratch.append_copy(content) : pugi::xml_node();
    updateHeaders(headerCopy, contentCopy);
    pieces.push_back({CFBDLastSave::Piece::Header, -1, QByteArray()});
    CFBDTreePrinter::printWhole(headerCopy, flags, &pieces.back().bytes);
    if (content) {
        pieces.push_back({CFBDLastSave::Piece::Content, -1, QByteArray()});
        CFBDTreePrinter::printWhole(contentCopy, flags, &pieces.back().bytes);
    }
    const std::shared_ptr<const CFBDLastSave> next = last->spliced(diagram, pieces);
    if (!next)
        return false;
    *bytes = next->bytes();
    tree.pendingSave = next;
    return true;
}

} // namespace

QString CFBDTc6Writer::namespaceUri()
{
    return QString::fromUtf8(tc6Namespace);
}

QString CFBDTc6Writer::editorNamespace()
{
    return QString::fromUtf8(editorNamespaceText);
}

QByteArray CFBDTc6Writer::toByteArray(const CFBDProject &project, QString *error)
{
    return toByteArray(project, nullptr, error);
}

QByteArray CFBDTc6Writer::toByteArray(const CFBDProject &project, const CFBDDiagram *names,
                                      QString *error)
{
    QString why;
    const CFBDProject::Data *d = project.data();
    if (!d) {
        if (error)
            *error = tr("the project is empty");
        return QByteArray();
    }
    const CFBDProject::Data::Tree &tree = *d->tree;
    tree.pendingSave.reset();
    QByteArray quick;
    if (writeSinceLastSave(project, names, &quick) || writeInPlaceEdits(project, names, &quick))
        return quick;
    const CFBDProjectIndex index(tree);
    pugi::xml_document copy;
    copy.reset(tree.doc);
    pugi::xml_node root = copy.document_element();
    std::vector<pugi::xml_node> bodyNodes;
    index.collectBodies(root, &bodyNodes, nullptr, nullptr, nullptr);
    QString businessType = names ? names->businessType : d->businessType;
    const QVector<CFBDDiagram> edited = project.editedDiagrams();
    for (auto it = edited.cbegin(); it != edited.cend(); ++it) {
        const auto baseline = CFBDBodyBaseline::of(index, project, it->body, &why);
        if (!baseline) {
            if (error)
                *error = why;
            return QByteArray();
        }
        CFBDBodyPatcher patcher(index, project);
        patcher.apply(bodyNodes.at(size_t(it->body)), tree.bodyNodes.at(size_t(it->body)), *it,
                      *baseline);
        pugi::xml_node pou = bodyNodes.at(size_t(it->body));
        while (pou && !index.is(pou, "pou"))
            pou = pou.parent();
        if (pou)
            CFBDInterfacePatcher(index).apply(pou, d->pouVariables.at(d->bodies.at(it->body).pou),
                                              it->variables);
        if (it->businessType != d->businessType)
            businessType = it->businessType;
    }
    writeProjectEdits(index, project, root, bodyNodes);
    pugi::xml_node header = index.child(root, "fileHeader");
    if (!header)
        header = root.prepend_child(index.tag("fileHeader").c_str());
    updateHeaders(header, index.child(root, "contentHeader"));
    if (businessType != d->businessType) {
        pugi::xml_node addData = index.child(root, "addData");
        if (!addData) {
            pugi::xml_node after = index.child(root, "instances");
            addData = after ? root.insert_child_after(index.tag("addData").c_str(), after)
                            : root.append_child(index.tag("addData").c_str());
        }
        pugi::xml_node ours;
        for (pugi::xml_node item = addData.first_child(); item; item = item.next_sibling()) {
            if (index.is(item, "data")
                && sameText(item.attribute("name").value(), editorNamespaceText))
                ours = item;
        }
        if (!ours) {
            ours = addData.append_child(index.tag("data").c_str());
            ours.append_attribute("name").set_value(editorNamespaceText);
            ours.append_attribute("handleUnknown").set_value("preserve");
        }
        while (ours.first_child())
            ours.remove_child(ours.first_child());
        pugi::xml_node editor = ours.append_child("fbd:editor");
        editor.append_attribute("xmlns:fbd").set_value(editorNamespaceText);
        editor.append_attribute("businessType").set_value(safe8(businessType).c_str());
    }
    ByteWriter writer;
    // A patch changes a few bytes: the file's size and a little room hold it.
    writer.bytes.reserve(tree.source.size() + tree.source.size() / 16 + 4096);
    if (tree.fresh) {
        copy.save(writer, "  ", pugi::format_indent, pugi::encoding_utf8);
        return writer.bytes;
    }
    const unsigned flags = tree.style.saveFlags(pugi::format_raw | pugi::format_no_declaration);
    if (keepsLastSave(project, names)) {
        // Written by the printer, which keeps where each element went.
        const int body = edited.first().body;
        CFBDTreePrinter printer(flags);
        printer.watch(bodyNodes.at(size_t(body)));
        printer.watch(root);
        if (printer.print(copy.root(), &writer.bytes)) {
            tree.pendingSave
                    = CFBDLastSave::of(body, edited.first(), writer.bytes, printer.ranges(), index,
                                       bodyNodes.at(size_t(body)), root);
            return writer.bytes;
        }
        writer.bytes.clear();
    }
    copy.save(writer, "", flags, pugi::encoding_utf8);
    return tree.style.written(writer.bytes);
}

void CFBDTc6Writer::keepAsSaved(const CFBDDiagram &diagram, const QByteArray &bytes)
{
    if (!diagram.project || !diagram.project->data() || !diagram.project->data()->tree)
        return;
    const CFBDProject::Data::Tree &tree = *diagram.project->data()->tree;
    const std::shared_ptr<const CFBDLastSave> pending = std::move(tree.pendingSave);
    tree.pendingSave.reset();
    if (pending && pending->body() == diagram.body
        && pending->bytes().constData() == bytes.constData())
        tree.lastSave = pending;
}

bool CFBDTc6Writer::write(const CFBDProject &project, QIODevice *device, QString *error)
{
    QString why;
    const QByteArray bytes = toByteArray(project, &why);
    return deliver(bytes, why, device, error);
}

bool CFBDTc6Writer::deliver(const QByteArray &bytes, const QString &why, QIODevice *device,
                            QString *error)
{
    if (bytes.isEmpty()) {
        if (error)
            *error = why;
        return false;
    }
    if (device->write(bytes) != bytes.size()) {
        if (error)
            *error = device->errorString();
        return false;
    }
    return true;
}

QByteArray CFBDTc6Writer::newProject(const CFBDDiagram &diagram)
{
    const QString now = QDateTime::currentDateTime().toString(Qt::ISODate);
    pugi::xml_document doc;
    pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("UTF-8");
    pugi::xml_node project = doc.append_child("project");
    project.append_attribute("xmlns").set_value(tc6Namespace);
    project.append_attribute("xmlns:xhtml").set_value(xhtmlNamespace);
    pugi::xml_node header = project.append_child("fileHeader");
    header.append_attribute("companyName").set_value("");
    header.append_attribute("productName").set_value("FBD editor");
    header.append_attribute("productVersion").set_value("1.0");
    header.append_attribute("creationDateTime")
            .set_value(utf8(diagram.creationDateTime.isEmpty() ? now : diagram.creationDateTime)
                               .c_str());
    pugi::xml_node content = project.append_child("contentHeader");
    content.append_attribute("name").set_value(safe8(diagram.name).c_str());
    content.append_attribute("modificationDateTime").set_value(utf8(now).c_str());
    pugi::xml_node coordinates = content.append_child("coordinateInfo");
    for (const char *language : {"fbd", "ld", "sfc"}) {
        pugi::xml_node scaling = coordinates.append_child(language).append_child("scaling");
        scaling.append_attribute("x").set_value("1");
        scaling.append_attribute("y").set_value("1");
    }
    pugi::xml_node types = project.append_child("types");
    types.append_child("dataTypes");
    pugi::xml_node pou = types.append_child("pous").append_child("pou");
    const QString pouName = CFBDIdentifier::isValid(diagram.pouName)
            ? diagram.pouName
            : CFBDIdentifier::fromText(diagram.name.isEmpty() ? QStringLiteral("Main")
                                                              : diagram.name);
    pou.append_attribute("name").set_value(utf8(pouName).c_str());
    const QString pouType = diagram.pouType.isEmpty() ? QStringLiteral("program") : diagram.pouType;
    pou.append_attribute("pouType").set_value(utf8(pouType).c_str());
    // Declarations are written by the same patch as a later edit of them.
    pou.append_child("interface");
    pou.append_child("body").append_child("FBD");
    project.append_child("instances").append_child("configurations");
    ByteWriter writer;
    doc.save(writer, "  ", pugi::format_indent, pugi::encoding_utf8);
    return writer.bytes;
}

QByteArray CFBDTc6Writer::toByteArray(const CFBDDiagram &diagram, QString *error)
{
    // A project without an FBD body: the diagram, empty, carries only the
    // file's name and business type.
    if (diagram.project && diagram.body < 0)
        return toByteArray(*diagram.project, &diagram, error);
    if (diagram.project) {
        CFBDProject project = *diagram.project;
        if (!project.setDiagram(diagram, error))
            return QByteArray();
        return toByteArray(project, error);
    }
    CFBDProject project;
    if (!CFBDTc6Reader::parse(newProject(diagram), true, &project, error))
        return QByteArray();
    CFBDDiagram made;
    if (!CFBDTc6Reader::diagram(project, project.firstFbdBody(), &made, error))
        return QByteArray();
    CFBDDiagram copy = diagram;
    copy.project = made.project;
    copy.body = made.body;
    if (!project.setDiagram(copy, error))
        return QByteArray();
    return toByteArray(project, error);
}

bool CFBDTc6Writer::write(const CFBDDiagram &diagram, QIODevice *device, QString *error)
{
    QString why;
    const QByteArray bytes = toByteArray(diagram, &why);
    return deliver(bytes, why, device, error);
}

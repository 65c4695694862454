#include "tc6/cfbdbodybaseline.h"

#include "tc6/cfbdbodyextractor.h"
#include "tc6/cfbdprojectindex.h"
#include "tc6/cfbdprojecttree.h"

void CFBDBodyBaseline::keep(const CFBDProject::Data::Tree &tree, int body,
                            std::shared_ptr<const CFBDBodyBaseline> baseline)
{
    if (body < 0 || size_t(body) >= tree.bodyNodes.size())
        return;
    if (tree.baselines.size() < tree.bodyNodes.size())
        tree.baselines.resize(tree.bodyNodes.size());
    if (!tree.baselines.at(size_t(body)))
        tree.baselines.at(size_t(body)) = std::move(baseline);
}

std::shared_ptr<const CFBDBodyBaseline> CFBDBodyBaseline::of(const CFBDProjectIndex &index,
                                                             const CFBDProject &project, int body,
                                                             QString *error)
{
    const CFBDProject::Data &d = *project.data();
    const CFBDProject::Data::Tree &tree = *d.tree;
    if (size_t(body) < tree.baselines.size() && tree.baselines.at(size_t(body)))
        return tree.baselines.at(size_t(body));
    CFBDDiagram diagram;
    diagram.variables = d.pouVariables.at(d.bodies.at(body).pou);
    CFBDBodyExtractor extractor(index, project);
    extractor.keepNodes = true;
    if (!extractor.run(tree.bodyNodes.at(size_t(body)), &diagram)) {
        *error = extractor.error;
        return nullptr;
    }
    auto made = std::make_shared<const CFBDBodyBaseline>(std::move(diagram),
                                                         std::move(extractor.nodes));
    keep(tree, body, made);
    return made;
}

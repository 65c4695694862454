// Any bytes read as the statements of an ST program with a fixed set of
// declarations (numbers, a string, an array, a timer), parsed, compiled by
// the engine and run for a few scans. What parses must also parse again
// from the parser's own bracketed form of each expression to the same
// form; what compiles must run within the engine's instruction budget. A
// crash, a sanitizer report, memory beyond the limit or a timeout is a
// finding.

#include "document/cfbddiagram.h"
#include "engine/cfbdengine.h"
#include "st/cfbdstparser.h"

#include <QtCore/qstringlist.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void finding(const char *what, const QString &detail)
{
    std::fprintf(stderr, "%s: %s\n", what, qPrintable(detail));
    std::abort();
}

CFBDVariable variable(const char *name, const char *type, const char *initial = "")
{
    CFBDVariable v;
    v.name = QString::fromUtf8(name);
    v.type = QString::fromUtf8(type);
    v.initialValue = QString::fromUtf8(initial);
    return v;
}

void formOf(const CFBDStStatement::Expression &expression, QStringList *forms)
{
    if (expression)
        forms->append(CFBDStParser::toText(*expression));
}

// Every expression of the body, nested statements too, each in the
// parser's bracketed form.
void expressionsOf(const CFBDStStatement::List &body, QStringList *forms)
{
    for (const auto &statement : body) {
        if (!statement)
            continue;
        for (const auto *expression : {&statement->target, &statement->value, &statement->from,
                                       &statement->to, &statement->by})
            formOf(*expression, forms);
        for (const CFBDStStatement::Branch &branch : statement->branches) {
            formOf(branch.condition, forms);
            for (const CFBDStStatement::Label &label : branch.labels) {
                formOf(label.low, forms);
                formOf(label.high, forms);
            }
            expressionsOf(branch.body, forms);
        }
        expressionsOf(statement->body, forms);
        expressionsOf(statement->otherwise, forms);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 1 << 16)
        return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    CFBDStStatement::List statements;
    CFBDStError error;
    if (!CFBDStParser::parse(text, &statements, &error))
        return 0;
    QStringList forms;
    expressionsOf(statements, &forms);
    for (const QString &form : qAsConst(forms)) {
        std::unique_ptr<CFBDStExpression> again;
        CFBDStError why;
        if (!CFBDStParser::parseExpression(form, &again, &why)) {
            // Its parentheses nest deeper than the text did, and may pass
            // the parser's limit.
            if (why.message.contains(QLatin1String("nested too deeply")))
                continue;
            finding("the bracketed form does not parse", why.text() + QStringLiteral(": ") + form);
        }
        if (CFBDStParser::toText(*again) != form)
            finding("the bracketed form reads back otherwise", form);
    }

    CFBDDiagram program;
    program.pouName = QStringLiteral("Main");
    program.pouType = QStringLiteral("program");
    program.language = QStringLiteral("ST");
    program.text = text;
    program.variables = {variable("A", "INT", "3"),
                         variable("B", "DINT", "-7"),
                         variable("C", "UINT"),
                         variable("X", "REAL", "1.5"),
                         variable("Y", "LREAL"),
                         variable("Q", "BOOL"),
                         variable("W", "WORD", "16#00FF"),
                         variable("S", "STRING", "'abc'"),
                         variable("S4", "STRING[4]", "'abcdef'"),
                         variable("D", "TIME", "T#1s"),
                         variable("I", "DINT"),
                         variable("ARR", "ARRAY [0..9] OF DINT"),
                         variable("T1", "TON"),
                         variable("C1", "CTU"),
                         variable("T2", "TON_LTIME")};
    CFBDEngine engine;
    QString reason;
    if (!engine.compile(program, &reason, CFBDEngine::Resolver()))
        return 0;
    engine.setCycleTime(100);
    for (int i = 0; i < 3; ++i)
        engine.scan();
    for (const QString &name : engine.variableNames())
        engine.variable(name).toLiteral();
    engine.reset();
    engine.scan();
    return 0;
}

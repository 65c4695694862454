#include "st/cfbdstparser.h"

#include "st/cfbdstlexer.h"

#include <QtCore/qcoreapplication.h>

namespace {

using Expression = std::unique_ptr<CFBDStExpression>;
using Statement = std::unique_ptr<CFBDStStatement>;
using List = CFBDStStatement::List;
using Token = CFBDStToken;

QString tr(const char *text)
{
    return QCoreApplication::translate("CFBDSt", text);
}

// Deeper nesting than this is refused rather than run out of stack.
const int maxDepth = 200;

struct Parser
{
    std::vector<Token> tokens;
    size_t pos = 0;
    int depth = 0;
    CFBDStError error;

    const Token &peek(size_t ahead = 0) const
    {
        return tokens[std::min(pos + ahead, tokens.size() - 1)];
    }
    const Token &next() { return tokens[pos < tokens.size() - 1 ? pos++ : pos]; }

    static QString describe(const Token &t)
    {
        if (t.kind == Token::End)
            return tr("the end of the body");
        return tr("'%1'").arg(t.text);
    }

    bool fail(const Token &at, const QString &message)
    {
        if (!error.isSet())
            error = {at.line, at.column, message};
        return false;
    }
    bool expected(const QString &what)
    {
        return fail(peek(), tr("expected %1, found %2").arg(what, describe(peek())));
    }
    bool expectSymbol(const char *symbol)
    {
        if (!peek().isSymbol(symbol))
            return expected(QStringLiteral("'%1'").arg(QLatin1String(symbol)));
        next();
        return true;
    }
    bool expectKeyword(const char *word)
    {
        if (!peek().isKeyword(word))
            return expected(QLatin1String(word));
        next();
        return true;
    }

    static Expression node(CFBDStExpression::Kind kind, const Token &at, const QString &text)
    {
        Expression e(new CFBDStExpression);
        e->kind = kind;
        e->text = text;
        e->line = at.line;
        e->column = at.column;
        return e;
    }

    // --- expressions, lowest precedence first ---

    using Level = bool (Parser::*)(Expression *);

    // One left-associative level: operands of the next level joined by
    // the operators of this one.
    bool binary(Expression *out, Level operand, std::initializer_list<const char *> ops)
    {
        if (!(this->*operand)(out))
            return false;
        for (;;) {
            const Token &t = peek();
            const char *found = nullptr;
            for (const char *op : ops) {
                if ((t.kind == Token::Symbol || t.kind == Token::Keyword)
                    && t.text == QLatin1String(op))
                    found = op;
            }
            if (!found)
                return true;
            const Token at = next();
            Expression right;
            if (!(this->*operand)(&right))
                return false;
            Expression e = node(CFBDStExpression::Binary, at, QLatin1String(found));
            if (e->text == QLatin1String("&"))
                e->text = QStringLiteral("AND");
            e->line = (*out)->line;
            e->column = (*out)->column;
            e->operands.push_back(std::move(*out));
            e->operands.push_back(std::move(right));
            *out = std::move(e);
        }
    }

    bool expression(Expression *out)
    {
        if (++depth > maxDepth) {
            --depth;
            return fail(peek(), tr("the expression is nested too deeply"));
        }
        const bool ok = binary(out, &Parser::xorLevel, {"OR"});
        --depth;
        return ok;
    }
    bool xorLevel(Expression *out) { return binary(out, &Parser::andLevel, {"XOR"}); }
    bool andLevel(Expression *out) { return binary(out, &Parser::equality, {"AND", "&"}); }
    bool equality(Expression *out) { return binary(out, &Parser::comparison, {"=", "<>"}); }
    bool comparison(Expression *out)
    {
        return binary(out, &Parser::additive, {"<", ">", "<=", ">="});
    }
    bool additive(Expression *out) { return binary(out, &Parser::term, {"+", "-"}); }
    bool term(Expression *out) { return binary(out, &Parser::power, {"*", "/", "MOD"}); }
    bool power(Expression *out) { return binary(out, &Parser::unary, {"**"}); }

    bool unary(Expression *out)
    {
        const Token &t = peek();
        if (t.isSymbol("-") || t.isSymbol("+") || t.isKeyword("NOT")) {
            const Token at = next();
            Expression operand;
            if (++depth > maxDepth) {
                --depth;
                return fail(at, tr("the expression is nested too deeply"));
            }
            const bool ok = unary(&operand);
            --depth;
            if (!ok)
                return false;
            if (at.isSymbol("+")) {
                *out = std::move(operand);
                return true;
            }
            Expression e = node(CFBDStExpression::Unary, at, at.text);
            e->operands.push_back(std::move(operand));
            *out = std::move(e);
            return true;
        }
        return primary(out);
    }

    bool primary(Expression *out)
    {
        const Token &t = peek();
        if (t.kind == Token::Literal) {
            *out = node(CFBDStExpression::Literal, t, t.text);
            next();
            return true;
        }
        if (t.isSymbol("(")) {
            next();
            if (!expression(out))
                return false;
            return expectSymbol(")");
        }
        // The operators' functions by name: AND(A, B), MOD(A, B).
        const bool operatorCall = t.kind == Token::Keyword && peek(1).isSymbol("(")
                && (t.text == QLatin1String("AND") || t.text == QLatin1String("OR")
                    || t.text == QLatin1String("XOR") || t.text == QLatin1String("MOD"));
        if (t.kind == Token::Identifier || operatorCall) {
            if (peek(1).isSymbol("(")) {
                const Token name = next();
                *out = node(CFBDStExpression::Call, name, name.text);
                return arguments(out->get());
            }
            return variable(out);
        }
        return expected(tr("an expression"));
    }

    // A name with its members and subscripts: A, T1.Q, V[I, 2].X.
    bool variable(Expression *out)
    {
        const Token &t = peek();
        if (t.kind != Token::Identifier)
            return expected(tr("a variable"));
        *out = node(CFBDStExpression::Name, t, t.text);
        next();
        for (;;) {
            if (peek().isSymbol(".")) {
                const Token dot = next();
                if (peek().kind != Token::Identifier && peek().kind != Token::Literal)
                    return expected(tr("a member name"));
                Expression e = node(CFBDStExpression::Member, peek(), next().text);
                e->line = (*out)->line;
                e->column = (*out)->column;
                e->operands.push_back(std::move(*out));
                *out = std::move(e);
            } else if (peek().isSymbol("[")) {
                const Token open = next();
                Expression e = node(CFBDStExpression::Index, open, QString());
                e->line = (*out)->line;
                e->column = (*out)->column;
                e->operands.push_back(std::move(*out));
                do {
                    Expression subscript;
                    if (!expression(&subscript))
                        return false;
                    e->operands.push_back(std::move(subscript));
                } while (peek().isSymbol(",") && (next(), true));
                if (!expectSymbol("]"))
                    return false;
                *out = std::move(e);
            } else {
                return true;
            }
        }
    }

    bool arguments(CFBDStExpression *call)
    {
        if (!expectSymbol("("))
            return false;
        if (peek().isSymbol(")")) {
            next();
            return true;
        }
        for (;;) {
            CFBDStExpression::Argument arg;
            arg.line = peek().line;
            arg.column = peek().column;
            if (peek().kind == Token::Identifier
                && (peek(1).isSymbol(":=") || peek(1).isSymbol("=>"))) {
                arg.name = next().text;
                arg.output = next().text == QLatin1String("=>");
            }
            if (arg.output ? !variable(&arg.value) : !expression(&arg.value))
                return false;
            call->arguments.push_back(std::move(arg));
            if (peek().isSymbol(",")) {
                next();
                continue;
            }
            return expectSymbol(")");
        }
    }

    // --- statements ---

    // Statements up to one of the words that end the list (END_IF, ELSE,
    // ...); in a CASE, also up to the next label.
    bool statements(List *list, std::initializer_list<const char *> ends, bool inCase = false)
    {
        for (;;) {
            const Token &t = peek();
            for (const char *end : ends) {
                if (t.isKeyword(end))
                    return true;
            }
            if (t.kind == Token::End) {
                if (ends.size() == 0)
                    return true;
                return expected(QLatin1String(*(ends.end() - 1)));
            }
            // A word that ends another kind of statement.
            if (ends.size() > 0 && t.kind == Token::Keyword
                && (t.text.startsWith(QLatin1String("END_")) || t.text == QLatin1String("ELSE")
                    || t.text == QLatin1String("ELSIF") || t.text == QLatin1String("UNTIL")))
                return expected(QLatin1String(*(ends.end() - 1)));
            if (inCase && looksLikeLabel())
                return true;
            Statement s;
            if (!statement(&s))
                return false;
            if (s)
                list->push_back(std::move(s));
        }
    }

    // Whether the tokens from here are a CASE label list and its ':'.
    bool looksLikeLabel() const
    {
        for (size_t k = pos; k < tokens.size(); ++k) {
            const Token &t = tokens[k];
            if (t.isSymbol(":"))
                return k > pos;
            if (t.kind == Token::Literal || t.kind == Token::Identifier || t.isSymbol("-")
                || t.isSymbol("+") || t.isSymbol("..") || t.isSymbol(",") || t.isSymbol("#"))
                continue;
            return false;
        }
        return false;
    }

    static Statement make(CFBDStStatement::Kind kind, const Token &at)
    {
        Statement s(new CFBDStStatement);
        s->kind = kind;
        s->line = at.line;
        s->column = at.column;
        return s;
    }

    bool statement(Statement *out)
    {
        if (++depth > maxDepth) {
            --depth;
            return fail(peek(), tr("the statements are nested too deeply"));
        }
        const bool ok = statementBody(out) && (out->get() == nullptr || expectSymbol(";"));
        --depth;
        return ok;
    }

    bool statementBody(Statement *out)
    {
        const Token t = peek();
        if (t.isSymbol(";")) {
            next();
            return true; // an empty statement
        }
        if (t.kind == Token::Identifier) {
            Expression target;
            if (peek(1).isSymbol("(")) {
                next();
                target = node(CFBDStExpression::Call, t, t.text);
                if (!arguments(target.get()))
                    return false;
                *out = make(CFBDStStatement::Call, t);
                (*out)->value = std::move(target);
                return true;
            }
            if (!variable(&target))
                return false;
            if (!peek().isSymbol(":="))
                return expected(QStringLiteral("':='"));
            next();
            *out = make(CFBDStStatement::Assign, t);
            (*out)->target = std::move(target);
            return expression(&(*out)->value);
        }
        if (t.kind != Token::Keyword)
            return expected(tr("a statement"));
        next();
        if (t.text == QLatin1String("IF"))
            return ifStatement(out, t);
        if (t.text == QLatin1String("CASE"))
            return caseStatement(out, t);
        if (t.text == QLatin1String("FOR"))
            return forStatement(out, t);
        if (t.text == QLatin1String("WHILE")) {
            *out = make(CFBDStStatement::While, t);
            CFBDStStatement::Branch branch;
            if (!expression(&branch.condition) || !expectKeyword("DO")
                || !statements(&branch.body, {"END_WHILE"}))
                return false;
            next();
            (*out)->branches.push_back(std::move(branch));
            return true;
        }
        if (t.text == QLatin1String("REPEAT")) {
            *out = make(CFBDStStatement::Repeat, t);
            if (!statements(&(*out)->body, {"UNTIL"}))
                return false;
            next();
            return expression(&(*out)->value) && expectKeyword("END_REPEAT");
        }
        if (t.text == QLatin1String("EXIT")) {
            *out = make(CFBDStStatement::Exit, t);
            return true;
        }
        if (t.text == QLatin1String("CONTINUE")) {
            *out = make(CFBDStStatement::Continue, t);
            return true;
        }
        if (t.text == QLatin1String("RETURN")) {
            *out = make(CFBDStStatement::Return, t);
            return true;
        }
        pos--;
        return expected(tr("a statement"));
    }

    bool ifStatement(Statement *out, const Token &at)
    {
        *out = make(CFBDStStatement::If, at);
        for (;;) {
            CFBDStStatement::Branch branch;
            if (!expression(&branch.condition) || !expectKeyword("THEN")
                || !statements(&branch.body, {"ELSIF", "ELSE", "END_IF"}))
                return false;
            (*out)->branches.push_back(std::move(branch));
            const Token end = next();
            if (end.isKeyword("ELSIF"))
                continue;
            if (end.isKeyword("ELSE")) {
                if (!statements(&(*out)->otherwise, {"END_IF"}))
                    return false;
                next();
            }
            return true;
        }
    }

    bool caseStatement(Statement *out, const Token &at)
    {
        *out = make(CFBDStStatement::Case, at);
        if (!expression(&(*out)->value) || !expectKeyword("OF"))
            return false;
        while (!peek().isKeyword("ELSE") && !peek().isKeyword("END_CASE")) {
            CFBDStStatement::Branch branch;
            for (;;) {
                CFBDStStatement::Label label;
                if (!additive(&label.low))
                    return false;
                if (peek().isSymbol("..")) {
                    next();
                    if (!additive(&label.high))
                        return false;
                }
                branch.labels.push_back(std::move(label));
                if (!peek().isSymbol(","))
                    break;
                next();
            }
            if (!expectSymbol(":") || !statements(&branch.body, {"ELSE", "END_CASE"}, true))
                return false;
            (*out)->branches.push_back(std::move(branch));
        }
        if (next().isKeyword("ELSE")) {
            if (!statements(&(*out)->otherwise, {"END_CASE"}))
                return false;
            next();
        }
        return true;
    }

    bool forStatement(Statement *out, const Token &at)
    {
        *out = make(CFBDStStatement::For, at);
        if (peek().kind != Token::Identifier)
            return expected(tr("the control variable"));
        (*out)->target = node(CFBDStExpression::Name, peek(), peek().text);
        next();
        if (!expectSymbol(":=") || !expression(&(*out)->from) || !expectKeyword("TO")
            || !expression(&(*out)->to))
            return false;
        if (peek().isKeyword("BY")) {
            next();
            if (!expression(&(*out)->by))
                return false;
        }
        if (!expectKeyword("DO") || !statements(&(*out)->body, {"END_FOR"}))
            return false;
        next();
        return true;
    }
};

} // namespace

bool CFBDStParser::parse(const QString &text, CFBDStStatement::List *body, CFBDStError *error)
{
    Parser parser;
    if (!CFBDStLexer::tokenize(text, &parser.tokens, error))
        return false;
    List list;
    if (!parser.statements(&list, {})) {
        *error = parser.error;
        return false;
    }
    *body = std::move(list);
    return true;
}

bool CFBDStParser::parseExpression(const QString &text,
                                   std::unique_ptr<CFBDStExpression> *expression,
                                   CFBDStError *error)
{
    Parser parser;
    if (!CFBDStLexer::tokenize(text, &parser.tokens, error))
        return false;
    Expression e;
    if (!parser.expression(&e)
        || (parser.peek().kind != Token::End && !parser.expected(tr("the end")))) {
        *error = parser.error;
        return false;
    }
    *expression = std::move(e);
    return true;
}

QString CFBDStParser::toText(const CFBDStExpression &e)
{
    switch (e.kind) {
    case CFBDStExpression::Literal:
    case CFBDStExpression::Name:
        return e.text;
    case CFBDStExpression::Member:
        return toText(*e.operands[0]) + QLatin1Char('.') + e.text;
    case CFBDStExpression::Index: {
        QStringList subscripts;
        for (size_t k = 1; k < e.operands.size(); ++k)
            subscripts.append(toText(*e.operands[k]));
        return toText(*e.operands[0]) + QLatin1Char('[') + subscripts.join(QLatin1String(", "))
                + QLatin1Char(']');
    }
    case CFBDStExpression::Unary:
        return QStringLiteral("(%1%2%3)")
                .arg(e.text, e.text == QLatin1String("NOT") ? QStringLiteral(" ") : QString(),
                     toText(*e.operands[0]));
    case CFBDStExpression::Binary:
        return QStringLiteral("(%1 %2 %3)")
                .arg(toText(*e.operands[0]), e.text, toText(*e.operands[1]));
    case CFBDStExpression::Call: {
        QStringList args;
        for (const CFBDStExpression::Argument &a : e.arguments) {
            const QString value = toText(*a.value);
            args.append(a.name.isEmpty() ? value
                                         : QStringLiteral("%1 %2 %3")
                                                   .arg(a.name,
                                                        a.output ? QStringLiteral("=>")
                                                                 : QStringLiteral(":="),
                                                        value));
        }
        return e.text + QLatin1Char('(') + args.join(QLatin1String(", ")) + QLatin1Char(')');
    }
    }
    return QString();
}

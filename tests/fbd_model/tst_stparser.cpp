// The Structured Text lexer and parser against IEC 61131-3: how
// expressions group (the precedence table and the grammar that goes with
// it), what each statement becomes, how literals and comments are cut, and
// where errors are reported.

#include "st/cfbdstlexer.h"
#include "st/cfbdstparser.h"

#include <QtTest/qtest.h>

namespace {

// The statements as a short outline, "IF[2|1] FOR WHILE", to compare
// against: each kind, with the number of branches and of ELSE statements.
QString outline(const CFBDStStatement::List &list)
{
    QStringList parts;
    for (const auto &s : list) {
        switch (s->kind) {
        case CFBDStStatement::Assign:
            parts.append(QStringLiteral("%1:=%2").arg(CFBDStParser::toText(*s->target),
                                                      CFBDStParser::toText(*s->value)));
            break;
        case CFBDStStatement::Call:
            parts.append(CFBDStParser::toText(*s->value));
            break;
        case CFBDStStatement::If:
        case CFBDStStatement::Case: {
            QStringList branches;
            for (const CFBDStStatement::Branch &b : s->branches) {
                QStringList labels;
                for (const CFBDStStatement::Label &l : b.labels)
                    labels.append(l.high ? CFBDStParser::toText(*l.low) + QLatin1String("..")
                                                  + CFBDStParser::toText(*l.high)
                                         : CFBDStParser::toText(*l.low));
                branches.append((b.condition ? CFBDStParser::toText(*b.condition)
                                             : labels.join(QLatin1Char(',')))
                                + QLatin1String(": ") + outline(b.body));
            }
            parts.append(QStringLiteral("%1 %2 {%3} ELSE {%4}")
                                 .arg(s->kind == CFBDStStatement::If ? QStringLiteral("IF")
                                                                     : QStringLiteral("CASE"),
                                      s->value ? CFBDStParser::toText(*s->value) : QString(),
                                      branches.join(QLatin1String(" | ")), outline(s->otherwise))
                                 .simplified());
            break;
        }
        case CFBDStStatement::For:
            parts.append(QStringLiteral("FOR %1 %2 %3 %4 {%5}")
                                 .arg(CFBDStParser::toText(*s->target),
                                      CFBDStParser::toText(*s->from), CFBDStParser::toText(*s->to),
                                      s->by ? CFBDStParser::toText(*s->by) : QStringLiteral("-"),
                                      outline(s->body)));
            break;
        case CFBDStStatement::While:
            parts.append(QStringLiteral("WHILE %1 {%2}")
                                 .arg(CFBDStParser::toText(*s->branches[0].condition),
                                      outline(s->branches[0].body)));
            break;
        case CFBDStStatement::Repeat:
            parts.append(QStringLiteral("REPEAT {%1} %2")
                                 .arg(outline(s->body), CFBDStParser::toText(*s->value)));
            break;
        case CFBDStStatement::Exit:
            parts.append(QStringLiteral("EXIT"));
            break;
        case CFBDStStatement::Continue:
            parts.append(QStringLiteral("CONTINUE"));
            break;
        case CFBDStStatement::Return:
            parts.append(QStringLiteral("RETURN"));
            break;
        case CFBDStStatement::Empty:
            break;
        }
    }
    return parts.join(QLatin1String("; "));
}

} // namespace

class TestStParser : public QObject
{
    Q_OBJECT

private slots:
    void expressionsGroupByTheStandardsPrecedence_data();
    void expressionsGroupByTheStandardsPrecedence();
    void eachStatementParsesToItsParts_data();
    void eachStatementParsesToItsParts();
    void literalsAndCommentsAreCutWhole_data();
    void literalsAndCommentsAreCutWhole();
    void errorsNameTheLineAndColumn_data();
    void errorsNameTheLineAndColumn();
};

void TestStParser::expressionsGroupByTheStandardsPrecedence_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("grouped");

    QTest::newRow("* before +") << "A + B * C"
                                << "(A + (B * C))";
    QTest::newRow("parentheses first") << "(A + B) * C"
                                       << "((A + B) * C)";
    QTest::newRow("left to right within a level") << "A - B - C"
                                                  << "((A - B) - C)";
    QTest::newRow("/ and MOD with *") << "A * B / C MOD D"
                                      << "(((A * B) / C) MOD D)";
    QTest::newRow("** before *") << "A * B ** C"
                                 << "(A * (B ** C))";
    QTest::newRow("** from the left") << "A ** B ** C"
                                      << "((A ** B) ** C)";
    QTest::newRow("unary minus binds tighter than **") << "-A ** B"
                                                       << "((-A) ** B)";
    QTest::newRow("NOT binds tighter than a comparison") << "NOT A = B"
                                                         << "((NOT A) = B)";
    QTest::newRow("+ before comparison") << "A + 1 < B"
                                         << "((A + 1) < B)";
    QTest::newRow("comparison before equality") << "A < B = C > D"
                                                << "((A < B) = (C > D))";
    QTest::newRow("equality before AND") << "A = B AND C <> D"
                                         << "((A = B) AND (C <> D))";
    QTest::newRow("& is AND") << "A & B OR C"
                              << "((A AND B) OR C)";
    QTest::newRow("AND before XOR before OR") << "A OR B XOR C AND D"
                                              << "(A OR (B XOR (C AND D)))";
    QTest::newRow("a call is a primary") << "F(A, B) * 2"
                                         << "(F(A, B) * 2)";
    QTest::newRow("formal arguments") << "LIMIT(MN := 0, IN := X + 1, MX := 10)"
                                      << "LIMIT(MN := 0, IN := (X + 1), MX := 10)";
    QTest::newRow("members and subscripts") << "T1.Q AND V[I + 1] > 0"
                                            << "(T1.Q AND (V[(I + 1)] > 0))";
    QTest::newRow("an operator's function by name") << "AND(A, B)"
                                                    << "AND(A, B)";
    QTest::newRow("double negation") << "- -A"
                                     << "(-(-A))";
}

void TestStParser::expressionsGroupByTheStandardsPrecedence()
{
    QFETCH(QString, text);
    QFETCH(QString, grouped);
    std::unique_ptr<CFBDStExpression> e;
    CFBDStError error;
    QVERIFY2(CFBDStParser::parseExpression(text, &e, &error), qPrintable(error.text()));
    QCOMPARE(CFBDStParser::toText(*e), grouped);
}

void TestStParser::eachStatementParsesToItsParts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("parts");

    QTest::newRow("assignment") << "A := B + 1;"
                                << "A:=(B + 1)";
    QTest::newRow("empty statements") << ";; A := 1;;"
                                      << "A:=1";
    QTest::newRow("IF ELSIF ELSE")
            << "IF A THEN X := 1; ELSIF B THEN X := 2; ELSIF C THEN ; ELSE X := 3; END_IF;"
            << "IF {A: X:=1 | B: X:=2 | C: } ELSE {X:=3}";
    QTest::newRow("CASE with lists, ranges, negatives and ELSE")
            << "CASE S OF 1, 2: X := 1; 3..5, -1: X := 2; Y := 3; 10: ; ELSE X := 0; END_CASE;"
            << "CASE S {1,2: X:=1 | 3..5,(-1): X:=2; Y:=3 | 10: } ELSE {X:=0}";
    QTest::newRow("FOR with and without BY")
            << "FOR I := 1 TO N BY 2 DO S := S + I; END_FOR; FOR J := 0 TO 3 DO END_FOR;"
            << "FOR I 1 N 2 {S:=(S + I)}; FOR J 0 3 - {}";
    QTest::newRow("WHILE and REPEAT")
            << "WHILE I < 3 DO I := I + 1; END_WHILE; REPEAT I := I - 1; UNTIL I = 0 END_REPEAT;"
            << "WHILE (I < 3) {I:=(I + 1)}; REPEAT {I:=(I - 1)} (I = 0)";
    QTest::newRow("EXIT, CONTINUE, RETURN") << "WHILE TRUE DO EXIT; CONTINUE; END_WHILE; RETURN;"
                                            << "WHILE TRUE {EXIT; CONTINUE}; RETURN";
    QTest::newRow("function block calls with inputs and outputs")
            << "T1(IN := X, PT := T#1s); C1(CU := NOT X, Q => Done); F();"
            << "T1(IN := X, PT := T#1s); C1(CU := (NOT X), Q => Done); F()";
    QTest::newRow("element and member targets") << "V[I] := 1; T1.IN := TRUE;"
                                                << "V[I]:=1; T1.IN:=TRUE";
    QTest::newRow("keywords in any case") << "if a then b := 1; end_if; for i := 1 to 2 do end_for;"
                                          << "IF {a: b:=1} ELSE {}; FOR i 1 2 - {}";
}

void TestStParser::eachStatementParsesToItsParts()
{
    QFETCH(QString, text);
    QFETCH(QString, parts);
    CFBDStStatement::List list;
    CFBDStError error;
    QVERIFY2(CFBDStParser::parse(text, &list, &error), qPrintable(error.text()));
    QCOMPARE(outline(list), parts);
}

void TestStParser::literalsAndCommentsAreCutWhole_data()
{
    QTest::addColumn<QString>("text");
    // The tokens, kind letter and text: I identifier, K keyword, L
    // literal, S symbol.
    QTest::addColumn<QString>("tokens");

    QTest::newRow("durations") << "T#1s TIME#1h2m t#-250ms LTIME#5us"
                               << "L:T#1s L:TIME#1h2m L:t#-250ms L:LTIME#5us";
    QTest::newRow("based and typed integers")
            << "16#FF 2#1010_0101 8#17 INT#-5 UINT#16#FFFF"
            << "L:16#FF L:2#1010_0101 L:8#17 L:INT#-5 L:UINT#16#FFFF";
    QTest::newRow("reals") << "1.5 1.0E3 2.5e-2 REAL#1.5 LREAL#-0.5"
                           << "L:1.5 L:1.0E3 L:2.5e-2 L:REAL#1.5 L:LREAL#-0.5";
    QTest::newRow("dates and times of day")
            << "D#2024-05-01 DATE#2024-05-01 TOD#12:30:00.5 DT#2024-05-01-12:30:00"
            << "L:D#2024-05-01 L:DATE#2024-05-01 L:TOD#12:30:00.5 L:DT#2024-05-01-12:30:00";
    QTest::newRow("booleans") << "TRUE false BOOL#TRUE"
                              << "L:TRUE L:FALSE L:BOOL#TRUE";
    QTest::newRow("strings with $ escapes") << "'it$'s' 'a$$b' '$N'"
                                            << "L:'it$'s' L:'a$$b' L:'$N'";
    QTest::newRow("a range is not a real") << "1..5"
                                           << "L:1 S:.. L:5";
    QTest::newRow("comments of three kinds, nested and across lines")
            << "A (* one (* two *) still *) B // to the end\nC /* x (* y */ D { pragma } E"
            << "I:A I:B I:C I:D I:E";
    QTest::newRow("slash comments nest as well") << "A /* one /* two */ still */ B"
                                                 << "I:A I:B";
    // Written for compilers that do not nest: the first close ends what
    // nesting would leave open at the end.
    QTest::newRow("a line commented out with its own comment") << "A (* B := 1; (* old *)\nC := 2;"
                                                               << "I:A I:C S::= L:2 S:;";
    QTest::newRow("a slash comment holding an opening") << "A /* B /* old */\nC /* x */ D"
                                                        << "I:A I:C I:D";
    QTest::newRow("one after another read flat")
            << "A (* x (* y *) B (* x (* y *) C /* x /* y */ D (* x (* y *) E"
            << "I:A I:B I:C I:D I:E";
    QTest::newRow("a nested comment after one read flat") << "A (* (* *) B (* (* *) *) C"
                                                          << "I:A I:B I:C";
    QTest::newRow("two-character operators")
            << "A:=B<=C<>D>=E**F=>G"
            << "I:A S::= I:B S:<= I:C S:<> I:D S:>= I:E S:** I:F S:=> I:G";
    QTest::newRow("keywords in upper case, names as written") << "If mod Xor Motor_1"
                                                              << "K:IF K:MOD K:XOR I:Motor_1";
}

void TestStParser::literalsAndCommentsAreCutWhole()
{
    QFETCH(QString, text);
    QFETCH(QString, tokens);
    std::vector<CFBDStToken> list;
    CFBDStError error;
    QVERIFY2(CFBDStLexer::tokenize(text, &list, &error), qPrintable(error.text()));
    QStringList seen;
    for (const CFBDStToken &t : list) {
        static const char kinds[] = {'E', 'I', 'K', 'L', 'S'};
        if (t.kind != CFBDStToken::End)
            seen.append(QString(QLatin1Char(kinds[t.kind])) + QLatin1Char(':') + t.text);
    }
    QCOMPARE(seen.join(QLatin1Char(' ')), tokens);
}

void TestStParser::errorsNameTheLineAndColumn_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("message");

    QTest::newRow("a missing semicolon") << "A := 1\nB := 2;" << 2 << 1 << "expected ';'";
    QTest::newRow("a missing END_IF") << "IF A THEN\n  B := 1;\n" << 3 << 1 << "expected END_IF";
    QTest::newRow("the wrong end")
            << "WHILE A DO\n  B := 1;\nEND_FOR;" << 3 << 1 << "expected END_WHILE, found 'END_FOR'";
    QTest::newRow("an operator without its operand")
            << "A := B +;" << 1 << 9 << "expected an expression";
    QTest::newRow("an unclosed parenthesis") << "A := (B + 1;" << 1 << 12 << "expected ')'";
    QTest::newRow("a comment left open") << "A := 1;\n  (* open (* nested\n"
                                         << 2 << 3 << "the comment is not closed";
    QTest::newRow("a slash comment left open")
            << "A := 1;\n\n /* open /* nested" << 3 << 2 << "the comment is not closed";
    QTest::newRow("a comment read flat, then one left open")
            << "(* a (* b *)\nA := 1;\n(* c" << 3 << 1 << "the comment is not closed";
    QTest::newRow("a string left open") << "A := 'abc;" << 1 << 6 << "the string is not closed";
    QTest::newRow("a character of no token")
            << "A := 1;\n   B := ?;" << 2 << 9 << "unexpected character";
    QTest::newRow("a literal without its value") << "A := T#;" << 1 << 8 << "a literal is missing";
    QTest::newRow("a statement that is only an expression")
            << "A + 1;" << 1 << 3 << "expected ':='";
    QTest::newRow("tabs count as one column")
            << "\tA := := 1;" << 1 << 7 << "expected an expression";
}

void TestStParser::errorsNameTheLineAndColumn()
{
    QFETCH(QString, text);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(QString, message);
    CFBDStStatement::List list;
    CFBDStError error;
    QVERIFY2(!CFBDStParser::parse(text, &list, &error), "the text is refused");
    QVERIFY2(error.line == line && error.column == column && error.message.contains(message),
             qPrintable(error.text()));
}

QTEST_GUILESS_MAIN(TestStParser)
#include "tst_stparser.moc"

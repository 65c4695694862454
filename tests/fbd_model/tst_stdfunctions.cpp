// The standard functions and function blocks as IEC 61131-3 (3rd edition,
// 2013) defines them, on every path the engine runs a block by: with EN and
// ENO (the operation's function, called through CFBDProgram::exec), without
// them (the scan loop's inline form, for the blocks it has one of), and
// with the first input coming straight from the block before (the inline
// form that takes that input from the register). The cases the standard
// leaves open are held to what fbd_model/engine/README.md says.

#include "enginebuilder.h"

#include <QtTest/qtest.h>

#include <cmath>
#include <limits>

using T = CFBDPinType;

namespace {

// The values index the paths array in functionsOnEveryPath_data and bound its loop, so they have
// to run from 0 without gaps, with WithEnable first and FromRegister last. A path added here needs
// its name in that array at the same position, and its own wiring in functionsOnEveryPath.
enum Path { WithEnable, Plain, FromRegister };

// Turns a braced list of C strings into the QStringList a data column holds. The bytes are read as
// Latin-1, so a character past 16#FF has to be written with the $ escape of a WSTRING literal, as
// in "$20AC", and not put into the source directly.
QStringList list(std::initializer_list<const char *> items)
{
    QStringList texts;
    for (const char *item : items)
        texts.append(QString::fromLatin1(item));
    return texts;
}

// An input as a row names it: a typed literal ("INT#-3", "'text'") or a
// value no literal writes, as "inf:LREAL", "-inf:REAL" or "nan:LREAL".
bool parseInput(const QString &text, CFBDValue *value)
{
    // The position is used by the inf and nan branch alone. A literal may hold colons of its own,
    // as TOD#23:00:00 does, which is why the branch is chosen by the prefix and not by whether a
    // colon was found.
    const int colon = text.indexOf(QLatin1Char(':'));
    if (text.startsWith(QLatin1String("inf:")) || text.startsWith(QLatin1String("-inf:"))
        || text.startsWith(QLatin1String("nan:"))) {
        T::Type type;
        // For "inf:LREAL" the colon is at 3, so the type name is what follows from 4 on. An
        // unknown type name fails here, before *value is written.
        if (!T::fromName(text.mid(colon + 1), &type))
            return false;
        const QString what = text.left(colon);
        const double inf = std::numeric_limits<double>::infinity();
        const double x = what == QLatin1String("inf") ? inf
                : what == QLatin1String("-inf")       ? -inf
                                                      : std::numeric_limits<double>::quiet_NaN();
        *value = CFBDValue::ofReal(type, x);
        return true;
    }
    T::Type type;
    // The order matters: literalType finds the type the text itself names and fills in type, which
    // fromLiteral then reads. If the first fails, the && keeps the second from running with an
    // unset type.
    return CFBDValue::literalType(text, &type) && CFBDValue::fromLiteral(text, type, value);
}

} // namespace

// QtTest runs the private slots as tests, and a slot whose name ends in _data is no test but
// supplies the rows for the slot of the same name without the suffix. The value tests build a
// diagram with Builder, compile it into a CFBDEngine, set the variables, scan and compare the
// outputs as text; the block sequences leave these steps to runSequence. A new test with rows
// needs both slots declared here.
class TestStdFunctions : public QObject
{
    Q_OBJECT

private slots:
    void everyLibraryBlockRuns();
    void functionsOnEveryPath_data();
    void functionsOnEveryPath();
    void functionBlocksOnBothPaths_data();
    void functionBlocksOnBothPaths();
    void timerCountsOnWhereTheClockWraps_data();
    void timerCountsOnWhereTheClockWraps();
    void splitGivesEveryPart_data();
    void splitGivesEveryPart();
    void counterStopsAtTheTopOfItsRange_data();
    void counterStopsAtTheTopOfItsRange();
};

// What the editor offers the engine can run: each block of the library,
// with nothing wired, compiles and scans.
void TestStdFunctions::everyLibraryBlockRuns()
{
    // Failures are gathered and reported together at the end, so one block that does not run does
    // not hide the others behind it.
    QStringList failed;
    for (const CFBDBlockType *type : CFBDBlockLibrary::blocks()) {
        if (type->kind == CFBDBlockType::Variable)
            continue;
        // Each type gets a diagram and an engine of its own, so an entry in the failure list
        // belongs to that one type. A function block is placed with the name FB1, the other kinds
        // with an empty string.
        Builder b;
        b.block(type->typeName, 0, 0, 0,
                type->kind == CFBDBlockType::FunctionBlock ? QStringLiteral("FB1") : QString());
        CFBDEngine engine;
        QString error;
        // The || means a diagram that does not compile is not scanned. A type listed with no text
        // after its colon may therefore be one that compiled but whose scan ended with something
        // other than ScanDone.
        if (!engine.compile(b.d, &error) || engine.scan() != CFBDEngine::ScanDone)
            failed.append(type->typeName + QLatin1String(": ") + error);
    }
    QVERIFY2(failed.isEmpty(), qPrintable(failed.join(QLatin1String("; "))));
}

void TestStdFunctions::functionsOnEveryPath_data()
{
    QTest::addColumn<int>("path");
    QTest::addColumn<QString>("block");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QString>("outType");
    // When given, a first scan runs with these inputs, so that an output an
    // error leaves alone shows what it held.
    QTest::addColumn<QStringList>("prime");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("eno");

    // Adds one data row for each value of Path, so each call below stands for three tests. The
    // expected text has to match what value() gives for Y: bit strings in decimal, TIME in whole
    // milliseconds such as T#1500ms. The eno argument is compared on the EN/ENO path only; on the
    // other two an error shows solely by Y still holding the result of the priming scan.
    const auto row = [](const char *name, const char *block, const QStringList &inputs,
                        const char *outType, const char *expected, bool eno = true,
                        const QStringList &prime = QStringList()) {
        const char *const paths[] = {"EN/ENO", "plain", "from the register"};
        for (int path = WithEnable; path <= FromRegister; ++path) {
            QTest::addRow("%s, %s", name, paths[path])
                    << path << QString::fromLatin1(block) << inputs << QString::fromLatin1(outType)
                    << prime << QString::fromLatin1(expected) << eno;
        }
    };
    // A short name for list(), since nearly all rows below use it once or twice.
    const auto L = list;

    // Bit logic on BOOL and the bit strings.
    row("AND BOOL", "AND", L({"TRUE", "FALSE"}), "BOOL", "FALSE");
    // 16#F0 and 16#3C share the bits 16#30, which is 48.
    row("AND BYTE", "AND", L({"BYTE#16#F0", "BYTE#16#3C"}), "BYTE", "48");
    row("OR WORD three", "OR", L({"WORD#1", "WORD#2", "WORD#16#8000"}), "WORD", "32771");
    row("XOR DWORD", "XOR", L({"DWORD#16#FFFF", "DWORD#16#0F0F"}), "DWORD", "61680");
    row("NOT BOOL", "NOT", L({"FALSE"}), "BOOL", "TRUE");
    row("NOT LWORD", "NOT", L({"LWORD#0"}), "LWORD", "18446744073709551615");
    // Arithmetic wraps to the width.
    row("ADD INT wraps", "ADD", L({"INT#32767", "INT#1"}), "INT", "-32768");
    row("ADD SINT wraps", "ADD", L({"SINT#127", "SINT#1"}), "SINT", "-128");
    row("ADD USINT wraps", "ADD", L({"USINT#255", "USINT#1"}), "USINT", "0");
    row("ADD LINT wraps", "ADD", L({"LINT#9223372036854775807", "LINT#1"}), "LINT",
        "-9223372036854775808");
    row("ADD four DINT", "ADD", L({"DINT#1", "DINT#2", "DINT#3", "DINT#4"}), "DINT", "10");
    row("SUB UINT wraps", "SUB", L({"UINT#0", "UINT#1"}), "UINT", "65535");
    // 300 * 300 is 90000, and 90000 - 65536 = 24464 is what the low 16 bits hold.
    row("MUL INT wraps", "MUL", L({"INT#300", "INT#300"}), "INT", "24464");
    row("MUL UDINT wraps", "MUL", L({"UDINT#65536", "UDINT#65536"}), "UDINT", "0");
    row("ADD REAL", "ADD", L({"REAL#1.5", "REAL#2.25"}), "REAL", "3.75");
    row("MUL LREAL", "MUL", L({"LREAL#0.5", "LREAL#-3"}), "LREAL", "-1.5");
    row("DIV INT truncates", "DIV", L({"INT#-7", "INT#2"}), "INT", "-3");
    // The priming scan computes 7 / 2 = 3. The division by zero then has to leave that 3 in Y and,
    // where there is an ENO, set it to FALSE.
    row("DIV INT by zero", "DIV", L({"INT#7", "INT#0"}), "INT", "3", false, L({"INT#7", "INT#2"}));
    row("DIV REAL by zero", "DIV", L({"REAL#1", "REAL#0"}), "REAL", "0.25", false,
        L({"REAL#1", "REAL#4"}));
    // The true quotient 32768 is one more than INT holds and wraps back to -32768, with ENO still
    // TRUE. For LINT in the next row the same division overflows the widest signed integer, which
    // C++ leaves undefined and x86 answers with a trap, so it cannot go to a plain 64-bit
    // division.
    row("DIV INT min by -1", "DIV", L({"INT#-32768", "INT#-1"}), "INT", "-32768");
    row("DIV LINT min by -1", "DIV", L({"LINT#-9223372036854775808", "LINT#-1"}), "LINT",
        "-9223372036854775808");
    row("MOD DINT sign of dividend", "MOD", L({"DINT#-7", "DINT#3"}), "DINT", "-1");
    // Here the priming scan is not for an error: it leaves 7 MOD 3 = 1 in Y, so that the 0
    // afterwards must have been written and cannot be the value Y started with.
    row("MOD by zero", "MOD", L({"DINT#7", "DINT#0"}), "DINT", "0", true, L({"DINT#7", "DINT#3"}));
    row("ABS INT", "ABS", L({"INT#-5"}), "INT", "5");
    row("ABS INT min wraps", "ABS", L({"INT#-32768"}), "INT", "-32768");
    row("ABS LREAL", "ABS", L({"LREAL#-2.5"}), "LREAL", "2.5");
    row("ADD_TIME", "ADD_TIME", L({"T#1s", "T#500ms"}), "TIME", "T#1500ms");
    // Comparison, extensible ones as a chain.
    row("GT INT", "GT", L({"INT#3", "INT#2"}), "BOOL", "TRUE");
    // The chain asks IN1 > IN2 and IN2 > IN3: 3 > 2 holds but 2 > 2 does not. The next row gives
    // the same inputs to GE, where both links hold.
    row("GT chain fails", "GT", L({"INT#3", "INT#2", "INT#2"}), "BOOL", "FALSE");
    row("GE chain holds", "GE", L({"INT#3", "INT#2", "INT#2"}), "BOOL", "TRUE");
    row("EQ STRING", "EQ", L({"'ab'", "'ab'"}), "BOOL", "TRUE");
    row("LT TIME", "LT", L({"T#1s", "T#2s"}), "BOOL", "TRUE");
    row("LE DATE", "LE", L({"D#2024-05-02", "D#2024-05-01"}), "BOOL", "FALSE");
    row("NE REAL", "NE", L({"REAL#0.5", "REAL#0.25"}), "BOOL", "TRUE");
    // Compared as signed 64-bit numbers the first input would be -1, and the answer would be
    // FALSE.
    row("GT ULINT above the signed range", "GT", L({"ULINT#18446744073709551615", "ULINT#1"}),
        "BOOL", "TRUE");
    // Bit strings compare without a sign. Read as signed bytes, 200 would be -56 and the result
    // TRUE.
    row("LT BYTE", "LT", L({"BYTE#200", "BYTE#100"}), "BOOL", "FALSE");
    // Strings by character code, a prefix first.
    row("GT STRING by a longer one", "GT", L({"'ab'", "'a'"}), "BOOL", "TRUE");
    // The code of Z is 90 and that of a is 97. A comparison by the order of a dictionary or a
    // locale would put apple first and fail this row.
    row("LT STRING capital before small", "LT", L({"'Zebra'", "'apple'"}), "BOOL", "TRUE");
    row("GE STRING chain", "GE", L({"'c'", "'b'", "'b'", "''"}), "BOOL", "TRUE");
    // The low byte of the first code, 16#2D, is less than 16#E9, so a comparison that cut the
    // codes down to bytes would give TRUE.
    row("LE WSTRING by the code past a byte", "LE", L({"\"$4E2D\"", "\"$00E9\""}), "BOOL", "FALSE");
    // Selection.
    row("SEL G TRUE", "SEL", L({"TRUE", "INT#1", "INT#2"}), "INT", "2");
    row("SEL STRING", "SEL", L({"FALSE", "'zero'", "'one'"}), "STRING", "'zero'");
    row("MAX three", "MAX", L({"DINT#-3", "DINT#9", "DINT#4"}), "DINT", "9");
    row("MIN REAL", "MIN", L({"REAL#1.5", "REAL#-0.5"}), "REAL", "-0.5");
    // The inputs are in the order lower limit, value, upper limit: 15 is held to 10 here, and in
    // the next row -4 is raised to 0.
    row("LIMIT clamps high", "LIMIT", L({"INT#0", "INT#15", "INT#10"}), "INT", "10");
    row("LIMIT clamps low", "LIMIT", L({"INT#0", "INT#-4", "INT#10"}), "INT", "0");
    // K counts the inputs after it from 0, so K=2 takes the third of them. With two such inputs,
    // K=2 is already out of range.
    row("MUX K=2", "MUX", L({"INT#2", "TIME#1s", "TIME#2s", "TIME#3s"}), "TIME", "T#3000ms");
    row("MUX K out of range", "MUX", L({"INT#3", "INT#1", "INT#2"}), "INT", "2", false,
        L({"INT#1", "INT#1", "INT#2"}));
    row("MOVE STRING", "MOVE", L({"'hello'"}), "STRING", "'hello'");
    // Conversions.
    row("REAL_TO_INT rounds a tie to even", "REAL_TO_INT", L({"REAL#2.5"}), "INT", "2");
    row("REAL_TO_INT negative tie", "REAL_TO_INT", L({"REAL#-2.5"}), "INT", "-2");
    row("LREAL_TO_SINT out of range", "LREAL_TO_SINT", L({"LREAL#200"}), "SINT", "-3", false,
        L({"LREAL#-3"}));
    row("DINT_TO_INT out of range", "DINT_TO_INT", L({"DINT#70000"}), "INT", "4", false,
        L({"DINT#4"}));
    row("INT_TO_REAL", "INT_TO_REAL", L({"INT#-7"}), "REAL", "-7.0");
    row("BOOL_TO_INT", "BOOL_TO_INT", L({"TRUE"}), "INT", "1");
    row("INT_TO_BOOL", "INT_TO_BOOL", L({"INT#0"}), "BOOL", "FALSE");
    row("TIME_TO_DINT", "TIME_TO_DINT", L({"T#1s"}), "DINT", "1000");
    row("UINT_TO_TIME", "UINT_TO_TIME", L({"UINT#250"}), "TIME", "T#250ms");
    // A bit string gives up its low bits without a range check: 16#01FF keeps 16#FF in eight bits,
    // which as a SINT is -1. Compare DINT_TO_INT above, where a number that does not fit is an
    // error.
    row("WORD_TO_SINT", "WORD_TO_SINT", L({"WORD#16#01FF"}), "SINT", "-1");
    // There is no priming scan, so the expected 0 is what Y holds before anything has been written
    // to it.
    row("INT_TO_UDINT below zero", "INT_TO_UDINT", L({"INT#-1"}), "UDINT", "0", false);

    // Integers wrap at their width, the inline forms as the others.
    row("ADD DINT wraps", "ADD", L({"DINT#2147483647", "DINT#1"}), "DINT", "-2147483648");
    row("SUB INT wraps", "SUB", L({"INT#-32768", "INT#1"}), "INT", "32767");
    row("SUB DINT wraps", "SUB", L({"DINT#-2147483648", "DINT#1"}), "DINT", "2147483647");
    row("MUL INT wraps to the lowest", "MUL", L({"INT#256", "INT#128"}), "INT", "-32768");
    row("MUL DINT wraps", "MUL", L({"DINT#65536", "DINT#32768"}), "DINT", "-2147483648");
    // 16777216 is 2^24, and a single has 24 significant bits, so 16777217 cannot be held and the
    // tie rounds to the even neighbour. A form that carried the sum in double precision would show
    // 16777217.0 instead.
    row("ADD REAL rounds to single", "ADD", L({"REAL#16777216", "REAL#1"}), "REAL", "16777216.0");
    row("ADD LREAL", "ADD", L({"LREAL#0.5", "LREAL#0.25"}), "LREAL", "0.75");
    row("SUB LREAL", "SUB", L({"LREAL#0.5", "LREAL#2"}), "LREAL", "-1.5");
    row("MUL LREAL negative", "MUL", L({"LREAL#-1.5", "LREAL#4"}), "LREAL", "-6.0");
    // Comparison at the boundary, where > and >= part.
    row("GT INT equal", "GT", L({"INT#5", "INT#5"}), "BOOL", "FALSE");
    row("GE INT equal", "GE", L({"INT#5", "INT#5"}), "BOOL", "TRUE");
    row("GE INT below", "GE", L({"INT#-32768", "INT#32767"}), "BOOL", "FALSE");
    row("LT INT equal", "LT", L({"INT#5", "INT#5"}), "BOOL", "FALSE");
    row("LE INT equal", "LE", L({"INT#5", "INT#5"}), "BOOL", "TRUE");
    row("EQ INT", "EQ", L({"INT#-1", "INT#-1"}), "BOOL", "TRUE");
    row("EQ INT differ", "EQ", L({"INT#-1", "INT#1"}), "BOOL", "FALSE");
    row("LE INT above", "LE", L({"INT#6", "INT#5"}), "BOOL", "FALSE");
    row("OR BOOL neither", "OR", L({"FALSE", "FALSE"}), "BOOL", "FALSE");
    row("OR BOOL", "OR", L({"FALSE", "TRUE"}), "BOOL", "TRUE");
    row("XOR BOOL both", "XOR", L({"TRUE", "TRUE"}), "BOOL", "FALSE");
    row("MOVE DINT", "MOVE", L({"DINT#-7"}), "DINT", "-7");

    // Division: by zero an error; the one quotient that does not fit wraps
    // as the sums do.
    row("DIV LREAL by zero", "DIV", L({"LREAL#1", "LREAL#0"}), "LREAL", "0.5", false,
        L({"LREAL#1", "LREAL#2"}));
    row("DIV DINT min by -1", "DIV", L({"DINT#-2147483648", "DINT#-1"}), "DINT", "-2147483648");
    row("DIV DINT truncates", "DIV", L({"DINT#-7", "DINT#2"}), "DINT", "-3");
    // MOD: the sign of the dividend, IN1 MOD 0 = 0.
    row("MOD DINT negative dividend", "MOD", L({"DINT#-7", "DINT#3"}), "DINT", "-1");
    row("MOD DINT negative divisor", "MOD", L({"DINT#7", "DINT#-3"}), "DINT", "1");
    row("MOD DINT by zero", "MOD", L({"DINT#7", "DINT#0"}), "DINT", "0", true,
        L({"DINT#7", "DINT#4"}));
    // The remainder is 0, but C++ leaves this case undefined because the quotient that goes with
    // it overflows, and the x86 division traps on it. The priming scan leaves 7 MOD 4 = 3 in Y, so
    // the expected 0 has to be written by the block.
    row("MOD DINT min by -1", "MOD", L({"DINT#-2147483648", "DINT#-1"}), "DINT", "0", true,
        L({"DINT#7", "DINT#4"}));
    row("MOD LINT min by -1", "MOD", L({"LINT#-9223372036854775808", "LINT#-1"}), "LINT", "0");
    row("MOD UINT", "MOD", L({"UINT#65535", "UINT#16"}), "UINT", "15");

    // Selection: a K past the inputs is an error and leaves OUT alone.
    row("MUX K one past", "MUX", L({"INT#2", "DINT#10", "DINT#11"}), "DINT", "11", false,
        L({"INT#1", "DINT#10", "DINT#11"}));
    // The priming scan with K=0 leaves 10 in Y. The result has to stay at 10 with an error, which
    // keeps the lower end of K's range checked as well as the upper one.
    row("MUX K negative", "MUX", L({"INT#-1", "DINT#10", "DINT#11"}), "DINT", "10", false,
        L({"INT#0", "DINT#10", "DINT#11"}));
    row("MUX K last", "MUX", L({"INT#1", "DINT#10", "DINT#11"}), "DINT", "11");
    row("SEL G FALSE", "SEL", L({"FALSE", "INT#1", "INT#2"}), "INT", "1");
    row("LIMIT inside", "LIMIT", L({"INT#-5", "INT#-6", "INT#5"}), "INT", "-5");

    // REAL to integer: the nearest, a tie to the even one.
    row("REAL_TO_INT 2.5", "REAL_TO_INT", L({"REAL#2.5"}), "INT", "2");
    row("REAL_TO_INT -2.5", "REAL_TO_INT", L({"REAL#-2.5"}), "INT", "-2");
    row("REAL_TO_INT 3.5", "REAL_TO_INT", L({"REAL#3.5"}), "INT", "4");
    row("REAL_TO_INT -3.5", "REAL_TO_INT", L({"REAL#-3.5"}), "INT", "-4");
    row("REAL_TO_INT 0.5", "REAL_TO_INT", L({"REAL#0.5"}), "INT", "0");
    row("REAL_TO_INT 2.4999", "REAL_TO_INT", L({"REAL#2.4999"}), "INT", "2");
    row("LREAL_TO_DINT 2.5000001", "LREAL_TO_DINT", L({"LREAL#2.5000001"}), "DINT", "3");
    row("LREAL_TO_INT 32767.4", "LREAL_TO_INT", L({"LREAL#32767.4"}), "INT", "32767");
    // The range is judged after rounding. 32767.4 above becomes 32767 and fits, while 32767.5 is a
    // tie that goes to the even 32768 and is out. At the other end -32768.5 goes to the even
    // -32768 and still fits, and -0.4 becomes 0, which a UINT can hold.
    row("LREAL_TO_INT 32767.5 is out", "LREAL_TO_INT", L({"LREAL#32767.5"}), "INT", "9", false,
        L({"LREAL#9"}));
    row("LREAL_TO_INT -32768.5", "LREAL_TO_INT", L({"LREAL#-32768.5"}), "INT", "-32768");
    row("REAL_TO_UINT -0.4", "REAL_TO_UINT", L({"REAL#-0.4"}), "UINT", "0");
    row("LREAL_TO_UDINT -1 is out", "LREAL_TO_UDINT", L({"LREAL#-1"}), "UDINT", "9", false,
        L({"LREAL#9"}));
    // The top of LINT, 2^63 - 1, has no LREAL of its own; the nearest one is 2^63. A check that
    // converts that top to LREAL and allows equality would let this value through. The next row
    // shows that the same value is in range for ULINT.
    row("LREAL_TO_LINT 2^63 is out", "LREAL_TO_LINT", L({"LREAL#9223372036854775808.0"}), "LINT",
        "9", false, L({"LREAL#9"}));
    row("LREAL_TO_ULINT 2^63", "LREAL_TO_ULINT", L({"LREAL#9223372036854775808.0"}), "ULINT",
        "9223372036854775808");
    // An infinity lies outside each integer range, and a NaN makes every ordered comparison false,
    // so a range check has to be written such that NaN fails it rather than slips past.
    row("LREAL_TO_INT infinity", "LREAL_TO_INT", L({"inf:LREAL"}), "INT", "9", false,
        L({"LREAL#9"}));
    row("REAL_TO_DINT minus infinity", "REAL_TO_DINT", L({"-inf:REAL"}), "DINT", "9", false,
        L({"REAL#9"}));
    row("LREAL_TO_LINT NaN", "LREAL_TO_LINT", L({"nan:LREAL"}), "LINT", "9", false, L({"LREAL#9"}));
    row("LREAL_TO_REAL too large", "LREAL_TO_REAL", L({"LREAL#1E300"}), "REAL", "0.5", false,
        L({"LREAL#0.5"}));
    // Between integers a value out of the target's range is an error; bit
    // strings move their bits.
    row("DINT_TO_SINT -129 is out", "DINT_TO_SINT", L({"DINT#-129"}), "SINT", "1", false,
        L({"DINT#1"}));
    row("DINT_TO_SINT -128", "DINT_TO_SINT", L({"DINT#-128"}), "SINT", "-128");
    row("UDINT_TO_DINT top is out", "UDINT_TO_DINT", L({"UDINT#4294967295"}), "DINT", "1", false,
        L({"UDINT#1"}));
    row("ULINT_TO_LINT top is out", "ULINT_TO_LINT", L({"ULINT#18446744073709551615"}), "LINT", "1",
        false, L({"ULINT#1"}));
    row("LINT_TO_ULINT -1 is out", "LINT_TO_ULINT", L({"LINT#-1"}), "ULINT", "1", false,
        L({"LINT#1"}));
    // TIME converts as a count of milliseconds: one hour is 3600000, far above 32767.
    row("TIME_TO_INT too long", "TIME_TO_INT", L({"T#1h"}), "INT", "1", false, L({"T#1ms"}));
    row("INT_TO_DINT negative", "INT_TO_DINT", L({"INT#-5"}), "DINT", "-5");
    row("SINT_TO_LINT lowest", "SINT_TO_LINT", L({"SINT#-128"}), "LINT", "-128");
    row("USINT_TO_INT", "USINT_TO_INT", L({"USINT#255"}), "INT", "255");
    // An INT wired to a DINT input goes through the same conversion.
    row("ADD DINT of a negative INT", "ADD", L({"DINT#1", "INT#-5"}), "DINT", "-4");
    row("INT_TO_WORD moves the bits", "INT_TO_WORD", L({"INT#-1"}), "WORD", "65535");
    // The low sixteen bits of 16#12348000 are 16#8000, which is -32768 as an INT. The upper half
    // is dropped without an error.
    row("DWORD_TO_INT keeps the low bits", "DWORD_TO_INT", L({"DWORD#16#12348000"}), "INT",
        "-32768");
    // A value other than zero is TRUE. Rounding to an integer first would turn 0.25 into 0 and
    // give FALSE.
    row("LREAL_TO_BOOL", "LREAL_TO_BOOL", L({"LREAL#0.25"}), "BOOL", "TRUE");

    // The numerical functions: a result that is no finite number is an
    // error.
    row("SQRT REAL", "SQRT", L({"REAL#2.25"}), "REAL", "1.5");
    row("SQRT of a negative", "SQRT", L({"LREAL#-1"}), "LREAL", "4.0", false, L({"LREAL#16"}));
    row("LN 1", "LN", L({"LREAL#1"}), "LREAL", "0.0");
    row("LN 0", "LN", L({"LREAL#0"}), "LREAL", "0.0", false, L({"LREAL#1"}));
    row("LOG 1000", "LOG", L({"LREAL#1000"}), "LREAL", "3.0");
    row("EXP 0", "EXP", L({"LREAL#0"}), "LREAL", "1.0");
    // e to the 100th is about 2.7E43. An LREAL holds that, a REAL ends near 3.4E38, so the result
    // has to be checked in the width of the output and not in the one it was computed in.
    row("EXP past REAL", "EXP", L({"REAL#100"}), "REAL", "1.0", false, L({"REAL#0"}));
    row("SIN 0", "SIN", L({"LREAL#0"}), "LREAL", "0.0");
    row("COS 0", "COS", L({"LREAL#0"}), "LREAL", "1.0");
    row("TAN 0", "TAN", L({"REAL#0"}), "REAL", "0.0");
    row("ASIN 2", "ASIN", L({"LREAL#2"}), "LREAL", "0.0", false, L({"LREAL#0"}));
    row("ACOS 1", "ACOS", L({"LREAL#1"}), "LREAL", "0.0");
    row("ATAN 0", "ATAN", L({"LREAL#0"}), "LREAL", "0.0");
    row("EXPT by an INT", "EXPT", L({"LREAL#2", "INT#10"}), "LREAL", "1024.0");
    row("EXPT by a REAL", "EXPT", L({"REAL#9", "REAL#0.5"}), "REAL", "3.0");
    // Zero to a negative power is infinite, and the next row's root of a negative number is a NaN.
    // Both are primed with 1 to the power of 1, so 1.0 is what stays in Y.
    row("EXPT 0 ** -1", "EXPT", L({"LREAL#0", "INT#-1"}), "LREAL", "1.0", false,
        L({"LREAL#1", "INT#1"}));
    row("EXPT of a negative by a fraction", "EXPT", L({"LREAL#-8", "LREAL#0.5"}), "LREAL", "1.0",
        false, L({"LREAL#1", "LREAL#1"}));
    // Truncation toward zero.
    row("TRUNC REAL", "TRUNC", L({"REAL#-2.7"}), "DINT", "-2");
    row("TRUNC LREAL", "TRUNC", L({"LREAL#2.9999"}), "DINT", "2");
    // Truncation comes before the range check: 32767.9 loses its fraction and fits, though
    // rounding would have taken it to 32768. In the same way -0.5 becomes 0 and is a valid USINT
    // below, while -1.5 becomes -1 and is out of range for ULINT.
    row("LREAL_TRUNC_INT top", "LREAL_TRUNC_INT", L({"LREAL#32767.9"}), "INT", "32767");
    row("LREAL_TRUNC_INT past the top", "LREAL_TRUNC_INT", L({"LREAL#32768.0"}), "INT", "1", false,
        L({"LREAL#1"}));
    row("REAL_TRUNC_USINT -0.5", "REAL_TRUNC_USINT", L({"REAL#-0.5"}), "USINT", "0");
    row("LREAL_TRUNC_ULINT -1.5", "LREAL_TRUNC_ULINT", L({"LREAL#-1.5"}), "ULINT", "1", false,
        L({"LREAL#1"}));
    row("LREAL_TRUNC_LINT infinity", "LREAL_TRUNC_LINT", L({"inf:LREAL"}), "LINT", "1", false,
        L({"LREAL#1"}));

    // Shifts fill with zeros; rotations go round modulo the width.
    row("SHL BYTE", "SHL", L({"BYTE#16#81", "INT#1"}), "BYTE", "2");
    row("SHL WORD to the top bit", "SHL", L({"WORD#1", "INT#15"}), "WORD", "32768");
    row("SHL WORD by its width", "SHL", L({"WORD#1", "INT#16"}), "WORD", "0");
    row("SHR DWORD", "SHR", L({"DWORD#16#80000000", "INT#31"}), "DWORD", "1");
    // A shift by the full width needs a case of its own. C++ leaves a 64-bit shift by 64
    // undefined, and x86 uses only the low six bits of the count, which would shift by 0 and
    // return the input unchanged.
    row("SHR LWORD by its width", "SHR", L({"LWORD#16#FFFFFFFFFFFFFFFF", "INT#64"}), "LWORD", "0");
    row("SHR BYTE far past", "SHR", L({"BYTE#255", "DINT#100"}), "BYTE", "0");
    row("ROL BYTE", "ROL", L({"BYTE#16#81", "INT#1"}), "BYTE", "3");
    // 9 modulo 8 is 1, so the result is the same as in the row before.
    row("ROL BYTE past its width", "ROL", L({"BYTE#16#81", "INT#9"}), "BYTE", "3");
    row("ROR BYTE", "ROR", L({"BYTE#16#81", "INT#1"}), "BYTE", "192");
    row("ROR LWORD", "ROR", L({"LWORD#1", "INT#1"}), "LWORD", "9223372036854775808");
    row("ROL WORD by 0", "ROL", L({"WORD#16#1234", "INT#0"}), "WORD", "4660");
    // A negative N is an error and not a shift the other way, so Y keeps the 2 of the priming
    // scan.
    row("SHL by a negative N", "SHL", L({"BYTE#1", "INT#-1"}), "BYTE", "2", false,
        L({"BYTE#1", "INT#1"}));
    // BOOL counts as a bit string one bit wide: a shift by 1 empties it, while a rotation by 5 is
    // one by 5 modulo 1 = 0 and changes nothing.
    row("SHL BOOL", "SHL", L({"TRUE", "INT#1"}), "BOOL", "FALSE");
    row("ROL BOOL", "ROL", L({"TRUE", "INT#5"}), "BOOL", "TRUE");

    // Character strings: the standard's own examples, then the edges.
    row("LEN", "LEN", L({"'ASTRING'"}), "INT", "7");
    row("LEFT", "LEFT", L({"'ASTR'", "INT#3"}), "STRING", "'AST'");
    row("RIGHT", "RIGHT", L({"'ASTR'", "INT#3"}), "STRING", "'STR'");
    // The length comes before the position, and positions count from 1: two characters from the
    // second on. DELETE and REPLACE below take their last two inputs in the same order.
    row("MID", "MID", L({"'ASTR'", "INT#2", "INT#2"}), "STRING", "'ST'");
    row("CONCAT", "CONCAT", L({"'AB'", "'CD'", "'E'"}), "STRING", "'ABCDE'");
    // For INSERT the position is the number of characters that stay in front, so 0 puts the text
    // before the first one and LEN puts it after the last. Both are valid; LEN + 1 is the first
    // error, as the rows further down show.
    row("INSERT", "INSERT", L({"'ABC'", "'XY'", "INT#2"}), "STRING", "'ABXYC'");
    row("DELETE", "DELETE", L({"'ABXYC'", "INT#2", "INT#3"}), "STRING", "'ABC'");
    row("REPLACE", "REPLACE", L({"'ABCDE'", "'X'", "INT#2", "INT#3"}), "STRING", "'ABXE'");
    row("FIND", "FIND", L({"'ABCBC'", "'BC'"}), "INT", "2");
    row("LEN of nothing", "LEN", L({"''"}), "INT", "0");
    row("LEFT 0", "LEFT", L({"'ASTR'", "INT#0"}), "STRING", "''");
    row("LEFT all", "LEFT", L({"'ASTR'", "INT#4"}), "STRING", "'ASTR'");
    // A length beyond the end is cut to what is there, without an error, while a negative length
    // is an error. A start position is stricter: MID at the last character works, and at 0 or one
    // past the last it is an error.
    row("LEFT past the end", "LEFT", L({"'ASTR'", "DINT#70000"}), "STRING", "'ASTR'");
    row("LEFT negative", "LEFT", L({"'ASTR'", "INT#-1"}), "STRING", "'A'", false,
        L({"'ASTR'", "INT#1"}));
    row("RIGHT past the end", "RIGHT", L({"'ASTR'", "INT#5"}), "STRING", "'ASTR'");
    row("MID at the last", "MID", L({"'ASTR'", "INT#3", "INT#4"}), "STRING", "'R'");
    row("MID past the last", "MID", L({"'ASTR'", "INT#1", "INT#5"}), "STRING", "'A'", false,
        L({"'ASTR'", "INT#1", "INT#1"}));
    row("MID at 0", "MID", L({"'ASTR'", "INT#1", "INT#0"}), "STRING", "'A'", false,
        L({"'ASTR'", "INT#1", "INT#1"}));
    row("INSERT in front", "INSERT", L({"'ABC'", "'XY'", "INT#0"}), "STRING", "'XYABC'");
    row("INSERT at the end", "INSERT", L({"'ABC'", "'XY'", "INT#3"}), "STRING", "'ABCXY'");
    row("INSERT past the end", "INSERT", L({"'ABC'", "'XY'", "INT#4"}), "STRING", "'XYABC'", false,
        L({"'ABC'", "'XY'", "INT#0"}));
    // The length 10 is cut to the two characters left from position 4 on. REPLACE does the same
    // below: only E goes, and XY takes its place.
    row("DELETE past the end", "DELETE", L({"'ABCDE'", "INT#10", "INT#4"}), "STRING", "'ABC'");
    row("REPLACE past the end", "REPLACE", L({"'ABCDE'", "'XY'", "INT#9", "INT#5"}), "STRING",
        "'ABCDXY'");
    row("FIND nothing", "FIND", L({"'ABC'", "''"}), "INT", "0");
    row("FIND absent", "FIND", L({"'ABC'", "'CD'"}), "INT", "0");
    // The limit is 32767 characters, which is also the largest length that LEN can return as an
    // INT. 16384 + 16383 reaches it exactly, and 16384 + 16384 is one too many. The texts are
    // built at run time and wrapped in quotes to make them STRING literals.
    const QString half = QString(16384, QLatin1Char('x'));
    const QString quoted = QLatin1Char('\'') + half + QLatin1Char('\'');
    const QString almost = QLatin1Char('\'') + half.left(16383) + QLatin1Char('\'');
    const QString longest = QLatin1Char('\'') + half + half.left(16383) + QLatin1Char('\'');
    // The pointer from qPrintable is good only until the end of this statement. That suffices,
    // because row copies the text into the table before it returns.
    row("CONCAT to the longest string", "CONCAT", {quoted, almost}, "STRING", qPrintable(longest));
    row("CONCAT past the longest string", "CONCAT", {quoted, quoted}, "STRING", "'ab'", false,
        L({"'a'", "'b'"}));
    row("LEN of the longest string", "LEN", {longest}, "INT", "32767");

    // To and from text: the value's literal.
    row("INT_TO_STRING", "INT_TO_STRING", L({"INT#-42"}), "STRING", "'-42'");
    row("REAL_TO_STRING", "REAL_TO_STRING", L({"REAL#3.5"}), "STRING", "'3.5'");
    row("BOOL_TO_STRING", "BOOL_TO_STRING", L({"TRUE"}), "STRING", "'TRUE'");
    row("TIME_TO_STRING", "TIME_TO_STRING", L({"T#1500ms"}), "STRING", "'T#1500ms'");
    // Blanks around the number are ignored, and the next row shows that the text may name its type
    // as well.
    row("STRING_TO_INT", "STRING_TO_INT", L({"' -7 '"}), "INT", "-7");
    row("STRING_TO_INT typed", "STRING_TO_INT", L({"'INT#5'"}), "INT", "5");
    row("STRING_TO_INT out of range", "STRING_TO_INT", L({"'40000'"}), "INT", "1", false,
        L({"'1'"}));
    row("STRING_TO_INT no number", "STRING_TO_INT", L({"'x'"}), "INT", "1", false, L({"'1'"}));
    row("STRING_TO_TIME", "STRING_TO_TIME", L({"'T#1s'"}), "TIME", "T#1000ms");
    row("STRING_TO_LREAL", "STRING_TO_LREAL", L({"'2.5'"}), "LREAL", "2.5");

    // BCD: four bits a digit.
    row("WORD_BCD_TO_UINT", "WORD_BCD_TO_UINT", L({"WORD#16#1234"}), "UINT", "1234");
    row("BCD_TO_UINT top", "BCD_TO_UINT", L({"WORD#16#9999"}), "UINT", "9999");
    // Each group of four bits has to be a decimal digit. The A in 16#12A4 is not, so the whole
    // conversion is an error and Y keeps its 1.
    row("BCD_TO_UINT digit above 9", "BCD_TO_UINT", L({"WORD#16#12A4"}), "UINT", "1", false,
        L({"WORD#1"}));
    row("UINT_TO_BCD_WORD", "UINT_TO_BCD_WORD", L({"UINT#1234"}), "WORD", "4660");
    // A WORD has room for four digits of four bits, so 9999 is the largest number it takes and
    // 10000 is an error.
    row("UINT_TO_BCD too many digits", "UINT_TO_BCD", L({"UINT#10000"}), "WORD", "1", false,
        L({"UINT#1"}));
    row("BYTE_BCD_TO_USINT", "BYTE_BCD_TO_USINT", L({"BYTE#16#99"}), "USINT", "99");
    // Sixteen digits fill all 64 bits: the expected number is 16#9999999999999999 in decimal. It
    // is above the signed range, so it has to be handled as unsigned all the way through.
    row("ULINT_TO_BCD_LWORD top", "ULINT_TO_BCD_LWORD", L({"ULINT#9999999999999999"}), "LWORD",
        "11068046444225730969");
    row("LWORD_BCD_TO_ULINT top", "LWORD_BCD_TO_ULINT", L({"LWORD#16#9999999999999999"}), "ULINT",
        "9999999999999999");

    // Time and date arithmetic, in milliseconds.
    row("MUL_TIME by an INT", "MUL_TIME", L({"T#1s", "INT#3"}), "TIME", "T#3000ms");
    // 1.5 ms goes to 2 ms; a conversion that only cut off the fraction would give 1 ms.
    row("MUL_TIME tie to even", "MUL_TIME", L({"T#3ms", "LREAL#0.5"}), "TIME", "T#2ms");
    row("DIV_TIME", "DIV_TIME", L({"T#1s", "INT#3"}), "TIME", "T#333ms");
    row("DIV_TIME by zero", "DIV_TIME", L({"T#1s", "INT#0"}), "TIME", "T#500ms", false,
        L({"T#1s", "INT#2"}));
    row("DIV_TIME by a zero REAL", "DIV_TIME", L({"T#1s", "REAL#0"}), "TIME", "T#500ms", false,
        L({"T#1s", "REAL#2"}));
    // A time of day stays within one day: 25 hours become 01:00, and in the next row -1 hour
    // becomes 23:00. Neither is an error. The long forms below wrap in the same way.
    row("ADD_TOD_TIME past midnight", "ADD_TOD_TIME", L({"TOD#23:00:00", "T#2h"}), "TOD",
        "TOD#01:00:00");
    row("SUB_TOD_TIME before midnight", "SUB_TOD_TIME", L({"TOD#01:00:00", "T#2h"}), "TOD",
        "TOD#23:00:00");
    row("SUB_TOD_TOD", "SUB_TOD_TOD", L({"TOD#02:00:00", "TOD#01:30:00"}), "TIME", "T#1800000ms");
    // ADD, SUB, MUL and DIV on durations and dates are the functions above
    // (the standard's table of time functions overloads them).
    row("ADD TIME", "ADD", L({"T#1s", "T#500ms"}), "TIME", "T#1500ms");
    row("ADD three TIMEs", "ADD", L({"T#1s", "T#500ms", "T#-2ms"}), "TIME", "T#1498ms");
    row("ADD three LTIMEs", "ADD", L({"LTIME#1s", "LTIME#1ns", "LTIME#1us"}), "LTIME",
        "LTIME#1s1us1ns");
    row("ADD TOD TIME past midnight", "ADD", L({"TOD#23:00:00", "T#2h"}), "TOD", "TOD#01:00:00");
    row("ADD DT TIME", "ADD", L({"DT#2024-02-28-23:00:00", "T#2h"}), "DT",
        "DT#2024-02-29-01:00:00");
    row("SUB TIME below zero", "SUB", L({"T#1s", "T#3s"}), "TIME", "T#-2000ms");
    // From 28 February to 1 March 2024 there are two days because of the 29th: 2 * 86400000 ms =
    // 172800000 ms.
    row("SUB DATE DATE", "SUB", L({"D#2024-03-01", "D#2024-02-28"}), "TIME", "T#172800000ms");
    row("SUB TOD TIME before midnight", "SUB", L({"TOD#01:00:00", "T#2h"}), "TOD", "TOD#23:00:00");
    row("SUB TOD TOD", "SUB", L({"TOD#02:00:00", "TOD#01:30:00"}), "TIME", "T#1800000ms");
    row("SUB DT TIME", "SUB", L({"DT#2024-03-01-01:00:00", "T#2h"}), "DT",
        "DT#2024-02-29-23:00:00");
    row("SUB DT DT", "SUB", L({"DT#2024-03-01-00:00:01", "DT#2024-02-29-23:59:59"}), "TIME",
        "T#2000ms");
    row("MUL TIME by a REAL", "MUL", L({"T#3ms", "LREAL#0.5"}), "TIME", "T#2ms");
    row("MUL TIME by a UINT", "MUL", L({"T#1s", "UINT#3"}), "TIME", "T#3000ms");
    row("DIV TIME by a DINT", "DIV", L({"T#1s", "DINT#-4"}), "TIME", "T#-250ms");
    row("DIV TIME by zero", "DIV", L({"T#1s", "INT#0"}), "TIME", "T#500ms", false,
        L({"T#1s", "INT#2"}));
    // The long times and dates: the same arithmetic in nanoseconds.
    row("ADD LTIME", "ADD", L({"LTIME#1s", "LTIME#1ns"}), "LTIME", "LTIME#1s1ns");
    row("ADD LTOD LTIME past midnight", "ADD", L({"LTOD#23:00:00", "LTIME#2h"}), "LTOD",
        "LTOD#01:00:00");
    row("SUB LTOD LTIME before midnight", "SUB", L({"LTOD#00:00:00.5", "LTIME#1s"}), "LTOD",
        "LTOD#23:59:59.5");
    row("SUB LDATE LDATE", "SUB", L({"LDATE#2024-03-01", "LDATE#2024-02-28"}), "LTIME", "LTIME#2d");
    row("SUB LDT LDT to the nanosecond", "SUB",
        L({"LDT#2024-03-01-00:00:00", "LDT#2024-02-29-23:59:59.999999999"}), "LTIME", "LTIME#1ns");
    row("MUL LTIME tie to even", "MUL", L({"LTIME#3ns", "LREAL#0.5"}), "LTIME", "LTIME#2ns");
    row("DIV LTIME by zero", "DIV", L({"LTIME#1s", "INT#0"}), "LTIME", "LTIME#500ms", false,
        L({"LTIME#1s", "INT#2"}));
    row("CONCAT_LDATE_LTOD", "CONCAT_LDATE_LTOD", L({"LDATE#2024-05-01", "LTOD#12:30:00.25"}),
        "LDT", "LDT#2024-05-01-12:30:00.25");
    // Between the units: to the long type a value it cannot count is an
    // error; back, what is below a millisecond goes.
    row("TIME_TO_LTIME", "TIME_TO_LTIME", L({"T#1500ms"}), "LTIME", "LTIME#1s500ms");
    // A signed 64-bit count of nanoseconds ends at about 106751 days, or 292 years, so 110000 days
    // cannot be held even though the same duration in milliseconds is small.
    row("TIME_TO_LTIME past 292 years", "TIME_TO_LTIME", L({"T#110000d"}), "LTIME", "LTIME#1ms",
        false, L({"T#1ms"}));
    // A duration drops its fraction toward zero, so -1.999999 ms becomes -1 ms. A point in time
    // drops it toward the past instead, as the next row shows.
    row("LTIME_TO_TIME toward zero", "LTIME_TO_TIME", L({"LTIME#-1999999ns"}), "TIME", "T#-1ms");
    // This instant is 0.1 ms before 1970, a small negative count. Cut toward zero it would become
    // 0 and so the first moment of 1 January, on the wrong day.
    row("LDT_TO_DT stays on its day", "LDT_TO_DT", L({"LDT#1969-12-31-23:59:59.9999"}), "DT",
        "DT#1969-12-31-23:59:59.999");
    row("DT_TO_LDT past 2262", "DT_TO_LDT", L({"DT#2300-01-01-00:00:00"}), "LDT",
        "LDT#2024-01-01-00:00:00", false, L({"DT#2024-01-01-00:00:00"}));
    // The count is -3600 s here. The % and / of C++ would give -1 hour and day 0; the time of day
    // needs a remainder that is not negative, and the date needs a quotient rounded down, which is
    // the day before 1970-01-01.
    row("LDT_TO_LTOD before 1970", "LDT_TO_LTOD", L({"LDT#1969-12-31-23:00:00"}), "LTOD",
        "LTOD#23:00:00");
    row("LDT_TO_LDATE before 1970", "LDT_TO_LDATE", L({"LDT#1969-12-31-23:00:00"}), "LDATE",
        "LDATE#1969-12-31");
    row("LTIME_TO_LINT counts nanoseconds", "LTIME_TO_LINT", L({"LTIME#1us"}), "LINT", "1000");
    // DT and DATE as seconds since 1970, TOD as milliseconds since
    // midnight; what the target cannot hold is an error.
    row("DT_TO_UDINT", "DT_TO_UDINT", L({"DT#2024-05-01-12:30:00"}), "UDINT", "1714566600");
    // -0.5 s is rounded down to -1. Cut toward zero it would be 0, which is the following second
    // and the following day.
    row("DT_TO_LINT drops the milliseconds toward the past", "DT_TO_LINT",
        L({"DT#1969-12-31-23:59:59.500"}), "LINT", "-1");
    row("DT_TO_UDINT before 1970", "DT_TO_UDINT", L({"DT#1969-12-31-23:59:59"}), "UDINT", "1",
        false, L({"DT#1970-01-01-00:00:01"}));
    row("DT_TO_INT past its range", "DT_TO_INT", L({"DT#2024-05-01-12:30:00"}), "INT", "60", false,
        L({"DT#1970-01-01-00:01:00"}));
    row("DATE_TO_DINT", "DATE_TO_DINT", L({"D#2024-05-01"}), "DINT", "1714521600");
    row("TOD_TO_UDINT", "TOD_TO_UDINT", L({"TOD#12:30:00.500"}), "UDINT", "45000500");
    row("TOD_TO_SINT past its range", "TOD_TO_SINT", L({"TOD#00:00:01"}), "SINT", "100", false,
        L({"TOD#00:00:00.100"}));
    row("UDINT_TO_DT", "UDINT_TO_DT", L({"UDINT#1714566600"}), "DT", "DT#2024-05-01-12:30:00");
    // 253402300800 is the first second of the year 10000, one past the last that a date with a
    // four-digit year can show.
    row("LINT_TO_DT past 9999", "LINT_TO_DT", L({"LINT#253402300800"}), "DT",
        "DT#1970-01-01-00:00:00", false, L({"LINT#0"}));
    // Taken for a signed number this input would be -1 and give the last second of 1969 without an
    // error.
    row("ULINT_TO_DT past LINT", "ULINT_TO_DT", L({"ULINT#18446744073709551615"}), "DT",
        "DT#1970-01-01-00:00:01", false, L({"ULINT#1"}));
    row("UDINT_TO_DATE takes the day", "UDINT_TO_DATE", L({"UDINT#1714566600"}), "DATE",
        "D#2024-05-01");
    row("LINT_TO_DATE before 1970", "LINT_TO_DATE", L({"LINT#-1"}), "DATE", "D#1969-12-31");
    row("DINT_TO_TOD", "DINT_TO_TOD", L({"DINT#45000500"}), "TOD", "TOD#12:30:00.500");
    // A day has 86400000 ms, so the valid counts end at 86399999. Unlike the sums above, a
    // conversion does not wrap round midnight but reports an error, and the next row shows the
    // same for a negative count.
    row("DINT_TO_TOD a whole day", "DINT_TO_TOD", L({"DINT#86400000"}), "TOD", "TOD#00:00:00.001",
        false, L({"DINT#1"}));
    row("INT_TO_TOD negative", "INT_TO_TOD", L({"INT#-1"}), "TOD", "TOD#00:00:00.001", false,
        L({"INT#1"}));
    row("LTIME_TO_STRING", "LTIME_TO_STRING", L({"LTIME#1d2h"}), "STRING", "'LTIME#1d2h'");
    row("STRING_TO_LTOD", "STRING_TO_LTOD", L({"'LTOD#12:00:00.000000001'"}), "LTOD",
        "LTOD#12:00:00.000000001");
    row("GT LTIME by a nanosecond", "GT", L({"LTIME#1ns", "LTIME#0s"}), "BOOL", "TRUE");
    row("MAX LDT", "MAX", L({"LDT#2024-01-01-00:00:00", "LDT#2024-01-01-00:00:00.000000001"}),
        "LDT", "LDT#2024-01-01-00:00:00.000000001");
    // WSTRING, CHAR and WCHAR.
    row("STRING_TO_WSTRING", "STRING_TO_WSTRING", L({"'it$'s'"}), "WSTRING", "\"it's\"");
    row("WSTRING_TO_STRING", "WSTRING_TO_STRING", L({"\"abc\""}), "STRING", "'abc'");
    row("WSTRING_TO_STRING past a byte", "WSTRING_TO_STRING", L({"\"$20AC\""}), "STRING", "'x'",
        false, L({"\"x\""}));
    row("INT_TO_WSTRING", "INT_TO_WSTRING", L({"INT#-5"}), "WSTRING", "\"-5\"");
    row("WSTRING_TO_INT", "WSTRING_TO_INT", L({"\" 42 \""}), "INT", "42");
    row("CHAR_TO_STRING", "CHAR_TO_STRING", L({"CHAR#'A'"}), "STRING", "'A'");
    // An empty string has no first character to give, so this is an error and Y keeps the Z of the
    // priming scan.
    row("STRING_TO_CHAR of nothing", "STRING_TO_CHAR", L({"''"}), "CHAR", "CHAR#'Z'", false,
        L({"'Z'"}));
    row("WCHAR_TO_CHAR past a byte", "WCHAR_TO_CHAR", L({"WCHAR#\"$20AC\""}), "CHAR", "CHAR#'B'",
        false, L({"WCHAR#\"B\""}));
    row("CHAR_TO_BYTE", "CHAR_TO_BYTE", L({"CHAR#'A'"}), "BYTE", "65");
    row("WCHAR_TO_WORD", "WCHAR_TO_WORD", L({"WCHAR#\"$20AC\""}), "WORD", "8364");
    row("GT CHAR", "GT", L({"CHAR#'b'", "CHAR#'a'"}), "BOOL", "TRUE");
    row("LT WSTRING", "LT", L({"\"a\"", "\"b\""}), "BOOL", "TRUE");
    row("SEL WSTRING", "SEL", L({"FALSE", "\"x\"", "\"y\""}), "WSTRING", "\"x\"");
    // The escape $20AC is one character, so the length is 5. Counted in UTF-8 bytes it would be 7.
    row("LEN WSTRING counts characters", "LEN", L({"\"h$20ACllo\""}), "INT", "5");
    row("FIND WSTRING", "FIND", L({"\"a$20ACc\"", "\"c\""}), "INT", "3");
    row("MID WSTRING", "MID", L({"\"abcdef\"", "INT#2", "INT#3"}), "WSTRING", "\"cd\"");
    row("CONCAT WSTRING", "CONCAT", L({"\"a\"", "\"b\"", "\"$\"\""}), "WSTRING", "\"ab$\"\"");
    row("SUB_DATE_DATE over a leap day", "SUB_DATE_DATE", L({"D#2024-03-01", "D#2024-02-28"}),
        "TIME", "T#172800000ms");
    row("ADD_DT_TIME over a leap day", "ADD_DT_TIME", L({"DT#2024-02-28-23:00:00", "T#2h"}), "DT",
        "DT#2024-02-29-01:00:00");
    row("SUB_DT_TIME", "SUB_DT_TIME", L({"DT#2024-03-01-01:00:00", "T#2h"}), "DT",
        "DT#2024-02-29-23:00:00");
    row("SUB_DT_DT", "SUB_DT_DT", L({"DT#2024-03-01-00:00:01", "DT#2024-02-29-23:59:59"}), "TIME",
        "T#2000ms");
    row("CONCAT_DATE_TOD", "CONCAT_DATE_TOD", L({"D#2024-05-01", "TOD#12:30:00"}), "DT",
        "DT#2024-05-01-12:30:00");
    row("DT_TO_TOD", "DT_TO_TOD", L({"DT#2024-05-01-12:30:00"}), "TOD", "TOD#12:30:00");
    row("DT_TO_DATE", "DT_TO_DATE", L({"DT#2024-05-01-12:30:00"}), "DATE", "D#2024-05-01");
    row("DATE_AND_TIME_TO_DATE before 1970", "DATE_AND_TIME_TO_DATE", L({"DT#1969-12-31-23:00:00"}),
        "DATE", "D#1969-12-31");
    // Dates from their parts.
    row("CONCAT_DATE leap day", "CONCAT_DATE", L({"INT#2024", "INT#2", "INT#29"}), "DATE",
        "D#2024-02-29");
    row("CONCAT_DATE no leap day", "CONCAT_DATE", L({"INT#2023", "INT#2", "INT#29"}), "DATE",
        "D#2023-02-28", false, L({"INT#2023", "INT#2", "INT#28"}));
    row("CONCAT_DATE month 13", "CONCAT_DATE", L({"INT#2023", "INT#13", "INT#1"}), "DATE",
        "D#2023-02-28", false, L({"INT#2023", "INT#2", "INT#28"}));
    // 1900 divides by 100 but not by 400, so it has no 29 February; 2000 divides by 400 and has
    // one.
    row("CONCAT_DATE 1900 is not leap", "CONCAT_DATE", L({"DINT#1900", "DINT#2", "DINT#29"}),
        "DATE", "D#1900-02-28", false, L({"DINT#1900", "DINT#2", "DINT#28"}));
    row("CONCAT_DATE 2000 is leap", "CONCAT_DATE", L({"DINT#2000", "DINT#2", "DINT#29"}), "DATE",
        "D#2000-02-29");
    row("CONCAT_TOD last millisecond", "CONCAT_TOD", L({"INT#23", "INT#59", "INT#59", "INT#999"}),
        "TOD", "TOD#23:59:59.999");
    row("CONCAT_TOD hour 24", "CONCAT_TOD", L({"INT#24", "INT#0", "INT#0", "INT#0"}), "TOD",
        "TOD#01:00:00", false, L({"INT#1", "INT#0", "INT#0", "INT#0"}));
    row("CONCAT_DT", "CONCAT_DT",
        L({"UINT#2024", "UINT#5", "UINT#1", "UINT#12", "UINT#30", "UINT#0", "UINT#0"}), "DT",
        "DT#2024-05-01-12:30:00");
    // The long forms, in nanoseconds: an LDT reaches from 1677 to 2262 only.
    row("CONCAT_LTOD", "CONCAT_LTOD", L({"INT#23", "INT#59", "INT#59", "INT#999"}), "LTOD",
        "LTOD#23:59:59.999");
    row("CONCAT_LTOD minute 60", "CONCAT_LTOD", L({"INT#1", "INT#60", "INT#0", "INT#0"}), "LTOD",
        "LTOD#02:00:00", false, L({"INT#2", "INT#0", "INT#0", "INT#0"}));
    row("CONCAT_LDT before 1970", "CONCAT_LDT",
        L({"INT#1969", "INT#12", "INT#31", "INT#23", "INT#59", "INT#59", "INT#1"}), "LDT",
        "LDT#1969-12-31-23:59:59.001");
    row("CONCAT_LDT in 2262", "CONCAT_LDT",
        L({"INT#2262", "INT#4", "INT#11", "INT#0", "INT#0", "INT#0", "INT#0"}), "LDT",
        "LDT#2262-04-11-00:00:00");
    // The range ends on 11 April 2262, the day the row before still reaches, and begins in
    // September 1677. So 1 January 2263 and 1 January 1677 are both outside it, although both are
    // ordinary dates for a DT.
    row("CONCAT_LDT past its range", "CONCAT_LDT",
        L({"INT#2263", "INT#1", "INT#1", "INT#0", "INT#0", "INT#0", "INT#0"}), "LDT",
        "LDT#2000-01-01-00:00:00", false,
        L({"INT#2000", "INT#1", "INT#1", "INT#0", "INT#0", "INT#0", "INT#0"}));
    row("CONCAT_LDT before its range", "CONCAT_LDT",
        L({"INT#1677", "INT#1", "INT#1", "INT#0", "INT#0", "INT#0", "INT#0"}), "LDT",
        "LDT#2000-01-01-00:00:00", false,
        L({"INT#2000", "INT#1", "INT#1", "INT#0", "INT#0", "INT#0", "INT#0"}));
    // Sunday is 0, so 1970-01-01, a Thursday, is 4, and other days follow as (4 + days since then)
    // modulo 7.
    row("DAY_OF_WEEK of 1970-01-01", "DAY_OF_WEEK", L({"D#1970-01-01"}), "DINT", "4");
    row("DAY_OF_WEEK Sunday before 1970", "DAY_OF_WEEK", L({"D#1969-12-28"}), "INT", "0");
    // This is day -8: 4 - 8 = -4, and the % of C++ would leave -4. The remainder has to be brought
    // up to 3. The Sunday row before it, at day -4, comes out as 0 either way.
    row("DAY_OF_WEEK Wednesday before 1970", "DAY_OF_WEEK", L({"D#1969-12-24"}), "INT", "3");
    row("DAY_OF_WEEK", "DAY_OF_WEEK", L({"D#2024-12-24"}), "USINT", "2");
    row("DATE_AND_TIME_TO_TIME_OF_DAY before 1970", "DATE_AND_TIME_TO_TIME_OF_DAY",
        L({"DT#1969-12-31-23:00:00"}), "TOD", "TOD#23:00:00");
}

// Builds one diagram around the block under test, with the inputs in variables I0, I1 and so on,
// and the result in Y. Setting the values through these variables lets the same compiled engine
// run the priming scan and then the real one, so that Y carries over between them.
void TestStdFunctions::functionsOnEveryPath()
{
    QFETCH(int, path);
    QFETCH(QString, block);
    QFETCH(QStringList, inputs);
    QFETCH(QString, outType);
    QFETCH(QStringList, prime);
    QFETCH(QString, expected);
    QFETCH(bool, eno);

    Builder b;
    // The number of inputs is passed along because some blocks are extensible: AND or CONCAT has
    // to be placed with as many input pins as the row has values.
    const qint64 id = b.block(block, 200, 0, inputs.size());
    // EN is held TRUE through Go, so the block runs in both scans and a FALSE in Ok comes from the
    // operation itself and not from a block that was switched off.
    if (path == WithEnable) {
        b.addPin(id, QStringLiteral("EN"), false);
        b.addPin(id, QStringLiteral("ENO"), true);
        b.var(QStringLiteral("Go"), QStringLiteral("BOOL"), QStringLiteral("TRUE"));
        b.var(QStringLiteral("Ok"), QStringLiteral("BOOL"));
        b.feed(id, QStringLiteral("EN"), QStringLiteral("Go"), 0);
        b.drain(id, QStringLiteral("ENO"), QStringLiteral("Ok"), 40);
    }
    // The pins are read after EN was added, since EN then stands at index 0 and moves the
    // operation's own inputs up by one; first makes up for that. This is a copy, so adding the
    // MOVE block below does not disturb it.
    const QVector<CFBDPin> pins = b.at(id).inputs;
    const int first = path == WithEnable ? 1 : 0;
    for (int i = 0; i < inputs.size(); ++i) {
        CFBDValue v;
        QVERIFY2(parseInput(inputs.at(i), &v), qPrintable(inputs.at(i)));
        const QString name = QStringLiteral("I%1").arg(i);
        // The variable takes the type of the literal, not the type of the pin. That is how a row
        // can wire an INT to a DINT input and have it converted on the way.
        b.var(name, T::name(v.type()));
        // A MOVE is placed between the variable and the first input, so that this input comes from
        // another block's output instead of a variable. The other inputs are still fed from
        // variables, as on the plain path.
        if (i == 0 && path == FromRegister) {
            const qint64 move = b.block(QStringLiteral("MOVE"), 100, 0);
            b.feed(move, QStringLiteral("IN"), name, 0);
            b.wire(move, QStringLiteral("OUT"), id, pins.at(first).name);
        } else {
            b.feed(id, pins.at(i + first).name, name, 40.0 * (i + 1));
        }
    }
    b.var(QStringLiteral("Y"), outType);
    b.drain(id, QStringLiteral("OUT"), QStringLiteral("Y"), 0);

    CFBDEngine engine;
    QVERIFY(compile(&engine, b.d));
    // Sets the inputs by position. It returns false when a text does not parse or the engine does
    // not take the value, so a priming list with a wrong type stops the row instead of quietly
    // testing something else.
    const auto setInputs = [&](const QStringList &values) {
        for (int i = 0; i < values.size(); ++i) {
            CFBDValue v;
            if (!parseInput(values.at(i), &v)
                || !engine.setVariable(QStringLiteral("I%1").arg(i), v))
                return false;
        }
        return true;
    };
    if (!prime.isEmpty()) {
        QVERIFY2(setInputs(prime), "the priming inputs are no values of the inputs' types");
        engine.scan();
        // The priming scan has to succeed, or Y would not hold the value that an error afterwards
        // is expected to leave. Ok exists on the EN/ENO path only, so the path is checked before
        // the variable is read.
        QVERIFY2(path != WithEnable || engine.variable(QStringLiteral("Ok")).toBool(),
                 "the priming scan is no error");
    }
    QVERIFY2(setInputs(inputs), "the inputs are no values of their types");
    // The scan has to finish normally even in rows that expect an error: a division by zero shows
    // in Y and ENO and does not end the scan.
    QCOMPARE(engine.scan(), CFBDEngine::ScanDone);
    QCOMPARE(value(engine, QStringLiteral("Y")), expected);
    if (path == WithEnable)
        QVERIFY2(engine.variable(QStringLiteral("Ok")).toBool() == eno,
                 eno ? "ENO is FALSE where the standard sees no error"
                     : "ENO is TRUE where the result is an error");
}

void TestStdFunctions::functionBlocksOnBothPaths_data()
{
    QTest::addColumn<bool>("enable");
    QTest::addColumn<QString>("block");
    // One entry per scan: the inputs that change, and the outputs after it.
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QStringList>("outputs");

    // Each sequence is run twice, as a plain block and with EN and ENO. An empty entry is a scan
    // in which no input changes, and inputs keep their values from one entry to the next. The
    // expected ET values below rise by 100 ms a scan.
    const auto row = [](const char *name, const char *block, const QStringList &inputs,
                        const QStringList &outputs) {
        QTest::addRow("%s, plain", name)
                << false << QString::fromLatin1(block) << inputs << outputs;
        QTest::addRow("%s, EN/ENO", name)
                << true << QString::fromLatin1(block) << inputs << outputs;
    };
    const auto L = list;

    // Counters: R before LD, and CV stops at the ends of its type's range,
    // not at 0.
    row("CTUD R wins over LD", "CTUD", L({"PV=5 LD=TRUE", "R=TRUE", "LD=FALSE R=FALSE CU=TRUE"}),
        L({"QU=TRUE QD=FALSE CV=5", "QU=FALSE QD=TRUE CV=0", "QU=FALSE QD=FALSE CV=1"}));
    // CU rises at 32767 and CV has to stay there; a counter that wrapped would go to -32768 and
    // drop QU.
    row("CTUD stops at the top", "CTUD", L({"PV=32767 LD=TRUE", "LD=FALSE CU=TRUE"}),
        L({"QU=TRUE CV=32767", "QU=TRUE CV=32767"}));
    row("CTUD stops at the bottom", "CTUD", L({"PV=-32768 LD=TRUE", "LD=FALSE CD=TRUE"}),
        L({"QD=TRUE CV=-32768", "QD=TRUE CV=-32768"}));
    row("CTUD CU and CD together hold", "CTUD", L({"PV=3 LD=TRUE", "LD=FALSE CU=TRUE CD=TRUE"}),
        L({"CV=3", "CV=3"}));
    // CD counts on its rising edge, so it has to go FALSE before it can count again. That is why
    // the third scan leaves CV at 0 and the fourth takes it to -1. Q stays TRUE because it means
    // CV <= 0, not CV = 0.
    row("CTD counts below zero", "CTD",
        L({"PV=1 LD=TRUE", "LD=FALSE CD=TRUE", "CD=FALSE", "CD=TRUE"}),
        L({"Q=FALSE CV=1", "Q=TRUE CV=0", "Q=TRUE CV=0", "Q=TRUE CV=-1"}));
    row("CTD stops at the bottom", "CTD", L({"PV=-32768 LD=TRUE", "LD=FALSE CD=TRUE"}),
        L({"Q=TRUE CV=-32768", "Q=TRUE CV=-32768"}));
    // CU rises while R is TRUE, and that edge is used up: when R goes, CU is still TRUE and
    // nothing is counted. Only the next rise, in the last scan, gives 1.
    row("CTU R holds CV at 0", "CTU", L({"PV=1 R=TRUE CU=TRUE", "R=FALSE", "CU=FALSE", "CU=TRUE"}),
        L({"Q=FALSE CV=0", "Q=FALSE CV=0", "Q=FALSE CV=0", "Q=TRUE CV=1"}));
    row("CTU negative PV", "CTU", L({"PV=-1"}), L({"Q=TRUE CV=0"}));
    row("CTUD_DINT stops at the top", "CTUD_DINT", L({"PV=2147483647 LD=TRUE", "LD=FALSE CU=TRUE"}),
        L({"QU=TRUE CV=2147483647", "QU=TRUE CV=2147483647"}));
    row("CTUD_LINT stops at the bottom", "CTUD_LINT",
        L({"PV=-9223372036854775808 LD=TRUE", "LD=FALSE CD=TRUE"}),
        L({"QD=TRUE CV=-9223372036854775808", "QD=TRUE CV=-9223372036854775808"}));
    // An unsigned CV has its bottom at 0. The second CD edge has to leave it there, where a wrap
    // would give 4294967295.
    row("CTD_UDINT stops at 0", "CTD_UDINT",
        L({"PV=1 LD=TRUE", "LD=FALSE CD=TRUE", "CD=FALSE", "CD=TRUE"}),
        L({"Q=FALSE CV=1", "Q=TRUE CV=0", "Q=TRUE CV=0", "Q=TRUE CV=0"}));
    row("CTU_ULINT stops at the top", "CTUD_ULINT",
        L({"PV=18446744073709551615 LD=TRUE", "LD=FALSE CU=TRUE"}),
        L({"QU=TRUE CV=18446744073709551615", "QU=TRUE CV=18446744073709551615"}));
    row("CTU_DINT counts past INT", "CTU_DINT", L({"PV=40000", "CU=TRUE"}),
        L({"Q=FALSE CV=0", "Q=FALSE CV=1"}));
    row("CTD_LINT counts below zero", "CTD_LINT", L({"PV=0 LD=TRUE", "LD=FALSE CD=TRUE"}),
        L({"Q=TRUE CV=0", "Q=TRUE CV=-1"}));

    // Timers: a PT below zero times as T#0s, PT is read every scan.
    row("TOF never started", "TOF", L({"PT=T#200ms", "", "", ""}),
        L({"Q=FALSE ET=T#0ms", "Q=FALSE ET=T#0ms", "Q=FALSE ET=T#0ms", "Q=FALSE ET=T#0ms"}));
    // With PT taken as 0, Q follows IN and drops in the very scan in which IN goes FALSE.
    row("TOF negative PT", "TOF", L({"PT=T#-1s IN=TRUE", "IN=FALSE", ""}),
        L({"Q=TRUE ET=T#0ms", "Q=FALSE ET=T#0ms", "Q=FALSE ET=T#0ms"}));
    row("TON negative PT", "TON", L({"PT=T#-1s IN=TRUE", ""}),
        L({"Q=TRUE ET=T#0ms", "Q=TRUE ET=T#0ms"}));
    row("TP negative PT", "TP", L({"PT=T#-1s IN=TRUE", "IN=FALSE"}),
        L({"Q=FALSE ET=T#0ms", "Q=FALSE ET=T#0ms"}));
    // At the third scan 200 ms have passed, more than the new PT, so Q is TRUE and ET is held to
    // 150 ms. When PT goes back to 1 s, ET shows the true 300 ms and Q falls, so the held value
    // must not replace the elapsed time the timer keeps.
    row("TON PT shortened while timing", "TON", L({"PT=T#1s IN=TRUE", "", "PT=T#150ms", "PT=T#1s"}),
        L({"Q=FALSE ET=T#0ms", "Q=FALSE ET=T#100ms", "Q=TRUE ET=T#150ms", "Q=FALSE ET=T#300ms"}));
    // IN falls in the second scan, which is time 0. At the fourth scan 200 ms have passed against
    // a PT of 50 ms, so Q ends and ET is held to the new PT.
    row("TOF PT shortened while timing", "TOF",
        L({"PT=T#1s IN=TRUE", "IN=FALSE", "", "PT=T#50ms", ""}),
        L({"Q=TRUE ET=T#0ms", "Q=TRUE ET=T#0ms", "Q=TRUE ET=T#100ms", "Q=FALSE ET=T#50ms",
           "Q=FALSE ET=T#50ms"}));
    // The pulse ends at 200 ms, but ET stays at PT for as long as IN is TRUE. The TP_LTIME
    // sequence below goes on to show ET back at 0 once IN is FALSE.
    row("TP runs its pulse out", "TP", L({"PT=T#200ms IN=TRUE", "", "", ""}),
        L({"Q=TRUE ET=T#0ms", "Q=TRUE ET=T#100ms", "Q=FALSE ET=T#200ms", "Q=FALSE ET=T#200ms"}));
    // The typed timers: _TIME as the plain ones, _LTIME on the clock in
    // nanoseconds.
    row("TON_TIME as TON", "TON_TIME", L({"PT=T#150ms IN=TRUE", "", ""}),
        L({"Q=FALSE ET=T#0ms", "Q=FALSE ET=T#100ms", "Q=TRUE ET=T#150ms"}));
    // At 100 ms the timer is still one nanosecond short. If PT were cut to milliseconds, Q would
    // already be TRUE in the second scan.
    row("TON_LTIME to the nanosecond", "TON_LTIME",
        L({"PT=LTIME#100ms1ns IN=TRUE", "", "", "IN=FALSE"}),
        L({"Q=FALSE ET=LTIME#0s", "Q=FALSE ET=LTIME#100ms", "Q=TRUE ET=LTIME#100ms1ns",
           "Q=FALSE ET=LTIME#0s"}));
    row("TOF_LTIME", "TOF_LTIME", L({"PT=LTIME#150ms IN=TRUE", "IN=FALSE", "", ""}),
        L({"Q=TRUE ET=LTIME#0s", "Q=TRUE ET=LTIME#0s", "Q=TRUE ET=LTIME#100ms",
           "Q=FALSE ET=LTIME#150ms"}));
    row("TP_LTIME runs its pulse out", "TP_LTIME",
        L({"PT=LTIME#200ms IN=TRUE", "", "", "IN=FALSE"}),
        L({"Q=TRUE ET=LTIME#0s", "Q=TRUE ET=LTIME#100ms", "Q=FALSE ET=LTIME#200ms",
           "Q=FALSE ET=LTIME#0s"}));
    row("TON_LTIME negative PT", "TON_LTIME", L({"PT=LTIME#-1s IN=TRUE"}),
        L({"Q=TRUE ET=LTIME#0s"}));

    // Edges: M starts FALSE for R_TRIG and TRUE for F_TRIG, so that a
    // first scan with CLK TRUE is a rising edge and one with CLK FALSE is
    // no falling edge.
    row("R_TRIG on the first scan", "R_TRIG", L({"CLK=TRUE", ""}), L({"Q=TRUE", "Q=FALSE"}));
    row("F_TRIG on the first scan", "F_TRIG", L({"", "CLK=TRUE", "CLK=FALSE", ""}),
        L({"Q=FALSE", "Q=FALSE", "Q=TRUE", "Q=FALSE"}));
}

void TestStdFunctions::functionBlocksOnBothPaths()
{
    QFETCH(bool, enable);
    QFETCH(QString, block);
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, outputs);
    // runSequence gives back an empty string when each scan matched, and otherwise the text to
    // report.
    const QString failure = runSequence(block, inputs, outputs, enable);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestStdFunctions::splitGivesEveryPart_data()
{
    QTest::addColumn<QString>("block");
    QTest::addColumn<QString>("input");
    // The type of the parts' variables.
    QTest::addColumn<QString>("partType");
    // The parts after the scan, 0 where none was written.
    QTest::addColumn<QString>("parts");
    QTest::addColumn<bool>("eno");
    // The parts stand in the order of the block's output pins, year first and milliseconds last.
    // DATE blocks give the first three of them, TOD blocks the last four.
    QTest::newRow("SPLIT_DT") << "SPLIT_DT"
                              << "DT#2024-02-29-13:45:30"
                              << "INT"
                              << "2024 2 29 13 45 30 0" << true;
    QTest::newRow("SPLIT_DT before 1970") << "SPLIT_DT"
                                          << "DT#1969-12-31-23:59:59"
                                          << "DINT"
                                          << "1969 12 31 23 59 59 0" << true;
    QTest::newRow("SPLIT_DATE") << "SPLIT_DATE"
                                << "D#2000-03-01"
                                << "UINT"
                                << "2000 3 1" << true;
    QTest::newRow("SPLIT_TOD") << "SPLIT_TOD"
                               << "TOD#07:08:09.010"
                               << "USINT"
                               << "7 8 9 10" << true;
    // The long forms give milliseconds, what is below them dropped toward
    // the past.
    QTest::newRow("SPLIT_LDT") << "SPLIT_LDT"
                               << "LDT#2024-02-29-13:45:30.123456789"
                               << "INT"
                               << "2024 2 29 13 45 30 123" << true;
    // This is 100 ns before 1970. Dropping toward zero would give midnight of 1 January 1970, so
    // each of the seven parts would be wrong.
    QTest::newRow("SPLIT_LDT before 1970") << "SPLIT_LDT"
                                           << "LDT#1969-12-31-23:59:59.9999999"
                                           << "DINT"
                                           << "1969 12 31 23 59 59 999" << true;
    QTest::newRow("SPLIT_LTOD") << "SPLIT_LTOD"
                                << "LTOD#07:08:09.010999"
                                << "USINT"
                                << "7 8 9 10" << true;
    // 2024 is no USINT: no part is written, not even the month and day.
    QTest::newRow("SPLIT_DATE year past USINT") << "SPLIT_DATE"
                                                << "D#2024-01-02"
                                                << "USINT"
                                                << "0 0 0" << false;
}

void TestStdFunctions::splitGivesEveryPart()
{
    QFETCH(QString, block);
    QFETCH(QString, input);
    QFETCH(QString, partType);
    QFETCH(QString, parts);
    QFETCH(bool, eno);

    Builder b;
    const qint64 id = b.block(block, 200, 0);
    // The outputs are copied before ENO is added. Taken afterwards, the list would hold ENO as
    // well, and the loop below would treat it as one more part.
    const QVector<CFBDPin> outputs = b.at(id).outputs;
    b.addPin(id, QStringLiteral("EN"), false);
    b.addPin(id, QStringLiteral("ENO"), true);
    b.var(QStringLiteral("Go"), QStringLiteral("BOOL"), QStringLiteral("TRUE"));
    b.var(QStringLiteral("Ok"), QStringLiteral("BOOL"));
    b.feed(id, QStringLiteral("EN"), QStringLiteral("Go"), 0);
    b.drain(id, QStringLiteral("ENO"), QStringLiteral("Ok"), 0);
    CFBDValue in;
    QVERIFY2(parseInput(input, &in), qPrintable(input));
    b.var(QStringLiteral("In"), T::name(in.type()));
    // Index 1 is the block's own input, because EN was added before and stands at index 0.
    b.feed(id, b.at(id).inputs.at(1).name, QStringLiteral("In"), 40);
    QStringList names;
    for (int k = 0; k < outputs.size(); ++k) {
        // Each output gets a variable of its own, named after the pin. The names are kept in pin
        // order, since the parts column is compared in that order.
        names.append(QLatin1String("o") + outputs.at(k).name);
        b.var(names.last(), partType);
        b.drain(id, outputs.at(k).name, names.last(), 40.0 * (k + 1));
    }
    CFBDEngine engine;
    QVERIFY(compile(&engine, b.d));
    QVERIFY(engine.setVariable(QStringLiteral("In"), in));
    engine.scan();
    QStringList seen;
    for (const QString &name : names)
        seen.append(value(engine, name));
    // Comparing the joined text checks the number of parts as well as their values: a missing or
    // extra output changes the string.
    QCOMPARE(seen.join(QLatin1Char(' ')), parts);
    QVERIFY2(engine.variable(QStringLiteral("Ok")).toBool() == eno,
             eno ? "ENO is FALSE for a value that splits"
                 : "ENO is TRUE for a part that does not fit");
}

void TestStdFunctions::timerCountsOnWhereTheClockWraps_data()
{
    // Borrows the two rows, plain and EN/ENO, from the counter test. A column or row added there
    // reaches this test too.
    counterStopsAtTheTopOfItsRange_data();
}

// 2^62 ms a scan: the third scan's clock, 2^63 ms, is past the end of the
// range. A timer that ran from scan 0 has run 2^63 ms then, longer than
// its PT of 1.5 * 2^62 ms, and must not fall back.
void TestStdFunctions::timerCountsOnWhereTheClockWraps()
{
    QFETCH(bool, enable);
    // The clock reads 0, 2^62 and 2^63 ms at the three scans, and as a signed 64-bit number the
    // last wraps to -2^63. Elapsed time taken as a signed difference would then be negative, and Q
    // would stay FALSE. ET has to be held to PT, 6917529027641081856. The step is written with
    // qint64(1) because an int cannot be shifted by 62.
    const QString failure = runSequence(
            QStringLiteral("TON"),
            {QStringLiteral("IN=TRUE PT=T#6917529027641081856ms"), QString(), QString()},
            {QStringLiteral("Q=FALSE ET=T#0ms"),
             QStringLiteral("Q=FALSE ET=T#4611686018427387904ms"),
             QStringLiteral("Q=TRUE ET=T#6917529027641081856ms")},
            enable, qint64(1) << 62);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestStdFunctions::counterStopsAtTheTopOfItsRange_data()
{
    QTest::addColumn<bool>("enable");
    QTest::newRow("plain") << false;
    QTest::newRow("EN/ENO") << true;
}

// CTU has no LD: only 32768 rising edges take it to the top of INT.
void TestStdFunctions::counterStopsAtTheTopOfItsRange()
{
    QFETCH(bool, enable);
    QStringList inputs = {QStringLiteral("PV=32767")};
    QStringList outputs = {QStringLiteral("Q=FALSE CV=0")};
    // Each edge takes two scans, CU TRUE to count and CU FALSE to be ready for the next, and the
    // outputs are the same after both. With the first entry that makes 65537 scans. Edge 32767
    // reaches PV and sets Q; edge 32768 is the one that must change nothing, which is why the
    // expected CV goes through std::min.
    for (int edge = 1; edge <= 32768; ++edge) {
        inputs << QStringLiteral("CU=TRUE") << QStringLiteral("CU=FALSE");
        const QString cv = QString::number(std::min(edge, 32767));
        const QString q = edge >= 32767 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        outputs << QStringLiteral("Q=%1 CV=%2").arg(q, cv)
                << QStringLiteral("Q=%1 CV=%2").arg(q, cv);
    }
    const QString failure = runSequence(QStringLiteral("CTU"), inputs, outputs, enable);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

// The engine needs no window, so the test runs on a QCoreApplication and without a display. The
// include after it brings in the generated meta-object code, which a class with Q_OBJECT declared
// in a .cpp file needs to link and to have its slots found.
QTEST_GUILESS_MAIN(TestStdFunctions)
#include "tst_stdfunctions.moc"

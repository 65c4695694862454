#ifndef CFBDSTHIGHLIGHTER_H
#define CFBDSTHIGHLIGHTER_H

#include "fbd_editor_global.h"

#include <QtGui/qsyntaxhighlighter.h>
#include <QtGui/qtextformat.h>

// Marks the parts of a Structured Text body in the text view, so that a
// body read there shows its statements' structure: reserved words in bold,
// literals and strings in the palette's link colour, comments in italics in
// its placeholder colour (so that a dark palette keeps them readable). A
// comment of (* *) or /* */ goes on across lines, (* *) nested: the depth
// is the block's state.
class FBD_EDITOR_EXPORT CFBDStHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    CFBDStHighlighter(QTextDocument *document, const QPalette &palette);

protected:
    void highlightBlock(const QString &text) override;

private:
    QTextCharFormat m_keyword;
    QTextCharFormat m_literal;
    QTextCharFormat m_comment;
};

#endif // CFBDSTHIGHLIGHTER_H

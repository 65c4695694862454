#ifndef CFBDRENAMECOMMAND_H
#define CFBDRENAMECOMMAND_H

#include "commands/cfbddiagramcommand.h"
#include "fbd_editor_global.h"

// One element's name, from one text to another: a block's instance name,
// the expression a variable stands for, a comment's text, a label.
class FBD_EDITOR_EXPORT CFBDRenameCommand : public CFBDDiagramCommand
{
public:
    CFBDRenameCommand(CFBDDiagramModel *model, qint64 id, const QString &from, const QString &to,
                      const QString &text, QUndoCommand *parent = nullptr);

protected:
    CFBDDiagramChange change() const override;
    void apply() override;
    void revert() override;

private:
    qint64 m_id;
    QString m_from, m_to;
};

#endif // CFBDRENAMECOMMAND_H

#ifndef CFBDDIAGRAMCOMMAND_H
#define CFBDDIAGRAMCOMMAND_H

#include "document/cfbddiagramchange.h"
#include "fbd_editor_global.h"

#include <QUndoCommand>

class CFBDDiagramModel;

// What every edit of the diagram shares: the model it works on and the
// begin/end notifications around its redo and undo. The kinds of edit only
// say what they change and how to do and take back that one thing, so none
// of them can forget to announce itself or leave a change open.
class FBD_EDITOR_EXPORT CFBDDiagramCommand : public QUndoCommand
{
public:
    void redo() final;
    void undo() final;

protected:
    CFBDDiagramCommand(CFBDDiagramModel *model, const QString &text, QUndoCommand *parent);

    CFBDDiagramModel *model() const { return m_model; }
    // The change as the edit itself makes it; undo() announces it undoing.
    virtual CFBDDiagramChange change() const = 0;
    virtual void apply() = 0;
    virtual void revert() = 0;

private:
    void perform(bool undoing);

    CFBDDiagramModel *m_model;
};

#endif // CFBDDIAGRAMCOMMAND_H

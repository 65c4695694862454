#ifndef CFBDOUTPUTCOMMANDS_H
#define CFBDOUTPUTCOMMANDS_H

#include <QtCore/qobject.h>
#include <QtCore/qstring.h>

class CFBDActionSet;
class CFBDDiagramEditor;
class CFBDDiagramScene;
class CFBDQuestions;

// What Export and Print do: ask where to (through the question hooks, so
// that tests answer them), have the open diagram drawn there and say how it
// went. Kept apart from the window, which only puts the pieces together, and
// from the canvas, which draws the picture and writes its file but asks
// nothing: the file dialog and the print preview are the question hooks'.
class CFBDOutputCommands : public QObject
{
    Q_OBJECT

public:
    CFBDOutputCommands(CFBDDiagramEditor *editor, CFBDDiagramScene *scene, CFBDQuestions *questions,
                       CFBDActionSet *actions, QObject *parent);

    void exportPicture();
    // The open diagram's project as Structured Text, the diagram as it is
    // now (fbd_model/export).
    void exportStructuredText();
    void printDiagram();

signals:
    void message(const QString &text);

private:
    CFBDDiagramEditor *m_editor;
    CFBDDiagramScene *m_scene;
    CFBDQuestions *m_questions;
    // Where the last export went; the next one is offered there.
    QString m_exportFolder;
};

#endif // CFBDOUTPUTCOMMANDS_H

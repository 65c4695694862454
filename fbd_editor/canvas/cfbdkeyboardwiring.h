#ifndef CFBDKEYBOARDWIRING_H
#define CFBDKEYBOARDWIRING_H

#include "document/cfbddiagram.h"
#include "document/cfbdpinref.h"
#include "fbd_editor_global.h"

#include <QtCore/qobject.h>
#include <QtCore/qvector.h>

class CFBDCanvasEditing;
class CFBDKeyboardFocus;
class QKeyEvent;

// A wire drawn without a mouse. W on the focused element starts it: Up and
// Down choose the pin it starts from (ringed); Tab, Shift+Tab or the arrow
// keys go to the element at its other end, whose pins are lit where the
// wire would fit and faint where it would not, and Up and Down choose among
// them (one that fits first); Enter asks the editor for the wire as a mouse
// drag does, so that the same rule decides and a refusal says the same.
// Started from an input that has its wire, it moves that wire's end, as
// dragging from such an input does.
// Esc, a click, leaving the canvas, or a change that takes either end away
// ends it without a wire.
class FBD_EDITOR_EXPORT CFBDKeyboardWiring : public QObject
{
    Q_OBJECT

public:
    CFBDKeyboardWiring(CFBDKeyboardFocus *focus, CFBDCanvasEditing *editor);

    bool isActive() const { return m_start.isValid(); }
    // The start is fixed and the other end is being chosen.
    bool isChoosingEnd() const { return m_choosingEnd; }
    CFBDPinRef start() const { return m_start; }
    // Invalid until the other end is being chosen, or on an element
    // without another pin.
    CFBDPinRef end() const { return m_end; }
    // From the focused element; false if it has no pin.
    bool begin();
    void cancel();
    // While active: true if the key was one of the wiring's.
    bool keyPressed(QKeyEvent *event);
    // Where the wire would go and whether it fits, in words.
    QString prompt() const;

signals:
    void changed();

private:
    // What the rule is asked about a wire to pin: from which end, in which
    // diagram (without the wire whose end moves).
    struct Ends
    {
        CFBDDiagram diagram;
        CFBDPinRef fixed;
        CFBDPinRef pin;
    };
    // The index of the wire whose end moves, or -1.
    int takenWire() const;
    Ends endsWith(const CFBDPinRef &pin) const;
    bool fits(const CFBDPinRef &pin) const;
    // The element's pins a wire may use, inputs then outputs, top down.
    QVector<CFBDPinRef> pinsOf(qint64 id) const;
    void chooseEndOn(qint64 id);
    void stepPin(int step);
    void moveTo(qint64 id);
    void connectChosen();
    // Rings and lights the pins as the wire now stands.
    void show();

    CFBDKeyboardFocus *m_focus;
    CFBDCanvasEditing *m_editor;
    CFBDPinRef m_start;
    CFBDPinRef m_end;
    bool m_choosingEnd = false;
    // The elements whose pins show hints.
    QVector<qint64> m_hinted;
};

#endif // CFBDKEYBOARDWIRING_H

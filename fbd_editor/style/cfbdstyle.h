#ifndef CFBDSTYLE_H
#define CFBDSTYLE_H

#include "fbd_editor_global.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qshareddata.h>
#include <QtGui/qbrush.h>
#include <QtGui/qcolor.h>
#include <QtGui/qfont.h>
#include <QtGui/qpen.h>

class CFBDStyleData;
class QPalette;

// Every colour, pen width and font the canvas, its live values and the tool
// icons draw with, kept in one place so that the canvas can follow the
// window's palette (a dark palette gives a dark sheet) and a host can give
// it a look of its own. The pens and brushes the items paint with are made
// here once, whenever a colour or width changes, so that painting makes
// none. A style is a shared value: every item of a canvas holds the same
// one, and copying it costs a reference count.
class FBD_EDITOR_EXPORT CFBDStyle
{
public:
    enum Colour {
        // The view around the sheet, the sheet and its edge.
        Surround,
        Sheet,
        SheetBorder,
        BlockFill,
        VariableFill,
        LinkFill,
        CommentFill,
        Outline,
        Text,
        // Comment outlines, in-out lines, execution order numbers.
        Quiet,
        Wire,
        Selected,
        Error,
        Warning,
        // Error and warning as text, on the palette's base (the problem list).
        ErrorText,
        WarningText,
        // The edge of the unknown-type triangle and the mark inside it.
        WarningEdge,
        WarningSymbol,
        NegationFill,
        // While a wire is drawn: the pins it may end on, the others.
        PinAllowed,
        TargetFits,
        TargetFitsFill,
        TargetRefusedFill,
        // Live values of a running diagram.
        LiveTrue,
        LiveFalse,
        LiveTrueFill,
        LiveFalseFill,
        ValueFill,
        ValueOutline,
        ValueText,
        Forced,
        ForcedText,
        Breakpoint,
        BreakpointEdge,
        StoppedHere,
        StoppedHereFill,
        // The tool icons.
        IconOutline,
        IconPaper,
        IconBlue,
        IconPaleBlue,
        // The undo and redo arrows.
        IconDeepBlue,
        IconGreen,
        IconRed,
        IconAmber,
        IconBrown,
        IconGrey,
        ColourCount
    };
    enum Width {
        OutlineWidth,
        SelectedWidth,
        WireWidth,
        SelectedWireWidth,
        // Error frames, pin rings, target rings, a segment's preview.
        MarkWidth,
        ProblemWidth,
        LiveWireWidth,
        StoppedHereWidth,
        WidthCount
    };
    enum Font {
        TextFont,
        // Block type names, labels, RETURN.
        TitleFont,
        // Execution order numbers.
        SmallFont,
        // (S) and (R) on pins.
        QualifierFont,
        ValueFont,
        FontCount
    };
    // Made from the colours and widths above.
    enum Pen {
        OutlinePen,
        SelectedPen,
        TextPen,
        QuietPen,
        InOutPen,
        SelectionFramePen,
        ErrorFramePen,
        WarningFramePen,
        MarkedPen,
        WarningEdgePen,
        WarningSymbolPen,
        PinAllowedPen,
        WirePen,
        SelectedWirePen,
        PreviewPen,
        DrawnWirePen,
        TargetPen,
        SheetPen,
        LiveTruePen,
        LiveFalsePen,
        ValueOutlinePen,
        ForcedOutlinePen,
        ValueTextPen,
        ForcedTextPen,
        BreakpointPen,
        StoppedHerePen,
        PenCount
    };

    // The light look the canvas has always had; fonts made from base.
    CFBDStyle();
    explicit CFBDStyle(const QFont &base);
    CFBDStyle(const CFBDStyle &other);
    CFBDStyle &operator=(const CFBDStyle &other);
    ~CFBDStyle();

    // The style for a window of that palette: the light look on a light
    // palette, its sheet the palette's base; on a dark palette a dark look
    // made from the palette's base, text and highlight. Text keeps a
    // contrast of at least 4.5:1 to what it is drawn on.
    static CFBDStyle fromPalette(const QPalette &palette, const QFont &base = QFont());

    const QColor &colour(Colour colour) const;
    void setColour(Colour colour, const QColor &value);
    qreal width(Width width) const;
    void setWidth(Width width, qreal value);
    const QFont &font(Font font) const;
    void setFont(Font font, const QFont &value);
    const QPen &pen(Pen pen) const;
    // A solid brush of that colour.
    const QBrush &brush(Colour colour) const;

    // The WCAG contrast ratio of two colours, 1 to 21.
    static qreal contrast(const QColor &a, const QColor &b);

    bool operator==(const CFBDStyle &other) const;
    bool operator!=(const CFBDStyle &other) const { return !(*this == other); }

private:
    QSharedDataPointer<CFBDStyleData> d;
};

#endif // CFBDSTYLE_H

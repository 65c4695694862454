#include "style/cfbdstyle.h"

#include <QtGui/qpalette.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

// What every copy of a style shares, copied only when one of them is
// changed; the pens and brushes are made from the rest.
class CFBDStyleData : public QSharedData
{
public:
    void makePens();

    std::array<QColor, CFBDStyle::ColourCount> colours;
    std::array<qreal, CFBDStyle::WidthCount> widths {};
    std::array<QFont, CFBDStyle::FontCount> fonts;
    std::array<QPen, CFBDStyle::PenCount> pens;
    std::array<QBrush, CFBDStyle::ColourCount> brushes;
};

namespace {

// The exclamation mark in the unknown-type triangle: part of its shape.
const qreal symbolWidth = 1.6;
// How far through the error and warning colours a problem frame shows.
const int frameAlpha = 170;
// The least contrast text keeps to what it is drawn on (WCAG AA), and lines
// and marks to theirs.
const qreal readableContrast = 4.5;
const qreal visibleContrast = 3;

QFont sized(const QFont &base, int pixels, bool bold = false)
{
    QFont font = base;
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QColor withAlpha(QColor colour, int alpha)
{
    colour.setAlpha(alpha);
    return colour;
}

// t of the way from a to b.
QColor mix(const QColor &a, const QColor &b, qreal t)
{
    return QColor::fromRgbF(
            a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
            a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

qreal luminance(const QColor &colour)
{
    auto channel
            = [](qreal c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF())
            + 0.0722 * channel(colour.blueF());
}

// fg, moved towards white or black until it reads on every ground: text at
// 4.5:1, lines and marks at 3:1.
QColor readable(QColor fg, std::initializer_list<QColor> grounds, qreal ratio = readableContrast)
{
    auto least = [&grounds](const QColor &colour) {
        qreal found = 21;
        for (const QColor &ground : grounds)
            found = std::min(found, CFBDStyle::contrast(colour, ground));
        return found;
    };
    const QColor first = *grounds.begin();
    const QColor target
            = CFBDStyle::contrast(Qt::white, first) > CFBDStyle::contrast(Qt::black, first)
            ? QColor(Qt::white)
            : QColor(Qt::black);
    for (int step = 0; step < 10 && least(fg) < ratio; ++step)
        fg = mix(fg, target, 0.2);
    return least(fg) < ratio ? target : fg;
}

void setLight(CFBDStyleData *d, const QFont &base)
{
    using S = CFBDStyle;
    auto &c = d->colours;
    c[S::Surround] = QColor(0xdf, 0xe5, 0xec);
    c[S::Sheet] = QColor(Qt::white);
    c[S::SheetBorder] = QColor(0xa3, 0xab, 0xb6);
    c[S::BlockFill] = QColor(0xff, 0xff, 0xf4);
    c[S::VariableFill] = QColor(0xee, 0xf4, 0xff);
    c[S::LinkFill] = QColor(0xe6, 0xf5, 0xe6);
    c[S::CommentFill] = QColor(0xff, 0xf9, 0xd6);
    c[S::Outline] = QColor(0x33, 0x3b, 0x46);
    c[S::Text] = QColor(0x33, 0x3b, 0x46);
    c[S::Quiet] = QColor(0x6b, 0x73, 0x7f);
    c[S::Wire] = QColor(0x24, 0x2a, 0x33);
    c[S::Selected] = QColor(0x1f, 0x6f, 0xd1);
    c[S::Error] = QColor(0xd0, 0x30, 0x30);
    c[S::Warning] = QColor(0xa8, 0x64, 0x00);
    c[S::ErrorText] = QColor(0xb0, 0x20, 0x20);
    c[S::WarningText] = QColor(0x9a, 0x6a, 0x00);
    c[S::WarningEdge] = c[S::Warning].darker(130);
    c[S::WarningSymbol] = QColor(Qt::white);
    c[S::NegationFill] = QColor(Qt::white);
    c[S::PinAllowed] = QColor(0x1a, 0x9a, 0x3a);
    c[S::TargetFits] = QColor(0x1a, 0x8f, 0x3a);
    c[S::TargetFitsFill] = QColor(0x3c, 0xc8, 0x64, 160);
    c[S::TargetRefusedFill] = QColor(0x70, 0x78, 0x80, 110);
    c[S::LiveTrue] = QColor(0x1e, 0xa0, 0x3c);
    c[S::LiveFalse] = QColor(0x3a, 0x5f, 0xcd);
    c[S::LiveTrueFill] = c[S::LiveTrue].lighter(170);
    c[S::LiveFalseFill] = c[S::LiveFalse].lighter(170);
    c[S::ValueFill] = QColor(0xff, 0xfb, 0xe6);
    c[S::ValueOutline] = QColor(0x6b, 0x72, 0x80);
    c[S::ValueText] = QColor(0x1f, 0x29, 0x37);
    c[S::Forced] = QColor(0xe0, 0x7b, 0x00);
    c[S::ForcedText] = c[S::Forced].darker(130);
    c[S::Breakpoint] = QColor(0xd9, 0x26, 0x26);
    c[S::BreakpointEdge] = QColor(0x8b, 0x10, 0x10);
    c[S::StoppedHere] = QColor(0xf5, 0xa6, 0x23);
    c[S::StoppedHereFill] = QColor(0xf5, 0xa6, 0x23, 40);
    c[S::IconOutline] = QColor(0x4a, 0x54, 0x60);
    c[S::IconPaper] = QColor(Qt::white);
    c[S::IconBlue] = QColor(0x3d, 0x7c, 0xc9);
    c[S::IconPaleBlue] = QColor(0xd6, 0xe6, 0xf7);
    c[S::IconDeepBlue] = QColor(0x2b, 0x55, 0x8c);
    c[S::IconGreen] = QColor(0x3a, 0x9d, 0x4a);
    c[S::IconRed] = QColor(0xc9, 0x45, 0x3d);
    c[S::IconAmber] = QColor(0xe8, 0xb8, 0x4a);
    c[S::IconBrown] = QColor(0xa8, 0x7a, 0x4c);
    c[S::IconGrey] = QColor(0xc8, 0xcc, 0xd2);

    auto &w = d->widths;
    w[S::OutlineWidth] = 1;
    w[S::SelectedWidth] = 2;
    w[S::WireWidth] = 1.5;
    w[S::SelectedWireWidth] = 2.5;
    w[S::MarkWidth] = 1.5;
    w[S::ProblemWidth] = 2.5;
    w[S::LiveWireWidth] = 2.5;
    w[S::StoppedHereWidth] = 3;

    // Sized in scene units, so that text keeps to the widths the geometry
    // gives whatever the desktop's font; live values follow the desktop.
    auto &f = d->fonts;
    f[S::TextFont] = sized(base, 11);
    f[S::TitleFont] = sized(base, 11, true);
    f[S::SmallFont] = sized(base, 9);
    f[S::QualifierFont] = sized(base, 8, true);
    f[S::ValueFont] = base;
    f[S::ValueFont].setPointSizeF(7);
}

// The dark look, from the palette's own colours where it names them.
void setDark(CFBDStyleData *d, const QPalette &palette)
{
    using S = CFBDStyle;
    const QColor &base = palette.color(QPalette::Active, QPalette::Base);
    const QColor &text = palette.color(QPalette::Active, QPalette::Text);
    const QColor &window = palette.color(QPalette::Active, QPalette::Window);
    const QColor &highlight = palette.color(QPalette::Active, QPalette::Highlight);
    auto &c = d->colours;
    c[S::Surround] = mix(base, Qt::black, 0.35);
    c[S::Sheet] = base;
    c[S::SheetBorder] = mix(base, text, 0.3);
    c[S::BlockFill] = mix(base, text, 0.1);
    c[S::VariableFill] = mix(c[S::BlockFill], QColor(0x5b, 0x7f, 0xe0), 0.2);
    c[S::LinkFill] = mix(c[S::BlockFill], QColor(0x3c, 0xb0, 0x5a), 0.18);
    c[S::CommentFill] = mix(c[S::BlockFill], QColor(0xd8, 0xb0, 0x30), 0.16);
    c[S::Outline] = mix(base, text, 0.7);
    c[S::Text] = text;
    c[S::Quiet] = mix(base, text, 0.6);
    c[S::Wire] = mix(base, text, 0.8);
    c[S::Selected] = highlight;
    c[S::Error] = QColor(0xff, 0x64, 0x64);
    c[S::Warning] = QColor(0xf0, 0xa0, 0x30);
    c[S::ErrorText] = c[S::Error];
    c[S::WarningText] = c[S::Warning];
    c[S::WarningEdge] = c[S::Warning].darker(130);
    c[S::WarningSymbol] = base;
    c[S::NegationFill] = c[S::BlockFill];
    c[S::PinAllowed] = QColor(0x50, 0xd0, 0x70);
    c[S::TargetFits] = QColor(0x50, 0xd0, 0x70);
    c[S::TargetFitsFill] = QColor(0x3c, 0xc8, 0x64, 150);
    c[S::TargetRefusedFill] = withAlpha(mix(base, text, 0.45), 110);
    c[S::LiveTrue] = QColor(0x46, 0xd4, 0x6e);
    c[S::LiveFalse] = QColor(0x7c, 0x9c, 0xff);
    c[S::LiveTrueFill] = mix(base, c[S::LiveTrue], 0.3);
    c[S::LiveFalseFill] = mix(base, c[S::LiveFalse], 0.3);
    c[S::ValueFill] = mix(base, QColor(0xf0, 0xd8, 0x90), 0.16);
    c[S::ValueOutline] = mix(base, text, 0.5);
    c[S::ValueText] = text;
    c[S::Forced] = QColor(0xff, 0x9a, 0x30);
    c[S::ForcedText] = QColor(0xff, 0xb0, 0x60);
    c[S::Breakpoint] = QColor(0xe0, 0x3a, 0x3a);
    c[S::BreakpointEdge] = QColor(0xff, 0x90, 0x90);
    c[S::StoppedHere] = QColor(0xf5, 0xa6, 0x23);
    c[S::StoppedHereFill] = QColor(0xf5, 0xa6, 0x23, 50);
    c[S::IconOutline] = mix(window, palette.color(QPalette::Active, QPalette::WindowText), 0.8);
    c[S::IconPaper] = mix(window, Qt::white, 0.15);
    c[S::IconBlue] = QColor(0x6a, 0xa0, 0xe8);
    c[S::IconPaleBlue] = mix(window, c[S::IconBlue], 0.4);
    c[S::IconDeepBlue] = QColor(0x9c, 0xc0, 0xf4);
    c[S::IconGreen] = QColor(0x5c, 0xc0, 0x6c);
    c[S::IconRed] = QColor(0xe8, 0x6a, 0x60);
    c[S::IconAmber] = QColor(0xf0, 0xc8, 0x60);
    c[S::IconBrown] = QColor(0xc8, 0x9a, 0x6c);
    c[S::IconGrey] = mix(window, palette.color(QPalette::Active, QPalette::WindowText), 0.45);

    const QColor &sheet = c[S::Sheet];
    c[S::Text] = readable(
            c[S::Text],
            {c[S::BlockFill], c[S::VariableFill], c[S::LinkFill], c[S::CommentFill], sheet});
    c[S::Quiet] = readable(c[S::Quiet], {sheet, c[S::BlockFill]});
    c[S::ErrorText] = readable(c[S::ErrorText], {sheet});
    c[S::WarningText] = readable(c[S::WarningText], {sheet});
    // Warnings are drawn as text on the sheet too, not only as frames.
    c[S::Warning] = readable(c[S::Warning], {sheet});
    c[S::Outline] = readable(c[S::Outline], {sheet, c[S::BlockFill]}, visibleContrast);
    c[S::Wire] = readable(c[S::Wire], {sheet}, visibleContrast);
    c[S::Selected] = readable(
            c[S::Selected],
            {c[S::BlockFill], c[S::VariableFill], c[S::LinkFill], c[S::CommentFill], sheet});
    c[S::ValueText]
            = readable(c[S::ValueText], {c[S::ValueFill], c[S::LiveTrueFill], c[S::LiveFalseFill]});
    c[S::ForcedText] = readable(c[S::ForcedText],
                                {c[S::ValueFill], c[S::LiveTrueFill], c[S::LiveFalseFill]});
}

QPen pen(const QColor &colour, qreal width, Qt::PenStyle style = Qt::SolidLine)
{
    return QPen(colour, width, style);
}

} // namespace

void CFBDStyleData::makePens()
{
    using S = CFBDStyle;
    const auto &c = colours;
    const auto &w = widths;
    pens[S::OutlinePen] = pen(c[S::Outline], w[S::OutlineWidth]);
    pens[S::SelectedPen] = pen(c[S::Selected], w[S::SelectedWidth]);
    pens[S::TextPen] = pen(c[S::Text], w[S::OutlineWidth]);
    pens[S::QuietPen] = pen(c[S::Quiet], w[S::OutlineWidth]);
    pens[S::InOutPen] = pen(c[S::Quiet], w[S::OutlineWidth], Qt::DotLine);
    pens[S::SelectionFramePen] = pen(c[S::Selected], w[S::OutlineWidth], Qt::DashLine);
    pens[S::ErrorFramePen] = pen(withAlpha(c[S::Error], frameAlpha), w[S::ProblemWidth]);
    pens[S::WarningFramePen] = pen(withAlpha(c[S::Warning], frameAlpha), w[S::ProblemWidth]);
    pens[S::MarkedPen] = pen(c[S::Error], w[S::MarkWidth], Qt::DashLine);
    pens[S::WarningEdgePen] = pen(c[S::WarningEdge], w[S::OutlineWidth]);
    pens[S::WarningSymbolPen] = pen(c[S::WarningSymbol], symbolWidth);
    pens[S::PinAllowedPen] = pen(c[S::PinAllowed], w[S::MarkWidth]);
    pens[S::WirePen] = pen(c[S::Wire], w[S::WireWidth]);
    pens[S::SelectedWirePen] = pen(c[S::Selected], w[S::SelectedWireWidth]);
    pens[S::PreviewPen] = pen(c[S::Selected], w[S::MarkWidth], Qt::DashLine);
    pens[S::DrawnWirePen] = pen(c[S::Selected], w[S::OutlineWidth], Qt::DashLine);
    pens[S::TargetPen] = pen(c[S::TargetFits], w[S::MarkWidth]);
    pens[S::SheetPen] = pen(c[S::SheetBorder], 0);
    pens[S::LiveTruePen]
            = QPen(c[S::LiveTrue], w[S::LiveWireWidth], Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pens[S::LiveFalsePen] = QPen(c[S::LiveFalse], w[S::LiveWireWidth], Qt::SolidLine, Qt::RoundCap,
                                 Qt::RoundJoin);
    pens[S::ValueOutlinePen] = pen(c[S::ValueOutline], w[S::OutlineWidth]);
    pens[S::ForcedOutlinePen] = pen(c[S::Forced], w[S::OutlineWidth]);
    pens[S::ValueTextPen] = pen(c[S::ValueText], w[S::OutlineWidth]);
    pens[S::ForcedTextPen] = pen(c[S::ForcedText], w[S::OutlineWidth]);
    pens[S::BreakpointPen] = pen(c[S::BreakpointEdge], w[S::OutlineWidth]);
    pens[S::StoppedHerePen] = pen(c[S::StoppedHere], w[S::StoppedHereWidth]);
    for (int i = 0; i < S::ColourCount; ++i)
        brushes[i] = QBrush(colours[i]);
}

CFBDStyle::CFBDStyle() : CFBDStyle(QFont()) { }

CFBDStyle::CFBDStyle(const QFont &base) : d(new CFBDStyleData)
{
    setLight(d.data(), base);
    d->makePens();
}

CFBDStyle::CFBDStyle(const CFBDStyle &other) = default;
CFBDStyle &CFBDStyle::operator=(const CFBDStyle &other) = default;
CFBDStyle::~CFBDStyle() = default;

CFBDStyle CFBDStyle::fromPalette(const QPalette &palette, const QFont &base)
{
    CFBDStyle style(base);
    const QColor &ground = palette.color(QPalette::Active, QPalette::Base);
    const QColor &text = palette.color(QPalette::Active, QPalette::Text);
    CFBDStyleData *data = style.d.data();
    if (luminance(ground) >= luminance(text)) {
        // Only the sheet is the palette's: text drawn on it must still read.
        auto &c = data->colours;
        c[Sheet] = ground;
        c[Text] = readable(c[Text], {ground});
        c[Quiet] = readable(c[Quiet], {ground});
        c[ErrorText] = readable(c[ErrorText], {ground});
        c[WarningText] = readable(c[WarningText], {ground});
    } else {
        setDark(data, palette);
    }
    data->makePens();
    return style;
}

const QColor &CFBDStyle::colour(Colour colour) const
{
    return d->colours[colour];
}

void CFBDStyle::setColour(Colour colour, const QColor &value)
{
    d->colours[colour] = value;
    d->makePens();
}

qreal CFBDStyle::width(Width width) const
{
    return d->widths[width];
}

void CFBDStyle::setWidth(Width width, qreal value)
{
    d->widths[width] = value;
    d->makePens();
}

const QFont &CFBDStyle::font(Font font) const
{
    return d->fonts[font];
}

void CFBDStyle::setFont(Font font, const QFont &value)
{
    d->fonts[font] = value;
}

const QPen &CFBDStyle::pen(Pen pen) const
{
    return d->pens[pen];
}

const QBrush &CFBDStyle::brush(Colour colour) const
{
    return d->brushes[colour];
}

qreal CFBDStyle::contrast(const QColor &a, const QColor &b)
{
    const qreal la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool CFBDStyle::operator==(const CFBDStyle &other) const
{
    if (d == other.d)
        return true;
    // As drawn: colours made by lighter() or mix() carry more precision
    // than a name in a style file keeps.
    for (int i = 0; i < ColourCount; ++i) {
        if (d->colours[i].rgba() != other.d->colours[i].rgba())
            return false;
    }
    return d->widths == other.d->widths && d->fonts == other.d->fonts;
}

#include "hostpalette.h"

#include <QtGui/qpalette.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qstylefactory.h>

namespace {

QPalette darkPalette()
{
    const QColor window(0x2d, 0x2f, 0x33);
    const QColor base(0x1f, 0x21, 0x24);
    const QColor text(0xe8, 0xea, 0xed);
    const QColor muted(0x8a, 0x8f, 0x96);
    QPalette dark(window);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool off = group == QPalette::Disabled;
        dark.setColor(group, QPalette::Window, window);
        dark.setColor(group, QPalette::WindowText, off ? muted : text);
        dark.setColor(group, QPalette::Base, base);
        dark.setColor(group, QPalette::AlternateBase, window);
        dark.setColor(group, QPalette::Text, off ? muted : text);
        dark.setColor(group, QPalette::Button, window.lighter(115));
        dark.setColor(group, QPalette::ButtonText, off ? muted : text);
        dark.setColor(group, QPalette::BrightText, Qt::white);
        dark.setColor(group, QPalette::ToolTipBase, window.lighter(130));
        dark.setColor(group, QPalette::ToolTipText, text);
        dark.setColor(group, QPalette::Highlight,
                      off ? window.lighter(140) : QColor(0x3d, 0x7b, 0xd9));
        dark.setColor(group, QPalette::HighlightedText, Qt::white);
        dark.setColor(group, QPalette::Link, QColor(0x8a, 0xb4, 0xf8));
        dark.setColor(group, QPalette::PlaceholderText, muted);
        dark.setColor(group, QPalette::Light, window.lighter(150));
        dark.setColor(group, QPalette::Midlight, window.lighter(125));
        dark.setColor(group, QPalette::Mid, window.darker(120));
        dark.setColor(group, QPalette::Dark, window.darker(150));
        dark.setColor(group, QPalette::Shadow, Qt::black);
    }
    return dark;
}

} // namespace

bool HostPalette::isKnown(const QString &name)
{
    return name == QLatin1String("light") || name == QLatin1String("dark");
}

void HostPalette::apply(const QString &name)
{
    QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    if (!fusion)
        return;
    QApplication::setStyle(fusion);
    QApplication::setPalette(name == QLatin1String("dark") ? darkPalette()
                                                           : fusion->standardPalette());
}

#include "controls/Infobulles.h"

#include <QApplication>
#include <QProxyStyle>

namespace infobulles {
namespace {

int delai = DelaiNormal;

// Answers the tooltip delay from the program-wide value, read anew each time a
// tooltip is about to show; everything else is the platform's style.
class StyleInfobulles : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint indication, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* retour) const override
    {
        if (indication == QStyle::SH_ToolTip_WakeUpDelay)
            return delai;
        return QProxyStyle::styleHint(indication, option, widget, retour);
    }
};

} // namespace

void Installe(QApplication& application)
{
    // The proxy is made from the current style's name; the application owns it.
    application.setStyle(new StyleInfobulles(QApplication::style()->name()));
}

void FixeDelai(int millisecondes)
{
    delai = millisecondes;
}

int Delai()
{
    return delai;
}

} // namespace infobulles

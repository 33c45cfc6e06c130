/*
 * Builds the named, fixed-place controls every window uses, gives them screen-reader names looked
 * up by object name, chains their tab order and brings hidden windows back in front. Each control
 * is created with the given parent.
 */
#include "controls/Controles.h"

#include <QLabel>
#include <QLineEdit>

namespace controles {

TPixigne* Bouton(QWidget* parent, QAnyStringView nom, const QRect& place, const QString& image, Qt::CursorShape curseur,
                 const QString& bulle)
{
    auto* bouton = new TPixigne(parent, place, image, curseur, bulle);
    // The object name is what Nomme later looks the control up by.
    bouton->setObjectName(nom);
    return bouton;
}

QLineEdit* Saisie(QWidget* parent, QAnyStringView nom, const QRect& place, const QString& texte)
{
    auto* saisie = new QLineEdit(texte, parent);
    saisie->setObjectName(nom);
    saisie->setGeometry(place);
    return saisie;
}

QLabel* Etiquette(QWidget* parent, QAnyStringView nom, const QPoint& place, const QString& texte)
{
    auto* etiquette = new QLabel(texte, parent);
    etiquette->setObjectName(nom);
    etiquette->move(place);
    etiquette->adjustSize();
    return etiquette;
}

QLabel* EtiquetteSoulignee(QWidget* parent, QAnyStringView nom, const QPoint& place, const QString& texte)
{
    QLabel* etiquette = Etiquette(parent, nom, place, texte);
    QFont police = etiquette->font();
    police.setUnderline(true);
    etiquette->setFont(police);
    // Underlining can change the text's width, so the size is fitted again.
    etiquette->adjustSize();
    return etiquette;
}

void Nomme(QWidget* fenetre, std::initializer_list<NomAccessible> noms)
{
    for (const NomAccessible& n : noms) {
        // findChild searches all descendants, so the control can sit inside a nested widget.
        auto* controle = fenetre->findChild<QWidget*>(QLatin1StringView(n.objet));
        Q_ASSERT_X(controle, "controles::Nomme", n.objet);
        // Debug builds stop on a name that matches no control; other builds skip it.
        if (!controle)
            continue;
        controle->setAccessibleName(QString::fromUtf8(n.nom));
        if (n.description)
            controle->setAccessibleDescription(QString::fromUtf8(n.description));
    }
}

void OrdreTab(std::initializer_list<QWidget*> controles)
{
    QWidget* avant = nullptr;
    for (QWidget* controle : controles) {
        // Each control is set to come after the one before it; the first has nothing before it.
        if (avant)
            QWidget::setTabOrder(avant, controle);
        avant = controle;
    }
}

void Montre(QWidget* fenetre)
{
    if (!fenetre)
        return;
    fenetre->show();
    fenetre->raise();
    fenetre->activateWindow();
}

} // namespace controles

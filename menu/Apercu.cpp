#include "menu/Apercu.h"

#include "boxes/Boites.h"
#include "controls/ApercuDirect.h"
#include "controls/LanceFichier.h"
#include "controls/Texte.h"
#include "document/Document.h"
#include "store/Chemins.h"
#include "store/Ecrivain.h"
#include "store/Messages.h"

#include <QEvent>
#include <QUndoStack>
#include <QWidget>

using namespace tessaline;

TApercu::TApercu(TDocument& document, QWidget* fenetre, QObject* parent)
    : QObject(parent)
    , m_document(document)
    , m_fenetre(fenetre)
{
    m_fenetre->installEventFilter(this);
}

void TApercu::Ouvre()
{
    if (!m_serveur) {
        const Tstade& stade = m_document.Stade();
        m_serveur = new TApercuDirect(
            [&stade] { return PageSuivante(stade); },
            [&stade] { return texte::DepuisLocal(CheminNatif(stade.FichierSource).string()); }, this);
        if (!m_serveur->Demarre()) {
            delete m_serveur;
            m_serveur = nullptr;
            boites::Erreur(m_fenetre, QString::fromUtf8(messages::ApercuImpossible));
            return;
        }
        TApercuDirect* serveur = m_serveur;
        // Every change of the cards is a step of the history (typing, a card
        // operation, undo, redo, a version restored, an import); another
        // page read or a save may change the page without one.
        const auto change = [serveur] { serveur->PageChangee(); };
        connect(&m_document.Historique(), &QUndoStack::indexChanged, serveur, change);
        connect(&m_document, &TDocument::PageOuverte, serveur, change);
        connect(&m_document, &TDocument::FichierChange, serveur, change);
        connect(&m_document, &TDocument::FicheChangee, serveur,
                [serveur, &stade] { serveur->FicheMontree(stade.FicheCourante); });
        serveur->FicheMontree(stade.FicheCourante);
    }
    LanceFichier(texte::VersLocal(m_serveur->Adresse().toString()), "", "", SW_SHOWNORMAL_);
}

bool TApercu::eventFilter(QObject* objet, QEvent* event)
{
    // A window minimised is hidden by the system, and stays open.
    if (objet == m_fenetre && event->type() == QEvent::Hide && !event->spontaneous()) {
        delete m_serveur;
        m_serveur = nullptr;
    }
    return QObject::eventFilter(objet, event);
}

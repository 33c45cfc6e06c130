#pragma once
// The program's start-up: the application set up, then its windows in a fixed
// order. The settings and the page are read at start, in that order; a window
// nobody has seen yet is made when it is first asked for, so the launcher shows
// without waiting for the others. Every window made lives until the end of the
// run; closing one hides it.

#include "boxes/Apropos.h"
#include "boxes/Quitter.h"
#include "boxes/info.h"
#include "document/Document.h"
#include "editor/General.h"
#include "launcher/Accueil.h"
#include "launcher/Aide1.h"
#include "launcher/Out_Pres.h"
#include "launcher/Pasa.h"
#include "launcher/Pedago.h"
#include "launcher/Present.h"

#include <memory>

class QApplication;

namespace tessaline {
struct Tstade;
}

class Demarrage {
public:
    // The application's name and the program-wide tooltip delay.
    static void PrepareApplication(QApplication& application);

    explicit Demarrage(tessaline::Tstade& stade);
    Demarrage(const Demarrage&) = delete;
    Demarrage& operator=(const Demarrage&) = delete;

    // Shows the launcher, the home window; the others wait to be asked for.
    void Montre();

    // Made in this order (members are built as declared). The quit box, the
    // message box and the document come first because the launcher and the
    // editor hold them; making them shows nothing and reads nothing. Then the
    // launcher, which records the application directory and reads the
    // settings; then the document reads the page the settings name.
    TQuitterBox Quitter;
    TInfobox Infobox;
    TDocument Document;
    TBienvenue Lanceur;

    // The other windows, each made on its first call. The settings dialog takes
    // the settings' values when it is made, which is after they were read.
    TCadreGeneral& Editeur();
    TOKBottomDlgLogo& Apropos();
    TPresentation& Presentation();
    TPasapas& Pasapas();
    TProjetPedago& Pedago();
    TBoite_present& Outils();
    TForm1& Aide();

private:
    tessaline::Tstade& m_stade;
    std::unique_ptr<TCadreGeneral> m_editeur;
    std::unique_ptr<TOKBottomDlgLogo> m_apropos;
    std::unique_ptr<TPresentation> m_presentation;
    std::unique_ptr<TPasapas> m_pasapas;
    std::unique_ptr<TProjetPedago> m_pedago;
    std::unique_ptr<TBoite_present> m_outils;
    std::unique_ptr<TForm1> m_aide;
};

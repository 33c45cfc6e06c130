#pragma once
// The program's start-up: the application set up, then its windows made in a
// fixed order, each doing its creation work as it is made. Every window lives
// until the end of the run; closing one hides it.

#include "Accueil.h"
#include "Aide1.h"
#include "Apropos.h"
#include "Out_Pres.h"
#include "Pasa.h"
#include "Pedago.h"
#include "Present.h"
#include "Quitter.h"
#include "editor/General.h"
#include "info.h"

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

    // Made in this order (members are built as declared). The quit box and the
    // message box come first because the launcher and the editor hold them;
    // making them shows nothing and reads nothing. Then the launcher, which
    // records the application directory and reads the settings; the editor,
    // which reads the page the settings name; and the settings dialog, which
    // takes the settings' values when it is made.
    TQuitterBox Quitter;
    TInfobox Infobox;
    TBienvenue Lanceur;
    TCadreGeneral Editeur;
    TOKBottomDlgLogo Apropos;
    TPresentation Presentation;
    TPasapas Pasapas;
    TProjetPedago Pedago;
    TBoite_present Outils;
    TForm1 Aide;
};

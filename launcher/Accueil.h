#pragma once
// The launcher, the program's home window: the information texts, the
// documentation, the external editing of the project's home page, the address
// directory (internal or external editor), the product's web site, the settings
// dialog, the help, the about boxes and quitting.

#include <QWidget>

#include <functional>

namespace tessaline {
struct Tstade;
}
class QLabel;
class TBoite_present;
class TDocument;
class TForm1;
class TOKBottomDlgLogo;
class TPasapas;
class TPixigne;
class TPresentation;
class TProjetPedago;
class TQuitterBox;

// The product's web site.
inline constexpr const char* AdresseTessaline = "http://www.tessaline.example";

// The windows the launcher opens, each asked of start-up when it is needed:
// start-up makes a window on its first call.
struct FenetresDuLanceur {
    std::function<QWidget*()> editeur;
    // The editor if it was made, without making it: nothing to lose otherwise.
    std::function<QWidget*()> editeurFait;
    std::function<TOKBottomDlgLogo*()> apropos;
    std::function<TPresentation*()> presentation;
    std::function<TPasapas*()> pasapas;
    std::function<TProjetPedago*()> pedago;
    std::function<TBoite_present*()> outils;
    std::function<TForm1*()> aide;
};

class TBienvenue : public QWidget {
    Q_OBJECT
public:
    // `document`: the page the editor shows, whose unsaved changes quitting asks about.
    TBienvenue(tessaline::Tstade& stade, TDocument& document, TQuitterBox& quitter, QWidget* parent = nullptr);

    FenetresDuLanceur Fenetres;

public slots:
    void PixignePresentationClick();
    void PixignePasapasClick();
    void PixigneDocumentationClick();
    void PixigneProjetClick();
    void PixigneRepertoireClick();
    void PixigneTessalineClick();
    void PixignePedagogiqueClick();
    void PixigneSorbaneClick();
    void PixigneQuitterClick();
    void PixigneOutilsClick();
    void PixigneAideClick();
    void PixigneLogoClick();

protected:
    // The close box ends the program at once: no settings written, no question.
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    // Before the program ends: the editor's unsaved changes are saved or
    // dropped only by the user's choice. False when the user stays.
    bool EditeurLibere();

    tessaline::Tstade& m_stade;
    TDocument& m_document;
    TQuitterBox& m_quitter;
    // Set while the quit box is open: a close of this window then comes from
    // its "Oui", which has already ended the program.
    bool m_questionOuverte = false;

    QLabel* Logo;
    QLabel* Titre;
    TPixigne* PixignePresentation;
    TPixigne* PixignePasapas;
    TPixigne* PixigneDocumentation;
    TPixigne* PixigneProjet;
    TPixigne* PixigneRepertoire;
    TPixigne* PixigneTessaline;
    TPixigne* PixignePedagogique;
    TPixigne* PixigneSorbane;
    TPixigne* PixigneQuitter;
    TPixigne* PixigneOutils;
    TPixigne* PixigneAide;
    TPixigne* PixigneLogo;
};

#pragma once
// The link check's window: the site's links and the directory's addresses
// checked off the GUI thread, with a progress bar and a cancel; the results
// grouped by state, a card's result opening the card in the editor, and the
// report exported for a spreadsheet. Nothing is changed on any page.

#include "store/Liens.h"

#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>

namespace tessaline {
struct Tstade;
}
class QLabel;
class QProgressBar;
class QPushButton;
class QThread;
class QTreeWidget;
class QTreeWidgetItem;
class TDocument;

class TVerificationLiens : public QWidget {
    Q_OBJECT
public:
    // `editeur` gives the editor (made if need be) when a card is to be shown.
    TVerificationLiens(TDocument& document, std::function<QWidget*()> editeur, QWidget* parent);
    ~TVerificationLiens() override;

    // Starts a check, unless one runs; `complet`: without the remembered results.
    void Lance(bool complet);

    // The folder checked: the project page's, else the directory page's.
    static std::string DossierDuSite(const tessaline::Tstade& stade);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Termine();
    void MontreFiche(QTreeWidgetItem* element);
    void Exporte();

    TDocument& m_document;
    tessaline::Tstade& m_stade;
    std::function<QWidget*()> m_editeur;
    std::string m_dossier;
    std::shared_ptr<tessaline::liens::Releve> m_releve;
    std::atomic<bool> m_arret = false;
    std::unique_ptr<QThread> m_travail;

    QLabel* LabelDossier;
    QProgressBar* Progression;
    QLabel* LabelEtat;
    QTreeWidget* Resultats;
    QPushButton* BoutonAnnuler;
    QPushButton* BoutonExporter;
    QPushButton* BoutonRecommencer;
    QPushButton* BoutonFermer;
};

namespace verification {

// Shows the window of `parent`, made and started on the first call.
void Ouvre(QWidget* parent, TDocument& document, std::function<QWidget*()> editeur);

} // namespace verification

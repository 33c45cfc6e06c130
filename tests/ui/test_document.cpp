// The document alone, with no window: a read, the card operations and
// typing, the one modified state and its signal, undo back to the saved point,
// the save and its question, a version restored.

#include "DossierTemporaire.h"
#include "EtatStade.h"
#include "Pages.h"
#include "document/Document.h"
#include "store/Ecrivain.h"
#include "store/Fichiers.h"

#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

#include <memory>

using namespace tessaline;
using namespace pages;

class TestDocument : public QObject {
    Q_OBJECT

    std::unique_ptr<commun::DossierTemporaire> dossier;
    std::unique_ptr<Tstade> stade;
    std::unique_ptr<TDocument> document;

    std::string Chemin() const { return (dossier->Racine() / "repert.htm").string(); }
    std::string Disque() const
    {
        std::string octets;
        LitTout(Chemin(), octets);
        return octets;
    }
    // A document on the page `octets`, written then opened.
    void Ouvre(const std::string& octets)
    {
        document.reset();
        stade = std::make_unique<Tstade>();
        stade->RepertoireAppli = dossier->Racine().string();
        QVERIFY(EcritTout(Chemin(), octets));
        document = std::make_unique<TDocument>(*stade);
        document->Ouvre(Chemin());
    }
    static const std::string& PageTrois()
    {
        static const std::string page
            = Page(Carte("Commerces", "Boulangerie", "01 11") + Carte("", "Boucherie") + Carte("Artisans", "Plombier"));
        return page;
    }

private slots:
    void init() { dossier = std::make_unique<commun::DossierTemporaire>("document"); }
    void cleanup()
    {
        document.reset();
        stade.reset();
        dossier.reset();
    }

    // A read fills the store and tells the windows all they show; a page that
    // cannot be read keeps the cards and says so.
    void lecture()
    {
        Ouvre(PageTrois());
        QCOMPARE(stade->NbFiches, 3);
        QCOMPARE(stade->FicheCourante, 1);
        QCOMPARE(document->Rubriques(), (std::vector<std::string>{"Commerces", "Artisans"}));
        QCOMPARE(document->Compteur(), std::string("1/3"));
        QCOMPARE(document->Fichier(), Chemin());
        QVERIFY(!document->Modifie());

        QSignalSpy rubriques(document.get(), &TDocument::RubriquesChangees);
        QSignalSpy fiche(document.get(), &TDocument::FicheChangee);
        QSignalSpy ouverte(document.get(), &TDocument::PageOuverte);
        QSignalSpy illisible(document.get(), &TDocument::Illisible);
        QSignalSpy fichier(document.get(), &TDocument::FichierChange);
        document->Ouvre((dossier->Racine() / "absente.htm").string());
        QCOMPARE(illisible.count(), 1);
        QCOMPARE(rubriques.count(), 1);
        QCOMPARE(fiche.count(), 1);
        QCOMPARE(ouverte.count(), 0); // the cards before stay, where they were
        QCOMPARE(fichier.count(), 1);
        QCOMPARE(stade->NbFiches, 3);
        QCOMPARE(stade->Fiches[3].Intitule, std::string("Plombier"));

        document->Ouvre(Chemin());
        QCOMPARE(ouverte.count(), 1);
        QCOMPARE(illisible.count(), 1);
    }

    // Operations and typing are steps of the history; the modified state
    // follows it, and its signal is sent when it turns, not at every step.
    void operationsEtEtatModifie()
    {
        Ouvre(PageTrois());
        const auto lues = etat::LesCartes(*stade);
        QSignalSpy modifie(document.get(), &TDocument::ModifieChange);
        QSignalSpy rubriques(document.get(), &TDocument::RubriquesChangees);

        document->Va(3);
        document->Change(GenreChangement::Suppression, [this] { return SupprimeLaFiche(*stade); });
        QCOMPARE(stade->NbFiches, 2);
        QVERIFY(document->Modifie());
        QCOMPARE(modifie.count(), 1);
        QCOMPARE(modifie.at(0).at(0).toBool(), true);
        // The card that held "Artisans" is gone, and its entry with it.
        QCOMPARE(rubriques.count(), 1);
        QCOMPARE(document->Rubriques(), std::vector<std::string>{"Commerces"});

        document->Va(1);
        document->Saisit(Champ::Intitule, "Boulangerie Martin", 7);
        document->Saisit(Champ::Intitule, "Boulangerie Martine", 7);
        QCOMPARE(document->Historique().count(), 2); // one run of typing in one field is one step
        document->Saisit(Champ::Telephone, "01 12", 7);
        QCOMPARE(document->Historique().count(), 3);
        QCOMPARE(modifie.count(), 1);

        // A change that refuses is no step and changes nothing.
        const int pas = document->Historique().count();
        document->Change(GenreChangement::Recul, [this] { return DecalerAGauche(*stade); });
        QCOMPARE(document->Historique().count(), pas);

        // Undone back to the saved point: the page as read, nothing to save.
        while (document->Historique().canUndo())
            document->Historique().undo();
        QVERIFY(!document->Modifie());
        QCOMPARE(modifie.count(), 2);
        QCOMPARE(modifie.at(1).at(0).toBool(), false);
        QCOMPARE(etat::LesCartes(*stade), lues);
        QCOMPARE(document->Rubriques(), (std::vector<std::string>{"Commerces", "Artisans"}));
        document->Historique().redo();
        QVERIFY(document->Modifie());
    }

    // A save writes the edits, the saved point moves there, and undoing past
    // it leaves changes to save again.
    void sauvegarde()
    {
        Ouvre(PageTrois());
        document->Va(2);
        document->Saisit(Champ::Intitule, "Boucherie Durand", 1);
        QCOMPARE(document->Sauve(), Sauvegarde::Faite);
        QVERIFY(!document->Modifie());
        QVERIFY(Disque().find("<!i>Boucherie Durand<!.>") != std::string::npos);
        QCOMPARE(stade->PageLue, Disque());
        QCOMPARE(document->Historique().count(), 1); // a save keeps the history
        document->Historique().undo();
        QVERIFY(document->Modifie());
        QCOMPARE(stade->Fiches[2].Intitule, std::string("Boucherie"));

        // Save as: the new file becomes the page.
        const std::string autre = (dossier->Racine() / "autre.htm").string();
        QCOMPARE(document->SauveSous(autre), Sauvegarde::Faite);
        QCOMPARE(stade->FichierSource, autre);
        QVERIFY(!document->Modifie());
    }

    // A page changed on disk since it was read: the question comes before
    // anything is written, and with no one to answer, nothing is.
    void pageChangeeSurLeDisque()
    {
        Ouvre(PageTrois());
        document->Saisit(Champ::Intitule, "Boulangerie Martin", 1);
        const std::string ailleurs = PageTrois() + "<!-- changée ailleurs -->";
        QVERIFY(EcritTout(Chemin(), ailleurs));
        QCOMPARE(document->Sauve(), Sauvegarde::Abandonnee);
        QCOMPARE(Disque(), ailleurs);
        QVERIFY(document->Modifie());

        std::vector<std::string> demandes;
        std::string vuAlors;
        document->ConfirmeRemplacement = [&](const std::string& chemin) {
            demandes.push_back(chemin);
            vuAlors = Disque();
            return true;
        };
        QCOMPARE(document->Sauve(), Sauvegarde::Faite);
        QCOMPARE(demandes, std::vector<std::string>{Chemin()});
        QCOMPARE(vuAlors, ailleurs); // asked before anything is written
        QVERIFY(Disque().find("Boulangerie Martin") != std::string::npos);
        QVERIFY(!document->Modifie());
    }

    // A save that cannot write tells it, and the changes stay to save.
    void echecDeSauvegarde()
    {
        Ouvre(PageTrois());
        document->Saisit(Champ::Intitule, "Boulangerie Martin", 1);
        std::vector<Signalement> alertes;
        connect(document.get(), &TDocument::Alerte, this,
                [&](InterfaceEditeur::Alerte alerte, const std::string& chemin) {
                    alertes.push_back({alerte, chemin});
                });
        // The temporary copy is written first: a folder in its place stops the save.
        std::filesystem::create_directory(dossier->Racine() / "temp.htm");
        QCOMPARE(document->Sauve(), Sauvegarde::Echec);
        QCOMPARE(alertes.size(), std::size_t(1));
        QVERIFY(alertes[0].Alerte == InterfaceEditeur::Alerte::NePeutCreer);
        QCOMPARE(alertes[0].Chemin, CheminTemporaire(*stade));
        QCOMPARE(Disque(), PageTrois());
        QVERIFY(document->Modifie());
    }

    // A version restored is one step: undone, the cards come back as they were.
    void versionRestauree()
    {
        Ouvre(PageTrois());
        const auto lues = etat::LesCartes(*stade);
        std::vector<Tfiches> cartes(1);
        cartes[0].Rubrique = "Santé";
        cartes[0].Intitule = "Pharmacie";
        QSignalSpy messages(document.get(), &TDocument::Message);
        document->Restaure(cartes, "hier");
        QCOMPARE(stade->NbFiches, 1);
        QCOMPARE(stade->Fiches[1].Intitule, std::string("Pharmacie"));
        QCOMPARE(document->Rubriques(), std::vector<std::string>{"Santé"});
        QCOMPARE(messages.count(), 1);
        QVERIFY(messages.at(0).at(0).toString().contains(u"hier"));
        QCOMPARE(document->Historique().count(), 1);
        QVERIFY(document->Modifie());
        document->Historique().undo();
        QCOMPARE(etat::LesCartes(*stade), lues);
        QVERIFY(!document->Modifie());
    }
};

QTEST_MAIN(TestDocument)
#include "test_document.moc"

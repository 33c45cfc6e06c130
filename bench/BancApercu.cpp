// The live preview's delay: from a keystroke in the editor to the page
// updated in the browser, on a 1000-card page. The editor and the preview are
// the program's own; headless Chromium shows the preview. Each of the
// keystrokes is timed from just before it is sent to the frame after the
// page shown was updated, both read on the system clock. Prints the median,
// the 90th percentile and the longest, in milliseconds.
//
//   banc_apercu [keystrokes]

#include "Chromium.h"
#include "DossierTemporaire.h"
#include "bench/Generateur.h"
#include "boxes/Quitter.h"
#include "boxes/info.h"
#include "controls/LanceFichier.h"
#include "document/Document.h"
#include "document/Questions.h"
#include "editor/General.h"
#include "store/Fichiers.h"
#include "store/Tstade.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

using namespace tessaline;

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int frappes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;

    commun::DossierTemporaire dossier("tessaline-banc-apercu");
    const auto site = dossier.Racine() / "html";
    std::filesystem::create_directories(site);
    for (const char* nom : {"site.css", "ligne.gif"})
        std::filesystem::copy_file(std::filesystem::path(TESSALINE_PAQUET) / "html" / nom, site / nom);
    const std::string page = (site / "repert.htm").string();
    const std::string octets = generateur::PageMilleFiches();
    if (!RemplaceFichier(page, octets)) {
        std::fprintf(stderr, "ne peut écrire %s\n", page.c_str());
        return 1;
    }

    Tstade stade;
    stade.RepertoireAppli = dossier.Racine().string();
    stade.FichierSource = page;
    TInfobox infobox;
    TQuitterBox quitter(stade);
    TDocument document(stade);
    std::unique_ptr<TCadreGeneral> editeur;
    questions::Relie(document, [&editeur]() -> QWidget* { return editeur.get(); });
    document.LitAuDemarrage();
    editeur = std::make_unique<TCadreGeneral>(document, infobox, quitter);
    editeur->show();
    document.Va(stade.NbFiches / 2);

    QString adresse;
    lancement::Intercepte([&adresse](const lancement::Demande& demande) {
        adresse = demande.ouverture;
        return true;
    });
    editeur->findChild<QAction*>(QStringLiteral("ActionApercu"))->trigger();

    Chromium chromium;
    if (!chromium.Demarre((dossier.Racine() / "profil").string())) {
        std::fprintf(stderr, "chromium ne démarre pas\n");
        return 1;
    }
    const QString cible = chromium.Commande(QStringLiteral("Target.createTarget"), {{QStringLiteral("url"), adresse}})
                              .value(QStringLiteral("targetId"))
                              .toString();
    const QString session = chromium
                                .Commande(QStringLiteral("Target.attachToTarget"),
                                          {{QStringLiteral("targetId"), cible}, {QStringLiteral("flatten"), true}})
                                .value(QStringLiteral("sessionId"))
                                .toString();
    const QString chargee = QStringLiteral("location.href === '%1' && document.readyState === 'complete'").arg(adresse);
    while (!chromium.Evalue(session, chargee).toBool())
        QApplication::processEvents();
    // Each update put in place is counted, with the time of the frame after it.
    chromium.Evalue(
        session,
        QStringLiteral("window.vus = 0; new MutationObserver(function () {"
                       "  requestAnimationFrame(function () { window.vu = Date.now(); ++window.vus; });"
                       "}).observe(document.body, {childList: true, subtree: true, characterData: true}); true"));

    auto* champ = editeur->findChild<QLineEdit*>(QStringLiteral("EditIntitule"));
    champ->setFocus();
    champ->end(false);
    std::vector<double> delais;
    std::vector<double> evenements; // the keystroke to the page's request leaving the browser
    std::vector<double> requetes; // the request to the last byte of the page
    for (int i = 0; i < frappes; ++i) {
        const int vus = chromium.Evalue(session, QStringLiteral("window.vus")).toInt();
        const QString touche(QChar(u'a' + i % 26));
        const qint64 avant = QDateTime::currentMSecsSinceEpoch();
        QKeyEvent appui(QEvent::KeyPress, 0, Qt::NoModifier, touche);
        QApplication::sendEvent(champ, &appui);
        QKeyEvent relache(QEvent::KeyRelease, 0, Qt::NoModifier, touche);
        QApplication::sendEvent(champ, &relache);
        const QString vu = QStringLiteral("window.vus > %1").arg(vus);
        while (!chromium.Evalue(session, vu).toBool())
            QApplication::processEvents();
        delais.push_back(chromium.Evalue(session, QStringLiteral("window.vu")).toDouble() - double(avant));
        // The page's request, from the browser's resource timing: when it
        // left (the event received) and when the page was all in.
        const QJsonObject requete
            = chromium
                  .Evalue(session,
                          QStringLiteral("(function () {"
                                         "  var e = performance.getEntriesByType('resource')"
                                         "    .filter(function (r) { return r.initiatorType === 'fetch'; }).pop();"
                                         "  return {depart: performance.timeOrigin + e.startTime,"
                                         "          fin: performance.timeOrigin + e.responseEnd};"
                                         "})()"))
                  .toObject();
        evenements.push_back(requete.value(QStringLiteral("depart")).toDouble() - double(avant));
        requetes.push_back(requete.value(QStringLiteral("fin")).toDouble()
                           - requete.value(QStringLiteral("depart")).toDouble());
    }
    // The last text typed is in the page shown.
    const QString tape = champ->text().right(10);
    const bool montre
        = chromium.Evalue(session, QStringLiteral("document.body.innerText.includes('%1')").arg(tape)).toBool();

    const auto mediane = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::sort(delais.begin(), delais.end());
    std::printf("page de %zu octets, %d fiches, %d frappes\n", octets.size(), stade.NbFiches, frappes);
    std::printf("frappe -> page à jour dans le navigateur (ms) : médiane %.0f, 90e centile %.0f, max %.0f\n",
                delais[delais.size() / 2], delais[delais.size() * 9 / 10], delais.back());
    std::printf("dont, en médiane : jusqu'à la requête de la page %.0f, la requête %.0f, le reste (décodage, analyse, "
                "mise en page, image) %.0f\n",
                mediane(evenements), mediane(requetes),
                delais[delais.size() / 2] - mediane(evenements) - mediane(requetes));
    std::printf("dernier texte tapé dans la page : %s\n", montre ? "oui" : "NON");
    lancement::Intercepte({});
    chromium.Arrete();
    editeur.reset();
    return montre ? 0 : 1;
}

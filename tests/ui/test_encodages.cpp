// Pages in Windows-1252 and in UTF-8, with and without a declaration, with
// character references, through the real editor and its toolbox: what each
// field shows, what typed text becomes on disk, an unchanged save, the search,
// the printed card sheet and the CSV export.

#include "DossierTemporaire.h"
#include "Outillage.h"
#include "Pages.h"
#include "boxes/Quitter.h"
#include "boxes/info.h"
#include "controls/Dialogues.h"
#include "controls/Texte.h"
#include "editor/General.h"
#include "store/Fichiers.h"
#include "store/Parametres.h"
#include "store/Tstade.h"
#include "toolbox/Impression.h"
#include "toolbox/Outils.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;
using outillage::Clique;
using outillage::Disque;
using outillage::Enfant;
using outillage::Tape;
using tessaline::Encodage;
using tessaline::Tstade;

namespace {

// Two cards: the first with accents in its category and title, the second
// with references; `entete` comes first in the page.
std::string Page(const std::string& entete, const std::string& rubrique, const std::string& intitule,
                 const std::string& description)
{
    return pages::crlf(entete + "<HTML><HEAD>\n<TITLE>Annuaire</TITLE>\n</HEAD><BODY>\n" + pages::Tete(rubrique)
                       + pages::Ligne("<!i>", intitule) + "<!a><!.>\n" + pages::Ligne("<!d>", description)
                       + "<!t><!.>\n<!f><!.>\n<!e><!.>\n<!s><!.>\n" + pages::Sep + "\n\n"
                       + pages::Carte("", "&Eacute;cole &amp; cr&egrave;che &#9742;") + "<!z>\n</BODY></HTML>\n");
}

} // namespace

class TestEncodages : public QObject, outillage::EditeurOuvert {
    Q_OBJECT

    std::unique_ptr<commun::DossierTemporaire> m_dossier;
    QTimer m_veilleur;
    QStringList m_messages;
    QList<QStringList> m_travail; // the pages of the last print job laid out

    // The page's folder; the editor takes the current directory as its own.
    std::string Dossier() const { return texte::VersLocal(m_dossier->Dossier()); }
    std::string Chemin() const { return Dossier() + "/html/repert.htm"; }

    void Demarre(const std::string& page)
    {
        FermeEditeur();
        m_messages.clear();
        QVERIFY(tessaline::EcritTout(Chemin(), page));
        OuvreEditeur(Chemin());
    }

    TOKBottomDlgParam* Boite()
    {
        Clique(editeur.get(), u"PixigneOutils"_s);
        TOKBottomDlgParam* boite = editeur->BoiteAOutils();
        if (!boite)
            qFatal("no toolbox");
        return boite;
    }

    // Every modal box is answered at once and its text kept.
    void Repond() { outillage::Repond(m_messages); }

private slots:
    void initTestCase()
    {
        m_veilleur.setInterval(20);
        connect(&m_veilleur, &QTimer::timeout, this, &TestEncodages::Repond);
        m_veilleur.start();
    }

    void init()
    {
        m_dossier = std::make_unique<commun::DossierTemporaire>("encodages");
        QVERIFY(QDir(m_dossier->Dossier()).mkpath(u"html"_s));
        m_travail.clear();
        impression::ObserveTravaux([this](const QList<QStringList>& pages) { m_travail = pages; });
    }

    void cleanup()
    {
        if (auto* boite = editeur ? editeur->BoiteAOutils() : nullptr)
            boite->close();
        FermeEditeur();
        outillage::RemetCoutures();
    }

    void pages_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<int>("encodage"); // of what is typed
        QTest::addColumn<QString>("rubrique");
        QTest::addColumn<QString>("intitule");
        QTest::addColumn<bool>("avertie");

        const auto ajoute = [](const char* nom, const std::string& page, Encodage e, const QString& rubrique,
                               const QString& intitule, bool avertie = false) {
            QTest::newRow(nom) << QByteArray::fromStdString(page) << static_cast<int>(e) << rubrique << intitule
                               << avertie;
        };
        const QString cafe = u"Café de l'église"_s;
        ajoute("windows-1252 sans déclaration", Page("", "Caf\xE9s", "Caf\xE9 de l'\xE9glise", "x"),
               Encodage::Windows1252, u"Cafés"_s, cafe);
        ajoute("iso-8859-1 déclaré",
               Page("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">\n", "Caf\xE9s",
                    "Caf\xE9 de l'\xE9glise", "x"),
               Encodage::Windows1252, u"Cafés"_s, cafe);
        ajoute("références seules", Page("", "Caf&eacute;s", "Caf&eacute; de l&rsquo;&#xE9;glise", "&lt;b&gt;"),
               Encodage::Windows1252, u"Cafés"_s, u"Café de l’église"_s);
        ajoute("utf-8 déclaré",
               Page("<meta charset=\"utf-8\">\n", "Caf\xC3\xA9s", "Caf\xC3\xA9 de l'\xC3\xA9glise", "x"),
               Encodage::Utf8, u"Cafés"_s, cafe);
        ajoute("utf-8 avec marque d'ordre", Page("\xEF\xBB\xBF", "Caf\xC3\xA9s", "Caf\xC3\xA9 de l'\xC3\xA9glise", "x"),
               Encodage::Utf8, u"Cafés"_s, cafe);
        ajoute("utf-8 non déclaré", Page("", "Caf\xC3\xA9s", "Caf\xC3\xA9 de l'\xC3\xA9glise", "x"), Encodage::Utf8,
               u"Cafés"_s, cafe);
        // The browser believes the declaration, and so does the editor.
        ajoute("déclaration fausse", Page("<meta charset=iso-8859-1>\n", "Caf\xC3\xA9s", "Caf\xC3\xA9", "x"),
               Encodage::Windows1252, u"CafÃ©s"_s, u"CafÃ©"_s);
        ajoute("encodage inconnu", Page("<meta charset=koi8-r>\n", "Caf\xE9s", "Caf\xE9 de l'\xE9glise", "x"),
               Encodage::Windows1252, u"Cafés"_s, cafe, true);
    }

    void pages()
    {
        QFETCH(QByteArray, page);
        QFETCH(int, encodage);
        QFETCH(QString, rubrique);
        QFETCH(QString, intitule);
        QFETCH(bool, avertie);
        const std::string octets = page.toStdString();

        Demarre(octets);
        QTRY_COMPARE(m_messages.size(), avertie ? 1 : 0);
        if (avertie)
            QVERIFY(m_messages[0].contains(u"ses accents peuvent s'afficher mal"_s));
        QCOMPARE(Enfant<QComboBox>(editeur.get(), u"ComboBoxRubriques"_s)->currentText(), rubrique);
        QCOMPARE(Enfant<QLineEdit>(editeur.get(), u"EditIntitule"_s)->text(), intitule);
        Clique(editeur.get(), u"PixigneSuivant"_s);
        QCOMPARE(Enfant<QLineEdit>(editeur.get(), u"EditIntitule"_s)->text(), u"École &amp; crèche ☎"_s);
        QVERIFY(!editeur->Modifie());

        // An unchanged save gives the page back byte for byte, and is not told again.
        Clique(editeur.get(), u"PixigneSauve"_s);
        QCOMPARE(Disque(Chemin()), octets);
        QTest::qWait(50);
        QCOMPARE(m_messages.size(), avertie ? 1 : 0);

        // The search finds a reference and a character alike, in any case.
        TOKBottomDlgParam* boite = Boite();
        Tape(boite->EditChaineAChercher, u"ÉCOLE"_s);
        QTest::keyClick(boite->EditChaineAChercher, Qt::Key_Return);
        QCOMPARE(stade->FicheCourante, 2);
        boite->EditChaineAChercher->clear();
        Tape(boite->EditChaineAChercher, intitule.left(4).toLower());
        QTest::keyClick(boite->EditChaineAChercher, Qt::Key_Return);
        QCOMPARE(stade->FicheCourante, 1);
        QVERIFY(!editeur->Modifie());

        // What is typed is written in the page's encoding; the other fields keep their bytes.
        auto* telephone = Enfant<QLineEdit>(editeur.get(), u"EditTelephone"_s);
        Tape(telephone, u"é ☎ €"_s);
        const std::string tape
            = encodage == static_cast<int>(Encodage::Utf8) ? "\xC3\xA9 \xE2\x98\x8E \xE2\x82\xAC" : "\xE9 &#9742; \x80";
        QCOMPARE(stade->Fiches[1].Telephone, tape);
        Clique(editeur.get(), u"PixigneSauve"_s);
        std::string attendu = octets;
        const std::string avant = "<!t><!.>";
        attendu.replace(attendu.find(avant), avant.size(), "<!t>" + tape + "<!.><BR>");
        QCOMPARE(Disque(Chemin()), attendu);
        QCOMPARE(telephone->text(), u"é ☎ €"_s);
    }
    // The card sheet and the CSV export of a UTF-8 page with references, in a
    // folder whose name has accents.
    void imprimerEtExporter()
    {
        m_dossier = std::make_unique<commun::DossierTemporaire>("été");
        QVERIFY(QDir(m_dossier->Dossier()).mkpath(u"html"_s));
        Demarre(Page("<meta charset=utf-8>\n", "Caf\xC3\xA9s", "Caf&eacute; <B>cr\xC3\xA8me</B> &lt;b&gt;",
                     "Ouvert; ferm\xC3\xA9 le lundi"));
        TOKBottomDlgParam* boite = Boite();
        dialogues::ProchaineImpression(true, m_dossier->Fichier(u"fiche.pdf"_s));
        Clique(boite, u"Pixigne14"_s);
        QVERIFY(m_messages.isEmpty());
        const QList<QStringList> pages = m_travail;
        QVERIFY(!pages.isEmpty());
        QString chemin;
        for (const QString& ligne : pages[0].mid(15)) {
            if (ligne.trimmed().isEmpty())
                break;
            chemin += ligne.startsWith(QString(16, u' ')) ? ligne.mid(16) : ligne;
        }
        QCOMPARE(chemin, u"  Fichier     : "_s + texte::DepuisLocal(Chemin()));
        QVERIFY(chemin.contains(u"/été-"_s));
        QVERIFY(pages[0].contains(u"  Rubrique    : Cafés"_s));
        QVERIFY(pages[0].contains(u"  Intitule    : Café crème &lt;b&gt;"_s));

        const std::string csv = Dossier() + "/html/repert.csv";
        dialogues::ProchainFichier(texte::DepuisLocal(csv));
        Clique(boite, u"Pixigne9"_s);
        QVERIFY(m_messages.isEmpty());
        QCOMPARE(QByteArray::fromStdString(Disque(csv)),
                 QByteArray("Caf\xC3\xA9s;Caf\xC3\xA9 <B>cr\xC3\xA8me</B> &lt b&gt ;;"
                            "Ouvert  ferm\xC3\xA9 le lundi;;;;;\r\n"
                            "Caf\xC3\xA9s;\xC3\x89"
                            "cole &amp  cr\xC3\xA8"
                            "che \xE2\x98\x8E;;;;;;;\r\n"));
    }

    // The same export from a Windows-1252 page: references become the code
    // page's bytes, a character it lacks stays a reference. The format turns
    // every ";" into a space, those of the references left included.
    void exporterWindows1252()
    {
        Demarre(Page("", "Caf\xE9s", "Caf&eacute;", "x"));
        TOKBottomDlgParam* boite = Boite();
        const std::string csv = Dossier() + "/html/repert.csv";
        dialogues::ProchainFichier(texte::DepuisLocal(csv));
        Clique(boite, u"Pixigne9"_s);
        QCOMPARE(QByteArray::fromStdString(Disque(csv)),
                 QByteArray("Caf\xE9s;Caf\xE9;;x;;;;;\r\n"
                            "Caf\xE9s;\xC9"
                            "cole &amp  cr\xE8"
                            "che &#9742 ;;;;;;;\r\n"));
    }

    // The settings file is Windows-1252: a keystroke in the town-site box
    // keeps the accents it was read with.
    void siteDeLaVille()
    {
        Demarre(Page("", "x", "x", "x"));
        const std::string fichier = Dossier() + "/TLDAT.TXT";
        QVERIFY(tessaline::EcritTout(fichier, "a\r\nhttp://caf\xE9.example\r\nv\r\np\r\nNON\r\n"));
        stade->RepertoireAppli = Dossier();
        tessaline::LitParametres(*stade);
        TOKBottomDlgParam* boite = Boite();
        QCOMPARE(boite->SiteDeLaVille->text(), u"http://café.example"_s);
        Tape(boite->SiteDeLaVille, u"/é"_s);
        QVERIFY(tessaline::SauveParametres(*stade));
        QCOMPARE(Disque(fichier), std::string("a\r\nhttp://caf\xE9.example/\xE9\r\nv\r\np\r\nNON\r\n"));
    }
};

QTEST_MAIN(TestEncodages)
#include "test_encodages.moc"

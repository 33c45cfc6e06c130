// Opening documents and addresses, and starting programs: what reaches the
// desktop opener (through the seam) and what a real program receives.
#include "DossierTemporaire.h"
#include "Outillage.h"
#include "controls/LanceFichier.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QtTest>

using lancement::Demande;
// Drives LanceFichier with targets, parameters and directories, and checks the lancement::Demande
// it hands to the seam set by lancement::Intercepte: the raw bytes it received plus the derived
// genre, path or address to open, argument list and working directory. init builds a temporary
// tree (doc/ and html/ with three pages), makes its canonical path the current directory and
// installs a recorder that swallows every request; cleanup puts the seams and the previous
// directory back. Three tests install their own interceptor so that a shell script really runs and
// writes its working directory and arguments to a file, which the test reads back. The metatype
// declaration lets Demande::Genre serve as a QTest data column.
Q_DECLARE_METATYPE(Demande::Genre)

namespace {

// Returns true only when the file opens and every byte is written, so a short write also fails the
// QVERIFY that wraps each call.
bool Ecrit(const QString& chemin, const QByteArray& contenu)
{
    QFile f(chemin);
    return f.open(QIODevice::WriteOnly) && f.write(contenu) == contenu.size();
}

// LanceFichier takes byte strings. This converts through the local 8-bit encoding, the same one
// the script's output is decoded with, so an accented name such as "fête du village.html" compares
// equal after the round trip.
std::string Octets(const QString& s)
{
    return s.toLocal8Bit().toStdString();
}

} // namespace

class TestLanceFichier : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void cibles_data();
    void cibles();
    void cibleVidePasseQuandMeme();
    void programmeReel();
    void programmeTrouveDansLeRepertoire();
    void documentsExecutables();
    void parametreNommantUnFichier_data();
    void parametreNommantUnFichier();

private:
    // Made once for the test object, so the folder and the files init writes into it are shared by
    // every test function in this class.
    commun::DossierTemporaire dossier{"lancefichier"};
    // The current directory before init moved into the temporary folder; cleanup returns to it.
    QString courantAvant;
    // Every request the interceptor saw, in order; init clears it.
    QList<Demande> demandes;
    // Canonical path with symlinks resolved, so it matches what the script's `pwd -P` prints and
    // the %T expansions in cibles compare against the same spelling.
    QString Racine() const { return QFileInfo(dossier.Dossier()).canonicalFilePath(); }
    // Writes a script that records its working directory and its arguments, one per line.
    QString Enregistreur(const QString& nom, const QString& sortie);
};

void TestLanceFichier::init()
{
    // The three pages give the relative, in-directory and absolute rows of cibles_data a file that
    // exists; "document absent" covers one that does not.
    QVERIFY(QDir(dossier.Dossier()).mkpath(QStringLiteral("doc")));
    QVERIFY(QDir(dossier.Dossier()).mkpath(QStringLiteral("html")));
    QVERIFY(Ecrit(dossier.Fichier(QStringLiteral("doc/general.htm")), "<html></html>"));
    QVERIFY(Ecrit(dossier.Fichier(QStringLiteral("doc/modempl.htm")), "<html></html>"));
    QVERIFY(Ecrit(dossier.Fichier(QStringLiteral("html/present.htm")), "<html></html>"));
    // Saved before the move so cleanup can restore it even when a later QVERIFY in init fails.
    courantAvant = QDir::currentPath();
    // With the root current, a relative target such as ".\\doc\\modempl.htm" resolves to
    // %T/doc/modempl.htm.
    QVERIFY(QDir::setCurrent(Racine()));
    demandes.clear();
    // Nothing opens for real unless a test lets it through.
    lancement::Intercepte([this](const Demande& d) {
        demandes << d;
        // Returning true stops the request here; programmeReel installs a recorder that returns
        // false so its program really starts.
        return true;
    });
}

void TestLanceFichier::cleanup()
{
    // Restores the interceptor and the other seams before the next test, then leaves the temporary
    // folder.
    outillage::RemetCoutures();
    QDir::setCurrent(courantAvant);
}

QString TestLanceFichier::Enregistreur(const QString& nom, const QString& sortie)
{
    const QString chemin = dossier.Fichier(nom);
    // The script writes to sortie.tmp and then renames it, so a test waiting for the output file
    // never reads it half written; the brackets around each argument make empty or space-padded
    // arguments visible.
    const QByteArray script = "#!/bin/sh\n"
                              "sortie='"
        + sortie.toLocal8Bit()
        + "'\n"
          "{ pwd -P; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; } > \"$sortie.tmp\"\n"
          "mv \"$sortie.tmp\" \"$sortie\"\n";
    // An empty path tells the caller the script could not be written; every caller checks isEmpty
    // before going on.
    if (!Ecrit(chemin, script))
        return {};
    // Owner execute permission makes the file a program for the launcher.
    QFile::setPermissions(chemin, QFile::permissions(chemin) | QFile::ExeOwner | QFile::ExeUser);
    return chemin;
}

// %T stands for the temporary folder, which is also the current directory.
void TestLanceFichier::cibles_data()
{
    // Inputs are cible, parametres and repertoire; expected results are genre, ouverture,
    // arguments and travail, each with %T expanded in cibles.
    QTest::addColumn<QString>("cible");
    QTest::addColumn<QString>("parametres");
    QTest::addColumn<QString>("repertoire");
    QTest::addColumn<Demande::Genre>("genre");
    QTest::addColumn<QString>("ouverture");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("travail");

    using G = Demande::Genre;
    // The prefix plus 100 'a' goes past 79 characters, to show a long address passes through
    // whole.
    const QString longue = QStringLiteral("http://www.example.fr/") + QString(100, QLatin1Char('a'));
    QTest::newRow("adresse") << "http://www.ville.fr/"
                             << ""
                             << "" << G::Adresse << "http://www.ville.fr/" << QStringList() << "";
    QTest::newRow("adresse https") << "HTTPS://ville.fr"
                                   << ""
                                   << "" << G::Adresse << "HTTPS://ville.fr" << QStringList() << "";
    QTest::newRow("courriel") << "mailto:mairie@ville.fr"
                              << ""
                              << "" << G::Adresse << "mailto:mairie@ville.fr" << QStringList() << "";
    QTest::newRow("sans schema") << "www.ville.fr"
                                 << ""
                                 << "" << G::Adresse << "http://www.ville.fr" << QStringList() << "";
    QTest::newRow("plus de 79") << longue << ""
                                << "" << G::Adresse << longue << QStringList() << "";
    // Backslashes become slashes and the leading ".\\" is resolved against the current directory.
    QTest::newRow("page relative") << ".\\doc\\modempl.htm"
                                   << ""
                                   << "" << G::Document << "%T/doc/modempl.htm" << QStringList() << "";
    // A bare name is joined to the directory given: "general.htm" in "%T\\doc" opens
    // %T/doc/general.htm.
    QTest::newRow("nom dans le repertoire") << "general.htm"
                                            << ""
                                            << "%T\\doc" << G::Document << "%T/doc/general.htm" << QStringList() << "";
    QTest::newRow("chemin absolu") << "%T\\html\\present.htm"
                                   << ""
                                   << "" << G::Document << "%T/html/present.htm" << QStringList() << "";
    // The file need not exist to be classed as a document.
    QTest::newRow("document absent") << "absent.htm"
                                     << ""
                                     << "%T" << G::Document << "%T/absent.htm" << QStringList() << "";
    // The external editor: found nowhere here, it still gets its try, in the
    // page's folder, with the page's name as its one argument.
    QTest::newRow("editeur") << "notepad.exe"
                             << "present.htm"
                             << ".\\html\\" << G::Programme << "%T/html/notepad.exe"
                             << QStringList{QStringLiteral("present.htm")} << "%T/html";
    // Without a directory the program is looked for in the current directory and no working
    // directory is set, hence the empty travail.
    QTest::newRow("projet sans dossier") << "notepad.exe"
                                         << "projet.htm"
                                         << "" << G::Programme << "%T/notepad.exe"
                                         << QStringList{QStringLiteral("projet.htm")} << "";
}

void TestLanceFichier::cibles()
{
    QFETCH(QString, cible);
    QFETCH(QString, parametres);
    QFETCH(QString, repertoire);
    QFETCH(Demande::Genre, genre);
    QFETCH(QString, ouverture);
    QFETCH(QStringList, arguments);
    QFETCH(QString, travail);
    // %T is replaced both in the inputs and in the expectations; the lambda takes s by value, so
    // the fetched strings stay untouched.
    const auto T = [this](QString s) { return s.replace(QStringLiteral("%T"), Racine()); };

    // The request must echo the three inputs byte for byte, backslashes included, beside the
    // derived fields checked after.
    LanceFichier(Octets(T(cible)), Octets(parametres), Octets(T(repertoire)), SW_SHOW_);
    QCOMPARE(demandes.size(), 1);
    const Demande& d = demandes.first();
    QCOMPARE(d.cible, Octets(T(cible)));
    QCOMPARE(d.parametres, Octets(parametres));
    QCOMPARE(d.repertoire, Octets(T(repertoire)));
    QCOMPARE(d.commande, SW_SHOW_);
    QCOMPARE(d.genre, genre);
    QCOMPARE(d.ouverture, T(ouverture));
    QCOMPARE(d.arguments, arguments);
    QCOMPARE(d.dossierTravail, T(travail));
}

// An empty town-site box still makes a request; it opens nothing.
void TestLanceFichier::cibleVidePasseQuandMeme()
{
    // Genre Rien with an empty ouverture is how a request with nothing to open is marked.
    LanceFichier("", "", "", SW_SHOWNORMAL_);
    QCOMPARE(demandes.size(), 1);
    QCOMPARE(demandes.first().genre, Demande::Genre::Rien);
    QVERIFY(demandes.first().ouverture.isEmpty());
}

// A real start: a parameter naming a file with spaces and shell characters
// reaches the program as one unchanged argument, and no shell runs it.
void TestLanceFichier::programmeReel()
{
    // This recorder returns false, so after being recorded the request goes on to a real start.
    lancement::Intercepte([this](const Demande& d) {
        demandes << d;
        return false;
    });
    const QString sortie = dossier.Fichier(QStringLiteral("sortie.txt"));
    const QString script = Enregistreur(QStringLiteral("enregistre.sh"), sortie);
    QVERIFY(!script.isEmpty());
    QVERIFY(QDir(dossier.Dossier()).mkpath(QStringLiteral("mon travail")));
    const QString travail = Racine() + QStringLiteral("/mon travail");
    // If a shell interpreted this string, the $(...) or backquotes would run and the redirection
    // would write files; the checks at the end look for "pirate" in both folders.
    const QString piege = QStringLiteral("mon fichier; $(touch pirate) & 'x' > \"y\" | `z`.htm");
    // The file exists in the working directory, so the whole string names one file and is passed
    // as one argument.
    QVERIFY(Ecrit(travail + QLatin1Char('/') + piege, "<html></html>"));

    // The directory comes with a Windows backslash; the script's pwd shows it arrived as "%T/mon
    // travail".
    LanceFichier(Octets(script), Octets(piege), Octets(Racine() + QStringLiteral("\\mon travail")), SW_SHOWNORMAL_);
    // The program runs on its own; this waits up to 10 s for the renamed output file.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(sortie), 10000);
    QFile f(sortie);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QStringList lignes = QString::fromLocal8Bit(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // First line the working directory, second the single bracketed argument, unchanged.
    QCOMPARE(lignes, (QStringList{travail, QLatin1Char('[') + piege + QLatin1Char(']')}));
    QVERIFY(!QFile::exists(travail + QStringLiteral("/pirate")));
    QVERIFY(!QFile::exists(Racine() + QStringLiteral("/pirate")));
    QCOMPARE(demandes.size(), 1);
    QCOMPARE(demandes.first().genre, Demande::Genre::Programme);
}

// A bare program name given with a directory is the one in that directory;
// parameters that name no file are split as a command line, quotes grouping.
void TestLanceFichier::programmeTrouveDansLeRepertoire()
{
    // An empty interceptor records nothing, so demandes stays empty and the request goes straight
    // to a real start.
    lancement::Intercepte({});
    QVERIFY(QDir(dossier.Dossier()).mkpath(QStringLiteral("outils")));
    const QString sortie = dossier.Fichier(QStringLiteral("sortie2.txt"));
    // Named without an extension and present only in outils, so it can be found only through the
    // directory given.
    QVERIFY(!Enregistreur(QStringLiteral("outils/sorbane"), sortie).isEmpty());

    // Three arguments come out: quotes group "deux mots", and $HOME stays literal because no shell
    // expands it.
    LanceFichier("sorbane", "\"deux mots\" seul $HOME", Octets(Racine() + QStringLiteral("\\outils")), SW_SHOWNORMAL_);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(sortie), 10000);
    QFile f(sortie);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QStringList lignes = QString::fromLocal8Bit(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lignes,
             (QStringList{Racine() + QStringLiteral("/outils"), QStringLiteral("[deux mots]"), QStringLiteral("[seul]"),
                          QStringLiteral("[$HOME]")}));
}

// The executable bit does not make a program: a page, a text, a PDF or a
// picture that carries it (copied from a FAT or NTFS key) is opened as a
// document; a script or a compiled program with the bit is started.
void TestLanceFichier::documentsExecutables()
{
    struct Cas {
        QString nom;
        QByteArray contenu;
        Demande::Genre genre;
    };
    // The bytes of the system's `true` program give a real compiled executable to copy under
    // another name.
    QFile vrai(QStandardPaths::findExecutable(QStringLiteral("true")));
    QVERIFY(vrai.open(QIODevice::ReadOnly));
    const QList<Cas> cas = {
        {QStringLiteral("page.htm"), "<html><body>Mairie</body></html>", Demande::Genre::Document},
        {QStringLiteral("LISEZMOI.TXT"), "Bonjour\r\n", Demande::Genre::Document},
        {QStringLiteral("sans extension"), "<!DOCTYPE html>\n<html></html>", Demande::Genre::Document},
        {QStringLiteral("plan.pdf"), "%PDF-1.4\n", Demande::Genre::Document},
        {QStringLiteral("ligne.gif"), "GIF89a\x01\x00\x01\x00", Demande::Genre::Document},
        {QStringLiteral("outil.sh"), "#!/bin/sh\nexit 0\n", Demande::Genre::Programme},
        {QStringLiteral("outil"), vrai.readAll(), Demande::Genre::Programme},
    };
    // Each case sets the execute bit, clears the requests, launches with no parameters or
    // directory, then checks the genre and the absolute path to open.
    for (const Cas& c : cas) {
        const QString chemin = dossier.Fichier(c.nom);
        QVERIFY(Ecrit(chemin, c.contenu));
        QVERIFY(QFile::setPermissions(chemin, QFile::permissions(chemin) | QFile::ExeOwner | QFile::ExeUser));
        demandes.clear();
        LanceFichier(Octets(chemin), "", "", SW_SHOWNORMAL_);
        QCOMPARE(demandes.size(), 1);
        // QVERIFY2 names the file whose genre was wrong.
        QVERIFY2(demandes.first().genre == c.genre, qPrintable(c.nom));
        QCOMPARE(demandes.first().ouverture, Racine() + QLatin1Char('/') + c.nom);
    }
}

// A parameter string that names one file is one argument, spaces and all,
// whether the file is there or still to be made; anything else is split as a
// command line.
void TestLanceFichier::parametreNommantUnFichier_data()
{
    QTest::addColumn<QString>("parametres");
    QTest::addColumn<QStringList>("arguments");
    // present.htm exists in html, the directory given by the test.
    QTest::newRow("page existante") << "present.htm" << QStringList{QStringLiteral("present.htm")};
    // The file is missing but its folder html exists, so the string is still one argument.
    QTest::newRow("page a creer") << "mon projet.htm" << QStringList{QStringLiteral("mon projet.htm")};
    QTest::newRow("accents") << "fête du village.html" << QStringList{QStringLiteral("fête du village.html")};
    // Folder "absent" does not exist, so the string is split at the space and the backslash stays
    // inside the first piece.
    QTest::newRow("dossier absent") << "absent\\mon projet.htm"
                                    << QStringList{QStringLiteral("absent\\mon"), QStringLiteral("projet.htm")};
    QTest::newRow("guillemets") << "\"deux mots\" seul"
                                << QStringList{QStringLiteral("deux mots"), QStringLiteral("seul")};
    // With an option in front the string names no file and is split on every space.
    QTest::newRow("option") << "-n mon projet.htm"
                            << QStringList{QStringLiteral("-n"), QStringLiteral("mon"), QStringLiteral("projet.htm")};
    QTest::newRow("sans extension") << "seul $HOME" << QStringList{QStringLiteral("seul"), QStringLiteral("$HOME")};
}

void TestLanceFichier::parametreNommantUnFichier()
{
    QFETCH(QString, parametres);
    QFETCH(QStringList, arguments);
    // The script only has to exist in html so that "editeur" resolves there as a program; init's
    // recorder returns true, so it never runs and its output file is never written.
    const QString programme = Enregistreur(QStringLiteral("html/editeur"), dossier.Fichier(QStringLiteral("inutile")));
    QVERIFY(!programme.isEmpty());
    // The directory ends with a backslash, as the settings dialog's project folder does.
    LanceFichier("editeur", Octets(parametres), Octets(Racine() + QStringLiteral("\\html\\")), SW_SHOWNORMAL_);
    QCOMPARE(demandes.size(), 1);
    QCOMPARE(demandes.first().genre, Demande::Genre::Programme);
    QCOMPARE(demandes.first().arguments, arguments);
}

QTEST_MAIN(TestLanceFichier)
#include "test_lancefichier.moc"

#include "controls/LanceFichier.h"

#include "controls/Texte.h"
#include "store/Chemins.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#ifdef _WIN32
#include "controls/ShellWindows.h"

#include <QApplication>
#include <QWidget>
#else
#include <QDesktopServices>
#include <QUrl>
#endif

namespace lancement {
namespace {

std::function<bool(const Demande&)> espion;

QString Natif(const std::string& chemin)
{
    return texte::CheminEcran(chemin);
}

// "http:", "mailto:" and the like; one letter before ":" is a drive, not a scheme.
bool EstAdresse(const QString& cible)
{
    static const QRegularExpression schema(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return schema.match(cible).hasMatch() || cible.startsWith(QStringLiteral("www."), Qt::CaseInsensitive);
}

bool SansDossier(const std::string& chemin)
{
    for (const char c : chemin)
        if (tessaline::EstSeparateur(c))
            return false;
    return true;
}

// Whether the string names one file, existing or still to be made: a file
// that is there, or a name with an extension ("mon projet.htm"), no quote and
// no leading option dash, in a folder that is there.
bool NommeUnFichier(const QString& commeChemin, const QString& base)
{
    const QFileInfo fichier(QDir(base).filePath(commeChemin));
    if (fichier.exists())
        return true;
    static const QRegularExpression extension(QStringLiteral("\\.[A-Za-z0-9]{1,5}$"));
    return !commeChemin.startsWith(QLatin1Char('-')) && !commeChemin.contains(QLatin1Char('"'))
        && !commeChemin.contains(QLatin1Char('\'')) && extension.match(commeChemin).hasMatch()
        && fichier.dir().exists();
}

// The parameters of a program. The one string is split as a command line
// would be (quotes group words), except when it names one file: then it is
// that file, spaces and all, as one argument.
QStringList Arguments(const std::string& parametres, const QString& base)
{
    if (parametres.empty())
        return {};
    const QString commeChemin = Natif(parametres);
    if (NommeUnFichier(commeChemin, base))
        return {commeChemin};
    return QProcess::splitCommand(texte::DepuisLocal(parametres));
}

// A program by its type, never by its executable bit alone: a web page, a text,
// a PDF or a picture copied from a FAT or NTFS key carries the bit, and is
// still a document.
bool EstProgramme(const QFileInfo& fichier)
{
    if (!fichier.isFile() || !fichier.isExecutable())
        return false;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(fichier);
    return type.inherits(QStringLiteral("application/x-executable"))
        || type.inherits(QStringLiteral("application/x-sharedlib"));
}

} // namespace

void Intercepte(std::function<bool(const Demande&)> nouvelEspion)
{
    espion = std::move(nouvelEspion);
}

Demande Prepare(const std::string& cible, const std::string& parametres, const std::string& repertoire, int commande)
{
    Demande demande;
    demande.cible = cible;
    demande.parametres = parametres;
    demande.repertoire = repertoire;
    demande.commande = commande;

    const QString texteCible = texte::DepuisLocal(cible).trimmed();
    if (texteCible.isEmpty())
        return demande; // nothing to open
    if (EstAdresse(texteCible)) {
        demande.genre = Demande::Genre::Adresse;
        demande.ouverture = texteCible.startsWith(QStringLiteral("www."), Qt::CaseInsensitive)
            ? QStringLiteral("http://") + texteCible
            : texteCible;
        return demande;
    }

    // A relative target is looked for in the given directory, or else in the
    // current one.
    const QString dossier = repertoire.empty() ? QString() : QDir(Natif(repertoire)).absolutePath();
    const QString base = dossier.isEmpty() ? QDir::currentPath() : dossier;
    const QString chemin = Natif(cible);
    const QFileInfo fichier(QDir(base).filePath(chemin));

    QString programme;
    if (EstProgramme(fichier))
        programme = fichier.absoluteFilePath();
    else if (!fichier.exists() && SansDossier(cible) && EstProgramme(QFileInfo(QStandardPaths::findExecutable(chemin))))
        programme = QStandardPaths::findExecutable(chemin);
    // A Windows program name still gets its try: it may be found, or fail quietly.
    if (programme.isEmpty() && chemin.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive))
        programme = fichier.absoluteFilePath();

    if (programme.isEmpty()) {
        demande.genre = Demande::Genre::Document;
        demande.ouverture = fichier.absoluteFilePath();
        return demande;
    }
    demande.genre = Demande::Genre::Programme;
    demande.ouverture = programme;
    demande.arguments = Arguments(parametres, base);
    demande.dossierTravail = dossier;
    return demande;
}

} // namespace lancement

void LanceFichier(const std::string& cible, const std::string& parametres, const std::string& repertoire, int commande)
{
    using lancement::Demande;
    const Demande demande = lancement::Prepare(cible, parametres, repertoire, commande);
    if (lancement::espion && lancement::espion(demande))
        return;

#ifdef _WIN32
    // The shell does it all; strings of any length are passed whole.
    std::uintptr_t proprietaire = 0;
    if (QWidget* fenetre = QApplication::activeWindow())
        proprietaire = static_cast<std::uintptr_t>(fenetre->window()->winId());
    lancement::OuvreParLeShell(cible, parametres, repertoire, commande, proprietaire);
#else
    // The show command has no equivalent here: the desktop and the program decide.
    switch (demande.genre) {
    case Demande::Genre::Rien: break;
    case Demande::Genre::Adresse: QDesktopServices::openUrl(QUrl(demande.ouverture, QUrl::TolerantMode)); break;
    case Demande::Genre::Document: QDesktopServices::openUrl(QUrl::fromLocalFile(demande.ouverture)); break;
    case Demande::Genre::Programme:
        // Never through a shell: each argument reaches the program as it is.
        QProcess::startDetached(demande.ouverture, demande.arguments, demande.dossierTravail);
        break;
    }
#endif
}

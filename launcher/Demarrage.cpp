#include "Demarrage.h"

#include "controls/Images.h"
#include "controls/Infobulles.h"

#include "store/Chemins.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QStandardPaths>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void Demarrage::PrepareApplication(QApplication& application)
{
    infobulles::Installe(application);
    // The display name follows the application's name. Set on its own, it would
    // be appended to every window's caption.
    QApplication::setApplicationName(QStringLiteral("Tessaline"));
    QApplication::setWindowIcon(QIcon(images::Image(QStringLiteral("logo"))));
    // The platform's dialogs (open, save, print) and buttons speak French too.
    const QLocale francais(QLocale::French, QLocale::France);
    QLocale::setDefault(francais);
    auto* traduction = new QTranslator(&application);
    if (traduction->load(francais, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(traduction);
    else
        delete traduction;
    // Run from an installation, the program works in the user's folder.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const auto appli = tessaline::RepertoireApplication(
        QDir(QCoreApplication::applicationDirPath()).filesystemAbsolutePath(), QDir::home().filesystemAbsolutePath(),
        documents.isEmpty() ? std::filesystem::path() : QDir(documents).filesystemAbsolutePath());
    if (!appli.empty()) {
        std::error_code erreur;
        std::filesystem::current_path(appli, erreur);
    }
}

Demarrage::Demarrage(tessaline::Tstade& stade)
    : Quitter(stade)
    , Infobox()
    , Lanceur(stade, Quitter)
    , Editeur(stade, Infobox, Quitter)
    , Apropos()
    , Presentation()
    , Pasapas()
    , Pedago()
    , Outils(stade)
    , Aide()
{
    Lanceur.Fenetres = {&Editeur, &Apropos, &Presentation, &Pasapas, &Pedago, &Outils, &Aide};
}

void Demarrage::Montre()
{
    Lanceur.show();
}

#include "startup/Demarrage.h"

#include "controls/Images.h"
#include "controls/Infobulles.h"
#include "document/Questions.h"

#include "store/Chemins.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QStandardPaths>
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

namespace {

template <typename Fenetre, typename... Arguments>
Fenetre& Fais(std::unique_ptr<Fenetre>& fenetre, Arguments&&... arguments)
{
    if (!fenetre)
        fenetre = std::make_unique<Fenetre>(std::forward<Arguments>(arguments)...);
    return *fenetre;
}

} // namespace

Demarrage::Demarrage(tessaline::Tstade& stade)
    : Quitter(stade)
    , Infobox()
    , Document(stade)
    , Lanceur(stade, Document, Quitter)
    , m_stade(stade)
{
    // The document's alerts and questions over the editor once it is made.
    questions::Relie(Document, [this]() -> QWidget* { return m_editeur.get(); });
    // After the launcher has read the settings: the page they name.
    Document.LitAuDemarrage();
    Lanceur.Fenetres = {
        [this] { return &Editeur(); },      [this] { return m_editeur.get(); }, [this] { return &Apropos(); },
        [this] { return &Presentation(); }, [this] { return &Pasapas(); },      [this] { return &Pedago(); },
        [this] { return &Outils(); },       [this] { return &Aide(); },
    };
}

void Demarrage::Montre()
{
    Lanceur.show();
}

TCadreGeneral& Demarrage::Editeur()
{
    return Fais(m_editeur, Document, Infobox, Quitter);
}

TOKBottomDlgLogo& Demarrage::Apropos()
{
    return Fais(m_apropos);
}

TPresentation& Demarrage::Presentation()
{
    return Fais(m_presentation);
}

TPasapas& Demarrage::Pasapas()
{
    return Fais(m_pasapas);
}

TProjetPedago& Demarrage::Pedago()
{
    return Fais(m_pedago);
}

TBoite_present& Demarrage::Outils()
{
    return Fais(m_outils, m_stade);
}

TForm1& Demarrage::Aide()
{
    return Fais(m_aide);
}

#pragma once
// The scratch folder of every test program: made fresh under the system's
// temporary folder, removed with all it holds when the object goes.

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#ifdef QT_CORE_LIB
#include <QDir>
#include <QString>
#endif

namespace commun {

class DossierTemporaire {
public:
    explicit DossierTemporaire(const std::string& prefixe = "tessaline")
    {
        std::random_device alea;
        for (int essai = 0; essai < 100; ++essai) {
            const auto chemin = std::filesystem::temp_directory_path() / (prefixe + "-" + std::to_string(alea()));
            std::error_code erreur;
            if (std::filesystem::create_directory(chemin, erreur)) {
                m_racine = chemin;
                return;
            }
        }
        std::abort(); // no test can run without its folder
    }
    ~DossierTemporaire()
    {
        std::error_code erreur;
        std::filesystem::remove_all(m_racine, erreur);
    }
    DossierTemporaire(const DossierTemporaire&) = delete;
    DossierTemporaire& operator=(const DossierTemporaire&) = delete;

    const std::filesystem::path& Racine() const { return m_racine; }

#ifdef QT_CORE_LIB
    // The same folder, and a path inside it, for the window tests.
    QString Dossier() const
    {
        return QString::fromStdString(m_racine.string());
    }
    QString Fichier(const QString& nom) const
    {
        return QDir(Dossier()).filePath(nom);
    }
#endif

private:
    std::filesystem::path m_racine;
};

} // namespace commun

// The print module: the printer, its dialog and the text channel, behind
// controls/Imprimante.h. Built as a library the program loads on first print.

#include "controls/Imprimante.h"
#include "controls/impression/CanalImprimante.h"

#include <QPrintDialog>
#include <QPrinter>

namespace {

class ImprimanteQt : public imprimantes::Imprimante {
public:
    bool Choisit(QWidget* parent) override
    {
        QPrintDialog dialogue(&m_imprimante, parent);
        return dialogue.exec() == QDialog::Accepted;
    }

    void VersPdf(const QString& fichier) override
    {
        m_imprimante.setOutputFormat(QPrinter::PdfFormat);
        m_imprimante.setOutputFileName(fichier);
    }

    imprimantes::Issue Imprime(const QString& texte, const QFont& police, QList<QStringList>& pages) override
    {
        CanalImprimante canal(m_imprimante, police);
        if (!canal.Ouvre())
            return imprimantes::Issue::NonOuverte;
        canal.Ecrit(texte);
        const bool fini = canal.Ferme();
        pages = canal.Pages();
        return fini ? imprimantes::Issue::Faite : imprimantes::Issue::Echouee;
    }

private:
    QPrinter m_imprimante{QPrinter::HighResolution};
};

} // namespace

extern "C" Q_DECL_EXPORT imprimantes::Imprimante* tessaline_cree_imprimante()
{
    return new ImprimanteQt;
}

#pragma once
// The import's preview: before anything changes, what the CSV file would add
// and where (category by category, existing or new), its first cards, the
// possible duplicates (each can be left out) and the rows it cannot read. The
// user confirms or cancels.

#include "store/Import.h"
#include "store/Tableur.h"

#include <QDialog>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

class TApercuImport : public QDialog {
    Q_OBJECT

public:
    TApercuImport(const tessaline::Tstade& stade, const tessaline::LectureCSV& lecture,
                  const tessaline::PlanImport& plan, const QString& fichier, QWidget* parent = nullptr);

    // One entry a card of the plan: false for the duplicates the user left out.
    std::vector<bool> Gardees() const;

private:
    void MetAJour();

    const tessaline::Tstade& m_stade;
    const tessaline::PlanImport& m_plan;
    bool m_lisible;
    std::vector<int> m_doublons; // the cards of the plan listed in ListeDoublons, in order

    QLabel* LabelAjout = nullptr;
    QListWidget* ListeRubriques = nullptr;
    QListWidget* ListeDoublons = nullptr;
    QLabel* LabelRefus = nullptr;
    QPushButton* BoutonImporter = nullptr;
};

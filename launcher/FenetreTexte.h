#pragma once
// What the three text windows of the launcher's menu share: a text area with
// its scroll bar, the small logo, a close button in the column at x 362, a red
// background and no close box of their own. They are left open beside the launcher.

#include <QWidget>

class QPlainTextEdit;
class TPixigne;

class TFenetreTexte : public QWidget {
    Q_OBJECT
public:
    // Shows the window, or brings it forward when it is already open.
    void Montre();

public slots:
    void PixigneQuitterClick();

protected:
    struct Description {
        const char* nom;
        QString titre;
        QSize fenetre; // frame included
        QPoint place;
        const QString& texte;
        int points;
        bool lectureSeule;
        bool infobulleQuitter;
    };
    TFenetreTexte(const Description& description, QWidget* parent);

    QPlainTextEdit* Memo;
    TPixigne* PixigneQuitter;
};

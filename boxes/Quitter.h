#pragma once
// The quit box the launcher and the editor share. "Oui" ends the program when
// the launcher asks, and only lets the editor close when the editor asks
// (QuitteEditeur set); "Non" leaves everything open.

#include <QDialog>
#include <functional>

namespace tessaline {
struct Tstade;
}
class TPixigne;

class TQuitterBox : public QDialog {
    Q_OBJECT
public:
    TQuitterBox(tessaline::Tstade& stade, QWidget* parent = nullptr);

    // How "Oui" ends the program; tests put their own here.
    std::function<void()> TermineApplication;
    // Asked before "Oui" ends the program: false keeps it running (the
    // launcher asks there about the editor's unsaved changes).
    std::function<bool()> PeutTerminer;

public slots:
    void Sortir(); // "Oui": accepts the box
    void echap(); // "Non": rejects the box
    // Any other way out (Escape, the window manager) counts as "Non".
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    tessaline::Tstade& m_stade;
    TPixigne* PixigneOK;
    TPixigne* PixigneAnnule;
};

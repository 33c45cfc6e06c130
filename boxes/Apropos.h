#pragma once
// The about box, with its link to the package documentation. The launcher
// shows its one instance; the editor makes a new one at each request.

#include <QDialog>

class QTextEdit;
class TPixigne;

class TOKBottomDlgLogo : public QDialog {
    Q_OBJECT
public:
    explicit TOKBottomDlgLogo(QWidget* parent = nullptr);

public slots:
    // Opens "general.htm" in the "doc" folder of the current directory.
    void LanceDOC();
    void QuitteAproposdeTessaline();

private:
    void PlaceLeLien();

    QTextEdit* Memo1;
    TPixigne* Pixigne1;
    TPixigne* Pixigne2;
};

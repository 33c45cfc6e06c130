#pragma once
// "Aperçu en direct" in the shared right-click menu: the default browser opens
// the page as the next save would write it, served by the preview server,
// which follows the document's changes and the card it shows. The server
// starts on the first preview and stops when the window holding the menu
// closes.

#include <QObject>

class QWidget;
class TApercuDirect;
class TDocument;

class TApercu : public QObject {
    Q_OBJECT

public:
    TApercu(TDocument& document, QWidget* fenetre, QObject* parent = nullptr);

    // Starts the server if it is not running, then opens its address.
    void Ouvre();
    // The server while it runs, else null.
    TApercuDirect* Serveur() const { return m_serveur; }

protected:
    bool eventFilter(QObject* objet, QEvent* event) override;

private:
    TDocument& m_document;
    QWidget* m_fenetre;
    TApercuDirect* m_serveur = nullptr;
};

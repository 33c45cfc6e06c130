#pragma once
// The educational-projects text, opened from the launcher's menu and left open beside it.

#include "launcher/FenetreTexte.h"

class TProjetPedago : public TFenetreTexte {
    Q_OBJECT
public:
    explicit TProjetPedago(QWidget* parent = nullptr);
};

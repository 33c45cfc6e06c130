#pragma once
// The presentation text, opened from the launcher's menu and left open beside it.

#include "launcher/FenetreTexte.h"

class TPresentation : public TFenetreTexte {
    Q_OBJECT
public:
    explicit TPresentation(QWidget* parent = nullptr);
};

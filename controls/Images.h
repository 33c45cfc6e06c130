#pragma once
// The program's one picture set. Names:
//   36 x 36: "quitter" (exit), "disquette", "gauche", "droite" (orange arrows on blue),
//            "inactif" (blank face), "aide" (book with a question mark), "oui" (green tick
//            on yellow), "non" (red cross on yellow), "imprimante"
//   63 x 36: "outils"        98 x 36: "tessaline" (product), "sorbane" (maker)
//   34 x 35: "logo" (product, transparent)
//   15 x 15: "carre" (small yellow square), "fleche_gauche", "fleche_droite"
//   250 x 20: "menu_presentation", "menu_pasapas", "menu_documentation", "menu_projet",
//             "menu_repertoire", "menu_tessaline", "menu_pedagogique"
//   83 x 13: "documentation" (link word)
// Each button picture has an up form and a pressed form; plain pictures have only the first.

#include <QPixmap>
#include <QString>
#include <QStringList>

namespace images {

QPixmap Image(const QString& nom); // the picture at rest
QPixmap ImageEnfoncee(const QString& nom); // the pressed picture
QStringList Noms();
// The words a picture shows (a menu entry, a link), or nothing.
QString Texte(const QString& nom);

} // namespace images

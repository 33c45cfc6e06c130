#pragma once
// The picture set's catalogue: every picture's name, size and kind. The
// pictures are drawn once, when the program is built (resources/DessineImages.cpp,
// from the SVG files and the labels below), and loaded ready-made at run time.

#include <array>

namespace images {

enum class Genre {
    Bouton, // raised face of 2 pixels; the pressed form is drawn sunken
    Petit, // the same with an edge of 1 pixel
    Inactif, // raised face that does not go down
    Plat, // a plain picture, drawn as it is
    Menu, // a launcher menu entry: its label on red, underlined
    Lien, // a word drawn as a link
};

struct Description {
    const char* nom;
    int largeur;
    int hauteur;
    Genre genre;
    const char* texte; // label of the menu entries and the link, UTF-8
};

// A pressed form of its own, or the picture at rest when pressed.
constexpr bool Descend(Genre genre)
{
    return genre != Genre::Plat && genre != Genre::Inactif;
}

constexpr std::array<Description, 25> Descriptions = {{
    {"quitter", 36, 36, Genre::Bouton, nullptr},
    {"disquette", 36, 36, Genre::Bouton, nullptr},
    {"sans_sauver", 36, 36, Genre::Bouton, nullptr},
    {"gauche", 36, 36, Genre::Bouton, nullptr},
    {"droite", 36, 36, Genre::Bouton, nullptr},
    {"inactif", 36, 36, Genre::Inactif, nullptr},
    {"aide", 36, 36, Genre::Bouton, nullptr},
    {"oui", 36, 36, Genre::Bouton, nullptr},
    {"non", 36, 36, Genre::Bouton, nullptr},
    {"imprimante", 36, 36, Genre::Bouton, nullptr},
    {"outils", 63, 36, Genre::Bouton, nullptr},
    {"tessaline", 98, 36, Genre::Bouton, nullptr},
    {"sorbane", 98, 36, Genre::Bouton, nullptr},
    {"logo", 34, 35, Genre::Plat, nullptr},
    {"carre", 15, 15, Genre::Petit, nullptr},
    {"fleche_gauche", 15, 15, Genre::Petit, nullptr},
    {"fleche_droite", 15, 15, Genre::Petit, nullptr},
    {"menu_presentation", 250, 20, Genre::Menu, "Présentation"},
    {"menu_pasapas", 250, 20, Genre::Menu, "Tessaline pas à pas"},
    {"menu_documentation", 250, 20, Genre::Menu, "Documentation générale"},
    {"menu_projet", 250, 20, Genre::Menu, "Editer votre projet"},
    {"menu_repertoire", 250, 20, Genre::Menu, "Editer le répertoire d'adresses"},
    {"menu_tessaline", 250, 20, Genre::Menu, "Visiter Tessaline"},
    {"menu_pedagogique", 250, 20, Genre::Menu, "Spécial projet pédagogique"},
    {"documentation", 83, 13, Genre::Lien, "documentation"},
}};

} // namespace images

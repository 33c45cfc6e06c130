#pragma once
// Directory pages for benchmarks and fuzz seeds: cards with realistic French
// values (Windows-1252 bytes), written in the canonical form line by line,
// independently of the program's writer, so that each can check the other.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace generateur {

// The eight strings of a card, in the store's order: category, title, address,
// description, telephone, fax, e-mail, web page.
using Carte = std::array<std::string, 8>;

// `nombre` cards, grouped by category; the same `graine` gives the same cards.
std::vector<Carte> Cartes(int nombre, unsigned graine = 1);

// The cards in the canonical form, CR LF line ends, between `tete` and "<!z>" + `queue`.
std::string PageCanonique(const std::vector<Carte>& cartes, const std::string& tete, const std::string& queue);

// A short page head and tail, as a site's page has them.
std::string TeteSimple();
std::string QueueSimple();

// Hand-written HTML of about `taille` bytes and no marker: paragraphs, tables,
// comments and links about the village.
std::string TexteLibre(std::size_t taille, unsigned graine = 1);

// The 1000-card page of the benchmarks, and the same directory inside a head
// and a tail of hand-written HTML that bring the page to about `taille` bytes.
std::string PageMilleFiches();
std::string PageGeante(std::size_t taille = 10u * 1024u * 1024u);

} // namespace generateur

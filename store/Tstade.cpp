/*
 * Maps each Champ to the matching text field or change flag of a card, so callers can walk
 * TousLesChamps instead of naming the eight fields one by one. The const overloads reuse the same
 * switch.
 */
#include "store/Tstade.h"

namespace tessaline {

std::string& Texte(Tfiches& f, Champ c)
{
    switch (c) {
    case Champ::Rubrique: return f.Rubrique;
    case Champ::Intitule: return f.Intitule;
    case Champ::Adresse: return f.Adresse;
    case Champ::Description: return f.Description;
    case Champ::Telephone: return f.Telephone;
    case Champ::Fax: return f.Fax;
    case Champ::Email: return f.Email;
    case Champ::SiteWeb: return f.SiteWeb;
    }
    // A Champ value outside the eight named ones falls back to Rubrique, so the function never
    // ends without a reference.
    return f.Rubrique;
}

const std::string& Texte(const Tfiches& f, Champ c)
{
    // The cast only shares the switch: the result goes back as a const reference, so nothing is
    // written through it.
    return Texte(const_cast<Tfiches&>(f), c);
}

bool& Modif(Tfiches& f, Champ c)
{
    switch (c) {
    case Champ::Rubrique: return f.ModifRubrique;
    case Champ::Intitule: return f.ModifIntitule;
    case Champ::Adresse: return f.ModifAdresse;
    case Champ::Description: return f.ModifDescription;
    case Champ::Telephone: return f.ModifTelephone;
    case Champ::Fax: return f.ModifFax;
    case Champ::Email: return f.ModifEmail;
    case Champ::SiteWeb: return f.ModifSiteWeb;
    }
    return f.ModifRubrique;
}

bool Modif(const Tfiches& f, Champ c)
{
    // Returns the flag by value, not a reference into the card.
    return Modif(const_cast<Tfiches&>(f), c);
}

} // namespace tessaline

#pragma once
// The e-mail part of the link check: whether a domain receives mail, as mail
// delivery decides it (its MX records, else its A or AAAA address).

#include "store/Liens.h"

#include <string>

namespace tessaline::reseau {

// Mort when the domain does not exist or has neither a mail server nor an
// address; Injoignable when no answer could be had (no resolver, a time-out).
liens::Resultat VerifieDomaineCourriel(const std::string& domaine);

} // namespace tessaline::reseau

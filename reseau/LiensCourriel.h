#pragma once
// The e-mail part of the link check: whether a domain receives mail, as mail
// delivery decides it (its MX records, else its A or AAAA address).

#include "store/Liens.h"

#include <string>

namespace tessaline::reseau {

// Mort when the domain does not exist or has neither a mail server nor an
// address; Injoignable when no answer could be had (no resolver, a time-out).
// Asks the system's name servers, or only the one at 127.0.0.1:`port` when
// `port` is given (the tests' own).
liens::Resultat VerifieDomaineCourriel(const std::string& domaine, int port = 0);

} // namespace tessaline::reseau

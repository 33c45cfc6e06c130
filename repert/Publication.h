#pragma once
// repert publie: publishes a site folder to its web host, on the same core
// and transfer as the window.

#include <iosfwd>
#include <string>
#include <vector>

namespace repert {

// `arguments`: what follows "publie" on the command line. The password is
// read from `entree` with --mot-de-passe-entree, else asked on the terminal.
// Returns the exit code: 0 everything published (or listed), 1 something not
// published, 2 no publication.
int Publie(const std::vector<std::string>& arguments, std::istream& entree, std::ostream& sortie,
           std::ostream& erreurs);

} // namespace repert

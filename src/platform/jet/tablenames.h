// The program's own tables as its user knows them: by the page or list they hold, for messages
// that would otherwise name a table.
#pragma once

#include <QString>

namespace jet {

// "Tax Return page 4, all persons" for _TR4, "the list of persons" for PERSONS, and so on; a table
// the program does not know goes by its own name.
QString tableInWords(const QString& table);

} // namespace jet

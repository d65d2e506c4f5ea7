/*
 * Classifies errors by exact primary code; an extended code left unmasked would match neither.
 */
#include "platform/prefs/sqlite_error.h"

#include <sqlite3.h>

namespace ember::prefs {

bool SqliteError::IsDamage() const { return code == SQLITE_CORRUPT || code == SQLITE_NOTADB; }
bool SqliteError::IsBusy() const { return code == SQLITE_BUSY; }

}  // namespace ember::prefs

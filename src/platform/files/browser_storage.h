#pragma once
// In the browser the data folder is a copy in memory of what the page keeps in IndexedDB; a file
// written there lasts past a reload only once it is copied back. Each durable write (a save, a
// preference) asks for that copy, so "written" means kept in the browser as on a disk.
namespace ember::files {

/// Starts copying the data folder to the browser's storage; nothing outside the browser.
void PersistToBrowserStorage();

}  // namespace ember::files

#pragma once
// The player's files in the page: the settings and the player's own folder lie
// in the browser's memory, copied from its storage (IndexedDB) when the page
// opens. What is written there is copied back, so that it survives a reload.

namespace platform::web {

// Copies what was written to the browser's storage; returns at once, the copy
// goes on while the game runs. Without the page's storage, nothing.
void Persist();

}  // namespace platform::web

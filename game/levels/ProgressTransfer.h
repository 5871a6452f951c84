// Saving a copy of the progress out of the settings store and loading one into it, the progress it
// replaces kept first so that a wrong load can be undone.
#pragma once
#include <string>
#include <vector>

#include "levels/ProgressFile.h"

// Every key the settings store holds, with its value.
std::vector<SavedValue> storedValues();
// The game's progress as it is stored now (the game's keys only).
ProgressCopy storedProgress();
// The `.scoopalo` file of everything stored, and the transfer code of the progress.
std::string storedProgressFile();
std::string storedProgressCode();

// The file beside the settings store that keeps the progress the last load replaced.
std::string replacedProgressPath();
bool hasReplacedProgress();

// Reads a file's bytes or a typed transfer code, whichever `text` is; false with one line in `error`.
bool readProgressCopy(const std::string& text, ProgressCopy& out, std::string& error);

// Replaces the stored progress with `copy`: the current one is written to replacedProgressPath()
// first, then every game key of the copy is stored and every other game key removed, in one
// transaction, and the store is flushed. `message` is one line for the player either way; on false
// nothing changed.
bool loadProgress(const ProgressCopy& copy, std::string& message);
// Loads the progress the last load replaced (which keeps the current one in its place, so an undo
// can itself be undone); false with `message` when there is none or it cannot be loaded.
bool undoLastLoad(std::string& message);

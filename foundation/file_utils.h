#pragma once
// File and folder copying, path helpers and the system's error text.
// Paths are UTF-8; '/' separates folders ('\' is accepted as well where a
// path is taken apart).
#include <string>

// Results of FileCopy and CopyDirectoryTree.
enum FileCopyResult : int {
    kCopyDone = 0,             // copied; also when the source does not exist
    kCopyNoBuffer = 1,         // no copy buffer
    kCopySourceNotOpened = 2,  // the source exists but cannot be opened or listed, or is no file or folder
    kCopyTargetNotCreated = 3, // the target file or folder cannot be created
    kCopyIncomplete = 4,       // reading or writing failed halfway; the old target stays
    kCopyOntoItself = 5,       // source and target are the same, or one lies inside the other
    kCopyFolderLoop = 6,       // a folder link leads back into the folders being copied
};

// Copies the file's bytes to target along the safe-save road: the target is
// replaced only by a complete copy.
int FileCopy(const std::string& source, const std::string& target);

// Creates target with every folder above it, then copies every entry of source
// whose name does not begin with '.' (folders by recursion, files by
// FileCopy), in name order. Stops at, and returns, the first failure. Refuses
// (kCopyOntoItself) a target inside the source or the other way round, also
// when a folder link inside the source leads there, and a folder link that
// leads back to a folder being copied (kCopyFolderLoop). A source that does
// not exist leaves just the created target and gives kCopyDone.
int CopyDirectoryTree(const std::string& source, const std::string& target);

// Gives path the extension (without its dot): replaces the extension of the
// last path element, or appends one when it has none ("file." keeps its dot).
void ReplaceExtension(std::string* path, const std::string& extension);

// The folder of the file of the module this code is linked into (the program
// or a component library), with its trailing '/', followed by name.
std::string PathInModuleDir(const std::string& name);

// The module's full path up to and including its last '.', followed by suffix.
std::string ModulePathWithSuffix(const std::string& suffix);

// The system's text for the calling thread's last error (errno).
std::string LastErrorText();
